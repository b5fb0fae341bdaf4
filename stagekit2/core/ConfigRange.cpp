#include "stagekit2/core/ConfigRange.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"

namespace {

// The line for a number not used as read: the file, where, the value, and
// what was wrong with it ("out of 1..10: 10 is used").
void Tell(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value,
          const std::u16string& why) {
  if (!config) return;
  const std::u16string file = config->GetFileName().empty() ? config->GetCfgFileName() : config->GetFileName();
  const std::u16string line =
      Text::Format(u"%ls [%ls] %ls=%.15g is %ls", file.c_str(), section.c_str(), key.c_str(), value, why.c_str());
  // A file read again, by the same object or a new one (each start of a game
  // reads the player's file anew), says it once a run.
  LogOnce::Say(*config, -1, line);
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
    Tell(config, section, key, value,
         Text::Format(u"%ls%d..%d: %d is used", fits ? u"out of " : u"not a whole number in ", least, most, used));
  return used;
}

}  // namespace

namespace ConfigRange {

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
  const double value = static_cast<double>(config->Value(section, key, def));
  const bool finite = std::isfinite(value);
  const double used = std::clamp(finite ? value : def, least, most);
  if (!finite || used != value)
    Tell(config, section, key, value,
         Text::Format(u"%ls%g..%g: %g is used", finite ? u"out of " : u"not a number in ", least, most, used));
  return used;
}

int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def, int least,
        int most) {
  if (!config) return std::clamp(def, least, most);
  const double value = static_cast<double>(config->Value(section, key, static_cast<double>(def)));
  return Keep(config, section, key, value, def, least, most);
}

}  // namespace ConfigRange
