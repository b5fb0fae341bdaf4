// The reading side of ConfigFile: fallbacks, substitutions and typed reads.
#include <algorithm>
#include <cfloat>
#include <functional>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/ConfigRegistry.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/FileTypes.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/RandomNumbers.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"

namespace {

constexpr const char16_t* kGlobalsName = u"CFG_GLOBALS";
constexpr const char16_t* kStringsName = u"CFG_STRINGS";
constexpr const char16_t* kColorsName = u"CFG_COLORS";
// Works as "not there" because Value turns it into "-92573.000000" and that text converts back to
// exactly this number. A define whose own value is -92573 therefore reads as missing too.
constexpr double kMissingDefine = -92573.0;

// Lookups nest through defines, string references and the files they reach;
// data that refers back to itself in a way no rule below catches still ends
// here instead of exhausting the stack.
constexpr int kMaxLookupDepth = 48;
// Counts the Find calls now on this thread's stack, across all files, so a chain of references
// that passes through several configurations is still measured as one.
thread_local int t_lookupDepth = 0;
// Substitutions of one outermost lookup. Defines that each use another
// several times grow a text exponentially; past this many the rest of the
// text is kept as it is.
constexpr int kMaxSubstitutions = 4096;
thread_local int t_substitutions = 0;
// Defines being expanded on this thread, to catch one that refers to itself.
thread_local std::vector<std::u16string> t_definesInProgress;

class DepthGuard {
 public:
  // Only the outermost lookup starts a new substitution budget. Nested lookups go on counting in
  // the same one, which is what stops a text from growing through many small lookups that are each
  // harmless alone.
  DepthGuard() {
    if (t_lookupDepth++ == 0) t_substitutions = 0;
  }
  ~DepthGuard() { --t_lookupDepth; }
  // The guard has already counted itself, so the 48th nested lookup still runs and the 49th is
  // refused.
  bool TooDeep() const { return t_lookupDepth > kMaxLookupDepth; }
};

std::u16string SectionPart(const std::u16string& mapKey) { return mapKey.substr(0, mapKey.find(u'/')); }

// A text shorter than the prefix compares unequal and is never read past its end. An empty prefix
// matches every text.
bool StartsWith(const std::u16string& text, const std::u16string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}


// Converting a double outside the float range to float is undefined in C++, so the value is
// brought within the range before the cast.
float ToFloatBound(const std::u16string& text) {
  const double value = RuntimeNumbers::ToDouble(Text::Narrow(text));
  return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A named colour is a key of section "Colors" of the colour configuration,
// opaque black when the key is missing; no configuration leaves the colour.
void LookUpColourName(const std::u16string& name, Color& colour) {
  // The final true allows no second name: an entry of "Colors" that holds another name instead of
  // r,g,b also ends as opaque black.
  if (ConfigFile* colors = ConfigRegistry::GetCfg(kColorsName))
    colour = colors->ValueAsColor(u"Colors", name, Color(0, 0, 0, 255), true);
}

// Lent when the library loads, before any colour can be named.
[[maybe_unused]] const bool kColourNamesLent = (Color::SetNameLookup(&LookUpColourName), true);

}  // namespace

// ---- Find and Value ----

bool ConfigFile::FindOwn(const std::u16string& section, const std::u16string& key,
                         std::u16string_view& value) const {
  // The asked section wins over "globals" of the same file, and both are tried before Find moves
  // on to a parent.
  return m_entries.Find(ConfigKey{section, key}, value) || m_entries.Find(ConfigKey{u"globals", key}, value);
}

// Walks the chain in a loop, and nests only when a found value has to be expanded. The expansion
// runs on the file that held the value, not on the one that was asked: a parent's "<SIZE>" starts
// at the parent's own defines, and a child's SIZE is not seen.
MultiType ConfigFile::Find(const std::u16string& section, const std::u16string& key) {
  // Must live until the return, since the expansion below calls Find again through defines and
  // string references. The destructor lowers the count on every way out.
  DepthGuard depth;
  if (depth.TooDeep()) {
    ReportOnce(u"Lookups nest too deeply (a value refers back to itself); " + section + u"/" + key +
               u" is treated as missing");
    return MultiType(kNotFound);
  }
  // The chain: this file, its parents, then the global configuration. A file
  // met twice means the chain loops; the value is then missing.
  std::vector<const ConfigFile*> visited;
  ConfigFile* file = this;
  while (true) {
    // A strings file ends the chain wherever it is met, also as a parent. Only the exact section
    // and key count, and the text is returned as written, so marks such as "<" or "[" in a
    // displayed string are not substituted.
    if (file->m_stringsFile) {
      std::u16string_view text;
      if (file->m_entries.Find(ConfigKey{section, key}, text)) return MultiType(std::u16string(text));
      if (file->GetDebugVarFlag())
        file->DebugVar2(0, u"Looking for Strings %ls, %ls", section.c_str(), key.c_str());
      return MultiType(kNotFound);
    }
    if (std::u16string_view found; file->FindOwn(section, key, found))
      return MultiType(file->Expand(std::u16string(found)));
    visited.push_back(file);

    // The parent comes first, and the global configuration is tried only where the parents run
    // out. A file that is its own parent counts as having none, and a globals file without a
    // parent ends the search.
    ConfigFile* next = nullptr;
    if (file->m_parent && file->m_parent != file) {
      next = file->m_parent;
    } else if (!file->m_globalsFile) {
      next = ConfigRegistry::GetCfg(kGlobalsName);
    }
    if (!next) return MultiType(kNotFound);
    // The depth guard cannot catch this case, as the loop goes round without nesting any call.
    // Without this check a ring of parents would never end.
    if (std::find(visited.begin(), visited.end(), next) != visited.end()) {
      // Tells the two causes apart for the log. A global configuration not marked as a globals
      // file names itself as its next stop: a miss goes from the file to it, then to it again.
      if (next == ConfigRegistry::GetCfg(kGlobalsName) && !next->m_globalsFile)
        ReportOnce(u"The global configuration " + next->m_fileName +
                   u" is not named like globals.cfg, so a lookup that misses it would come back to it; "
                   u"such values are treated as missing");
      else
        ReportOnce(u"The parents of " + m_fileName + u" come back to " + next->m_fileName +
                   u"; a value missing from the chain is treated as missing");
      return MultiType(kNotFound);
    }
    file = next;
  }
}

// The default is returned as given, without expansion, so a "<NAME>" in it stays literal. An entry
// whose text is "DoesNotExist" cannot be told from a missing one and gives the default too.
MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key,
                            const std::u16string& defaultValue) {
  MultiType found = Find(section, key);
  if (found.Text() != kNotFound) return found;
  if (defaultValue == kNoDefault) {
    DebugVar2(0, u"Missing Value for %ls::[%ls]%ls - Default Used - %ls", m_fileName.c_str(), section.c_str(),
              key.c_str(), defaultValue.c_str());
    DebugFlush();
    return MultiType(u"0");
  }
  return MultiType(defaultValue);
}

