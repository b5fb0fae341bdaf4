#include "stagekit2/core/LogFile.h"

#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Ticks.h"

LogFile::LogFile(const std::u16string& name, bool append)
    : OutputFile(name, ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_BINARY) {
  if (!append) {
    OpenW();
    Close();
  }
  OpenA();
}

LogFile::~LogFile() { Close(); }

void LogFile::WriteTime() {
  WriteLine(Text::Format(u"%10d: ", static_cast<int>(Platform::Ticks())), false);
}

void LogFile::OutLine(const std::u16string& text) {
  WriteTime();
  WriteLine(text, true);
}

void LogFile::ErrLine(int level, const std::u16string& text) {
  if (level == -2) {
    for (int i = 0; i < 5; ++i) WriteLine(std::u16string(u"***CATCH-ERROR***"), true);
    WriteLine(std::u16string(), true);
  }
  WriteLine(std::u16string(u"***ERROR******"), true);
  WriteLine(std::u16string(), true);
  WriteLine(std::u16string(u"***ERROR***"), true);
  OutLine(text);
  WriteLine(std::u16string(), true);
  WriteLine(std::u16string(u"***ERROR******"), true);
  WriteLine(std::u16string(), true);
  Flush();
}
