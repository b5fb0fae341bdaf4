/*
 * Reads or writes a text file a line at a time, with m_state deciding which calls are accepted.
 * OpenIn loads and decodes the whole file into m_text, and GetLine then only moves m_position
 * through it; OpenOut keeps a file handle that WriteLine encodes into. Close returns the object to
 * the closed state, after which it can be opened again.
 */
#include "stagekit2/core/TextFileUnicode.h"

#include <vector>

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/FileStatus.h"

namespace {
const char kSourceName[] = ".\\src\\TextFileUnicode";
}  // namespace

TextFileUnicode::TextFileUnicode(const std::u16string& path) : Debug(path, 0), m_path(path) {}

TextFileUnicode::~TextFileUnicode() { Close(); }

bool TextFileUnicode::OpenIn(bool quiet) {
  if (m_state != 0) {
    if (!quiet) {
      DebugSet(kSourceName, 73);
      DebugVar2(-1, u"OpenIn failed - already open");
    }
    return false;
  }
  std::vector<unsigned char> bytes;
  if (!File::ReadBytes(File::OsPath(File::ChooseReadPath(m_path, true)), bytes)) {
    if (!quiet) {
      DebugSet(kSourceName, 98);
      DebugVar2(-1, u"OpenIn failed - fopen returned NULL");
    }
    return false;
  }

  m_text.clear();
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    m_encoding = 2;
    // Low byte first: 41 00 becomes 0x0041. The bound i + 1 drops an odd byte at the end.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const char16_t unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
      if (unit != u'\r') m_text += unit;
    }
  } else {
    m_encoding = 1;
    for (unsigned char byte : bytes)
      if (byte != '\r') m_text += static_cast<char16_t>(byte);
  }
  m_position = 0;
  m_state = 1;
  return true;
}

bool TextFileUnicode::OpenOut(int encoding) {
  m_encoding = encoding;
  if (m_state != 0) {
    DebugSet(kSourceName, 176);
    DebugVar2(-1, u"OpenOut failed - already open");
    return false;
  }
  m_file = Platform::OpenRegularFile(File::OsPath(File::ChooseWritePath(m_path)), "wb");
  if (!m_file) return false;
  m_state = 2;
  m_bytesWritten = 0;
  return true;
}

bool TextFileUnicode::GetLine(std::u16string& line) {
  if (GetDebugVarFlag()) DebugVar2(2, u"TextFileUnicode - GetLine");
  if (m_state != 1 || m_position >= m_text.size()) return false;
  const size_t end = m_text.find(u'\n', m_position);
  const size_t stop = end == std::u16string::npos ? m_text.size() : end;
  line = m_text.substr(m_position, stop - m_position);
  // Stepping past the line feed means "a\nb" gives two lines, while "a\n" gives one and no empty
  // line after it.
  m_position = end == std::u16string::npos ? m_text.size() : end + 1;
  return true;
}

bool TextFileUnicode::WriteLine(std::u16string text) {
  if (m_state != 2) return false;
  text += u"\r\n";
  std::string bytes;
  if (m_encoding == 1) {
    bytes = Text::Narrow(text);
  } else {
    // The mark goes out with the first line only, so a file closed before any WriteLine stays
    // empty.
    if (m_bytesWritten == 0) bytes = "\xFF\xFE";
    for (char16_t unit : text) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
  }
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), m_file);
  m_bytesWritten += static_cast<long>(written);
  return written == bytes.size();
}

// Harmless on a closed file, so the destructor can call it in any state. m_encoding is kept, and
// Unicode still answers afterwards.
bool TextFileUnicode::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_text.clear();
  m_text.shrink_to_fit();
  m_position = 0;
  m_state = 0;
  return true;
}

int TextFileUnicode::Unicode() { return m_encoding; }
