#pragma once
// Helpers every test program shares. The test main gives each process a fresh
// working directory with its own HOME and XDG_DATA_HOME, so tests may write
// debug.txt, saves and application-data copies freely.
#include <cstdint>
#include <string>
#include <vector>

namespace sktest {

// The fresh working directory of this test process (absolute, no trailing slash).
const std::string& WorkDir();

// Absolute path of a file under tests/fixtures.
std::string Fixture(const std::string& relative);
// The pictures a fixture's script (tests/fixtures/NAME/make-pictures.py)
// draws, put into folder: drawn once per build and script, kept beside the
// test programs, then copied. False when they could not be drawn.
bool DrawFixturePictures(const std::string& name, const std::string& folder);

// Absolute path of a file under content/.
std::string Content(const std::string& relative);

// Why a test that needs the content folder dir (content/ unless told) cannot
// run: it names what is missing and ./tools/make-content.sh; "" when dir is
// made. Such a test fails with it: a check that cannot run must not pass.
std::string ContentMissing(const std::string& dir = SK_CONTENT_DIR);

// Makes folder a working folder for the game from the content folder dir
// (content/ unless told), by tools/make-game-folder.sh: the game's options
// and the folders it reads, copied, without the side copies a game run in
// content/ left. The window scripts make their folders with the same tool.
// Answers why it could not ("" when made).
std::string MakeGameFolderFrom(const std::string& folder, const std::string& dir = SK_CONTENT_DIR);

// True when the person running the tests asks for skips with
// SK_ALLOW_SKIPS=1 (see tests/extra/lib/need.sh).
bool SkipsAllowed();

// The content folder `relative` (say "images/objects") rebuilt at the same
// place under the working directory, for a game run there: real folders, so
// the side copies the game writes beside what it reads land here and never
// in content/. Pictures and fonts, which the game only reads, are links to
// the content's files; any other file (a sound's head is rewritten in place,
// a configuration is flushed) is copied. Side copies already in content/ are
// left out, and files already here are kept.
void LinkContent(const std::string& relative);
// Removes the links LinkContent made under relative, so that a later test
// that copies content there writes files of its own, not through a link.
void UnlinkContent(const std::string& relative);

// A file's bytes, as the tests write and read them back.
using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);
bool PathExists(const std::string& path);

// Everything the framework's debug log holds so far (flushed first).
std::string LogText();

// The tests of the program, each process in a fresh working directory of its
// own; the directory is removed when every test passed (unless SKTEST_KEEP
// is set). registerTests, when given, adds tests made at run time. The
// answer is the program's exit status.
int RunTests(int argc, char** argv, void (*registerTests)() = nullptr);

}  // namespace sktest

// Ends a test that cannot run its check (a tool missing, say): it fails and
// says why, as a script of tests/extra that cannot run does, or is skipped
// with the reason when sktest::SkipsAllowed().
#define SKTEST_CANNOT_RUN(why)                                                                          \
  do {                                                                                                  \
    if (sktest::SkipsAllowed()) GTEST_SKIP() << "skipped, as SK_ALLOW_SKIPS=1 allows: " << (why);       \
    FAIL() << "cannot run: " << (why) << " (SK_ALLOW_SKIPS=1 would skip this test instead of failing)"; \
  } while (false)
