#include "stagekit2/core/ConfigKey.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Negative, 0 or positive for the first n characters of a and b.
int ComparePrefix(const char16_t* a, const char16_t* b, size_t n) {
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t wa;
    uint64_t wb;
    std::memcpy(&wa, a + i, sizeof wa);
    std::memcpy(&wb, b + i, sizeof wb);
    if (wa != wb) break;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

int CompareLengths(size_t a, size_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int ConfigKeyLess::Compare(std::u16string_view a, std::u16string_view b) {
  if (const int c = ComparePrefix(a.data(), b.data(), std::min(a.size(), b.size()))) return c;
  return CompareLengths(a.size(), b.size());
}

int ConfigKeyLess::Compare(std::u16string_view a, const ConfigKey& b) {
  const size_t section = b.section.size();
  if (const int c = ComparePrefix(a.data(), b.section.data(), std::min(a.size(), section))) return c;
  if (a.size() <= section) return -1;  // a is the section itself or a part of it
  if (a[section] != u'/') return a[section] < u'/' ? -1 : 1;
  return Compare(a.substr(section + 1), b.key);
}
