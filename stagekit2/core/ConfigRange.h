#pragma once
// The one way to read a key of a configuration or progress file (which
// reader fits which value: CONVENTIONS.md). Every reader takes the file, or
// null for none, and gives the default without one. A count, size, index or
// number is kept to what the structure that takes it can hold: a value
// outside the range is logged once a run, with the file, section, key and the
// value used, so a designer learns why the game did not do what the file
// says; a number past the int range, and a text that holds no number, are
// refused the same way and the default used.
#include <string>

class Color;
class ConfigFile;
class Dimension;
class Pt;

namespace ConfigRange {

// The line for a value not used as the file gives it, once a run, written by
// config: "<file> [section] key=value what" (what says why and what is used).
void Say(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& value,
         const std::u16string& what);

// The most either number of a pair may be, either way: a pair places,
// sizes or offsets something on a screen (or names a range of scores), and
// a sum of a few such numbers must still fit an int.
constexpr int kMostPairPart = 1000000;

// The farthest a priority of a file lies either way: the stage adds a few
// priorities together (a screen's, an object's, a step).
constexpr int kMostPriority = 10000000;

// The whole number at [section] key (def when missing or without a file),
// kept to least..most.
int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def, int least,
        int most);
// The same with the default as the file would write it; ConfigFile::kNoDefault
// marks a key the file must give: a missing one is logged and reads as 0.
int Int(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def,
        int least, int most);

// The whole number at [section] key (def when missing or without a file),
// read as the files' unbounded keys have always been: a text reads as the
// number it starts with (0 for none), a number past the int range stops at
// its end, and nothing is said. A new key takes a range (Int) instead.
int Whole(ConfigFile* config, const std::u16string& section, const std::u16string& key, int def);
// The same with the default as the file would write it; ConfigFile::kNoDefault
// marks a key the file must give: a missing one is logged and reads as 0.
int Whole(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def);

// A number with a fraction read the same plain way (a text reads as the
// number it starts with, 0 for none; nothing is said): for a value kept to
// a range afterwards with Keep or Replace, or one no range limits.
double Number(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def);
// The same with the default as the file would write it (ConfigFile::kNoDefault
// for a key the file must give).
double Number(ConfigFile* config, const std::u16string& section, const std::u16string& key, const std::u16string& def);

// A switch of the older kind at [section] key: any number but 0 is on (def
// when missing or without a file); a text that is no number reads as the
// number it starts with, 0 (off) for none, and is named.
bool NonZero(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def);

// A switch at [section] key: 0 or 1 (def when missing or without a file);
// any other value is said and def used.
bool Flag(ConfigFile* config, const std::u16string& section, const std::u16string& key, bool def);

// The text at [section] key, with the file's substitutions; def when missing
// or without a file.
std::u16string Text(ConfigFile* config, const std::u16string& section, const std::u16string& key,
                    const std::u16string& def);

// The same check for a number already read, logged by config (as the file it
// came from); def is used for a number past the int range.
int Keep(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value, int def,
         int least, int most);

// A number already read that lies outside least..most gives instead (not the
// nearest bound), logged as Keep logs; so does one past the int range.
int Replace(ConfigFile* config, const std::u16string& section, const std::u16string& key, double value, int least,
            int most, int instead);

// The whole number at [section] key, instead when missing or without a
// file; one outside least..most, or no number, gives instead too, logged as
// Replace logs: for a key whose every value outside the range means nothing.
int IntOr(ConfigFile* config, const std::u16string& section, const std::u16string& key, int least, int most,
          int instead);

// A decimal number at [section] key kept to least..most the same way; one
// that is not finite (nan, past the double range) gives def.
double Decimal(ConfigFile* config, const std::u16string& section, const std::u16string& key, double def, double least,
               double most);

// A pair ("x,y") read at [section] key, each number kept in place to
// -kMostPairPart..kMostPairPart; one line tells the pair written and the
// pair used.
void Pair(ConfigFile* config, const std::u16string& section, const std::u16string& key, int& x, int& y);

// The pair at [section] key into x and y, which hold the default on the way
// in and keep it when the key is missing or there is no file; a text that is
// not two numbers "x,y" keeps the default and is named once, saying it is
// used or, where it means "not given", what comes of that (unused).
void Point(ConfigFile* config, const std::u16string& section, const std::u16string& key, int& x, int& y,
           const std::u16string& unused = u"");

// The pair "x,y" at [section] key (def when missing or without a file), each
// number kept to -kMostPairPart..kMostPairPart; a text that is not two
// numbers is named: one without a single comma gives def, a part that is no
// number reads as the number it starts with (0 for none).
Pt Position(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Pt& def);
// A width and height "w,h", read as Position reads a pair.
Dimension Size(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Dimension& def);

// A colour "r,g,b" at [section] key (def when missing or without a file):
// opaque, or transparent when a number lies outside 0..255; otherwise a
// name of section "Colors" of the colours' file (CFG_COLORS), unless byName
// is false (the colours' file itself). What is no colour is named.
Color Colour(ConfigFile* config, const std::u16string& section, const std::u16string& key, const Color& def,
             bool byName = true);

}  // namespace ConfigRange