// Six decimals survive the text form: a default of 0.0000001 becomes "0.000000" and reads as 0.
MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key, double defaultValue) {
  return Value(section, key, Text::Format(u"%f", defaultValue));
}

// The value is judged as a number, and whatever differs from 0 is true, so 2 counts as on just as
// 1 does.
bool ConfigFile::ValueAsBool(const std::u16string& section, const std::u16string& key, bool defaultValue) {
  return static_cast<double>(Value(section, key, defaultValue ? u"1" : u"0")) != 0.0;
}

// ---- substitutions ----

std::u16string ConfigFile::Expand(const std::u16string& text) {
  // A string reference replaces the whole value and skips the other two steps. Otherwise defines
  // go before ranges, so that a range can be built from them: "[<LOW>,<HIGH>]" with LOW 1 and HIGH
  // 5 becomes "[1,5]" and then one number.
  std::u16string reference;
  if (ResolveStringReference(text, reference)) return reference;
  return ExpandRanges(ExpandDefines(text));
}

bool ConfigFile::ResolveStringReference(const std::u16string& text, std::u16string& result) {
  const size_t open = text.find(u'(');
  if (open == std::u16string::npos) return false;
  // The first "(" must follow the first "=" directly, or open a text that has no "=" at all. So
  // "(12)" and "title=(12)" are references, while "a(12)" and "(a=b)" are ordinary text.
  const size_t equals = text.find(u'=');
  const bool reference = (equals != std::u16string::npos && equals + 1 == open) ||
                         (open == 0 && equals == std::u16string::npos);
  if (!reference) return false;
  // Without a ")" the rest of the text is the id. Whatever stands before "(" or after ")" is
  // dropped, since the string found replaces the entire value.
  const size_t close = text.find(u')', open + 1);
  const std::u16string id =
      text.substr(open + 1, close == std::u16string::npos ? std::u16string::npos : close - open - 1);
  ConfigFile* strings = ConfigRegistry::GetCfg(kStringsName);
  if (!strings) {
    ReportOnce(u"The string reference " + text + u" in " + m_fileName +
               u" needs a configuration registered as CFG_STRINGS; the value is treated as missing");
    // Returning true with this text ends the expansion, and Value then takes it for a missing
    // entry and gives the caller's default.
    result = kNotFound;
    return true;
  }
  // An id that is not there is logged by Value as a missing required key, and the text becomes
  // "0".
  result = strings->Value(u"text", id, kNoDefault).Text();
  return true;
}

