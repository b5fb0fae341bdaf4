/*
 * Loads a whole file into one buffer and then serves text from memory: as pointers, as copied
 * units or bytes, or line by line. Open does all the file access and leaves three numbers that the
 * other methods share: the size of the byte-order mark, the size of the text after it, and a read
 * position counted in bytes from the start of the buffer. Read, ReadLine and LoadData continue
 * from that position and advance it, so mixing them splits the text between them. The detected
 * encoding decides which overloads deliver anything: the 16-bit Read takes UCS-2 only, the byte
 * versions take everything else.
 */
#include "stagekit2/core/InputFile.h"

#include <cstdio>
#include <cstring>

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"

InputFile::InputFile(const std::u16string& path, Encryption encryption, OpenMode mode)
    : m_path(path), m_mode(mode), m_encryption(encryption) {}

InputFile::~InputFile() = default;

// Settings are frozen once Open has succeeded and stay so after Close, which moves the state to 1
// and not back to 0.
void InputFile::SetEncryption(Encryption encryption) {
  if (m_state == 0) m_encryption = encryption;
}

void InputFile::SetMode(OpenMode mode) {
  if (m_state == 0) m_mode = mode;
}

const unsigned char* InputFile::Bytes() const { return reinterpret_cast<const unsigned char*>(m_buffer.get()); }

bool InputFile::Open() {
  const std::string os = Platform::ResolvePath(Text::Narrow(File::ChooseReadPath(m_path)));
  FILE* in = Platform::OpenRegularFile(os, "rb");
  if (!in) return false;
  long size = -1;
  if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
  std::fseek(in, 0, SEEK_SET);
  // The upper bound keeps the byte count within the int members; a failed seek or tell leaves size
  // negative and ends here too.
  if (size < 0 || size > 0x7FFFFFF0) {
    std::fclose(in);
    return false;
  }
  // Only what is read is looked at: the rest is never filled in.
  m_buffer = std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(size) / 2 + 2);
  // The units are filled as raw bytes. Size / 2 + 2 units leave room for an odd size: 5 bytes get
  // 4 units, which is 8 bytes.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(m_buffer.get());
  const size_t got = size > 0 ? std::fread(bytes, 1, static_cast<size_t>(size), in) : 0;
  std::fclose(in);
  // A file that shrank under us keeps what was read.
  m_dataSize = static_cast<int>(got);
  // This must come before DetermineEncoding, because the mark can only be recognised in the
  // unscrambled bytes.
  if (m_encryption == ENCRYPTION_BYTE) File::DecryptData(bytes, static_cast<unsigned int>(m_dataSize));
  DetermineEncoding();
  m_textSize = m_dataSize - m_markSize;
  // Reading starts behind the mark, so the mark is not delivered as a character.
  m_position = m_markSize;
  // Needs the encoding, the mark size and both sizes set, since it compacts the text by them and
  // corrects the sizes.
  if (m_mode == OPENMODE_TEXT) DropCarriageReturns();
  m_state = 2;
  return true;
}

void InputFile::DetermineEncoding() {
  const unsigned char* b = Bytes();
  if (m_dataSize >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    m_encoding = ENCODING_UCS2LE;
    m_markSize = 2;
  } else if (m_dataSize >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    m_encoding = ENCODING_UTF8;
    m_markSize = 3;
  } else {
    m_encoding = ENCODING_8BIT;
    m_markSize = 0;
  }
}

// Compacts the text in place; the write index never passes the read index, so no second buffer is
// needed. Every carriage return goes, not just those before a line feed. Example: FF FE 0D 00 0A
// 00 starts with 6 data bytes and 4 text bytes; the pair 0D 00 is skipped, 0A 00 moves to offset
// 2, and 4 data bytes and 2 text bytes remain.
void InputFile::DropCarriageReturns() {
  unsigned char* b = reinterpret_cast<unsigned char*>(m_buffer.get());
  int out = m_markSize;
  if (m_encoding == ENCODING_UCS2LE) {
    int in = m_markSize;
    for (; in + 1 < m_dataSize; in += 2) {
      // Both bytes are compared, so a unit such as U+010D, stored as 0D 01, is kept.
      if (b[in] == 0x0D && b[in + 1] == 0x00) continue;
      b[out++] = b[in];
      b[out++] = b[in + 1];
    }
    if (in < m_dataSize) b[out++] = b[in];  // an odd last byte stays
  } else {
    for (int in = m_markSize; in < m_dataSize; ++in)
      if (b[in] != 0x0D) b[out++] = b[in];
  }
  m_textSize -= m_dataSize - out;
  m_dataSize = out;
}

Encoding InputFile::GetEncoding() { return m_encoding; }

const char* InputFile::GetData() {
  if (!m_buffer || m_textSize <= 0) return nullptr;
  return reinterpret_cast<const char*>(Bytes() + m_markSize);
}

int InputFile::GetDataSize() { return m_textSize; }

const char16_t* InputFile::GetWData() {
  if (!m_buffer || m_textSize <= 0 || m_encoding != ENCODING_UCS2LE) return nullptr;
  return m_buffer.get() + 1;  // just after the 2-byte mark
}

int InputFile::GetWDataSize() { return m_textSize / 2; }

int InputFile::Read(char16_t* buffer, int n) {
  if (!buffer || n <= 0 || !m_buffer || m_encoding != ENCODING_UCS2LE) return 0;
  int count = 0;
  // Only whole units are delivered; an odd last byte stays unread.
  while (count < n && m_position + 1 < m_dataSize) {
    buffer[count++] = DecodeUCS2(Bytes() + m_position, m_dataSize - m_position);
    m_position += 2;
  }
  return count;
}

