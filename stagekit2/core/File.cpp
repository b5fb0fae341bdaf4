/*
 * Reads and writes files, through an SDL stream or in one go, and decides where a relative path
 * really lies. While local files are not forced, a write goes to the application-data folder and a
 * read prefers the copy there, falling back to the path as given; appending first brings the
 * original over. A File object holds one path and at most one stream, which Open replaces and
 * Close ends. Rename, Copy and FileSize leave that rule out, while Delete follows it.
 * LoadEncryptedFile keeps a scrambled copy, named with an added "e", beside the plain file.
 */
#include "stagekit2/core/File.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "stagekit2/core/ContentFolder.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/platform/FileStatus.h"
#include "stagekit2/platform/Folders.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Paths.h"
#include "stagekit2/platform/ProgramFile.h"
#include "stagekit2/platform/Rename.h"
#include "stagekit2/platform/ReplaceFile.h"

namespace {

// The rule applies to relative paths while local files are not forced.
bool UsesAppData(const std::u16string& path) {
  return Debug::GetForceLocalFiles() == 0 && !Platform::IsAbsolutePath(Text::Narrow(path));
}

// The C library's mode for each of the stream's modes; "rw" updates a file
// that exists.
std::string StreamMode(const std::string& mode) {
  if (mode == "r") return "rb";
  if (mode == "w") return "wb";
  if (mode == "a") return "ab";
  if (mode == "rw") return "r+b";
  return mode;
}

// An SDL stream over a regular file only (see Platform::OpenRegularFile);
// SDL's error says why not, as SDL's own opening of a path would.
SDL_RWops* RegularStream(const std::string& osPath, const char* mode) {
  std::string whyNot;
  FILE* file = Platform::OpenRegularFile(osPath, mode, &whyNot);
  if (!file) {
    SDL_SetError("Couldn't open %s (%s)", osPath.c_str(), whyNot.c_str());
    return nullptr;
  }
  // The 1 makes the stream own the FILE, so SDL_RWclose closes it too. If no stream was made,
  // nothing owns it, hence the fclose.
  SDL_RWops* stream = SDL_RWFromFP(file, 1);
  if (!stream) std::fclose(file);
  return stream;
}

}  // namespace

File::File(std::u16string path) : m_path(std::move(path)) {}

File::~File() { Close(); }

// ---- the application-data rule ----

std::u16string File::ChooseReadPath(const std::u16string& path, bool forceAppData) {
  if (Platform::IsAbsolutePath(Text::Narrow(path))) return path;
  // With forceAppData a relative path is looked up in the data folder even while local files are
  // forced. A missing copy is no failure: the path comes back as given.
  if (!forceAppData && !UsesAppData(path)) return path;
  const std::u16string copy = GetAppDataFolder() + path;
  return Exists(copy) ? copy : path;
}

std::u16string File::ChooseWritePath(const std::u16string& path) {
  if (!UsesAppData(path)) return path;
  return AppDataPlace(path);
}

// Append and "rw" need the old contents: "r+b" fails on a missing file, and an append would start
// from nothing. So the original is copied over once, and later calls find the copy.
std::u16string File::ChooseAppendPath(const std::u16string& path) {
  if (!UsesAppData(path)) return path;
  const std::u16string copy = AppDataPlace(path);
  // A copy that fails leaves the write to make a new file there.
  if (!Exists(copy) && Exists(path)) CopyToAppData(path);
  return copy;
}

// Only the copy in the data folder is named, so the original stays and the next read falls back to
// it.
std::u16string File::ChooseDeletePath(const std::u16string& path) {
  return UsesAppData(path) ? GetAppDataFolder() + path : path;
}

// ---- stream ----

bool File::Open(std::string mode) {
  Close();
  std::u16string chosen = m_path;
  if (mode == "r") chosen = ChooseReadPath(m_path);
  else if (mode == "w") chosen = ChooseWritePath(m_path);
  else if (mode == "a" || mode == "rw") chosen = ChooseAppendPath(m_path);
  m_stream = RegularStream(OsPath(chosen), StreamMode(mode).c_str());
  // m_state is 2 for an open stream, 3 for a failed opening and 1 after Close. A 3 survives a
  // later Close, which returns early without a stream.
  m_state = m_stream ? 2 : 3;
  return m_state == 2;
}