// Goes from left to right and never scans a replacement again, so marks that come in with a
// replacement stay as they are. With B standing for "x", "a<B>c" has its marks at 1 and 3: "a" is
// copied, "x" added, and the scan resumes at 4 to give "axc".
std::u16string ConfigFile::ExpandMarked(const std::u16string& text, char16_t openMark, char16_t closeMark,
                                        const std::function<std::u16string(size_t, size_t)>& replacement) {
  std::u16string out;
  size_t pos = 0;
  while (true) {
    const size_t open = text.find(openMark, pos);
    if (open == std::u16string::npos) break;
    const size_t close = text.find(closeMark, open + 1);
    if (close == std::u16string::npos) {
      ReportOnce(u"No \"" + std::u16string(1, closeMark) + u"\" after \"" + openMark + u"\" in " + text + u" (" +
                 m_fileName + u"); the rest is kept as it is");
      break;
    }
    // The count is shared with the nested lookups that replacement starts, so an inner value can
    // use up the budget of the outer one. The 4096th substitution is still made.
    if (++t_substitutions > kMaxSubstitutions) {
      ReportOnce(u"Too many substitutions in a value of " + m_fileName + u"; the rest is kept as it is");
      break;
    }
    out.append(text, pos, open - pos);
    out += replacement(open, close);
    pos = close + 1;
  }
  // pos stands just after the last replaced part, so after an early break this copies the
  // unreplaced marks along with the text around them.
  out.append(text, pos, std::u16string::npos);
  return out;
}

std::u16string ConfigFile::ExpandDefines(const std::u16string& text) {
  return ExpandMarked(text, u'<', u'>', [&](size_t open, size_t close) {
    const std::u16string name = text.substr(open + 1, close - open - 1);
    // Names are compared without their file, so a define that uses the same name from a parent is
    // stopped as well. With A as "<B>" and B as "<A>", a value "<A>" goes through A and B, meets A
    // again and ends as "<A>".
    if (std::find(t_definesInProgress.begin(), t_definesInProgress.end(), name) != t_definesInProgress.end()) {
      ReportOnce(u"The define " + name + u" refers to itself (" + m_fileName + u"); the reference is kept as it is");
      return text.substr(open, close - open + 1);
    }
    // The value comes back already expanded by its own lookup.
    t_definesInProgress.push_back(name);
    // Nested expansions remove the names they added before they return, so the pop below takes off
    // this name and no other.
    std::u16string value = DefinedValue(name).Text();
    t_definesInProgress.pop_back();
    return value;
  });
}

