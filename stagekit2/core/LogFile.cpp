/*
 * Writes timed lines to a log and falls silent for good after the first failure. Text passes
 * through Line, which skips the write once _lost is set and calls Lose when WriteLine fails;
 * construction, flushing and closing report their failures through Lose too.
 */
#include "stagekit2/core/LogFile.h"

#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/MessageBox.h"
#include "stagekit2/platform/Ticks.h"

LogFile::LogFile(const std::u16string& name, bool append)
    : OutputFile(name, ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_BINARY) {
  // OpenW only truncates; the stream kept for logging is an append one either way.
  if (!append) {
    OpenW();
    Close();
  }
  if (!OpenA()) Lose();
}

LogFile::~LogFile() {
  // Closed here because the base destructor drops the result of Close.
  if (!Close()) Lose();
}

void LogFile::Lose() {
  if (_lost) return;
  _lost = true;
  // Not through the log, which is what failed: standard error, once.
  Platform::ShowMessageBox(Text::Narrow(File::GetAppName()),
                           Text::Narrow(u"The log " + GetFileName() + u" cannot be written (" + Text::Widen(WhyNot()) +
                                        u"): the game plays on without it"));
}

void LogFile::Line(const std::u16string& text, bool lineEnd) {
  if (!_lost && !WriteLine(text, lineEnd)) Lose();
}

void LogFile::Flush() {
  if (_lost) return;
  // A failed close skips the reopening.
  if (!Close() || !OpenA()) Lose();
}

// 1234 ticks give six blanks and "1234: "; false leaves the line open for the text.
void LogFile::WriteTime() { Line(Text::Format(u"%10d: ", static_cast<int>(Platform::Ticks())), false); }

void LogFile::OutLine(const std::u16string& text) {
  WriteTime();
  Line(text, true);
}

void LogFile::ErrLine(int level, const std::u16string& text) {
  if (level == -2) {
    for (int i = 0; i < 5; ++i) Line(u"***CATCH-ERROR***", true);
    Line(std::u16string(), true);
  }
  Line(u"***ERROR******", true);
  Line(std::u16string(), true);
  Line(u"***ERROR***", true);
  OutLine(text);
  Line(std::u16string(), true);
  Line(u"***ERROR******", true);
  Line(std::u16string(), true);
  Flush();
}