bool File::OpenR() { return Open("r"); }
bool File::OpenW() { return Open("w"); }
bool File::OpenA() { return Open("a"); }
bool File::OpenRW() { return Open("rw"); }

int File::Read(char* buffer, int count) {
  if (!m_stream || !buffer || count <= 0) return 0;
  return SDL_RWread(m_stream, buffer, 1, count);
}

int File::Write(const char* data, int count) {
  if (!m_stream || !data || count <= 0) return 0;
  return SDL_RWwrite(m_stream, data, 1, count);
}

// count limits the 16-bit units taken before narrowing; 0, a negative or a too large count means
// the whole text. A text of 10 units with count 4 writes the first 4. The result counts bytes.
int File::Write(std::u16string text, int count) {
  if (!m_stream || text.empty()) return 0;
  if (count > 0 && static_cast<size_t>(count) < text.size()) text.resize(static_cast<size_t>(count));
  const std::string bytes = Text::Narrow(text);
  return Write(bytes.data(), static_cast<int>(bytes.size()));
}

int File::Seek(int offset, int origin) {
  if (!m_stream) return -1;
  const int result = SDL_RWseek(m_stream, offset, origin);
  return result < 0 ? -2 : result;
}

int File::Tell() { return m_stream ? SDL_RWtell(m_stream) : -1; }

// Closing the stream is what pushes buffered bytes out. It comes back in append mode whatever mode
// it had, so the earlier position is not kept.
void File::Flush() {
  if (m_stream) Open("a");
}

void File::Close() {
  if (!m_stream) return;
  SDL_RWclose(m_stream);
  m_stream = nullptr;
  m_state = 1;
}

std::u16string File::GetFileName() { return m_path; }

int File::GetState() { return m_state; }

// On success the caller owns *data and frees it with delete[]. The buffer is one byte longer than
// size and make_unique zeroes it, so a zero follows the contents; an empty file gives a valid
// buffer and size 0.
bool File::LoadData(char** data, int& size) {
  if (!data) return false;
  *data = nullptr;
  size = 0;
  if (!OpenR()) return false;
  const int length = SDL_RWseek(m_stream, 0, RW_SEEK_END);
  SDL_RWseek(m_stream, 0, RW_SEEK_SET);
  if (length < 0) {
    Close();
    return false;
  }
  auto buffer = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
  const int got = length > 0 ? SDL_RWread(m_stream, buffer.get(), 1, length) : 0;
  Close();
  if (got != length) return false;
  *data = buffer.release();
  size = length;
  return true;
}

bool File::LoadData(std::u16string& text) {
  char* data = nullptr;
  int size = 0;
  if (!LoadData(&data, size)) return false;
  text = Text::WidenSigned(std::string_view(data, static_cast<size_t>(size)));
  delete[] data;
  return true;
}

bool File::SaveData(const char* data, int size) {
  // A second attempt: the first may race a reader that still holds the file.
  if (!OpenW() && !OpenW()) return false;
  // With no data or a size of 0 the file is still created or emptied, and that counts as success.
  const int written = size > 0 && data ? Write(data, size) : 0;
  Close();
  return written == (size > 0 && data ? size : 0);
}

bool File::SaveData(std::u16string text) {
  std::string bytes = Text::Narrow(text);
  // The closing zero is part of the file: text that narrows to 2 bytes is saved as 3.
  bytes.push_back('\0');
  return SaveData(bytes.data(), static_cast<int>(bytes.size()));
}

// ---- static helpers ----

std::string File::OsPath(const std::u16string& path) { return Platform::ResolvePath(Text::Narrow(path)); }

bool File::Exists(const std::u16string& path) {
  const std::string os = OsPath(path);
  return Platform::StatusOf(os).kind == Platform::FileKind::Plain && Platform::OpensForReading(os);
}

SDL_RWops* File::ReadStream(const std::string& osPath) { return RegularStream(osPath, "rb"); }

// bytes is left alone when the file cannot be opened, but after a read error it holds the part
// read so far, so use it only when the answer is true.
bool File::ReadBytes(const std::string& osPath, std::vector<unsigned char>& bytes) {
  FILE* in = Platform::OpenRegularFile(osPath, "rb");
  if (!in) return false;
  bytes.clear();
  unsigned char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
}