// Nothing keeps the number drawn: each range in a text draws its own, and reading the same key
// again draws anew.
std::u16string ConfigFile::ExpandRanges(const std::u16string& text) {
  return ExpandMarked(text, u'[', u']',
                      [&](size_t open, size_t) { return RandomNumber(text.substr(open + 1)).Text(); });
}

// The first lookup already follows the whole chain, including each file's "globals" section. The
// second one matters where that chain stops before the global configuration, for example at a
// parent that is a strings file.
MultiType ConfigFile::DefinedValue(const std::u16string& name) {
  MultiType result = Value(u"Defines", name, kMissingDefine);
  if (static_cast<double>(result) == kMissingDefine) {
    if (ConfigFile* globals = ConfigRegistry::GetCfg(kGlobalsName)) result = globals->Value(u"globals", name, kMissingDefine);
  }
  if (static_cast<double>(result) == kMissingDefine && GetDebugVarFlag())
    DebugVar2(1, u"Defined Value: %ls was not found in ConfigFile: %ls", name.c_str(), m_fileName.c_str());
  // For a define found nowhere this is still the marker, so "-92573.000000" is what takes the
  // place of "<NAME>" in the text.
  return result;
}

MultiType ConfigFile::RandomNumber(const std::u16string& text) {
  // text runs from just after "[" to the end of the value.
  const size_t close = text.find(u']');
  // Cut at the first "]" so that later text has no say in the kind of number: "[1,6] 0.5" still
  // draws a whole one.
  const std::u16string range = text.substr(0, close);
  const size_t comma = range.find(u',');
  const std::u16string low = range.substr(0, comma);
  // Without a comma both bounds are the same text: "[5]" gives 5 and 5.
  const std::u16string high = comma == std::u16string::npos ? range : range.substr(comma + 1);
  // Only the range itself decides between whole numbers and fractions.
  if (range.find(u'.') == std::u16string::npos)
    return MultiType(static_cast<double>(RandomNumbers::RandInt(RuntimeNumbers::ToInt(low), RuntimeNumbers::ToInt(high))));
  // Reached when either bound has a ".", so "[1,6.0]" draws a fraction where "[1,6]" draws a whole
  // number.
  return MultiType(static_cast<double>(RandomNumbers::RandFloat(ToFloatBound(low), ToFloatBound(high))));
}

void ConfigFile::ReportOnce(const std::u16string& message) {
  {
    // Held for the insertion alone and released before the message is logged. Messages are told
    // apart by their full text, so the same problem at another key is logged separately.
    std::lock_guard<std::mutex> lock(m_reportedLock);
    if (!m_reported.insert(message).second) return;
  }
  DebugVar2(0, u"%ls", message.c_str());
}

// ---- typed reads ----

Pt ConfigFile::ValueAsPoint(const std::u16string& section, const std::u16string& key, const Pt& defaultValue) {
  // Uses Find instead of Value so that a missing entry gives the default without counting as an
  // error.
  const std::u16string text = Find(section, key).Text();
  if (text == kNotFound) return defaultValue;
  const size_t comma = text.find(u',');
  // Every pair of every file is read here: one range keeps them all.
  if (comma != std::u16string::npos && text.find(u',', comma + 1) == std::u16string::npos) {
    int x = RuntimeNumbers::ToInt(text.substr(0, comma)), y = RuntimeNumbers::ToInt(text.substr(comma + 1));
    // A part that is no number is logged, but the converted pair is still used and no error is
    // counted. Only a wrong number of commas, as in "5" or "1,2,3", leads to the default.
    if (!RuntimeNumbers::HoldsNumber(text.substr(0, comma)) || !RuntimeNumbers::HoldsNumber(text.substr(comma + 1)))
      ConfigRange::Say(this, section, key, text, Text::Format(u"is not a pair x,y: %d,%d is used", x, y));
    ConfigRange::Pair(this, section, key, x, y);
    return Pt(x, y);
  }
  // SayIfNoSection takes a count above 0 to mean that the file was not read, so that check belongs
  // before any point is read from the same object.
  ++m_errorCount;
  ConfigRange::Say(this, section, key, text,
                   Text::Format(u"is not a pair x,y: %d,%d is used", defaultValue.x, defaultValue.y));
  if (GetDebugVarFlag()) {
    const std::u16string message = u"INFO: " + m_description + u" " + section + u"/" + key + u" does not represent a Pt";
    DebugVar2(1, u"%ls", message.c_str());
  }
  return defaultValue;
}

