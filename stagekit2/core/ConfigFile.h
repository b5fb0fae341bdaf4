#pragma once
// One configuration file in memory: INI-like text of "[section]" lines and
// "key=value" lines, read once when the object is built, kept in one ordered
// map keyed by section + "/" + key, and written back whole (sorted) when it is
// flushed or destroyed after a change. A file may live as a line-scrambled
// copy (its name followed by "e"), built from the plain file the first time.
//
// Lookups fall back from the asked section to the file's "globals" section,
// then to the parent file, then to the global configuration ("CFG_GLOBALS"),
// and expand string references "(id)", defines "<NAME>" and random ranges
// "[low,high]" in what they find.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigEntries.h"
#include "stagekit2/core/ConfigKey.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/MultiType.h"

class Color;
class Dimension;
class Pt;

class ConfigFile : public Debug {
 public:
  // Keyed by section + "/" + key; ordered as plain text. Found by ConfigKey
  // as well as by the joined text.
  using EntryMap = ConfigEntries::Map;

  ConfigFile(const std::u16string& path, ConfigFile* parent, bool noEncryptedCopy, bool encryptedCopyRequired,
             bool quietIfMissing, bool keepLinesWithoutEquals);
  ConfigFile(const std::u16string& path, bool noEncryptedCopy = false, bool encryptedCopyRequired = false,
             bool quietIfMissing = false, bool keepLinesWithoutEquals = false);
  // Writes the file back when it was changed (and flushes are allowed).
  ~ConfigFile() override;

  // ---- changes (in memory; Flush puts them on disk) ----
  void Write(const std::u16string& section, const std::u16string& key, const std::u16string& value);
  void Write(const std::u16string& section, const std::u16string& key, int value);
  void Write(const std::u16string& section, const std::u16string& key, float value);
  void Write(const std::u16string& section, const std::u16string& key, const Pt& value);
  void Write(const std::u16string& section, const std::u16string& key, const Dimension& value);
  // Red, green and blue; alpha is not stored.
  void Write(const std::u16string& section, const std::u16string& key, const Color& value);
  // A value for this run only: later lookups see it, but it does not mark the
  // file changed, so no flush writes it (animations re-assign their defines).
  void WriteInMemory(const std::u16string& section, const std::u16string& key, const std::u16string& value);
  void DeleteKey(const std::u16string& section, const std::u16string& key);
  void DeleteSection(const std::u16string& section);

  // Writes the whole map back when it changed and flushes are allowed.
  // Returns false (and keeps the changes for a later flush) when the file
  // could not be written; the old file then stays as it was.
  bool Flush();
  virtual void AllowFlushes(bool allowed);

  int NumErrors() const { return m_errorCount; }
  // The name the file is registered under (Resources::RegisterCfg), not its path.
  std::u16string GetCfgFileName() const { return m_registeredName; }
  void SetCfgFileName(const std::u16string& name) { m_registeredName = name; }
  const std::u16string& GetFileName() const { return m_fileName; }
  const std::u16string& GetDescription() const { return m_description; }
  // The encoding the file was read in (0 when nothing was read).
  int GetEncoding() const { return m_encoding; }
  bool IsChanged() const { return m_changed; }
  ConfigFile* GetParent() const { return m_parent; }
  const EntryMap& GetEntries() const { return m_entries.Ordered(); }

  // ---- scrambled copies ----
  std::u16string EncryptLine(const std::u16string& line, int lineNumber);
  // Builds the scrambled copy target of the plain file source. False when
  // the source cannot be read or the copy cannot be written.
  bool Encrypt(const std::u16string& source, const std::u16string& target);
  // Whether configuration files use their scrambled copies (read at every
  // construction and every flush).
  static void TurnEncryption(bool on);
  static bool GetEncryption();
  // No backup copies are ever made.
  static void DisableBackup();

