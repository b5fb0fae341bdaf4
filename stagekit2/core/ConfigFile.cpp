#include "stagekit2/core/ConfigFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Dimension.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/FileTypes.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Paths.h"

namespace {

std::atomic<bool> s_encryption{true};

// Where the messages about missing files have always pointed.
constexpr const char* kSourceFile = ".\\src\\ConfigFile";

bool Contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

// Far longer than any line a designer writes: such a line comes from a
// damaged or absurd file, and is passed over rather than kept.
constexpr size_t kLongestLine = 10000;

bool IsControl(char16_t unit) { return unit < u' ' && unit != u'\t'; }

// Text of a file as the log shows it: readable, and no longer than a line of
// the log.
template <typename Char>
std::u16string Shown(std::basic_string_view<Char> text) {
  constexpr size_t kShown = 120;
  std::u16string shown;
  for (Char c : text.substr(0, kShown)) {
    const char16_t unit = static_cast<std::make_unsigned_t<Char>>(c);
    shown.push_back(IsControl(unit) ? u'?' : unit);
  }
  if (text.size() > kShown) shown += u"...";
  return shown;
}

std::u16string Shown(const std::u16string& text) { return Shown(std::u16string_view(text)); }

// The text as it stands, each byte the character of the same value.
template <typename Char>
std::u16string Widened(std::basic_string_view<Char> text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (Char c : text) wide.push_back(static_cast<std::make_unsigned_t<Char>>(c));
  return wide;
}

// Every line of the file at path (by the application-data rule), in text mode.
std::unordered_set<std::u16string> LinesOf(const std::u16string& path) {
  std::unordered_set<std::u16string> lines;
  InputFile in(path, ENCRYPTION_NONE, OPENMODE_TEXT);
  std::u16string line;
  if (in.Open())
    while (in.ReadLine(line, nullptr)) lines.insert(line);
  return lines;
}

// How a line of a damaged copy is named.
std::u16string LineReads(int lineNumber, const std::u16string& shown) {
  return Text::Format(u"its line %d reads \"", lineNumber + 1) + shown + u"\"";
}

// The name without its folders.
std::u16string_view BaseName(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// An 8-bit file keeps the low byte of each unit; a text that does not fit
// would come back as other characters, and a first line that starts like a
// byte-order mark would be read in another encoding. Such a file is written
// in UTF-8 (with its mark).
Encoding EncodingThatFits(int encoding, const std::vector<std::u16string>& lines) {
  if (encoding != ENCODING_UNKNOWN && encoding != ENCODING_8BIT) return static_cast<Encoding>(encoding);
  if (!lines.empty() && (lines[0].starts_with(u"\u00FF\u00FE") || lines[0].starts_with(u"\u00EF\u00BB\u00BF")))
    return ENCODING_UTF8;
  for (const auto& line : lines)
    for (char16_t c : line)
      if (c > 0xFF) return ENCODING_UTF8;
  return ENCODING_8BIT;
}

// The lines as the whole new text of out's file, which replaces the old file
// only once all of them are written; false when anything failed. Without
// lastLineEnds the last line keeps the missing line feed of its source.
bool WriteWhole(OutputFile& out, const std::vector<std::u16string>& lines, bool lastLineEnds = true) {
  bool written = out.OpenReplace();
  for (size_t k = 0; written && k < lines.size(); ++k)
    written = out.WriteLine(lines[k], lastLineEnds || k + 1 < lines.size());
  return out.Close() && written;
}

// Every file a designer saves ends with a line feed: text that ends inside a
// line was most likely cut short (a full disk, a copy broken off). Its last
// line, plain; nothing for text that ends with a line feed.
template <typename Char>
std::optional<std::u16string> LineCutShort(std::basic_string_view<Char> text, bool scrambled) {
  if (text.empty() || text.back() == Char('\n')) return std::nullopt;
  const size_t start = text.rfind(Char('\n')) + 1;  // 0 without a line feed
  const int lineNumber = static_cast<int>(std::count(text.begin(), text.begin() + start, Char('\n')));
  std::u16string line;
  for (Char c : text.substr(start))
    if (c != Char('\r')) line.push_back(static_cast<std::make_unsigned_t<Char>>(c));
  return scrambled ? ConfigLineScramble::Unscramble(line, lineNumber) : line;
}

// The text of in, read whole, ends inside a line: its last line.
std::optional<std::u16string> LineCutShort(InputFile& in, bool scrambled) {
  if (in.GetEncoding() == ENCODING_UCS2LE && in.GetWData())
    return LineCutShort(std::u16string_view(in.GetWData(), static_cast<size_t>(std::max(in.GetWDataSize(), 0))), scrambled);
  if (!in.GetData()) return std::nullopt;
  return LineCutShort(std::string_view(in.GetData(), static_cast<size_t>(std::max(in.GetDataSize(), 0))), scrambled);
}

}  // namespace

ConfigFile::ConfigFile(const std::u16string& path, ConfigFile* parent, bool noEncryptedCopy,
                       bool encryptedCopyRequired, bool quietIfMissing, bool keepLinesWithoutEquals)
    : Debug(u"ConfigFile", 0) {
  Construct(path, parent, noEncryptedCopy, encryptedCopyRequired, quietIfMissing, keepLinesWithoutEquals);
}

ConfigFile::ConfigFile(const std::u16string& path, bool noEncryptedCopy, bool encryptedCopyRequired,
                       bool quietIfMissing, bool keepLinesWithoutEquals)
    : Debug(u"ConfigFile", 0) {
  Construct(path, nullptr, noEncryptedCopy, encryptedCopyRequired, quietIfMissing, keepLinesWithoutEquals);
}

ConfigFile::~ConfigFile() {
  m_destroying = true;
  Flush();
}

void ConfigFile::Construct(const std::u16string& path, ConfigFile* parent, bool noEncryptedCopy,
                           bool encryptedCopyRequired, bool quietIfMissing, bool keepLinesWithoutEquals) {
  m_description = u"Config File: " + path;
  SetName(path);
  m_stringsFile = Contains(path, u"strings.cfg");
  m_globalsFile = Contains(path, u"globals.cfg");
  m_fileName = path;
  m_parent = parent;
  m_noEncryptedCopy = noEncryptedCopy;
  m_encryptedCopyRequired = encryptedCopyRequired;
  m_quietIfMissing = quietIfMissing;
  m_keepLinesWithoutEquals = keepLinesWithoutEquals;

  // A damaged copy gives way to its plain file, which is copied anew; should
  // that copy fail too, the plain file is read as it stands.
  std::u16string source;
  bool scrambled = false;
  for (int attempt = 0; attempt < 2; ++attempt)
    if (!ChooseSource(source, scrambled) || ReadFrom(source, scrambled)) return;
  ReadFrom(m_fileName, false);
}

bool ConfigFile::UsesScrambledCopy() const { return s_encryption && !m_noEncryptedCopy; }

void ConfigFile::CountMissing(const char16_t* message, const std::u16string& path, int sourceLine) {
  ++m_errorCount;
  if (m_quietIfMissing) return;
  DebugSet(kSourceFile, sourceLine);
  DebugVar2(-1, message, path.c_str());
}

bool ConfigFile::CopyHoldsLiveData() const {
  const std::u16string_view name = BaseName(m_fileName);
  return name == u"game.cfg" || name == u"players.cfg" || name.ends_with(u".plr") || name.ends_with(u".plre") ||
         name.ends_with(u".plrb");
}

bool ConfigFile::CopyOfContent() const {
  std::u16string path = m_fileName;
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return path.starts_with(u"cfg/") && path.ends_with(u".cfg") && !CopyHoldsLiveData();
}

void ConfigFile::DropStaleCopy(const std::u16string& copy) {
  if (!CopyOfContent()) return;
  // One beside the file may stand behind one in the data folder.
  for (std::u16string read = File::ChooseReadPath(copy); File::IsNewer(m_fileName, read);
       read = File::ChooseReadPath(copy)) {
    if (!File::DeleteExactly(read)) return;
    LogOnce::Say(*this, 0, m_fileName + u" was changed after its scrambled copy " + read +
                               u": the copy is removed and made again from the file");
  }
}

bool ConfigFile::ChooseSource(std::u16string& source, bool& scrambled) {
  source = m_fileName;
  scrambled = UsesScrambledCopy();
  if (!scrambled) return true;
  const std::u16string copy = m_fileName + u"e";
  if (!File::CopyStaysInside(copy)) {
    // Names come from files: a copy never lands outside the data folder.
    LogOnce::Say(*this, -1, m_fileName + u" leads out of its folder: no scrambled copy is made of it, the file is "
                                         u"read as it stands");
    scrambled = false;
    return true;
  }
  DropStaleCopy(copy);
  source = copy;
  // A copy in the application-data folder wins; else one beside the file.
  if (!File::Exists(File::ChooseReadPath(source))) {
    if (m_encryptedCopyRequired) {
      CountMissing(u"FILE NOT FOUND!(required encrypt)! - %ls", m_fileName, 94);
      return false;
    }
    if (GetDebugVarFlag()) DebugVar2(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%ls", source.c_str());
    if (!Encrypt(m_fileName, source)) {
      // The copy is a cache: a plain file that is there is read as it stands.
      if (File::Exists(File::ChooseReadPath(m_fileName))) {
        source = m_fileName;
        scrambled = false;
        return true;
      }
      CountMissing(u"FILE NOT FOUND! - %ls", m_fileName, 104);
      return false;
    }
  }
  if (GetDebugVarFlag()) DebugVar2(1, u"READING FROM ENCRYPTED FILE %ls", source.c_str());
  return true;
}

bool ConfigFile::ReadFrom(const std::u16string& source, bool scrambled) {
  m_readName = scrambled ? source + u" (the scrambled copy of " + m_fileName + u")" : m_fileName;
  // Carriage returns are dropped line by line below, in the same pass.
  InputFile in(source, ENCRYPTION_NONE, OPENMODE_BINARY);
  if (!in.Open()) {
    CountMissing(u"FILE NOT FOUND! - %ls", m_fileName, 124);
    return true;
  }
  m_encoding = in.GetEncoding();
  // Before the lines are made plain where they lie.
  m_cutLine = LineCutShort(in, scrambled);
  LineState state;
  state.scrambled = scrambled;
  if (m_encoding == ENCODING_8BIT) {
    // The entries keep the file's memory: keys and values stay where they
    // are, and each line is made plain where it lies (the memory is ours).
    char* text = const_cast<char*>(in.GetData());
    const size_t size = text ? static_cast<size_t>(in.GetDataSize()) : 0;
    m_entries.StartReading(std::string_view(text, size), in.TakeBuffer());
    ReadBytes(text, size, scrambled, state);
  } else {
    // One pass over the file; the line and its plain form live in buffers
    // reused from line to line.
    m_entries.StartReading(static_cast<size_t>(std::max(in.GetDataSize(), 0)));
    std::u16string read;
    int lineNumber = 0;
    while (in.ReadLine(read, nullptr)) {
      if (!read.empty() && read.back() == u'\r') read.pop_back();
      if (read.find(u'\r') != std::u16string::npos)
        read.erase(std::remove(read.begin(), read.end(), u'\r'), read.end());
      state.lineNumber = lineNumber;
      if (scrambled) {
        ConfigLineScramble::Unscramble(read, lineNumber, state.line);
        NoteGarbled(std::u16string_view(state.line), lineNumber, state);
      } else {
        state.line.swap(read);
      }
      ApplyLine(std::u16string_view(state.line), state);
      ++lineNumber;
    }
  }
  std::vector<std::pair<std::u16string, std::u16string>> repeated;
  m_entries.EndReading(&repeated);
  if (scrambled && !KeepCopy(source, state)) {
    m_entries.Clear();
    return false;
  }
  for (const auto& bad : state.badLines) SayBadLine(std::u16string_view(bad.second));
  SayRepeatedKeys(repeated);
  // Nothing in such a file can be looked up by section: most likely the
  // wrong file, or one that was damaged.
  m_cutSection = state.section;
  if (m_quietIfMissing) return true;
  if (!state.sectioned)
    DebugVar2(-1, u"No section in configuration file %ls", m_fileName.c_str());
  else
    SayCutShort();
  return true;
}

bool ConfigFile::KeepCopy(const std::u16string& source, const LineState& state) {
  const std::u16string read = File::ChooseReadPath(source);
  // A copy of the player's own data is never dropped, and one without its
  // plain file is all there is.
  if (CopyHoldsLiveData() || !File::Exists(File::ChooseReadPath(m_fileName))) {
    if (state.garbledLine >= 0)
      LogOnce::Say(*this, -1,
                   read + u", the scrambled copy of " + m_fileName + u", is damaged (" +
                       LineReads(state.garbledLine, state.garbledText) + u"): what it holds is read as it stands");
    return true;
  }
  const ConfigLineScramble::CopyComparison outcome = ConfigLineScramble::CompareCopy(read, m_fileName);
  if (outcome.match == ConfigLineScramble::CopyMatch::Same) {
    // All its file's lines, only the last line feed lost: nothing is missing.
    if (!outcome.fileEndsInsideALine) m_cutLine.reset();
    return true;
  }
  const std::u16string damage = CopyDamage(state, outcome);
  if (damage.empty()) {
    // Written by a save, or made before the file was changed (with a file
    // time that does not tell): whole, and read.
    LogOnce::Say(*this, 0,
                 m_fileName + u" differs from its scrambled copy " + read +
                     u", which is read: what the file holds now does not show while the copy stands");
    return true;
  }
  // A copy is made by the program, never by hand, and its file tells what
  // it should hold.
  LogOnce::Say(*this, -1,
               read + u", the scrambled copy of " + m_fileName + u", is damaged (" + damage +
                   u"): it is removed, and " + m_fileName + u" is read and copied anew");
  File::DeleteExactly(read);
  return false;
}

std::u16string ConfigFile::CopyDamage(const LineState& state, const ConfigLineScramble::CopyComparison& outcome) const {
  if (outcome.match == ConfigLineScramble::CopyMatch::CutShort) return u"it stops partway through its file's lines";
  if (state.garbledLine >= 0) return LineReads(state.garbledLine, state.garbledText);
  if (!state.sectioned) return u"it holds no section";
  if (!state.badLines.empty()) {
    const std::unordered_set<std::u16string> fileLines = LinesOf(m_fileName);
    for (const auto& [number, line] : state.badLines)
      if (!fileLines.contains(line)) return LineReads(number, Shown(line)) + u", a line its file does not hold";
  }
  if (m_cutLine && !outcome.fileEndsInsideALine) return u"it ends inside a line";
  return std::u16string();
}

template <typename Char>
void ConfigFile::SayBadLine(std::basic_string_view<Char> line) {
  if (!GetDebugVarFlag()) return;
  // A damaged file may hold any bytes; the log stays readable text.
  const std::u16string message = u"Bad line: " + Shown(line) + u" in " + m_readName;
  DebugVar2(-1, u"%ls", message.c_str());
}

template <typename Char>
void ConfigFile::NoteGarbled(std::basic_string_view<Char> line, int lineNumber, LineState& state) {
  if (state.garbledLine >= 0) return;
  for (Char c : line) {
    if (!IsControl(static_cast<std::make_unsigned_t<Char>>(c))) continue;
    state.garbledLine = lineNumber;
    state.garbledText = Shown(line);
    return;
  }
}

void ConfigFile::SayRepeatedKeys(const std::vector<std::pair<std::u16string, std::u16string>>& repeated) {
  // A file with many is damaged rather than edited: the first few tell it.
  constexpr size_t kNamed = 5;
  for (size_t k = 0; k < repeated.size() && k < kNamed; ++k) {
    const auto& [section, key] = repeated[k];
    std::u16string_view value;
    m_entries.Find(ConfigKey{section, key}, value);
    LogOnce::Say(*this, -1, m_fileName + u" [" + section + u"] " + Shown(key) + u" is given more than once: the last, " +
                                Shown(value) + u", is used");
  }
  if (repeated.size() > kNamed)
    LogOnce::Say(*this, -1, m_fileName + Text::Format(u" gives %d more keys more than once: the last of each is used",
                                                      static_cast<int>(repeated.size() - kNamed)));
}

void ConfigFile::SaySaveOverEditedFile(const std::u16string& copy) {
  if (!CopyOfContent()) return;
  const std::u16string read = File::ChooseReadPath(copy);
  if (!File::IsNewer(m_fileName, read)) return;
  LogOnce::Say(*this, -1, m_fileName + u" was changed after its scrambled copy " + read +
                              u", which a save now writes over: the copy keeps the save, and the change of the file "
                              u"does not show while the copy stands");
}

void ConfigFile::SayCutShort() {
  if (!m_cutLine) {
    SayEndMissing();
    return;
  }
  // A section line names itself; a key line is told with its section. The
  // log stays readable text.
  const std::u16string line = (m_cutLine->starts_with(u"[") ? u"" : u"[" + m_cutSection + u"] ") + *m_cutLine;
  LogOnce::Say(*this, -1, m_fileName + u" ends inside a line (cut short?): " + Shown(line) +
                              u" is read as it stands, and nothing after it");
}

void ConfigFile::SayEndMissing() {
  std::u16string_view last;
  if (!m_entries.Find(ConfigKey{u"", kLastEntryKey}, last)) return;
  const size_t slash = last.find(u'/');
  if (slash == std::u16string_view::npos || m_entries.Ordered().contains(std::u16string(last))) return;
  // Lines were lost at a line's end: the file reads as if it were whole.
  LogOnce::Warn(*this, m_fileName + u" ends before the last entry its save wrote ([" + Shown(last.substr(0, slash)) +
                           u"] " + Shown(last.substr(slash + 1)) +
                           u" is missing; cut short?): what it holds is read, and the next save keeps only that");
}

void ConfigFile::ReadBytes(char* text, size_t size, bool scrambled, LineState& state) {
  int lineNumber = 0;
  for (size_t start = 0; start < size; ++lineNumber) {
    const void* newline = std::memchr(text + start, '\n', size - start);
    const size_t end = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) : size;
    char* line = text + start;
    size_t length = end - start;
    start = end + 1;
    if (length > 0 && line[length - 1] == '\r') --length;
    if (std::memchr(line, '\r', length)) length = static_cast<size_t>(std::remove(line, line + length, '\r') - line);
    state.lineNumber = lineNumber;
    if (scrambled) {
      const std::string_view read(line, length);
      if (!ConfigLineScramble::Unscramble(read, lineNumber, state.bytes)) {
        // A damaged copy: the line as 16-bit text reads as it always has.
        ConfigLineScramble::Unscramble(Text::Widen(read), lineNumber, state.line);
        if (state.garbledLine < 0) {
          state.garbledLine = lineNumber;
          state.garbledText = Shown(std::u16string_view(state.line));
        }
        ApplyLine(std::u16string_view(state.line), state);
        continue;
      }
      // Never longer than the line.
      length = state.bytes.size();
      std::memcpy(line, state.bytes.data(), length);
      NoteGarbled(std::string_view(line, length), lineNumber, state);
    }
    ApplyLine(std::string_view(line, length), state);
  }
}

namespace {

template <typename Char>
bool IsBlank(Char c) {
  return c == ' ' || c == '\t';
}

// The text without the blanks (spaces and tabs) at either end.
template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

template <typename Char>
void ConfigFile::ApplyLine(std::basic_string_view<Char> line, LineState& state) {
  using View = std::basic_string_view<Char>;
  if (line.empty() || line[0] == '#' || line[0] == ';') return;
  if (line.size() > kLongestLine) {
    LogOnce::Say(*this, -1, m_fileName + u" [" + state.section + u"] " + Shown(line) +
                                Text::Format(u" is a line of %d characters: it is passed over (a line holds at most %d)",
                                             static_cast<int>(line.size()), static_cast<int>(kLongestLine)));
    return;
  }
  const View whole = line;
  // Strings carry "#" as text; elsewhere it starts a comment.
  if (!m_stringsFile) line = line.substr(0, std::min(line.find(Char('#')), line.size()));
  if (line[0] == '[') {
    const size_t close = line.find(Char(']'));
    const View name = line.substr(1, close == View::npos ? View::npos : close - 1);
    state.section.clear();
    for (Char c : name) state.section.push_back(static_cast<std::make_unsigned_t<Char>>(c));
    state.sectioned = true;
    return;
  }
  const size_t equals = line.find(Char('='));
  View key = line;
  View value = line;
  if (equals != View::npos) {
    key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    value = line.substr(equals + 1);
    if (!m_stringsFile) value = Trimmed(value);
  } else if (!m_keepLinesWithoutEquals) {
    // A copy's lines are said once the copy is known to be kept: a damaged
    // one is named as a whole instead.
    if (state.scrambled)
      state.badLines.emplace_back(state.lineNumber, Widened(whole));
    else
      SayBadLine(line);
    return;
  }
  m_entries.Add(state.section, key, value);
}

// ---- changes ----

void ConfigFile::Put(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  EntryMap& entries = m_entries.Changeable();
  auto it = entries.find(ConfigKey{section, key});
  if (it == entries.end()) it = entries.try_emplace(section + u"/" + key).first;
  it->second.Assign(value);
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  Put(section, key, value);
  m_changed = true;
  InitAllowFlushes();
}

void ConfigFile::WriteInMemory(const std::u16string& section, const std::u16string& key,
                               const std::u16string& value) {
  Put(section, key, value);
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, int value) {
  Write(section, key, Text::Format(u"%d", value));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, float value) {
  Write(section, key, Text::Format(u"%f", static_cast<double>(value)));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Pt& value) {
  Write(section, key, Text::Format(u"%d,%d", value.x, value.y));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Dimension& value) {
  Write(section, key, Text::Format(u"%d,%d", value.w, value.h));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Color& value) {
  Write(section, key, Text::Format(u"%d,%d,%d", value.GetR(), value.GetG(), value.GetB()));
}

void ConfigFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
  EntryMap& entries = m_entries.Changeable();
  if (auto it = entries.find(ConfigKey{section, key}); it != entries.end()) entries.erase(it);
  m_changed = true;
  InitAllowFlushes();
}

void ConfigFile::DeleteSection(const std::u16string& section) {
  if (m_entries.Ordered().empty()) return;
  EntryMap& entries = m_entries.Changeable();
  for (auto it = entries.begin(); it != entries.end();) {
    if (std::u16string_view(it->first).substr(0, it->first.find(u'/')) == section)
      it = entries.erase(it);
    else
      ++it;
  }
  m_changed = true;
  InitAllowFlushes();
}

void ConfigFile::AllowFlushes(bool allowed) {
  m_flushesAllowed = allowed;
  m_flushDecisionMade = true;
}

void ConfigFile::InitAllowFlushes() {
  if (m_flushDecisionMade || m_destroying) return;
  // "Defines" "ALLOW_FLUSHES" = 0 makes a file read-only; decided at the
  // first change and kept.
  m_flushesAllowed = static_cast<double>(Value(u"Defines", u"ALLOW_FLUSHES", 1.0)) != 0.0;
  m_flushDecisionMade = true;
}

// ---- writing back ----

std::vector<std::u16string> ConfigFile::FormatLines(bool scrambled) const {
  std::vector<std::u16string> lines;
  std::u16string current;
  auto add = [&](const std::u16string& line) {
    const int lineNumber = static_cast<int>(lines.size());
    lines.push_back(scrambled ? ConfigLineScramble::Scramble(line, lineNumber) : line);
  };
  const EntryMap& entries = m_entries.Ordered();
  const std::u16string marker = u"/" + std::u16string(kLastEntryKey);
  // Before any section (where the empty section's entries stand), the
  // entry the file ends with: a file cut at a line's end is told by it.
  if (m_marksItsEnd && !entries.empty() && !(entries.size() == 1 && entries.begin()->first == marker))
    add(std::u16string(kLastEntryKey) + u"=" +
        (entries.rbegin()->first == marker ? std::next(entries.rbegin()) : entries.rbegin())->first);
  for (const auto& [mapKey, value] : entries) {
    if (m_marksItsEnd && mapKey == marker) continue;
    const size_t slash = mapKey.find(u'/');
    const std::u16string section = mapKey.substr(0, slash);
    const std::u16string key = slash == std::u16string::npos ? mapKey : mapKey.substr(slash + 1);
    if (section != current) {
      current = section;
      lines.emplace_back();
      add(u"[" + section + u"]");
    }
    add(key + u"=" + value.Text());
  }
  return lines;
}

bool ConfigFile::Flush() {
  if (!m_changed) return true;
  InitAllowFlushes();
  if (!m_changed || !m_flushesAllowed) return true;

  const bool scrambled = UsesScrambledCopy();
  const std::u16string target = scrambled ? m_fileName + u"e" : m_fileName;
  // Names come from files: nothing is written outside the folder they were
  // given in.
  if (scrambled ? !File::CopyStaysInside(target) : Platform::HasParentStep(Text::Narrow(target))) {
    LogOnce::Say(*this, -1, u"Cannot write " + target + u" - its name leads out of its folder");
    return false;
  }
  if (scrambled) SaySaveOverEditedFile(target);
  const std::vector<std::u16string> lines = FormatLines(scrambled);
  OutputFile out(target, ENCRYPTION_NONE, EncodingThatFits(m_encoding, lines), OPENMODE_TEXT);
  // The new text replaces the file only once all of it is written, so a
  // failure keeps both the old file and the changes (for a later flush).
  const bool written = WriteWhole(out, lines);
  if (!written) {
    if (out.OutOfSpace()) File::SayDataFolderFull(File::ChooseWritePath(target));
    // Options and players are saved often; a folder that refuses one save
    // refuses them all, and the player hears of it once.
    LogOnce::Warn(*this, u"Cannot write " + target + u" - the changes are kept for the next flush");
    return false;
  }
  m_changed = false;
  return true;
}

// ---- scrambled copies ----

std::u16string ConfigFile::EncryptLine(const std::u16string& line, int lineNumber) {
  return ConfigLineScramble::Scramble(line, lineNumber);
}

bool ConfigFile::Encrypt(const std::u16string& source, const std::u16string& target) {
  InputFile in(source, ENCRYPTION_NONE, OPENMODE_TEXT);
  if (!in.Open()) return false;
  std::vector<std::u16string> lines;
  std::u16string line;
  // A copy of a file cut short is cut short too, so every read of it says so.
  const bool cut = LineCutShort(in, false).has_value();
  while (in.ReadLine(line, nullptr)) lines.push_back(ConfigLineScramble::Scramble(line, static_cast<int>(lines.size())));
  OutputFile out(target, ENCRYPTION_NONE, EncodingThatFits(in.GetEncoding(), lines), OPENMODE_BINARY);
  const bool written = WriteWhole(out, lines, !cut);
  if (!written && out.OutOfSpace()) File::SayDataFolderFull(File::ChooseWritePath(target));
  else if (!written) LogOnce::Say(*this, -1, u"Cannot write the scrambled copy " + target + u": its file is read as it stands");
  return written;
}

void ConfigFile::TurnEncryption(bool on) {
  Debug reporter;
  reporter.DebugVar2(0, u"Set Encrypt %d", s_encryption ? 1 : 0);
  s_encryption = on;
}

bool ConfigFile::GetEncryption() {
  Debug reporter;
  const bool on = s_encryption;
  reporter.DebugVar2(0, u"Get Encrypt %d", on ? 1 : 0);
  return on;
}

void ConfigFile::DisableBackup() {}
