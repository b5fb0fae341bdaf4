#pragma once
// The file behind the debug log: 8-bit text, no byte-order mark, every line
// ended with CR LF and prefixed with the tick count. A log that cannot be
// written (a folder or a pipe in its place, a full disk, a limit on a file's
// size) is said once on standard error, and the game plays on without it.
#include <string>

#include "stagekit2/core/OutputFile.h"

class LogFile : public OutputFile {
 public:
  // Empties the file first unless appending, then opens it for appending.
  LogFile(const std::u16string& name, bool append);
  ~LogFile() override;

  // The time prefix, the text and a line end.
  void OutLine(const std::u16string& text);
  // The error block around the text; level -2 (a caught failure) adds the
  // catch banner first. Flushes the file.
  void ErrLine(int level, const std::u16string& text);
  // Everything so far on disk (closed and opened again).
  void Flush() override;

 private:
  // Ticks in ten columns, a colon and a blank.
  void WriteTime();
  // A line of the log, unless the log is lost.
  void Line(const std::u16string& text, bool lineEnd);
  // Notes that the log cannot be written, saying why the first time.
  void Lose();

  bool _lost = false;
};