bool File::IsFolderOrDevice(const std::u16string& path) {
  const Platform::FileKind kind = Platform::StatusOf(OsPath(path)).kind;
  return kind != Platform::FileKind::Missing && kind != Platform::FileKind::Plain;
}

bool File::Delete(const char16_t* path) {
  if (!path || !*path) return false;
  return Platform::RemoveFile(OsPath(ChooseDeletePath(path)));
}

bool File::DeleteExactly(const std::u16string& path) { return !path.empty() && Platform::RemoveFile(OsPath(path)); }

bool File::Rename(const char16_t* from, const char16_t* to) {
  if (!from || !to) return false;
  return Platform::RenameNoReplace(Text::Narrow(from), Text::Narrow(to));
}

bool File::Copy(const char16_t* from, const char16_t* to) {
  if (!from || !to) return false;
  std::vector<unsigned char> bytes;
  if (!ReadBytes(OsPath(from), bytes)) return false;
  FILE* out = Platform::OpenRegularFile(OsPath(to), "wb");
  if (!out) return false;
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), out);
  // Buffered bytes may first meet the disk in fclose, so its result counts as much as fwrite's.
  const bool closed = std::fclose(out) == 0;
  return closed && written == bytes.size();
}

int File::FileSize(const char16_t* path) {
  if (!path) return 0;
  const Platform::FileStatus status = Platform::StatusOf(OsPath(path));
  if (status.kind == Platform::FileKind::Missing || status.kind == Platform::FileKind::Folder) return 0;
  return static_cast<int>(status.size);
}

bool File::CreateFolder(const std::u16string& path) { return Platform::CreateFolder(Text::Narrow(path)); }

bool File::CreateFolderChain(const std::u16string& path) { return Platform::CreateFolderChain(Text::Narrow(path)); }

// The folder part keeps its closing separator: "a/b/c.txt" gives "a/b/". A bare name, or one whose
// last separator is its first character, gives an empty text, which AppDataPlace takes as no
// folder to make.
std::u16string File::SplitPath(const std::u16string& path) {
  const size_t last = path.find_last_of(u"\\/");
  if (last == std::u16string::npos || last == 0) return {};
  return path.substr(0, last + 1);
}

std::u16string File::GetAppName() {
  static const std::u16string name = Text::Widen(Platform::ProgramName());
  return name;
}

std::u16string File::GetAppDataFolder() {
  // The platform's folder, which the registry's store shares.
  static const std::u16string folder = Text::Widen(Platform::ProgramDataFolder());
  return folder;
}

std::string File::GetAppDataFolderAsString() { return Text::Narrow(GetAppDataFolder()); }

std::u16string File::AppDataPlace(const std::u16string& path) {
  const std::u16string copy = GetAppDataFolder() + path;
  const std::u16string folder = SplitPath(copy);
  if (!folder.empty()) CreateFolderChain(folder);
  return copy;
}

bool File::CopyToAppData(const std::u16string& path) {
  const std::u16string copy = AppDataPlace(path);
  // An existing copy is not overwritten, since it may hold later changes; false then means nothing
  // was copied.
  if (Exists(copy)) return false;
  return Copy(path.c_str(), copy.c_str());
}

bool File::CopyStaysInside(const std::u16string& path) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
  const std::string narrow = Text::Narrow(path);
  // A parent step could climb out of a folder while the text still begins with that folder's name,
  // so it is refused before the prefix tests.
  if (Platform::HasParentStep(narrow)) return false;
  // Copies lie in the data folder, or beside the game's own files.
  if (!Platform::IsAbsolutePath(narrow) || narrow.starts_with(GetAppDataFolderAsString())) return true;
  const std::string working = Platform::WorkingFolder();
  // An empty working folder must be ruled out, because every text starts with the empty text.
  return !working.empty() && narrow.starts_with(working);
}

