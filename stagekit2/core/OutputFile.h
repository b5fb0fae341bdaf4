#pragma once
// A file written in one of three encodings, optionally byte-scrambled. Paths
// follow the application-data rule of File (writes go to the copy there).
#include <cstdio>
#include <memory>
#include <string>

#include "stagekit2/core/FileTypes.h"

namespace Platform {
class ReplaceFile;
}

class OutputFile {
 public:
  OutputFile(const std::u16string& path, Encryption encryption, Encoding encoding, OpenMode mode);
  virtual ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Encoding and scrambling change only before the first open.
  virtual void SetEncoding(Encoding encoding);
  virtual void SetEncryption(Encryption encryption);
  virtual void SetMode(OpenMode mode);
  // Opens for writing (emptying the file) or appending.
  virtual bool OpenW();
  virtual bool OpenA();
  // n units in the file's encoding; returns bytes written for the 8-bit and
  // UTF-8 encodings, units for UCS-2; 0 when nothing could be written.
  virtual int Write(const char16_t* text, int n);
  // n bytes: as they are for the 8-bit encoding, else each byte as the
  // character of the same value.
  virtual int Write(const char* text, int n);
  // The text (when not empty) and then, when lineEnd, CR LF; false when a
  // write failed.
  virtual bool WriteLine(const std::u16string& text, bool lineEnd);
  virtual bool WriteLine(const std::string& text, bool lineEnd);
  // Closes and reopens for appending, so everything so far is on disk.
  virtual void Flush();
  // Closes; for a replacing write, false when the old file was kept because
  // something could not be written.
  virtual bool Close();
  virtual std::u16string GetFileName();
  virtual bool IsOpened();

  // Opens for a write that replaces the file as a whole: the text goes to a
  // temporary file in the same folder and Close (or the destructor) renames
  // it over the old file only when every write succeeded. Until then the old
  // file stays as it was. Flush only pushes the bytes to the temporary file.
  bool OpenReplace();
  // Whether the last replacing write failed because the disk was full.
  bool OutOfSpace() const { return m_outOfSpace; }
  // Why the last open, write or close that failed did: "a folder", "a pipe",
  // "No space left on device"; empty while none failed.
  const std::string& WhyNot() const { return m_whyNot; }

  // The common application-data folder + "bwk/" + program name + "/", made
  // the first time.
  static std::u16string GetDefaultWorkingDirectory();

 protected:
  virtual bool Open(const char16_t* mode);
  virtual int Tell();
  virtual int Seek(int offset, int origin);
  virtual void WriteBOM(Encoding encoding);

 private:
  // Writes bytes, scrambled when asked; returns the number written.
  size_t WriteBytes(std::string bytes);

  std::u16string m_path;
  int m_state = 0;  // 0 new, 1 closed, 2 open, 3 the last open failed
  bool m_bomWritten = false;
  OpenMode m_mode;
  Encoding m_encoding;
  Encryption m_encryption;
  FILE* m_file = nullptr;
  std::unique_ptr<Platform::ReplaceFile> m_replace;
  bool m_outOfSpace = false;
  std::string m_whyNot;
};
