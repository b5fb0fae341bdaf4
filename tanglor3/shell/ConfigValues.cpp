/*
 * Wraps ConfigFile::Value in two typed reads that accept a null config; each passes its default on
 * in the type it asks for, a double or a string, and converts what comes back.
 */
#include "tanglor3/shell/ConfigValues.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeNumbers.h"

namespace ConfigValues {

int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, int defaultValue) {
  if (!config) return defaultValue;
  return RuntimeNumbers::Truncate(static_cast<double>(config->Value(section, key, static_cast<double>(defaultValue))));
}

std::u16string Text(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                    const std::u16string& defaultValue) {
  if (!config) return defaultValue;
  return static_cast<std::u16string>(config->Value(section, key, defaultValue));
}

}  // namespace ConfigValues
