#pragma once
// A whole file read into memory, with its encoding told by its byte-order
// mark (FF FE: UCS-2 little endian, EF BB BF: UTF-8, else 8-bit), optionally
// byte-scrambled. Paths follow the application-data rule of File (a copy
// there is read when it exists).
#include <memory>
#include <string>

#include "stagekit2/core/FileTypes.h"

class InputFile {
 public:
  InputFile(const std::u16string& path, Encryption encryption, OpenMode mode);
  virtual ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Change the settings only before the file is opened.
  virtual void SetEncryption(Encryption encryption);
  virtual void SetMode(OpenMode mode);
  // Reads the whole file; false when it cannot be read.
  virtual bool Open();
  virtual Encoding GetEncoding();
  // The text after the byte-order mark; null when the text is empty.
  virtual const char* GetData();
  virtual int GetDataSize();
  // The text as 16-bit units: UCS-2 files only, else null.
  virtual const char16_t* GetWData();
  virtual int GetWDataSize();
  // Copies up to n units from the read position (UCS-2 files only); returns
  // the count copied.
  virtual int Read(char16_t* buffer, int n);
  // Copies up to n bytes from the read position (not for UCS-2 files).
  virtual int Read(char* buffer, int n);
  // The next line without its line feed; false at the end of the text, and
  // for a UTF-8 character cut short by the end. length, when given, receives
  // the line's length.
  virtual bool ReadLine(std::u16string& line, int* const length);
  // The next line's bytes; false for UCS-2 files.
  virtual bool ReadLine(std::string& line, int* const length);
  // The memory the file was read into (GetData's text lies in it), for the
  // caller to keep; the file reads as empty from then on.
  std::unique_ptr<char16_t[]> TakeBuffer();
  // A new[] buffer holding the rest of the text (the caller frees it with
  // delete[]); returns its size.
  virtual int LoadData(char*& data);
  virtual void Close();
  virtual std::u16string GetFileName();
  virtual int GetFileSize();
  virtual bool IsOpened();

  // The executable's folder with a trailing "/".
  static std::u16string GetDefaultWorkingDirectory();

 protected:
  virtual int Seek(int offset);
  virtual int Tell();
  virtual void DetermineEncoding();
  // One UTF-8 character: its value cut to 16 bits, its length in length
  // (0 when fewer than the sequence's bytes remain).
  virtual char16_t DecodeUTF8(const unsigned char* bytes, int remaining, int* length);
  // One little-endian unit; 0 when fewer than 2 bytes remain.
  virtual char16_t DecodeUCS2(const unsigned char* bytes, int remaining);

 private:
  void DropCarriageReturns();
  const unsigned char* Bytes() const;

  std::u16string m_path;
  int m_state = 0;  // 0 new, 2 opened, 1 closed
  int m_dataSize = 0;
  OpenMode m_mode;
  Encoding m_encoding = ENCODING_UNKNOWN;
  Encryption m_encryption;
  // Kept as 16-bit units so the text of a UCS-2 file can be handed out as
  // such; the bytes are read through a byte pointer.
  std::unique_ptr<char16_t[]> m_buffer;
  int m_markSize = 0;
  int m_textSize = 0;
  int m_position = 0;
};
