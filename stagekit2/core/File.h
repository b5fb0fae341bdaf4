#pragma once
// A file read and written through an SDL stream, and the static helpers of
// the file layer: the application-data folder and its rule, existence,
// copies, folders and the byte scramble of data files.
//
// The application-data rule, for a relative path P while local files are not
// forced (Debug::GetForceLocalFiles() == 0), with A = GetAppDataFolder() + P:
// reads use A when it exists, else P; writes go to A (its folders are made);
// appends and updates go to A, copying P there first when only P exists;
// deletes remove A only, never the installed P.
#include <string>
#include <vector>

struct SDL_RWops;

class File {
 public:
  explicit File(std::u16string path);
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Whole-file reads; the buffer is allocated with new[] and the caller frees
  // it with delete[].
  virtual bool LoadData(std::u16string& text);
  virtual bool LoadData(char** data, int& size);
  // Whole-file writes (the text narrowed to its low bytes plus one zero byte);
  // false when the file could not be opened or not every byte was written.
  virtual bool SaveData(std::u16string text);
  virtual bool SaveData(const char* data, int size);

  // Modes "r", "w", "a" and "rw" (update an existing file); others use the
  // path as given.
  virtual bool Open(std::string mode);
  virtual bool OpenR();
  virtual bool OpenW();
  virtual bool OpenA();
  virtual bool OpenRW();
  virtual int Read(char* buffer, int count);
  // Writes the text narrowed to its low bytes: all of it, or the first count
  // characters when 0 < count < length.
  virtual int Write(std::u16string text, int count);
  virtual int Seek(int offset, int origin);
  // Closes and reopens for appending.
  virtual void Flush();
  virtual void Close();
  virtual int Tell();
  virtual std::u16string GetFileName();
  // 0 never opened, 1 closed, 2 open, 3 the last open failed.
  virtual int GetState();

  // True when the path (exactly as given) names a readable file; false for a
  // folder, and for a pipe or a device, which no read opens.
  static bool Exists(const std::u16string& path);
  // The path as the system opens it: its bytes, resolved (Platform::ResolvePath).
  static std::string OsPath(const std::u16string& path);
  // An SDL stream of the regular file at the resolved path, for SDL's own
  // readers (pictures, fonts); null for a pipe, a device or a folder.
  static SDL_RWops* ReadStream(const std::string& osPath);
  // The whole of the regular file at the resolved path; false when it cannot
  // be read (a pipe, a device or a folder is not read).
  static bool ReadBytes(const std::string& osPath, std::vector<unsigned char>& bytes);
  // True when the path (exactly as given) names something that is there but
  // is no plain file: a folder, a device, a pipe.
  static bool IsFolderOrDevice(const std::u16string& path);
  // Removes the file by the rule above (never a folder); true on success.
  static bool Delete(const char16_t* path);
  // Removes the file at exactly this path, without the rule.
  static bool DeleteExactly(const std::u16string& path);
  // Moves a file; never replaces an existing target.
  static bool Rename(const char16_t* from, const char16_t* to);
  // Copies the bytes of from into to; true when every byte was written.
  static bool Copy(const char16_t* from, const char16_t* to);
  // Size in bytes, 0 when the file cannot be opened.
  static int FileSize(const char16_t* path);
  static bool CreateFolder(const std::u16string& path);
  // Every missing folder of the path, made by path (the working directory
  // never changes).
  static bool CreateFolderChain(const std::u16string& path);
  // The folder part including the last "\" or "/"; empty when there is none
  // or it is the first character.
  static std::u16string SplitPath(const std::u16string& path);
  // The executable's file name without folder and from its first "." on.
  static std::u16string GetAppName();
  // ${XDG_DATA_HOME:-$HOME/.local/share}/Brindlewick/<program name>/, made on
  // first use; said on standard error when the environment names no absolute
  // base for it (Platform::CommonAppDataFolder).
  static std::u16string GetAppDataFolder();
  static std::string GetAppDataFolderAsString();
  // Copies an installed file P to A; never replaces an existing A.
  static bool CopyToAppData(const std::u16string& path);
  // Reads path + "e" (the scrambled copy) when it exists, else the plain file
  // and then writes its scrambled copy for later runs. The buffer holds the
  // plain bytes, is allocated with new[] and belongs to the caller.
  static bool LoadEncryptedFile(const std::u16string& path, unsigned char** data, int* size);
  // Whether the byte-scrambled side copy of path (path + "e"), read as
  // copySize bytes, is no longer the file's: the file is there with another
  // size, which the scramble never changes (the copy damaged, or the file
  // changed since). Said once a run, naming both; the caller reads the plain
  // file and writes the copy anew where it may (ContentFolder::MayWriteAt).
  static bool SideCopyDamaged(const std::u16string& path, size_t copySize);
  // Whether a scrambled copy named path may be made: it lands inside the
  // folder the rule writes to (no ".." step, no U+0000, and an absolute path
  // only within the data folder or the working folder). Names come from
  // files; a copy never lands outside.
  static bool CopyStaysInside(const std::u16string& path);
  // True when both files exist and path was changed after other.
  static bool IsNewer(const std::u16string& path, const std::u16string& other);
  // Says once a run, on standard error and in the log, that path could not
  // be written because the disk is full: the game goes on with what it
  // read, and a player must hear it even when the log cannot be written.
  static void SayDataFolderFull(const std::u16string& path);
  // The byte scramble, in place; its own inverse.
  static void DecryptData(unsigned char* data, unsigned int size);

  // The file the rule picks for each kind of use. forceAppData makes a read
  // prefer A even while local files are forced.
  static std::u16string ChooseReadPath(const std::u16string& path, bool forceAppData = false);
  static std::u16string ChooseWritePath(const std::u16string& path);
  static std::u16string ChooseAppendPath(const std::u16string& path);
  static std::u16string ChooseDeletePath(const std::u16string& path);

 protected:
  virtual int Write(const char* data, int count);

 private:
  // path's place in the application-data folder, with the folders it needs made.
  static std::u16string AppDataPlace(const std::u16string& path);

  std::u16string m_path;
  SDL_RWops* m_stream = nullptr;
  int m_state = 0;
};
