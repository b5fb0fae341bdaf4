// libFuzzer target for the configuration reader and the line descrambler.
// The input's first byte picks how the rest is read (plain or as a scrambled
// copy, as a strings file, with lines without "=" kept, registered as the
// global, strings and colour configuration); the rest is the file. Every
// value is looked up with its substitutions, and the file must read back the
// same after it is written back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/stage/Resources.h"
#include "tests/core/fuzz/FuzzWorkDir.h"

namespace {

enum Mode : uint8_t {
  kScrambled = 1,
  kStringsFile = 2,
  kRegistered = 4,
  kKeepLines = 8,
};

std::map<std::u16string, std::u16string> EntriesOf(const ConfigFile& cfg) {
  std::map<std::u16string, std::u16string> entries;
  for (const auto& [key, value] : cfg.GetEntries()) entries[key] = value.Text();
  return entries;
}

// A descrambled copy can hold line breaks, which no line of a file can.
bool HasLineBreaks(const std::map<std::u16string, std::u16string>& entries) {
  for (const auto& [key, value] : entries)
    if (key.find_first_of(u"\r\n") != std::u16string::npos || value.find_first_of(u"\r\n") != std::u16string::npos)
      return true;
  return false;
}

// A section named with "/" moves the rest of its name into the key part of
// the entry's map key, where "=", "#" or a leading "[" or ";" no longer read
// back as the same key.
bool HasSectionsWithSlashes(const std::map<std::u16string, std::u16string>& entries) {
  for (const auto& [mapKey, value] : entries) {
    const std::u16string key = mapKey.substr(mapKey.find(u'/') + 1);
    if (key.find_first_of(u"=#") != std::u16string::npos || (!key.empty() && (key[0] == u'[' || key[0] == u';')))
      return true;
  }
  return false;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "config fuzz: %s\n", what);
  std::abort();
}

void Dump(const char* title, const std::map<std::u16string, std::u16string>& entries) {
  std::fprintf(stderr, "%s\n", title);
  for (const auto& [key, value] : entries) {
    std::string line;
    for (char16_t c : key + u" = " + value)
      line += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    std::fprintf(stderr, "  %s\n", line.c_str());
  }
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every line the scramble writes comes back; any line can be descrambled.
void FuzzLines(const uint8_t* data, size_t size) {
  std::u16string line;
  for (size_t k = 0; k + 1 < size; k += 2) line += static_cast<char16_t>(data[k] | data[k + 1] << 8);
  const int lineNumber = size ? data[0] % 7 : 0;
  ConfigLineScramble::Unscramble(line, lineNumber);
  Check(ConfigLineScramble::Unscramble(ConfigLineScramble::Scramble(line, lineNumber), lineNumber) == line,
        "a scrambled line did not come back");
}

void LookUpEverything(ConfigFile& cfg) {
  for (const auto& [mapKey, value] : cfg.GetEntries()) {
    const size_t slash = mapKey.find(u'/');
    const std::u16string section = mapKey.substr(0, slash);
    const std::u16string key = mapKey.substr(slash + 1);
    cfg.Value(section, key, u"NoDefault");
    cfg.ValueAsPoint(section, key, Pt(0, 0));
    cfg.ValueAsColor(section, key, Color(0, 0, 0, 255), false);
    cfg.GetKeysInSection(section);
    Color named(key);
  }
  cfg.GetSectionsThatStartWith(u"a");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterFuzzWorkDir("config-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  FuzzLines(data + 1, size - 1);

  const bool scrambled = mode & kScrambled;
  const std::u16string path = (mode & kStringsFile) ? u"fuzz-strings.cfg" : u"fuzz-globals.cfg";
  const std::string narrow = Debug::WS2S(path);
  // Start from nothing: no copies in the data folder from earlier inputs.
  ::unlink(narrow.c_str());
  ::unlink((narrow + "e").c_str());
  ::unlink((File::GetAppDataFolderAsString() + narrow).c_str());
  ::unlink((File::GetAppDataFolderAsString() + narrow + "e").c_str());
  WriteFile(scrambled ? narrow + "e" : narrow, data + 1, size - 1);

  ConfigFile::TurnEncryption(scrambled);
  const bool keepLines = mode & kKeepLines;
  std::map<std::u16string, std::u16string> before;
  bool written = false;
  {
    auto* cfg = new ConfigFile(path, false, false, true, keepLines);
    if (mode & kRegistered) {
      Resources::RegisterCfg(cfg, u"CFG_GLOBALS");
      Resources::RegisterCfg(cfg, u"CFG_STRINGS");
      Resources::RegisterCfg(cfg, u"CFG_COLORS");
    }
    LookUpEverything(*cfg);
    before = EntriesOf(*cfg);
    // Rewritten whole: the same entries must come back.
    cfg->Write(u"fuzz", u"written", u"1");
    Check(cfg->Flush(), "the file could not be written back");
    // "ALLOW_FLUSHES" 0 in "Defines" keeps the file as it is.
    written = !cfg->IsChanged();
    if (mode & kRegistered)
      Resources::DestroyCfgs();
    else
      delete cfg;
  }
  before[u"fuzz/written"] = u"1";
  ConfigFile again(path, false, false, true, keepLines);
  // Lines kept whole lose their outer blanks once written as key=value.
  if (written && !keepLines && !HasLineBreaks(before) && !HasSectionsWithSlashes(before) &&
      EntriesOf(again) != before) {
    Dump("before:", before);
    Dump("read back:", EntriesOf(again));
    Check(false, "the file read back differently");
  }
  ConfigFile::TurnEncryption(false);
  return 0;
}