Dimension ConfigFile::ValueAsDimension(const std::u16string& section, const std::u16string& key,
                                       const Dimension& defaultValue) {
  // Width and height travel as x and y, so sizes get the same parsing, range and messages as
  // points.
  const Pt point = ValueAsPoint(section, key, Pt(defaultValue.w, defaultValue.h));
  return Dimension(point.x, point.y);
}

Color ConfigFile::ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& defaultValue,
                               bool noNameLookup) {
  const std::u16string text = Find(section, key).Text();
  if (text == kNotFound) return defaultValue;
  const size_t first = text.find(u',');
  // Stays npos when there is no first comma, so a text with fewer than two commas is treated as a
  // colour's name further down.
  const size_t second = first == std::u16string::npos ? first : text.find(u',', first + 1);
  if (second != std::u16string::npos) {
    const int r = RuntimeNumbers::ToInt(text.substr(0, first));
    const int g = RuntimeNumbers::ToInt(text.substr(first + 1, second - first - 1));
    const int b = RuntimeNumbers::ToInt(text.substr(second + 1));
    if (!RuntimeNumbers::HoldsNumber(text.substr(0, first)) ||
        !RuntimeNumbers::HoldsNumber(text.substr(first + 1, second - first - 1)) ||
        !RuntimeNumbers::HoldsNumber(text.substr(second + 1)))
      ConfigRange::Say(this, section, key, text, Text::Format(u"is not a colour r,g,b: %d,%d,%d is used", r, g, b));
    const auto inRange = [](int v) { return v >= 0 && v <= 255; };
    // One number out of range makes the whole colour transparent, while its low eight bits are
    // still stored: "300,0,0" gives red 44 and alpha 0.
    const uint8_t alpha = inRange(r) && inRange(g) && inRange(b) ? 255 : 0;
    if (alpha == 0) ConfigRange::Say(this, section, key, text, u"has a number out of 0..255: the colour is transparent");
    return Color(static_cast<uint8_t>(r & 0xFF), static_cast<uint8_t>(g & 0xFF), static_cast<uint8_t>(b & 0xFF), alpha);
  }
  if (noNameLookup) {
    ConfigRange::Say(this, section, key, text, u"is not a colour r,g,b: each reader's own colour is used");
    return defaultValue;
  }
  ConfigFile* colors = ConfigRegistry::GetCfg(kColorsName);
  if (!colors) return defaultValue;
  // Asked first so that an unknown name is logged with the section and key that use it. The read
  // below would return the default for it without a word.
  if (colors->Find(u"Colors", text).Text() == kNotFound) {
    ConfigRange::Say(this, section, key, text,
                     u"is not a colour r,g,b nor a colour's name: each reader's own colour is used");
    return defaultValue;
  }
  // The true ends the search after one name: an entry of "Colors" that holds another name gives
  // the default.
  return colors->ValueAsColor(u"Colors", text, defaultValue, true);
}

// ---- sections ----

bool ConfigFile::ValueExists(const std::u16string& section, const std::u16string& key) {
  return m_entries.Contains(ConfigKey{section, key});
}

// A section part never holds "/", so the entries of a section are exactly
// the map keys that start with section + "/".
bool ConfigFile::DoesSectionExist(const std::u16string& section) {
  // Without this, "a/b" would match a key "b/c" of section "a", whose map key also starts with
  // "a/b/".
  if (section.find(u'/') != std::u16string::npos) return false;
  return m_entries.HasSection(section);
}

