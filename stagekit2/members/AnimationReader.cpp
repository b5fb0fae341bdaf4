/*
 * Looks up animation settings in a section with a fallback section behind it, and converts them
 * through ConfigRange. The typed readers share one path: Source picks the section, ConfigRange
 * reads the value, and Trace logs it if TraceOn allows. SetConfig must come before reading, since
 * without a configuration the readers have only their defaults to work from. SetDefinedVariables
 * goes the other way and writes values into the configuration held in memory.
 */
#include "stagekit2/members/AnimationReader.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/CastMember.h"

namespace {

// Marks a value as not given. The plain Int and Double readers and Point leave it out of the
// trace, even when the configuration itself holds -999.
constexpr int kNotSet = -999;

}  // namespace

bool AnimationReader::Has(const std::u16string& section, const std::u16string& key) {
  return _config && _config->ValueExists(section, key);
}

// Stricter than Source: the fallback must really write the key, whereas Source names the fallback
// without looking into it.
bool AnimationReader::Given(const std::u16string& section, const std::u16string& fallback, const std::u16string& key) {
  return Has(section, key) || (!fallback.empty() && Has(fallback, key));
}

std::u16string AnimationReader::Source(const std::u16string& section, const std::u16string& fallback,
                                       const std::u16string& key) {
  if (!_config) return u"";
  // The fallback is returned unchecked; if it lacks the key too, the read that follows supplies
  // the default. An empty fallback gives an empty result, which the readers take as nothing to
  // read.
  return _config->ValueExists(section, key) ? section : fallback;
}

bool AnimationReader::TraceOn() { return _trace && _member && _member->GetDebugFlag(); }

// Uses _member without a test, so call it only after TraceOn has answered true. A null _name
// prints as an empty name.
void AnimationReader::Trace(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  _member->DebugVar2(0, u"ANIMATION TRACE: Name:%ls, Number:%7d, Section:%8s, Setting:%15s, Value:%ls",
                     _name ? _name->c_str() : u"", _member->GetNumber(), section.c_str(), key.c_str(), value.c_str());
}

void AnimationReader::Notice(const std::u16string& text) {
  if (!TraceOn()) return;
  _member->DebugVar2(0, u"ANIMATION TRACE: Name:%ls, Number:%7d, %ls", _name ? _name->c_str() : u"",
                     _member->GetNumber(), text.c_str());
}

std::u16string AnimationReader::String(const std::u16string& section, const std::u16string& fallback,
                                       const std::u16string& key, const std::u16string& def) {
  const std::u16string from = Source(section, fallback, key);
  if (from.empty()) return def;
  const std::u16string value = ConfigRange::Text(_config, from, key, def);
  // Texts of one character or none are returned as usual but get no trace line.
  if (TraceOn() && value.size() > 1) Trace(from, key, value);
  return value;
}

int AnimationReader::Int(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                         int def) {
  const std::u16string from = Source(section, fallback, key);
  if (from.empty()) return def;
  const int value = ConfigRange::Whole(_config, from, key, def);
  if (TraceOn() && value != kNotSet) Trace(from, key, Text::Format(u"%d", value));
  return value;
}

double AnimationReader::Double(const std::u16string& section, const std::u16string& fallback,
                               const std::u16string& key, double def) {
  const std::u16string from = Source(section, fallback, key);
  if (from.empty()) return def;
  const double value = ConfigRange::Number(_config, from, key, def);
  if (TraceOn() && value != kNotSet) Trace(from, key, Text::Format(u"%f", value));
  return value;
}

int AnimationReader::Int(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                         int def, int least, int most) {
  const std::u16string from = Source(section, fallback, key);
  // With no section to read, a null configuration is passed instead of returning early, so the
  // default still goes through ConfigRange::Int along with its limits.
  const int value = ConfigRange::Int(from.empty() ? nullptr : _config, from, key, def, least, most);
  // Traced whenever a section was read; unlike the reader without limits, -999 is not left out
  // here.
  if (TraceOn() && !from.empty()) Trace(from, key, Text::Format(u"%d", value));
  return value;
}

int AnimationReader::IntOr(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                           int least, int most, int instead) {
  const std::u16string from = Source(section, fallback, key);
  // There is no separate default: instead serves for the case without a section as well.
  const int value = ConfigRange::IntOr(from.empty() ? nullptr : _config, from, key, least, most, instead);
  if (TraceOn() && !from.empty()) Trace(from, key, Text::Format(u"%d", value));
  return value;
}

double AnimationReader::Double(const std::u16string& section, const std::u16string& fallback,
                               const std::u16string& key, double def, double least, double most) {
  const std::u16string from = Source(section, fallback, key);
  const double value = ConfigRange::Decimal(from.empty() ? nullptr : _config, from, key, def, least, most);
  if (TraceOn() && !from.empty()) Trace(from, key, Text::Format(u"%f", value));
  return value;
}

Pt AnimationReader::Point(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                          Pt def) {
  const std::u16string from = Source(section, fallback, key);
  if (from.empty()) return def;
  // Both coordinates must be -999 for the default to count as unset. With (-999, -999) a bad text
  // is reported as left out; with (-999, 0) or (0, 0) no such wording is passed.
  const bool unset = def.x == kNotSet && def.y == kNotSet;
  // Starts as the default because ConfigRange::Point writes its result through the two references.
  Pt value = def;
  ConfigRange::Point(_config, from, key, value.x, value.y, unset ? u"it is left out" : u"");
  if (TraceOn() && !(value.x == kNotSet && value.y == kNotSet))
    Trace(from, key, Text::Format(u"%d, %d", value.x, value.y));
  return value;
}

Color AnimationReader::Colour(const std::u16string& section, const std::u16string& fallback,
                              const std::u16string& key, Color def) {
  const std::u16string from = Source(section, fallback, key);
  if (from.empty()) return def;
  Color value = ConfigRange::Colour(_config, from, key, def);
  // The trace shows red, green and blue only; alpha is in the returned colour but not in the line.
  if (TraceOn()) Trace(from, key, Text::Format(u"%d, %d, %d", value.GetR(), value.GetG(), value.GetB()));
  return value;
}

void AnimationReader::SetDefinedVariables(const std::u16string& section) {
  if (!_config) return;
  for (const std::u16string& key : _config->GetKeysInSection(u"Defines")) {
    // Only keys already in "Defines" are considered, and those the section lacks keep their value.
    // If "Defines" has speed=5 and size=2 and the section writes speed=8 and colour=1, the result
    // is speed=8 and size=2, with no colour added.
    if (!_config->ValueExists(section, key)) continue;
    const std::u16string value = ConfigRange::Text(_config, section, key, u"NoDefault");
    _config->WriteInMemory(u"Defines", key, value);
  }
}
