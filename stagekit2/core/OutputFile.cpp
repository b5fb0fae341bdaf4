/*
 * Encodes text and writes the bytes to a stream opened either directly or as a replacing write.
 * Both Write overloads and the byte-order mark end in WriteBytes, which scrambles and counts;
 * Write does nothing unless an open call has put m_state at 2. Close ends either kind of stream
 * and reports whether the data got out. m_file and m_replace tell the methods which kind is open.
 */
#include "stagekit2/core/OutputFile.h"

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Folders.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ReplaceFile.h"

namespace {

void AppendUtf8(std::string& out, char16_t unit) {
  // Each 16-bit unit by itself: surrogate halves are encoded one by one.
  if (unit < 0x80) {
    out += static_cast<char>(unit);
  } else if (unit < 0x800) {
    out += static_cast<char>(0xC0 | (unit >> 6));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    // U+20AC becomes E2 82 AC; the lone half U+D83D becomes ED A0 BD.
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

}  // namespace

OutputFile::OutputFile(const std::u16string& path, Encryption encryption, Encoding encoding, OpenMode mode)
    : m_path(path), m_mode(mode), m_encoding(encoding), m_encryption(encryption) {}

// The result is lost here, so a caller that must know whether the data was written calls Close
// first.
OutputFile::~OutputFile() { Close(); }

void OutputFile::SetEncoding(Encoding encoding) {
  // A failed open sets state 3, so it ends the time for changes as well.
  if (m_state == 0) m_encoding = encoding;
}

void OutputFile::SetEncryption(Encryption encryption) {
  if (m_state == 0) m_encryption = encryption;
}

void OutputFile::SetMode(OpenMode mode) { m_mode = mode; }

bool OutputFile::OpenW() { return Open(u"w"); }

bool OutputFile::OpenA() { return Open(u"a"); }

bool OutputFile::Open(const char16_t* mode) {
  Close();
  const std::string how = mode ? Text::Narrow(mode) : std::string();
  std::u16string chosen = m_path;
  if (how == "w") chosen = File::ChooseWritePath(m_path);
  else if (how == "a") chosen = File::ChooseAppendPath(m_path);
  const std::string os = Platform::ResolvePath(Text::Narrow(chosen));
  // Binary mode keeps the C library on Windows from expanding the LF in the CR LF that WriteLine
  // adds.
  m_file = Platform::OpenRegularFile(os, (how + "b").c_str(), &m_whyNot);
  m_state = m_file ? 2 : 3;
  if (m_file && how == "a") {
    // Appending to text that is already there: its mark is at the start, a
    // second one would sit in the middle of the text.
    if (Platform::StatusOf(m_file).size > 0) m_bomWritten = true;
  }
  return m_state == 2;
}

bool OutputFile::OpenReplace() {
  Close();
  m_replace = std::make_unique<Platform::ReplaceFile>();
  m_file = m_replace->Begin(Text::Narrow(File::ChooseWritePath(m_path)));
  // Read before the reset below, which discards the object holding the answer.
  m_outOfSpace = m_replace->OutOfSpace();
  if (!m_file) m_replace.reset();
  m_state = m_file ? 2 : 3;
  return m_state == 2;
}

size_t OutputFile::WriteBytes(std::string bytes) {
  // Works in place on this function's own copy, so the caller's text stays readable and the length
  // is unchanged. Byte-order marks pass through here and are scrambled too.
  if (m_encryption == ENCRYPTION_BYTE)
    File::DecryptData(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), m_file);
  if (written != bytes.size()) {
    m_whyNot = Platform::LastFailure();
    // The failure is remembered so that the later Commit does not put an incomplete file over the
    // old one.
    if (m_replace) m_replace->MarkFailed();
  }
  return written;
}

void OutputFile::WriteBOM(Encoding encoding) {
  if (encoding == ENCODING_UCS2LE) WriteBytes("\xFF\xFE");
  else if (encoding == ENCODING_UTF8) WriteBytes("\xEF\xBB\xBF");
}

int OutputFile::Write(const char16_t* text, int n) {
  if (m_state != 2 || !text || n <= 0) return 0;
  if (!m_bomWritten) {
    // Set for every encoding, though WriteBOM writes nothing for the 8-bit one.
    m_bomWritten = true;
    WriteBOM(m_encoding);
  }
  std::string bytes;
  const std::u16string_view units(text, static_cast<size_t>(n));
  if (m_encoding == ENCODING_UCS2LE) {
    for (char16_t unit : units) {
      // Low byte first: U+20AC is written as AC 20.
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    // Two bytes per unit, so the result counts units; the UTF-8 result below counts bytes and can
    // exceed n.
    return static_cast<int>(WriteBytes(std::move(bytes)) / 2);
  }
  if (m_encoding == ENCODING_UTF8) {
    for (char16_t unit : units) AppendUtf8(bytes, unit);
  } else {
    bytes = Text::Narrow(units);
  }
  return static_cast<int>(WriteBytes(std::move(bytes)));
}

int OutputFile::Write(const char* text, int n) {
  if (m_state != 2 || !text || n <= 0) return 0;
  const std::string_view bytes(text, static_cast<size_t>(n));
  if (m_encoding == ENCODING_UCS2LE || m_encoding == ENCODING_UTF8) {
    const std::u16string wide = Text::Widen(bytes);
    // The wide overload adds the mark if needed and encodes; a byte E9 becomes U+00E9, then C3 A9
    // in UTF-8.
    return Write(wide.data(), static_cast<int>(wide.size()));
  }
  m_bomWritten = true;
  return static_cast<int>(WriteBytes(std::string(bytes)));
}

bool OutputFile::WriteLine(const std::u16string& text, bool lineEnd) {
  if (!text.empty() && Write(text.data(), static_cast<int>(text.size())) == 0) return false;
  if (lineEnd && Write(u"\r\n", 2) == 0) return false;
  return true;
}

bool OutputFile::WriteLine(const std::string& text, bool lineEnd) {
  if (!text.empty() && Write(text.data(), static_cast<int>(text.size())) == 0) return false;
  if (lineEnd && Write("\r\n", 2) == 0) return false;
  return true;
}

void OutputFile::Flush() {
  if (m_state != 2) return;
  if (m_replace) {
    // Reopening would go through Close and so commit the half-written replacement; only the buffer
    // is pushed out.
    if (std::fflush(m_file) != 0) m_replace->MarkFailed();
    return;
  }
  Open(u"a");
}

bool OutputFile::Close() {
  bool ok = true;
  if (m_replace) {
    // Commit decides whether the old file is replaced. The stream came from m_replace, so it is
    // not closed with fclose here.
    ok = m_replace->Commit();
    m_outOfSpace = m_replace->OutOfSpace();
    m_replace.reset();
    m_file = nullptr;
    m_state = 1;
  } else if (m_file) {
    // fclose writes out what is still buffered, so a full disk may first show here.
    ok = std::fclose(m_file) == 0;
    if (!ok) m_whyNot = Platform::LastFailure();
    m_file = nullptr;
    m_state = 1;
  }
  // With nothing open this is true and the state stays as it was, so closing twice is harmless.
  return ok;
}

std::u16string OutputFile::GetFileName() { return m_path; }

bool OutputFile::IsOpened() { return m_state == 2; }

int OutputFile::Tell() { return m_file ? static_cast<int>(std::ftell(m_file)) : -1; }

int OutputFile::Seek(int offset, int origin) {
  if (!m_file) return -1;
  // -1 means no open file, -2 a refused seek, 0 success.
  return std::fseek(m_file, offset, origin) != 0 ? -2 : 0;
}

std::u16string OutputFile::GetDefaultWorkingDirectory() {
  // Built once, on the first call; a later change of the program name does not move the folder.
  static const std::u16string folder = [] {
    const std::u16string path = Text::Widen(Platform::CommonAppDataFolder()) + u"bwk/" + File::GetAppName() + u"/";
    Platform::CreateFolderChain(Text::Narrow(path));
    return path;
  }();
  return folder;
}
