#include "stagekit2/core/ConfigRange.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"

namespace {

// The line for a number not used as read, with why ("out of 1..10: 10 is used").
void Tell(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& value,
          const std::u16string& why) {
  ConfigRange::Say(config, section, key, value, u"is " + why);
}

namespace configrange {

// A number as the log shows it.
std::u16string Shown(double value) { return Text::Format(u"%.15g", value); }

}  // namespace configrange

// Whether the text of [section] key is a number; one that is none (it would
// read as 0, or as the number it starts with, "3abc" as 3, which the file
// did not say) is named, with the range and the value used instead.
bool IsNumber(ConfigFile* config, const std::u16string& section, const std::u16string& key, const MultiType& value,
              const std::u16string& range, const std::u16string& used) {
  if (RuntimeNumbers::IsNumber(value.Text())) return true;
  Tell(config, section, key, value.Text(), u"not a number in " + range + u": " + used + u" is used");
  return false;
}

// The whole number used for value: read (def past the int range), then what
// outside(read) gives when it lies outside least..most; logged when not read.
template <class Outside>
int Use(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value, int def, int least,
        int most, Outside outside) {
  const bool fits = !std::isnan(value) && value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX);
  const int read = fits ? RuntimeNumbers::Truncate(value) : def;
  const int used = read < least || read > most ? outside(read) : read;
  if (!fits || used != read)
    Tell(config, section, key, configrange::Shown(value),
         Text::Format(u"%ls%d..%d: %d is used", fits ? u"out of " : u"not a whole number in ", least, most, used));
  return used;
}

// The whole number used for read, the text of [section] key: fallback, kept
// to least..most, for a text that is no number; Keep's rule for a number.
int KeptNumber(ConfigFile* config, const std::u16string& section, const std::u16string& key, const MultiType& read,
               int fallback, int least, int most) {
  const int kept = std::clamp(fallback, least, most);
  if (!IsNumber(config, section, key, read, Text::Format(u"%d..%d", least, most), Text::Format(u"%d", kept)))
    return kept;
  return ConfigRange::Keep(config, section, key, static_cast<double>(read), fallback, least, most);
}

}  // namespace

namespace ConfigRange {

void Say(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& value,
         const std::u16string& what) {
  if (!config) return;
  const std::u16string file = config->GetFileName().empty() ? config->GetCfgFileName() : config->GetFileName();
  const std::u16string line =
      Text::Format(u"%ls [%ls] %ls=%ls %ls", file.c_str(), section.c_str(), key.c_str(), value.c_str(), what.c_str());
  // A file read again, by the same object or a new one (each start of a game
  // reads the player's file anew), says it once a run.
  LogOnce::Say(*config, -1, line);
}

int Keep(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value, int def,
         int least, int most) {
  return Use(config, section, key, value, def, least, most,
             [least, most](int read) { return std::clamp(read, least, most); });
}

int Replace(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value, int least,
            int most, int instead) {
  return Use(config, section, key, value, instead, least, most, [instead](int) { return instead; });
}

double Decimal(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def, double least,
               double most) {
  if (!config) return std::clamp(def, least, most);
  const MultiType read = config->Value(section, key, def);
  const double fallback = std::clamp(def, least, most);
  if (!IsNumber(config, section, key, read, Text::Format(u"%g..%g", least, most), Text::Format(u"%g", fallback)))
    return fallback;
  const double value = static_cast<double>(read);
  const bool finite = std::isfinite(value);
  const double used = std::clamp(finite ? value : def, least, most);
  if (!finite || used != value)
    Tell(config, section, key, configrange::Shown(value),
         Text::Format(u"%ls%g..%g: %g is used", finite ? u"out of " : u"not a number in ", least, most, used));
  return used;
}

int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def, int least,
        int most) {
  if (!config) return std::clamp(def, least, most);
  return KeptNumber(config, section, key, config->Value(section, key, static_cast<double>(def)), def, least, most);
}