bool ConfigFile::Holds(const std::u16string& section, const std::u16string& key, std::u16string_view value) const {
  std::u16string_view held;
  // Compares the stored text before any expansion. A missing entry is not the same as an empty
  // value: it gives false even when value is empty.
  return m_entries.Find(ConfigKey{section, key}, held) && held == value;
}

void ConfigFile::SayIfNoSection() {
  // The data folder's place first: a read passes over what is no file there.
  for (const std::u16string& name : {m_fileName, m_fileName + u"e"}) {
    for (const std::u16string& path : {File::ChooseWritePath(name), name}) {
      if (!File::IsFolderOrDevice(path)) continue;
      LogOnce::Say(*this, -1, path + u" is a folder, a pipe or a device, not a file: it is not read");
      // One such place is enough to explain the missing content, so the message about sections is
      // left out.
      return;
    }
  }
  // An error is a file that was not there (or could not be read).
  if (m_errorCount == 0 && !m_entries.AnyInSection())
    DebugVar2(-1, u"No section in configuration file %ls", m_fileName.c_str());
}

std::vector<std::u16string> ConfigFile::GetKeysInSection(const std::u16string& section) {
  if (section.find(u'/') != std::u16string::npos) return {};
  return m_entries.KeysInSection(section);
}

std::vector<std::u16string> ConfigFile::GetSectionsThatStartWith(const std::u16string& prefix) {
  std::vector<std::u16string> sections;
  const EntryMap& entries = m_entries.Ordered();
  // In plain text order the matches lie side by side, so the walk stops at the first key that
  // differs. With "level1/a", "level1/b" and "level2/a", the prefix "level" gives level1, level1,
  // level2; a caller that wants each section once must drop the repeats.
  for (auto it = entries.lower_bound(prefix); it != entries.end() && StartsWith(it->first, prefix); ++it)
    sections.push_back(SectionPart(it->first));
  return sections;
}

// ---- enumeration files ----

void ConfigFile::AddFileToGlobals(const std::u16string& path) {
  // The global configuration must be registered before this runs, or the file is passed over
  // silently. A file that cannot be opened is passed over in the same way.
  ConfigFile* globals = ConfigRegistry::GetCfg(kGlobalsName);
  if (!globals) return;
  InputFile in(path, ENCRYPTION_NONE, OPENMODE_TEXT);
  if (!in.Open()) return;
  bool inside = false;
  unsigned int counter = 0;
  std::u16string line;
  while (in.ReadLine(line, nullptr)) {
    if (!inside) {
      // The rest of this line is not searched for names: the first one is expected on the next
      // line. Each enum in the file starts again from 0.
      if (line.find(u"enum") != std::u16string::npos) {
        inside = true;
        counter = 0;
      }
      continue;
    }
    if (line.find(u"};") != std::u16string::npos) {
      inside = false;
      continue;
    }
    // A blank line names nothing; counting it would shift every later value.
    if (StringUtils::Trim(line).empty()) continue;
    const size_t equals = line.find(u'=');
    std::u16string name;
    if (equals == std::u16string::npos) {
      name = line.substr(0, line.find(u','));
    } else {
      name = line.substr(0, equals);
      // An explicit number also moves the count for the names after it: the lines "A,", "B=5" and
      // "C" give 0, 5 and 6.
      counter = static_cast<unsigned int>(RuntimeNumbers::ToInt(line.substr(equals + 1)));
    }
    // Section "globals" is the one FindOwn falls back to, so "<NAME>" finds the number from any
    // file whose chain reaches the global configuration. The unsigned counter turns back into a
    // signed value here: after "B=-1" the next name gets 0.
    globals->Write(u"globals", name, static_cast<int>(counter));
    ++counter;
  }
}

// The order decides for a name that stands in both files: the later write replaces the earlier, so
// the second file's number holds.
void ConfigFile::LoadGlobals() {
  AddFileToGlobals(u"cfg/Enums.cfg");
  AddFileToGlobals(u"cfg/FrameworkEnums.cfg");
}

void ConfigFile::AddEnumsToGlobals() { LoadGlobals(); }
