#pragma once
// The map key of a configuration entry is its section, "/" and its key
// ("screen/width"). ConfigKey names an entry by those two parts, so that a
// lookup compares them in place instead of joining them into a new text;
// ConfigKeyLess orders map keys exactly as plain text comparison does,
// comparing four characters at a time.
#include <string>
#include <string_view>

struct ConfigKey {
  std::u16string_view section;
  std::u16string_view key;
};

struct ConfigKeyLess {
  using is_transparent = void;

  // Negative, 0 or positive as a sorts before, with or after b.
  static int Compare(std::u16string_view a, std::u16string_view b);
  // The same for a map key against section + "/" + key.
  static int Compare(std::u16string_view a, const ConfigKey& b);

  bool operator()(std::u16string_view a, std::u16string_view b) const { return Compare(a, b) < 0; }
  bool operator()(std::u16string_view a, const ConfigKey& b) const { return Compare(a, b) < 0; }
  bool operator()(const ConfigKey& a, std::u16string_view b) const { return Compare(b, a) > 0; }
};
