#include "stagekit2/core/ConfigFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/FileTypes.h"
#include "stagekit2/core/InputFile.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/Color.h"
#include "stagekit2/stage/Dimension.h"
#include "stagekit2/stage/Pt.h"

namespace {

std::atomic<bool> s_encryption{true};

// Where the messages about missing files have always pointed.
constexpr const char* kSourceFile = ".\\src\\ConfigFile";

bool Contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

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

  std::u16string source;
  bool scrambled = false;
  if (ChooseSource(source, scrambled)) ReadFrom(source, scrambled);
}

bool ConfigFile::UsesScrambledCopy() const { return s_encryption && !m_noEncryptedCopy; }

void ConfigFile::CountMissing(const char16_t* message, const std::u16string& path, int sourceLine) {
  ++m_errorCount;
  if (m_quietIfMissing) return;
  DebugSet(kSourceFile, sourceLine);
  DebugVar2(-1, message, path.c_str());
}

bool ConfigFile::ChooseSource(std::u16string& source, bool& scrambled) {
  scrambled = UsesScrambledCopy();
  if (!scrambled) {
    source = m_fileName;
    return true;
  }
  source = m_fileName + u"e";
  // A copy in the application-data folder wins; else one beside the file.
  if (!File::Exists(File::ChooseReadPath(source))) {
    if (m_encryptedCopyRequired) {
      CountMissing(u"FILE NOT FOUND!(required encrypt)! - %ls", m_fileName, 94);
      return false;
    }
    if (GetDebugVarFlag()) DebugVar2(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%ls", source.c_str());
    if (!Encrypt(m_fileName, source)) {
      CountMissing(u"FILE NOT FOUND! - %ls", m_fileName, 104);
      return false;
    }
  }
  if (GetDebugVarFlag()) DebugVar2(1, u"READING FROM ENCRYPTED FILE %ls", source.c_str());
  return true;
}

void ConfigFile::ReadFrom(const std::u16string& source, bool scrambled) {
  // Carriage returns are dropped line by line below, in the same pass.
  InputFile in(source, ENCRYPTION_NONE, OPENMODE_BINARY);
  if (!in.Open()) {
    CountMissing(u"FILE NOT FOUND! - %ls", m_fileName, 124);
    return;
  }
  m_encoding = in.GetEncoding();
  // Before the lines are made plain where they lie.
  m_cutLine = LineCutShort(in, scrambled);
  LineState state;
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
      if (scrambled) {
        ConfigLineScramble::Unscramble(read, lineNumber, state.line);
      } else {
        state.line.swap(read);
      }
      ApplyLine(std::u16string_view(state.line), state);
      ++lineNumber;
    }
  }
  m_entries.EndReading();
  // Nothing in such a file can be looked up by section: most likely the
  // wrong file, or one that was damaged.
  m_cutSection = state.section;
  if (m_quietIfMissing) return;
  if (!state.sectioned)
    DebugVar2(-1, u"No section in configuration file %ls", m_fileName.c_str());
  else
    SayCutShort();
}

void ConfigFile::SayCutShort() {
  if (!m_cutLine) return;
  // A section line names itself; a key line is told with its section. The
  // log stays readable text.
  std::u16string line = m_cutLine->starts_with(u"[") ? u"" : u"[" + m_cutSection + u"] ";
  for (char16_t c : *m_cutLine) line.push_back(c < u' ' && c != u'\t' ? u'?' : c);
  LogOnce::Say(*this, -1, m_fileName + u" ends inside a line (cut short?): " + line +
                              u" is read as it stands, and nothing after it");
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
    if (scrambled) {
      const std::string_view read(line, length);
      if (!ConfigLineScramble::Unscramble(read, lineNumber, state.bytes)) {
        // A damaged copy: the line as 16-bit text reads as it always has.
        ConfigLineScramble::Unscramble(Text::Widen(read), lineNumber, state.line);
        ApplyLine(std::u16string_view(state.line), state);
        continue;
      }
      // Never longer than the line.
      length = state.bytes.size();
      std::memcpy(line, state.bytes.data(), length);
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
    if (GetDebugVarFlag()) {
      // A damaged file may hold any bytes; the log stays readable text.
      std::u16string shown;
      for (Char c : line) {
        const char16_t unit = static_cast<std::make_unsigned_t<Char>>(c);
        shown.push_back(unit < u' ' && unit != u'\t' ? u'?' : unit);
      }
      const std::u16string message = u"Bad line: " + shown + u" in " + m_fileName;
      DebugVar2(-1, u"%ls", message.c_str());
    }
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
  for (const auto& [mapKey, value] : m_entries.Ordered()) {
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
  const std::vector<std::u16string> lines = FormatLines(scrambled);
  OutputFile out(target, ENCRYPTION_NONE, EncodingThatFits(m_encoding, lines), OPENMODE_TEXT);
  // The new text replaces the file only once all of it is written, so a
  // failure keeps both the old file and the changes (for a later flush).
  const bool written = WriteWhole(out, lines);
  if (!written) {
    DebugVar2(-1, u"Cannot write %ls - the changes are kept for the next flush", target.c_str());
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
  if (!written) DebugVar2(-1, u"Cannot write the scrambled copy %ls", target.c_str());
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
