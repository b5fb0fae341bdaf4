#pragma once
// The game's reads of its configuration files: a missing file reads as its
// defaults, and numbers are whole, stopping at the int limits.
#include <string>

class ConfigFile;

namespace ConfigValues {

int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, int defaultValue);
std::u16string Text(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                    const std::u16string& defaultValue);

}  // namespace ConfigValues