  // ---- lookups ----
  // The value with every fallback and substitution; "DoesNotExist" when none.
  MultiType Find(const std::u16string& section, const std::u16string& key);
  // Find, or the default when the value is missing. The default "NoDefault"
  // marks a required key: a missing one is logged and reads as "0".
  MultiType Value(const std::u16string& section, const std::u16string& key, const std::u16string& defaultValue);
  // The default is used as its "%f" text (5 gives "5.000000").
  MultiType Value(const std::u16string& section, const std::u16string& key, double defaultValue);
  bool ValueAsBool(const std::u16string& section, const std::u16string& key, bool defaultValue);
  // "x,y"; anything else counts as an error and gives the default.
  Pt ValueAsPoint(const std::u16string& section, const std::u16string& key, const Pt& defaultValue);
  Dimension ValueAsDimension(const std::u16string& section, const std::u16string& key,
                             const Dimension& defaultValue);
  // "r,g,b" (alpha 255, or 0 when a number lies outside 0..255), or a name
  // of section "Colors" of "CFG_COLORS" unless noNameLookup.
  Color ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& defaultValue,
                     bool noNameLookup);
  // This file's own entry only: no fallback, no substitution.
  virtual bool ValueExists(const std::u16string& section, const std::u16string& key);
  bool DoesSectionExist(const std::u16string& section);
  std::vector<std::u16string> GetKeysInSection(const std::u16string& section);
  // The section of every entry whose map key starts with the prefix, once
  // per matching entry, in map order.
  std::vector<std::u16string> GetSectionsThatStartWith(const std::u16string& prefix);

  // Enumeration files ("enum {" ... "};") read into section "globals" of
  // the global configuration.
  static void AddFileToGlobals(const std::u16string& path);
  static void LoadGlobals();
  static void AddEnumsToGlobals();

  static constexpr const char16_t* kNotFound = u"DoesNotExist";
  static constexpr const char16_t* kNoDefault = u"NoDefault";

 protected:
  // The name shown in the malformed-point message; subclasses give theirs.
  void SetDescription(const std::u16string& description) { m_description = description; }
  void SetEncoding(int encoding) { m_encoding = encoding; }
  void MarkChanged() { m_changed = true; }
  // Logs, once a run, that the text read ended inside a line (most likely
  // cut short), naming its last line; or, for a file that marks its end,
  // that the entry its last save ended with is missing (cut at a line's
  // end); nothing otherwise. Files quiet when missing say it only through
  // this.
  void SayCutShort();
  // The file is written whole by the program (a player's progress): each
  // save puts first the entry it ends with, under kLastEntryKey, so that a
  // file cut at a line's end is told from one that never held more.
  void MarkItsEnd() { m_marksItsEnd = true; }
  static constexpr const char16_t* kLastEntryKey = u"lastEntry";
  EntryMap& Entries() { return m_entries.Changeable(); }
  // For a file that may be missing (quiet): one that is there but holds no
  // section (emptied, damaged) is named in the log as any other file is, and
  // so is a folder, a pipe or a device where it (or its scrambled copy)
  // belongs, which is never read.
  void SayIfNoSection();
  // Whether the file's own entry section/key is exactly value: a writer that
  // saves often can leave a large file alone when nothing changed.
  bool Holds(const std::u16string& section, const std::u16string& key, std::u16string_view value) const;

 private:
  virtual void InitAllowFlushes();

  void Construct(const std::u16string& path, ConfigFile* parent, bool noEncryptedCopy, bool encryptedCopyRequired,
                 bool quietIfMissing, bool keepLinesWithoutEquals);
  // Which file to read: the path or its scrambled copy; empty when nothing
  // can be read.
  bool ChooseSource(std::u16string& source, bool& scrambled);
  // What reading carries from one line to the next.
  struct LineState {
    std::u16string line;
    std::string bytes;
    std::u16string section;
    bool sectioned = false;
    // The first line of a scrambled copy that no scramble gives (a damaged
    // copy), plain as far as it goes; -1 for none.
    int garbledLine = -1;
    std::u16string garbledText;
    int lineNumber = 0;
    // Read from a scrambled copy: its lines without "=" wait in badLines
    // (number, text) until the copy is known to be kept.
    bool scrambled = false;
    std::vector<std::pair<int, std::u16string>> badLines;
  };
  // False when the text was a damaged scrambled copy of a plain file that
  // is there: nothing of it is kept, the copy is removed.
  bool ReadFrom(const std::u16string& source, bool scrambled);
  // Whether the scrambled copy just read (as state) stands: beside its plain
  // file it must be that file's copy, or else read whole (a save wrote it,
  // or the file changed since). A damaged one is named and removed.
  bool KeepCopy(const std::u16string& source, const LineState& state);
  // What shows a copy that differs from its file damaged; empty when it
  // reads whole.
  std::u16string CopyDamage(const LineState& state, const ConfigLineScramble::CopyComparison& outcome) const;
  template <typename Char>
  void SayBadLine(std::basic_string_view<Char> line);
  // A copy is a cache of its plain file, but for the files that hold what
  // the player changed (options, players, progress): those are never
  // dropped for their plain file.
  bool CopyHoldsLiveData() const;
  // A copy of a content file under cfg/, which its plain file outdates
  // once it is changed after the copy (as tools/drop-stale-copies.sh drops
  // them; the two rules stay the same).
  bool CopyOfContent() const;
  // Removes the scrambled copy that would be read when its plain file was
  // changed after it (an edited file), and says so.
  void DropStaleCopy(const std::u16string& copy);
  // Says once that a save writes the copy over a plain file changed after
  // it: the copy then stands newer, and the change does not show.
  void SaySaveOverEditedFile(const std::u16string& copy);
  // Notes a line of a scrambled copy that no scramble gives.
  template <typename Char>
  static void NoteGarbled(std::basic_string_view<Char> line, int lineNumber, LineState& state);
  void SayEndMissing();
  void SayRepeatedKeys(const std::vector<std::pair<std::u16string, std::u16string>>& repeated);
  // The lines of a file of 8-bit characters, read straight from its bytes
  // (made plain where they lie: without carriage returns, unscrambled).
  void ReadBytes(char* text, size_t size, bool scrambled, LineState& state);
  // One line of text (16-bit, or bytes that stand for the characters of the
  // same value).
  template <typename Char>
  void ApplyLine(std::basic_string_view<Char> line, LineState& state);
  // Sets the entry, adding it when it is new.
  void Put(const std::u16string& section, const std::u16string& key, const std::u16string& value);
  void CountMissing(const char16_t* message, const std::u16string& path, int sourceLine);
  bool UsesScrambledCopy() const;
  std::vector<std::u16string> FormatLines(bool scrambled) const;

  // Lookup helpers.
  // The entry's text in this file (or in its "globals" section); false when
  // there is none.
  bool FindOwn(const std::u16string& section, const std::u16string& key, std::u16string_view& value) const;
  std::u16string Expand(const std::u16string& text);
  // Each part of text from an open mark to the next close mark, marks
  // included, replaced by replacement(open, close) (the marks' positions).
  std::u16string ExpandMarked(const std::u16string& text, char16_t openMark, char16_t closeMark,
                              const std::function<std::u16string(size_t, size_t)>& replacement);
  std::u16string ExpandDefines(const std::u16string& text);
  std::u16string ExpandRanges(const std::u16string& text);
  bool ResolveStringReference(const std::u16string& text, std::u16string& result);
  MultiType DefinedValue(const std::u16string& name);
  MultiType RandomNumber(const std::u16string& text);
  // Logs a problem with this file's data once per object.
  void ReportOnce(const std::u16string& message);

  std::u16string m_description;
  int m_errorCount = 0;
  std::u16string m_fileName;
  // What was read: the file, or its scrambled copy, as the log names it.
  std::u16string m_readName;
  std::u16string m_registeredName;
  ConfigEntries m_entries;
  bool m_changed = false;
  int m_encoding = 0;
  bool m_noEncryptedCopy = false;
  bool m_encryptedCopyRequired = false;
  bool m_quietIfMissing = false;
  bool m_keepLinesWithoutEquals = false;
  bool m_stringsFile = false;
  bool m_globalsFile = false;
  ConfigFile* m_parent = nullptr;
  bool m_flushesAllowed = true;
  bool m_flushDecisionMade = false;
  bool m_destroying = false;
  bool m_marksItsEnd = false;

  // The last line of a text that ended inside it, and its section.
  std::optional<std::u16string> m_cutLine;
  std::u16string m_cutSection;

  std::mutex m_reportedLock;
  std::set<std::u16string> m_reported;
};