bool File::IsNewer(const std::u16string& path, const std::u16string& other) {
  const Platform::FileStatus mine = Platform::StatusOf(OsPath(path));
  const Platform::FileStatus theirs = Platform::StatusOf(OsPath(other));
  if (mine.kind == Platform::FileKind::Missing || theirs.kind == Platform::FileKind::Missing) return false;
  return mine.changedNanoseconds > theirs.changedNanoseconds;
}

void File::SayDataFolderFull(const std::u16string& path) {
  // One line for the whole run: every later write meets the same full disk.
  if (!LogOnce::FirstTime(u"the data folder is full")) return;
  const std::u16string text =
      u"The data folder is full: " + path + u" cannot be written. The game goes on, but progress may not be kept";
  Debug log(u"File", 0);
  log.DebugVar2(-1, u"%ls", text.c_str());
  Platform::ShowMessageBox(Text::Narrow(GetAppName()), Text::Narrow(text));
}

// XOR undoes itself, so the same call scrambles and unscrambles: 0x41 becomes 0x40, and a second
// pass gives 0x41 again. The length does not change.
void File::DecryptData(unsigned char* data, unsigned int size) {
  if (!data) return;
  // The key restarts at 1 whenever it stays below 50 after the step, so in
  // effect every byte is XORed with 1.
  unsigned char key = 1;
  for (unsigned int i = 0; i < size; ++i) {
    data[i] ^= key;
    ++key;
    if (key < 50) key = 1;
  }
}

bool File::SideCopyDamaged(const std::u16string& path, size_t copySize) {
  const Platform::FileStatus plain = Platform::StatusOf(OsPath(path));
  // Scrambling keeps the length, so a different size shows that the copy does not match: 118 bytes
  // against 120 counts as damaged. Without a plain file there is nothing to compare, and the copy
  // is accepted.
  if (plain.kind != Platform::FileKind::Plain || static_cast<size_t>(plain.size) == copySize) return false;
  Debug log(u"File", 0);
  LogOnce::Say(log, -1,
               path + u"e, the scrambled copy of " + path +
                   Text::Format(u", does not match it (%d bytes, the file %d: damaged, or the file changed "
                                u"since): ",
                                static_cast<int>(copySize), static_cast<int>(plain.size)) +
                   path +
                   (ContentFolder::MayWriteAt(Text::Narrow(path + u"e")) ? u" is read and copied anew" : u" is read"));
  return true;
}

// Prefers the scrambled copy, falls back to the plain file, and may then write a new copy, whose
// failure does not change the result. The caller frees *data with delete[]; a zero byte follows
// the contents.
bool File::LoadEncryptedFile(const std::u16string& path, unsigned char** data, int* size) {
  if (!data || !size) return false;
  *data = nullptr;
  *size = 0;
  const std::u16string scrambledPath = path + u"e";
  std::vector<unsigned char> bytes;
  // The size check runs only when the copy was read to its end. If the copy is rejected, the next
  // ReadBytes clears bytes before filling it from the plain file.
  const bool scrambled = ReadBytes(OsPath(scrambledPath), bytes) && !SideCopyDamaged(path, bytes.size());
  if (!scrambled && !ReadBytes(OsPath(path), bytes)) return false;

  auto buffer = std::make_unique<unsigned char[]>(bytes.size() + 1);
  // This must come before bytes is scrambled in place for the new copy, so that the caller still
  // gets the plain contents.
  if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), buffer.get());
  if (scrambled) {
    DecryptData(buffer.get(), static_cast<unsigned int>(bytes.size()));
  } else if (!ContentFolder::MayWriteAt(Text::Narrow(scrambledPath))) {
    // The content's files stay as they were made.
  } else if (CopyStaysInside(scrambledPath)) {
    // Make the scrambled copy for later runs; a copy that cannot be written
    // costs nothing but the next run's read of the plain file.
    DecryptData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    Platform::ReplaceFile copy;
    if (FILE* out = copy.Begin(Text::Narrow(scrambledPath))) {
      if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) copy.MarkFailed();
      copy.Commit();
    }
    if (copy.OutOfSpace()) File::SayDataFolderFull(scrambledPath);
  } else {
    Debug log(u"File", 0);
    LogOnce::Say(log, -1, path + u" leads out of its folder: no scrambled copy is made of it");
  }
  *data = buffer.release();
  *size = static_cast<int>(bytes.size());
  return true;
}
