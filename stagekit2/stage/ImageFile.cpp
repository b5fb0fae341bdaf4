#include "stagekit2/stage/ImageFile.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <vector>

#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ReplaceFile.h"

namespace {

enum class ReadResult { Missing, Short, Ok };

// The whole of a regular file; Short when fewer bytes arrive than it measured.
ReadResult ReadWhole(const std::string& osPath, std::vector<unsigned char>& bytes) {
  const Platform::FileStatus status = Platform::StatusOf(osPath);
  if (status.kind != Platform::FileKind::Plain) return ReadResult::Missing;
  FILE* in = Platform::OpenRegularFile(osPath, "rb");
  if (!in) return ReadResult::Missing;
  bytes.assign(static_cast<size_t>(status.size), 0);
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  return got == bytes.size() ? ReadResult::Ok : ReadResult::Short;
}

// SDL_image's type hint: the text after the path's last ".".
std::string TypeHint(const std::u16string& path) {
  const size_t dot = path.rfind(u'.');
  return dot == std::u16string::npos ? std::string() : Text::Narrow(path.substr(dot + 1));
}

// A JPEG cut short still decodes (the decoder fills the missing rows with
// grey and says nothing), so the end-of-image marker is looked for here.
bool CutShortJpeg(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return false;
  // Encoders may pad after the marker; a short tail is searched.
  constexpr size_t kTail = 256;
  const size_t from = bytes.size() > kTail ? bytes.size() - kTail : 2;
  for (size_t i = bytes.size() - 1; i > from; --i)
    if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9) return false;
  return true;
}

namespace imagefile {

SDL_Surface* Decode(std::vector<unsigned char>& bytes, const std::string& hint) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* reader = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!reader) return nullptr;
  return IMG_LoadTyped_RW(reader, 1, hint.empty() ? nullptr : const_cast<char*>(hint.c_str()));
}

}  // namespace imagefile

SDL_Surface* DecodeAndCheck(std::vector<unsigned char>& bytes, const std::string& hint, const std::u16string& path,
                            Debug& log) {
  SDL_Surface* image = imagefile::Decode(bytes, hint);
  if (image && CutShortJpeg(bytes)) log.DebugVar2(-1, u"Image file is cut short: %ls", path.c_str());
  return image;
}

bool WriteScrambledCopy(const std::u16string& copyPath, std::vector<unsigned char> bytes) {
  File::DecryptData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  Platform::ReplaceFile copy;
  FILE* out = copy.Begin(Text::Narrow(copyPath));
  if (!out) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) copy.MarkFailed();
  return copy.Commit();
}

}  // namespace

SDL_Surface* ImageFile::Load(const std::u16string& path, Debug& log) {
  const std::u16string copyPath = path + u"e";
  const std::string hint = TypeHint(path);
  std::vector<unsigned char> bytes;

  const ReadResult copyRead = ReadWhole(Platform::ResolvePath(Text::Narrow(copyPath)), bytes);
  if (copyRead == ReadResult::Short) log.DebugVar2(-1, u"Memory buffer too small %ls", path.c_str());
  if (copyRead == ReadResult::Ok && !File::SideCopyDamaged(path, bytes.size())) {
    File::DecryptData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (SDL_Surface* image = DecodeAndCheck(bytes, hint, path, log)) return image;
    }
    log.DebugVar2(-1, u"Scrambled image copy does not decode, reading the plain file %ls", path.c_str());
  }

  if (ReadWhole(Platform::ResolvePath(Text::Narrow(path)), bytes) != ReadResult::Ok) {
    log.DebugVar2(0, u"Can't open real image file %ls", path.c_str());
    Debug::DebugFlush();
    return nullptr;
  }
  // The content's pictures stay as they were made, installed or in a build.
  if (!ContentFolder::MayWriteAt(Text::Narrow(copyPath))) return DecodeAndCheck(bytes, hint, path, log);
  // A missing or unusable copy is made (again) from the plain file; when it
  // cannot be written the plain image still loads. A name that leads out of
  // its folder gets no copy.
  if (!File::CopyStaysInside(copyPath)) {
    LogOnce::Say(log, -1, u"No scrambled copy is made of " + path + u": its name leads out of its folder");
  } else if (!WriteScrambledCopy(copyPath, bytes)) {
    log.DebugVar2(-1, u"Can't open encrypted image file %ls", path.c_str());
    Debug::DebugFlush();
  }
  return DecodeAndCheck(bytes, hint, path, log);
}
