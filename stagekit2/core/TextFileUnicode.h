#pragma once
// A text file read or written line by line as 16-bit text: 8-bit files are
// widened byte by byte, UTF-16 little-endian files are told by their mark
// FF FE. Reads prefer the application-data copy of the path even while local
// files are forced; writes follow the rule of File.
#include <cstdio>
#include <string>

#include "stagekit2/core/Debug.h"

class TextFileUnicode : public Debug {
 public:
  explicit TextFileUnicode(const std::u16string& path);
  ~TextFileUnicode() override;

  // Reads the whole file; quiet leaves failures out of the log.
  virtual bool OpenIn(bool quiet);
  // Creates (empties) the file for writing in the encoding (1 8-bit,
  // 2 UTF-16 little endian).
  virtual bool OpenOut(int encoding);
  // The next line without carriage returns and line feed.
  virtual bool GetLine(std::u16string& line);
  // The line and CR LF; false when not open for writing or the write failed.
  virtual bool WriteLine(std::u16string text);
  virtual bool Close();
  // 1 8-bit, 2 UTF-16.
  virtual int Unicode();

 private:
  std::u16string m_path;
  FILE* m_file = nullptr;
  int m_encoding = 2;
  int m_state = 0;  // 0 closed, 1 open for reading, 2 open for writing
  std::u16string m_text;
  size_t m_position = 0;
  long m_bytesWritten = 0;
};
