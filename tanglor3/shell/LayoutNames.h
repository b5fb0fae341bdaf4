#pragma once
// Screen layouts name numbered objects "light1", "box25", "shadow3": the
// games bind them by the number after the name's stem.
#include <string>

namespace LayoutNames {

// The number right after prefix in name (0 when name has another start or
// no number, or a number that is not one of a layout's).
int NumberAfter(const std::u16string& name, const std::u16string& prefix);

}  // namespace LayoutNames
