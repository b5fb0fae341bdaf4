#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"

namespace sktest {

namespace {
std::string g_workDir;

std::string MakeWorkDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sktest-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  return buffer.data();
}
}  // namespace

const std::string& WorkDir() { return g_workDir; }

std::string Fixture(const std::string& relative) { return std::string(SK_FIXTURES_DIR) + "/" + relative; }

bool DrawFixturePictures(const std::string& name, const std::string& folder) {
  // A script's pictures depend on the script and the module it shares alone:
  // their text names the drawing, so a changed script draws anew.
  const std::string script = Fixture(name + "/make-pictures.py");
  const std::string text = ReadText(script) + ReadText(Fixture("fixture_pictures.py"));
  if (text.empty()) return false;
  char key[17];
  std::snprintf(key, sizeof key, "%016zx", std::hash<std::string>{}(text));
  const std::string store = std::string(SK_BINARY_DIR) + "/tests/fixture-pictures";
  const std::string drawn = store + "/" + name + "-" + key;
  auto quoted = [](const std::string& path) { return "'" + path + "'"; };
  if (!PathExists(drawn)) {
    std::error_code ignored;
    std::filesystem::create_directories(store, ignored);
    // Drawn aside and moved in whole: test programs side by side may draw
    // at once, and none copies a half-drawn folder.
    std::string aside = drawn + ".XXXXXX";
    if (!::mkdtemp(aside.data())) return false;
    if (std::system(("/usr/bin/python3 " + quoted(script) + " " + quoted(aside)).c_str()) != 0) {
      std::filesystem::remove_all(aside, ignored);
      return false;
    }
    // Another program's drawing moved in first: this one goes.
    if (::rename(aside.c_str(), drawn.c_str()) != 0) std::filesystem::remove_all(aside, ignored);
  }
  return std::system(("cp -r " + quoted(drawn + "/.") + " " + quoted(folder + "/")).c_str()) == 0;
}

std::string Content(const std::string& relative) { return std::string(SK_CONTENT_DIR) + "/" + relative; }

std::string ContentMissing(const std::string& dir) {
  // Made by the recipes, first to last (the configurations are kept in git).
  for (const char* made : {"fonts", "images/splash/title.jpg", "images/interface/Black.png",
                           "images/interface/MainMenu/play.png"})
    if (!PathExists(dir + "/" + made))
      return "content/ is not made (no " + dir + "/" + made + "): run ./tools/make-content.sh";
  return {};
}

std::string MakeGameFolderFrom(const std::string& folder, const std::string& dir) {
  if (std::string missing = ContentMissing(dir); !missing.empty()) return missing;
  const std::string command = std::string("'" SK_TOOLS_DIR "/make-game-folder.sh' --from '") + dir + "' '" + folder + "'";
  if (std::system(command.c_str()) != 0) return "tools/make-game-folder.sh could not make " + folder;
  return {};
}

bool SkipsAllowed() {
  const char* allow = std::getenv("SK_ALLOW_SKIPS");
  return allow && std::string(allow) == "1";
}

namespace {
// The kinds of file the game reads and never writes.
bool OnlyRead(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* kind : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".ttf", ".otf"})
    if (extension == kind) return true;
  return false;
}

// A scrambled side copy: the path of a file the game reads plus "e".
bool SideCopy(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (extension.size() < 3 || extension.back() != 'e') return false;
  const std::string plain = extension.substr(0, extension.size() - 1);
  return OnlyRead(plain) || plain == ".ogg" || plain == ".wav" || plain == ".cfg";
}
}  // namespace

void LinkContent(const std::string& relative) {
  namespace fs = std::filesystem;
  const fs::path from = Content(relative);
  fs::create_directories(relative);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path to = fs::path(relative) / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else if (!SideCopy(entry.path()) && !fs::exists(fs::symlink_status(to))) {
      if (OnlyRead(entry.path().extension().string()))
        fs::create_symlink(entry.path(), to);
      else
        fs::copy_file(entry.path(), to);
    }
  }
}

void UnlinkContent(const std::string& relative) {
  namespace fs = std::filesystem;
  std::vector<fs::path> links;
  for (const auto& entry : fs::recursive_directory_iterator(relative))
    if (entry.is_symlink()) links.push_back(entry.path());
  for (const fs::path& link : links) fs::remove(link);
}

namespace {
// The whole file in blocks, grown to the size it has as it is opened: the
// waits for a log read it every few milliseconds, and a character at a time
// (with a sanitizer's checks on each) cost the test more than the game.
template <typename Buffer>
Buffer ReadWhole(const std::string& path) {
  Buffer buffer;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return buffer;
  struct stat st;
  if (::fstat(::fileno(file), &st) == 0 && st.st_size > 0) buffer.reserve(static_cast<size_t>(st.st_size));
  char block[65536];
  for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
    buffer.insert(buffer.end(), block, block + got);
  std::fclose(file);
  return buffer;
}
}  // namespace

std::vector<uint8_t> ReadBytes(const std::string& path) { return ReadWhole<std::vector<uint8_t>>(path); }

std::string ReadText(const std::string& path) { return ReadWhole<std::string>(path); }

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string LogText() {
  Debug::DebugFlush();
  return ReadText(File::GetAppDataFolderAsString() + "debug.txt");
}

int RunTests(int argc, char** argv, void (*registerTests)()) {
  ::testing::InitGoogleTest(&argc, argv);
  if (registerTests) registerTests();
  g_workDir = MakeWorkDir();
  const std::string home = g_workDir + "/home";
  const std::string data = home + "/.local/share";
  ::mkdir(home.c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  // A runtime folder of its own; the single-instance lock lives in the data
  // folder above, so test processes never refuse each other's programs.
  const std::string runtime = g_workDir + "/runtime";
  ::mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (::chdir(g_workDir.c_str()) != 0) return 2;
  const int result = RUN_ALL_TESTS();
  if (result == 0 && !std::getenv("SKTEST_KEEP")) {
    std::string command = "rm -rf '" + g_workDir + "'";
    if (std::system(command.c_str()) != 0) { /* a leftover temp folder is harmless */ }
  }
  return result;
}

}  // namespace sktest

