/*
 * Reads the digits that end a layout name, answering 0 for names that do not fit.
 */
#include "tanglor3/shell/LayoutNames.h"

namespace LayoutNames {

int NumberAfter(const std::u16string& name, const std::u16string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (size_t k = prefix.size(); k < name.size(); ++k) {
    const char16_t c = name[k];
    // The size is tested before the next digit joins, so the largest answer is 10009.
    if (c < u'0' || c > u'9' || n > 1000) return 0;
    n = n * 10 + (c - u'0');
  }
  return n;
}

}  // namespace LayoutNames