int InputFile::Read(char* buffer, int n) {
  if (!buffer || n <= 0 || !m_buffer || m_encoding == ENCODING_UCS2LE || m_position >= m_dataSize) return 0;
  const int count = n < m_dataSize - m_position ? n : m_dataSize - m_position;
  std::memcpy(buffer, Bytes() + m_position, static_cast<size_t>(count));
  m_position += count;
  return count;
}

bool InputFile::ReadLine(std::u16string& line, int* const length) {
  line.clear();
  if (!m_buffer || m_position >= m_dataSize) return false;
  const unsigned char* b = Bytes();
  if (m_encoding == ENCODING_UTF8) {
    while (m_position < m_dataSize) {
      int size = 0;
      const char16_t c = DecodeUTF8(b + m_position, m_dataSize - m_position, &size);
      // The position stays at the cut-short character, so further calls fail as well; length is
      // not written, and line holds what was decoded before it.
      if (size == 0) return false;
      m_position += size;
      if (c == u'\n') break;
      line += c;
    }
  } else if (m_encoding == ENCODING_UCS2LE) {
    while (m_position + 1 < m_dataSize) {
      const char16_t c = DecodeUCS2(b + m_position, m_dataSize - m_position);
      m_position += 2;
      if (c == u'\n') break;
      line += c;
    }
    // Without this step the position would stay below the data size and each further call would
    // answer true with an empty line.
    if (m_position + 1 == m_dataSize) ++m_position;  // a stray last byte is no character
  } else {
    // Each byte becomes the character of the same value, into the line's own room.
    const int start = m_position;
    const void* end = std::memchr(b + start, '\n', static_cast<size_t>(m_dataSize - start));
    // The position first stops on the line feed so that the difference to start is the line's
    // length; the feed is skipped below. For "ab\ncd" it is 2, then 3 for the next call.
    m_position = end ? static_cast<int>(static_cast<const unsigned char*>(end) - b) : m_dataSize;
    line.resize(static_cast<size_t>(m_position - start));
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char16_t>(b[start + static_cast<int>(i)]);
    if (m_position < m_dataSize) ++m_position;
  }
  if (length) *length = static_cast<int>(line.size());
  return true;
}

bool InputFile::ReadLine(std::string& line, int* const length) {
  line.clear();
  if (!m_buffer || m_encoding == ENCODING_UCS2LE || m_position >= m_dataSize) return false;
  const unsigned char* b = Bytes();
  const int start = m_position;
  while (m_position < m_dataSize && b[m_position] != '\n') ++m_position;
  line.assign(reinterpret_cast<const char*>(b + start), static_cast<size_t>(m_position - start));
  if (m_position < m_dataSize) ++m_position;
  if (length) *length = static_cast<int>(line.size());
  return true;
}

// The sizes are zeroed with the move, so GetData and GetWData return null and IsOpened turns
// false.
std::unique_ptr<char16_t[]> InputFile::TakeBuffer() {
  m_dataSize = m_textSize = m_markSize = m_position = 0;
  return std::move(m_buffer);
}

int InputFile::LoadData(char*& data) {
  // The zero-filled extra byte terminates the text. The buffer is allocated even when nothing is
  // read, so the caller has to free it in that case too.
  data = new char[static_cast<size_t>(m_textSize > 0 ? m_textSize : 0) + 1]();
  return Read(data, m_textSize);
}

void InputFile::Close() {
  // Only the state changes: the buffer stays, and reading and IsOpened work as before.
  if (m_state == 2) m_state = 1;
}

std::u16string InputFile::GetFileName() { return m_path; }

// Counts the mark, and in text mode leaves out the dropped carriage returns, so it can be smaller
// than the size on disk.
int InputFile::GetFileSize() { return m_dataSize; }

bool InputFile::IsOpened() { return m_buffer != nullptr; }

int InputFile::Seek(int offset) {
  // Offsets count from the start of the buffer, so 0 is the mark itself and not the first
  // character.
  if (!m_buffer || offset < 0 || offset > m_dataSize) return -1;
  m_position = offset;
  return m_position;
}

int InputFile::Tell() { return m_buffer ? m_position : -1; }

char16_t InputFile::DecodeUTF8(const unsigned char* bytes, int remaining, int* length) {
  const unsigned char b0 = remaining > 0 ? bytes[0] : 0;
  int need = 1;
  // The lead byte alone fixes the sequence length; a byte that cannot lead a sequence keeps length
  // 1.
  if (b0 >= 0xC2 && b0 <= 0xDF) need = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) need = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4) need = 4;
  if (remaining < need) {
    *length = 0;
    return 0;
  }
  *length = need;
  switch (need) {
    case 1: return b0;  // stray bytes pass through as U+0080-U+00FF
    // Example: C3 A9 gives 3 << 6 | 0x29, which is U+00E9.
    case 2: return static_cast<char16_t>((b0 & 0x1F) << 6 | (bytes[1] & 0x3F));
    case 3: return static_cast<char16_t>((b0 & 0x0F) << 12 | (bytes[1] & 0x3F) << 6 | (bytes[2] & 0x3F));
    default:
      // The cast keeps the low 16 bits: F0 9F 98 80 is 0x1F600 and comes out as 0xF600.
      return static_cast<char16_t>((b0 & 0x07) << 18 | (bytes[1] & 0x3F) << 12 | (bytes[2] & 0x3F) << 6 |
                                   (bytes[3] & 0x3F));
  }
}

char16_t InputFile::DecodeUCS2(const unsigned char* bytes, int remaining) {
  if (remaining < 2) return 0;
  return static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

std::u16string InputFile::GetDefaultWorkingDirectory() {
  // Worked out on the first call and kept for the life of the program.
  static const std::u16string folder = File::SplitPath(Text::Widen(Platform::ProgramFilePath()));
  return folder;
}
