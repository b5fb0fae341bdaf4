#pragma once
// Shared by the configuration tests: files in the working directory, the
// copies the application-data rule writes, and the log.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/stage/Resources.h"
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

// What stands in the working folder and the application-data folder.
inline std::set<std::filesystem::path> FolderEntries() {
  std::set<std::filesystem::path> entries;
  std::error_code error;
  for (const std::filesystem::path& folder : {std::filesystem::current_path(), std::filesystem::path(AppData(""))})
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) entries.insert(entry.path());
  return entries;
}

// Every test starts with plain files, the log on, and no registered files.
// The tests of one process share both folders: what a test wrote there goes
// at its end (the log stays), so no test reads another's files.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigFile::TurnEncryption(false);
    Debug::_AllowDebugDotText = true;
    Debug::ForceLocalFiles(0);
    m_before = FolderEntries();
  }
  void TearDown() override {
    Resources::DestroyCfgs();
    ConfigFile::TurnEncryption(false);
    Debug::_AllowDebugDotText = true;
    Debug::UseDebugVar(false);
    Debug::ForceLocalFiles(0);
    std::error_code error;
    for (const auto& path : FolderEntries())
      if (!m_before.count(path) && path.filename() != "debug.txt") std::filesystem::remove_all(path, error);
  }

 private:
  std::set<std::filesystem::path> m_before;
};

}  // namespace configtest
