/*
 * Writes a saved game as a fixed-size header, the caller's own data and an optional picture, in
 * that order. Write loads the picture first, since the header carries its size, then has Header
 * lay out the fields at fixed byte positions. Failures while writing are marked on the
 * ReplaceFile, and its Commit gives the final result.
 */
#include "stagekit2/core/RichSavedGame.h"

#include <cstring>

#include "stagekit2/core/File.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ReplaceFile.h"

namespace {

// Lowest byte first whatever the machine: 0x01020304 becomes 04 03 02 01. The caller makes sure
// that at + 3 lies within out.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutText(std::vector<uint8_t>& out, size_t at, const std::u16string& text) {
  // One unit is held back so that the field ends with a zero, which is already there because
  // Header fills the buffer with zeros.
  const size_t n = std::min(text.size(), RichSavedGame::kTextUnits - 1);
  for (size_t i = 0; i < n; ++i) Put16(out, at + 2 * i, static_cast<uint16_t>(text[i]));
}

// Reads exactly digits hex digits at pos; false on anything else.
bool Hex(const std::u16string& text, size_t& pos, int digits, uint64_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i, ++pos) {
    if (pos >= text.size()) return false;
    const char16_t c = text[pos];
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return false;
    value = value * 16 + static_cast<uint64_t>(d);
  }
  return true;
}

bool Expect(const std::u16string& text, size_t& pos, char16_t c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

// Once a step fails, ok keeps the later ones from reading on. The parts are gathered in read,
// which may be half filled by then, so guid is set only at the end, to a default Guid on failure.
// Text after the closing brace is not looked at.
bool RichSavedGame::ParseGuidString(const std::u16string& text, Guid& guid) {
  Guid read;
  size_t pos = 0;
  uint64_t v = 0;
  bool ok = Expect(text, pos, u'{') && Hex(text, pos, 8, v);
  read.data1 = static_cast<uint32_t>(v);
  ok = ok && Expect(text, pos, u'-') && Hex(text, pos, 4, v);
  read.data2 = static_cast<uint16_t>(v);
  ok = ok && Expect(text, pos, u'-') && Hex(text, pos, 4, v);
  read.data3 = static_cast<uint16_t>(v);
  ok = ok && Expect(text, pos, u'-');
  for (int i = 0; ok && i < 8; ++i) {
    // The first two of these eight bytes form a group of their own, so a dash comes before the
    // third.
    if (i == 2) ok = Expect(text, pos, u'-');
    ok = ok && Hex(text, pos, 2, v);
    read.data4[i] = static_cast<uint8_t>(v);
  }
  ok = ok && Expect(text, pos, u'}');
  guid = ok ? read : Guid();
  return ok;
}

std::vector<uint8_t> RichSavedGame::Header(int64_t thumbnailOffset, uint32_t thumbnailSize, const Guid& gameId,
                                           const std::u16string& gameName, const std::u16string& saveName) {
  std::vector<uint8_t> header(kHeaderSize, 0);
  std::memcpy(header.data(), "RGMH", 4);
  Put32(header, 4, 1);
  Put32(header, 8, static_cast<uint32_t>(kHeaderSize));
  const uint64_t offset = static_cast<uint64_t>(thumbnailOffset);
  // The 64-bit offset goes in as two halves, the low one first, which keeps the whole field lowest
  // byte first.
  Put32(header, 12, static_cast<uint32_t>(offset));
  Put32(header, 16, static_cast<uint32_t>(offset >> 32));
  Put32(header, 20, thumbnailSize);
  Put32(header, 24, gameId.data1);
  Put16(header, 28, gameId.data2);
  Put16(header, 30, gameId.data3);
  std::memcpy(header.data() + 32, gameId.data4, 8);
  PutText(header, 40, gameName);
  PutText(header, 40 + 2 * kTextUnits, saveName);
  // Level name and comments stay empty.
  return header;
}

bool RichSavedGame::Write(const std::string& path, int64_t thumbnailOffset, const std::u16string& gameId,
                          const std::u16string& gameName, const std::u16string& saveName,
                          const std::string& thumbnailPath, const std::function<bool(FILE*)>& appData) {
  std::vector<uint8_t> thumbnail;
  if (!thumbnailPath.empty()) {
    // A picture that cannot be read is left out, with size 0 in the header, and the save goes on.
    if (!File::ReadBytes(Platform::ResolvePath(thumbnailPath), thumbnail)) thumbnail.clear();
  }
  Guid guid;
  // The result is not needed: malformed text leaves a default Guid, and the file is still written.
  ParseGuidString(gameId, guid);
  const std::vector<uint8_t> header =
      Header(thumbnailOffset, static_cast<uint32_t>(thumbnail.size()), guid, gameName, saveName);

  Platform::ReplaceFile file;
  FILE* out = file.Begin(path);
  if (!out) return false;
  if (std::fwrite(header.data(), 1, header.size(), out) != header.size()) file.MarkFailed();
  if (appData && !appData(out)) file.MarkFailed();
  if (!thumbnail.empty() && std::fwrite(thumbnail.data(), 1, thumbnail.size(), out) != thumbnail.size())
    file.MarkFailed();
  return file.Commit();
}
