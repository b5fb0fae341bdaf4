#pragma once
// Shared by the configuration tests: files in the working directory, the
// copies the application-data rule writes, and the log.
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Resources.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace configtest {

inline std::string AppData(const std::string& relative) { return File::GetAppDataFolderAsString() + relative; }

using sktest::LogText;

// Log text written after a mark taken with LogText().size().
inline std::string LogSince(size_t mark) { return LogText().substr(mark); }

inline size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

inline std::u16string U(const std::string& text) { return Text::Widen(text); }

// Every test starts with plain files, the log on, and no registered files.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigFile::TurnEncryption(false);
    Debug::_AllowDebugDotText = true;
    Debug::ForceLocalFiles(0);
  }
  void TearDown() override {
    Resources::DestroyCfgs();
    ConfigFile::TurnEncryption(false);
    Debug::_AllowDebugDotText = true;
    Debug::UseDebugVar(false);
    Debug::ForceLocalFiles(0);
  }
};

}  // namespace configtest