int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def,
        int least, int most) {
  const int number = RuntimeNumbers::ToInt(def);
  if (!config) return std::clamp(number, least, most);
  return KeptNumber(config, section, key, config->Value(section, key, def), number, least, most);
}

int Whole(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def) {
  if (!config) return def;
  return RuntimeNumbers::Truncate(static_cast<double>(config->Value(section, key, static_cast<double>(def))));
}

int Whole(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def) {
  if (!config) return RuntimeNumbers::ToInt(def);
  return RuntimeNumbers::Truncate(static_cast<double>(config->Value(section, key, def)));
}

double Number(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def) {
  if (!config) return def;
  return static_cast<double>(config->Value(section, key, def));
}

double Number(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def) {
  if (!config) return RuntimeNumbers::ToDouble(Text::Narrow(def));
  return static_cast<double>(config->Value(section, key, def));
}

bool NonZero(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def) {
  if (!config) return def;
  // Read once: a value may draw a random number each time it is read.
  const MultiType read = config->Value(section, key, def ? u"1" : u"0");
  const bool on = static_cast<double>(read) != 0.0;
  if (!RuntimeNumbers::IsNumber(read.Text()))
    Say(config, section, key, read.Text(), Text::Format(u"is not a number: %d is used", on ? 1 : 0));
  return on;
}

Pt Position(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Pt& def) {
  return config ? config->ValueAsPoint(section, key, def) : def;
}

Dimension Size(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Dimension& def) {
  return config ? config->ValueAsDimension(section, key, def) : def;
}

Color Colour(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Color& def,
             bool byName) {
  return config ? config->ValueAsColor(section, key, def, !byName) : def;
}

bool Flag(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def) {
  return IntOr(config, section, key, 0, 1, def ? 1 : 0) != 0;
}

std::u16string Text(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                    const std::u16string& def) {
  if (!config) return def;
  return static_cast<std::u16string>(config->Value(section, key, def));
}

int IntOr(ConfigFile* config, const std::u16string& section, const std::u16string& key, int least, int most,
          int instead) {
  if (!config) return instead;
  const MultiType read = config->Value(section, key, static_cast<double>(instead));
  if (!IsNumber(config, section, key, read, Text::Format(u"%d..%d", least, most), Text::Format(u"%d", instead)))
    return instead;
  return Replace(config, section, key, static_cast<double>(read), least, most, instead);
}

void Pair(ConfigFile* config, const std::u16string& section, const std::u16string& key, int& x, int& y) {
  const int keptX = std::clamp(x, -kMostPairPart, kMostPairPart), keptY = std::clamp(y, -kMostPairPart, kMostPairPart);
  if (keptX != x || keptY != y)
    Tell(config, section, key, Text::Format(u"%d,%d", x, y),
         Text::Format(u"out of %d..%d: %d,%d is used", -kMostPairPart, kMostPairPart, keptX, keptY));
  x = keptX;
  y = keptY;
}

void Point(ConfigFile* config, const std::u16string& section, const std::u16string& key, int& x, int& y,
           const std::u16string& unused) {
  if (!config) return;
  // Read once: a value may draw a random number each time it is read.
  const std::u16string text = config->Find(section, key).Text();
  if (text == ConfigFile::kNotFound) return;
  const size_t comma = text.find(u',');
  const bool pair = comma != std::u16string::npos && text.find(u',', comma + 1) == std::u16string::npos &&
                    RuntimeNumbers::HoldsNumber(text.substr(0, comma)) &&
                    RuntimeNumbers::HoldsNumber(text.substr(comma + 1));
  if (!pair) {
    Say(config, section, key, text,
        u"is not a pair x,y: " + (unused.empty() ? Text::Format(u"%d,%d is used", x, y) : unused));
    return;
  }
  x = RuntimeNumbers::ToInt(text.substr(0, comma));
  y = RuntimeNumbers::ToInt(text.substr(comma + 1));
  Pair(config, section, key, x, y);
}

}  // namespace ConfigRange
