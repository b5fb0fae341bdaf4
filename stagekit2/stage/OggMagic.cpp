/*
 * Reads sound and music files into memory and swaps the four-byte magic at their start between its
 * plain and stored forms. Read collects the bytes and lets Unstore restore the magic in that copy,
 * leaving the disk alone. Fix works on the disk: once the path may be written, Store looks at the
 * head and rewrites just those four bytes when they differ from the wanted ones. CutShort walks
 * the pages of bytes already restored.
 */
#include "stagekit2/stage/OggMagic.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Paths.h"

namespace {

constexpr char kOgg[4] = {'O', 'g', 'g', 'S'};
constexpr char kStored[4] = {'Z', 'i', 'b', 'S'};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr Open(const std::u16string& path, const char* mode) {
  return FilePtr(Platform::OpenRegularFile(Platform::ResolvePath(Text::Narrow(path)), mode));
}

}  // namespace

// The size is tested first, so short or empty input is never compared.
bool OggMagic::IsOggLike(const uint8_t* bytes, size_t size) {
  return size >= 4 && (std::memcmp(bytes, kOgg, 4) == 0 || std::memcmp(bytes, kStored, 4) == 0);
}

bool OggMagic::CutShort(const std::vector<uint8_t>& bytes) {
  // A page: "OggS", version, flags, granule (8), serial (4), sequence (4),
  // checksum (4), the count of segments, their sizes, then the body.
  constexpr size_t kHeader = 27;
  constexpr size_t kFlags = 5;
  constexpr size_t kSegments = 26;
  constexpr uint8_t kEndOfStream = 0x04;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kOgg, 4) != 0) return false;
  uint8_t lastFlags = 0;
  for (size_t at = 0; at < bytes.size();) {
    if (bytes.size() - at < kHeader || std::memcmp(bytes.data() + at, kOgg, 4) != 0) return true;
    const size_t segments = bytes[at + kSegments];
    // The segment table must be whole before its sizes are added up below.
    if (bytes.size() - at - kHeader < segments) return true;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
    // With 2 segments of 255 and 10 bytes the page is 27 + 2 + 265 = 294 bytes long.
    const size_t page = kHeader + segments + body;
    if (bytes.size() - at < page) return true;
    lastFlags = bytes[at + kFlags];
    at += page;
  }
  // The flags kept are those of the last page, the one that must carry the end bit.
  return (lastFlags & kEndOfStream) == 0;
}

bool OggMagic::Read(const std::u16string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FilePtr file = Open(path, "rb");
  if (!file) return false;
  uint8_t block[16384];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) bytes.insert(bytes.end(), block, block + got);
  // After an error bytes may hold part of the file, so callers must heed the result.
  if (std::ferror(file.get())) return false;
  Unstore(bytes);
  return true;
}

void OggMagic::Unstore(std::vector<uint8_t>& bytes) {
  if (IsOggLike(bytes.data(), bytes.size())) std::memcpy(bytes.data(), kOgg, 4);
}

OggMagic::Outcome OggMagic::Store(const std::u16string& path, bool scrambled) {
  Head head;
  {
    FilePtr file = Open(path, "rb");
    if (!file) return Outcome::CantOpen;
    head.size = std::fread(head.bytes, 1, 4, file.get());
  }
  return Store(path, head, scrambled);
}

OggMagic::Outcome OggMagic::Store(const std::u16string& path, const Head& head, bool scrambled) {
  if (head.size != 4 || !IsOggLike(head.bytes, 4)) return Outcome::NotOgg;
  const char* wanted = scrambled ? kStored : kOgg;
  if (std::memcmp(head.bytes, wanted, 4) == 0) return Outcome::AlreadySo;
  // Update mode keeps the rest of the file; a write mode would empty it.
  FilePtr file = Open(path, "r+b");
  if (!file) return Outcome::CantOpen;
  if (std::fwrite(wanted, 1, 4, file.get()) != 4) return Outcome::CantOpen;
  // Closed by hand because buffered bytes may fail to be written only now; release keeps the
  // deleter from closing twice.
  if (std::fclose(file.release()) != 0) return Outcome::CantOpen;
  return Outcome::Written;
}

void OggMagic::Fix(const std::u16string& path, bool scrambled, const char16_t* kind) {
  // The content's files stay as they were made; the memory copy gets the
  // true magic.
  const std::u16string trimmed = StringUtils::Trim(path);
  if (!ContentFolder::MayWriteAt(Text::Narrow(trimmed))) return;
  if (Store(trimmed, scrambled) != Outcome::CantOpen) return;
  Debug(kind, 0).DebugVar2(0, u"Can't open %ls file %ls", kind, trimmed.c_str());
  Debug::DebugFlush();
}
