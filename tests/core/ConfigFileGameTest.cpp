/*
 * Exercises the game options from text to fields and back. The tests write small option files,
 * construct a ConfigFileGame from each, and compare its fields, the log text or the saved file
 * with what is expected. Constructing one also sets static state that outlives it, namely the
 * debug log switch and two SDL_VideoWrapper fields, so tests that read the log turn the switch on
 * before each construction. Setters take a last argument that decides whether the change goes to
 * disk at once. Saved options land at the AppData path, not over the file the test wrote.
 */
#include "stagekit2/core/ConfigFileGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "tests/core/ConfigTestSupport.h"

using namespace configtest;

namespace {

// Options writes the lines under a [game] header and constructs the object from that file, so a
// test case gives just the keys it is about and the rest take their defaults.
class ConfigFileGameTest : public ConfigTest {
 protected:
  // A game options file with the given "game" lines.
  std::unique_ptr<ConfigFileGame> Options(const std::string& lines) {
    // The count goes up before it is used, so the first call in a test uses game1.cfg, the next
    // game2.cfg. A fresh name each time keeps one case from reading what another wrote.
    const std::string path = "game" + std::to_string(++count_) + ".cfg";
    sktest::WriteText(path, "[game]\n" + lines);
    return std::make_unique<ConfigFileGame>(U(path));
  }
  // Googletest makes a new fixture object for each test, so the numbering starts again at 1 in
  // each.
  int count_ = 0;
};

// No file of this name is written first, so the fields show the defaults. The absent file counts
// as one error, yet the object is usable and is not marked as changed.
TEST_F(ConfigFileGameTest, DefaultsOfAnEmptyFile) {
  ConfigFileGame game(u"absent-game.cfg");
  EXPECT_EQ(game.NumErrors(), 1);
  EXPECT_EQ(game.GetDescription(), u"ConfigFileGame");
  EXPECT_EQ(game._musicVol, 64);
  EXPECT_EQ(game._soundsVol, 64);
  EXPECT_EQ(game._voiceVol, 64);
  EXPECT_EQ(game._difficulty, 50);
  for (bool option : game._gameOptions) EXPECT_TRUE(option);
  EXPECT_EQ(game._appWidth, 800);
  EXPECT_EQ(game._appHeight, 600);
  // Despite its name the field holds bits per pixel: 32 here, and 16 is the other value the tests
  // see accepted.
  EXPECT_EQ(game._appBytesPerPixel, 32);
  EXPECT_EQ(game._audioBufferSize, 2048);
  EXPECT_EQ(game._windowsDelay, 1);
  EXPECT_TRUE(game._highDetail);
  EXPECT_TRUE(game._fullScreen);
  EXPECT_TRUE(game._checkCpu);
  EXPECT_TRUE(game._allowDoubleBuffered);
  EXPECT_FALSE(game._betaTracker);
  EXPECT_FALSE(game._splashBypass);
  EXPECT_EQ(game._cpuThreshold, 400);
  EXPECT_EQ(game._cpuSbThreshold, 800);
  EXPECT_EQ(game._videoMemThreshold, 4096);
  EXPECT_EQ(game._backgroundSounds, 1);
  EXPECT_EQ(game._useNewSetFrame, 1);
  EXPECT_EQ(game._inDevelopment, 0);
  EXPECT_EQ(game._debugAllowed, 0);
  EXPECT_FALSE(game._gameSettingsChanged);
  // With both the developer level and debugAllowed at 0, construction leaves the log switched off.
  // Tests that construct several objects and read the log must therefore switch it on again each
  // time.
  EXPECT_FALSE(Debug::_AllowDebugDotText);
  EXPECT_FALSE(game.IsChanged());
}

TEST_F(ConfigFileGameTest, ClampsAndRules) {
  struct Case {
    std::string lines;
    // Reads the result out as an int. The cases for SDL_VideoWrapper ignore the object passed in,
    // because constructing it has already set the static fields they read.
    std::function<int(const ConfigFileGame&)> field;
    int value;
  } cases[] = {
      {"musicvol=200\n", [](const ConfigFileGame& g) { return g._musicVol; }, 127},
      {"musicvol=-5\n", [](const ConfigFileGame& g) { return g._musicVol; }, 0},
      {"musicvol=1e999\n", [](const ConfigFileGame& g) { return g._musicVol; }, 127},
      {"soundsvol=90.9\n", [](const ConfigFileGame& g) { return g._soundsVol; }, 90},
      {"voicevol=300\n", [](const ConfigFileGame& g) { return g._voiceVol; }, 127},
      {"difficulty=33\n", [](const ConfigFileGame& g) { return g._difficulty; }, 33},
      // The slider's range; a text is no difficulty.
      {"difficulty=2147483647\n", [](const ConfigFileGame& g) { return g._difficulty; }, 100},
      {"difficulty=-2147483648\n", [](const ConfigFileGame& g) { return g._difficulty; }, 0},
      {"difficulty=abc\n", [](const ConfigFileGame& g) { return g._difficulty; }, 50},
      // A switch other than 0 or 1 is the default; a pixel 16 or 32 bits.
      {"gameOption1=-2147483648\n", [](const ConfigFileGame& g) { return g._gameOptions[0] ? 1 : 0; }, 1},
      {"gameOption4=0abc\n", [](const ConfigFileGame& g) { return g._gameOptions[3] ? 1 : 0; }, 1},
      {"appbytesperpixel=3\n", [](const ConfigFileGame& g) { return g._appBytesPerPixel; }, 32},
      {"appbytesperpixel=16\n", [](const ConfigFileGame& g) { return g._appBytesPerPixel; }, 16},
      // Each call of the game's clock pauses ten times the factor.
      {"testslow=2147483647\n", [](const ConfigFileGame& g) { return g._testSlow; }, 10},
      {"testslow=-3\n", [](const ConfigFileGame& g) { return g._testSlow; }, 0},
      {"audiobuffersize=100\n", [](const ConfigFileGame& g) { return g._audioBufferSize; }, 256},
      {"audiobuffersize=5000\n", [](const ConfigFileGame& g) { return g._audioBufferSize; }, 4096},
      {"audiobuffersize=1000\n", [](const ConfigFileGame& g) { return g._audioBufferSize; }, 1000},
      {"audiobuffersize=1001\n", [](const ConfigFileGame& g) { return g._audioBufferSize; }, 1000},
      // Paused twice a frame: 100 ms keeps the game answering a close.
      {"windowsdelay=100000\n", [](const ConfigFileGame& g) { return g._windowsDelay; }, 100},
      {"windowsdelay=-5\n", [](const ConfigFileGame& g) { return g._windowsDelay; }, 0},
      {"windowsdelay=100\n", [](const ConfigFileGame& g) { return g._windowsDelay; }, 100},
      {"scrollbackground=1\npaintall=0\n", [](const ConfigFileGame& g) { return g._paintAll; }, 1},
      {"scrollbackground=2\npaintall=0\n", [](const ConfigFileGame& g) { return g._paintAll; }, 0},
      {"splashbypass=0.5\n", [](const ConfigFileGame& g) { return g._splashBypass ? 1 : 0; }, 0},
      {"splashbypass=1\n", [](const ConfigFileGame& g) { return g._splashBypass ? 1 : 0; }, 1},
      {"gameOption3=0\n", [](const ConfigFileGame& g) { return g._gameOptions[2] ? 1 : 0; }, 0},
      {"debugAllowed=5\n", [](const ConfigFileGame& g) { return g._debugAllowed; }, 1},
      // The developer levels the games know; past them the mode stays off.
      {"indevelopment=99999\n", [](const ConfigFileGame& g) { return g._inDevelopment; }, 0},
      {"indevelopment=-1\n", [](const ConfigFileGame& g) { return g._inDevelopment; }, 0},
      {"indevelopment=3\n", [](const ConfigFileGame& g) { return g._inDevelopment; }, 3},
      // Switches: any other number is the default.
      {"doHistory=7\n", [](const ConfigFileGame& g) { return g._doHistory; }, 0},
      {"doHistory=1\n", [](const ConfigFileGame& g) { return g._doHistory; }, 1},
      {"backgroundSounds=5\n", [](const ConfigFileGame& g) { return g._backgroundSounds; }, 1},
      {"backgroundSounds=0\n", [](const ConfigFileGame& g) { return g._backgroundSounds; }, 0},
      // A window no screen holds, or none at all, is the default size.
      {"appwidth=100000\n", [](const ConfigFileGame& g) { return g._appWidth; }, 800},
      {"appheight=-3\n", [](const ConfigFileGame& g) { return g._appHeight; }, 600},
      {"appwidth=320\nappheight=240\n", [](const ConfigFileGame& g) { return g._appWidth + g._appHeight; }, 560},
      {"stretchwidescreen=0\nusespecialalphablit=0\n",
       [](const ConfigFileGame&) { return SDL_VideoWrapper::_forceStretch + SDL_VideoWrapper::_useSpecialAlphaBlit; },
       0},
      // (the next file puts the defaults back)
      {"\n", [](const ConfigFileGame&) { return SDL_VideoWrapper::_forceStretch; }, 1},
  };
  // The object made by Options lives until the end of this full expression, long enough for the
  // field to be read. The cases must run in table order, since the last one checks that a file
  // without the stretch key undoes what the file before it set.
  for (const auto& c : cases) EXPECT_EQ(c.field(*Options(c.lines)), c.value) << c.lines;
}

// A start-up key outside its range is named in the log, with the file, the
// value written and the one used. (A developer level of 0 stops the log
// until debugAllowed starts it again: the other cases keep a level.)
TEST_F(ConfigFileGameTest, StartUpKeysOutOfRangeAreNamed) {
  // The space that ends each named text makes the match cover the whole number: "doHistory=7 "
  // would not match a logged 70.
  const struct {
    const char* lines;
    const char* named;
  } cases[] = {
      {"indevelopment=99999\n", "[game] indevelopment=99999 "},
      {"indevelopment=1\ndoHistory=7\n", "[game] doHistory=7 "},
      {"indevelopment=1\nbackgroundSounds=5\n", "[game] backgroundSounds=5 "},
      {"indevelopment=1\nappwidth=100000\n", "[game] appwidth=100000 "},
      {"indevelopment=1\nappheight=-3\n", "[game] appheight=-3 "},
  };
  for (const auto& c : cases) {
    Debug::_AllowDebugDotText = true;
    // The log keeps growing over the cases, so its length is noted first and just the text after
    // it is searched.
    const size_t mark = LogText().size();
    Options(std::string("debugAllowed=1\n") + c.lines);
    const std::string log = LogSince(mark);
    EXPECT_EQ(Count(log, c.named), 1u) << c.named << "\n" << log;
  }
}

// Missing, the options file is quiet; damaged, it says so before it may
// switch the log off, and the options take their defaults.
TEST_F(ConfigFileGameTest, ADamagedFileIsSaidWhileAMissingOneIsQuiet) {
  // In the cut file the last line has no "=" and no line end, and its key windowsde is not
  // windowsdelay, so the delay stays at its default of 1, as it does in the other cases.
  const struct {
    const char* path;
    const char* bytes;  // null: no file
    const char* line;   // null: nothing said of the file
  } cases[] = {
      {"garbled-game.cfg", "\x89PNG\r\n\x1a\nIHDR", "garbled-game.cfg has no [game] (damaged?): every option takes its default"},
      {"cut-game.cfg", "[game]\nmusicvol=10\nwindowsde",
       "cut-game.cfg ends inside a line (cut short?): [game] windowsde is read as it stands"},
      {"no-game.cfg", nullptr, nullptr},
      {"whole-game.cfg", "[game]\nmusicvol=10\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.bytes) sktest::WriteText(c.path, c.bytes);
    // None of these files sets a developer level, so each construction ends with the log off.
    // Without this line the later cases would find no message whatever the file held.
    Debug::_AllowDebugDotText = true;
    const size_t mark = LogText().size();
    ConfigFileGame game(U(c.path));
    const std::string log = LogSince(mark);
    if (c.line)
      EXPECT_EQ(Count(log, c.line), 1u) << log;
    else
      EXPECT_EQ(Count(log, c.path), 0u) << log;
    EXPECT_EQ(game._windowsDelay, 1);
  }
}

// Saving options over a damaged file writes the options alone; the file as
// it was is kept beside them. A whole file keeps its lines and makes no copy.
TEST_F(ConfigFileGameTest, ADamagedFileIsKeptAsideAndNoneOfItIsWrittenBack) {
  // A file counts as damaged here when it has no [game] header, even if its lines read well, as in
  // keys-game.cfg. Sections that could be read, such as [x] in the first case, are dropped from
  // the save too.
  const struct {
    const char* path;
    std::string bytes;
    std::vector<std::string> kept, gone;  // lines of the file after a save
  } cases[] = {
      {"png-game.cfg", std::string("\x89PNG\r\n\x1a\nIHDR\nw=h\x01\nno equals here\n[x]\nk=v\n"),
       {},
       {"w=h", "no equals", "[x]", "k=v"}},
      {"keys-game.cfg", "musicvol=10\nfullscreen=0\n", {}, {"musicvol", "fullscreen"}},
      {"kept-game.cfg", "[game]\nmusicvol=10\n[notes]\nk=v\n", {"musicvol=10", "[notes]", "k=v"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    sktest::WriteText(c.path, c.bytes);
    Debug::_AllowDebugDotText = true;
    const size_t mark = LogText().size();
    {
      // The object is gone before the files are read back, so the checks see the finished state on
      // disk.
      ConfigFileGame game(U(c.path));
      // Options are numbered from 0 in code and from 1 in the file, so index 2 is written as
      // gameOption3=0. The last argument asks for the save that the checks below read.
      game.SetGameOption(2, false, true);
    }
    const std::string said = std::string(c.path) + " is kept as ";
    const std::string written = sktest::ReadText(AppData(c.path));
    for (const std::string& line : std::vector<std::string>{"[game]", "gameOption3=0"})
      EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    for (const std::string& line : c.kept) EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    for (const std::string& line : c.gone) EXPECT_EQ(written.find(line), std::string::npos) << line << " in\n" << written;
    const std::string aside = AppData(std::string(c.path) + ".damaged");
    // Just the damaged cases list lines that must be gone, so a filled list also tells whether a
    // .damaged copy and its log message are expected.
    const bool damaged = !c.gone.empty();
    EXPECT_EQ(sktest::PathExists(aside), damaged);
    EXPECT_EQ(Count(LogSince(mark), said), damaged ? 1u : 0u) << LogSince(mark);
    if (damaged) {
      EXPECT_EQ(sktest::ReadText(aside), c.bytes) << "the file as it was";
    }
  }
}

// A developer level of 1 leaves the switch as it was, on or off. At level 0 debugAllowed decides:
// 1 turns the log on, and leaving it out turns the log off.
TEST_F(ConfigFileGameTest, TheDebugLogSwitch) {
  struct Case {
    std::string lines;
    bool before, after;
  } cases[] = {
      {"indevelopment=1\n", true, true},
      {"indevelopment=1\n", false, false},
      {"indevelopment=0\ndebugAllowed=1\n", false, true},
      {"indevelopment=0\n", true, false},
  };
  for (const auto& c : cases) {
    Debug::_AllowDebugDotText = c.before;
    Options(c.lines);
    EXPECT_EQ(Debug::_AllowDebugDotText.load(), c.after) << c.lines << c.before;
  }
}

TEST_F(ConfigFileGameTest, KeysFallBackToTheGlobalConfiguration) {
  sktest::WriteText("options-globals.cfg", "[game]\nappwidth=1024\n[globals]\nappheight=768\n");
  // The global configuration has to be registered before Options runs, because the fields are
  // filled during construction. Width comes from its [game] section and height from its [globals]
  // section, while the pixel depth comes from the options file itself.
  Resources::RegisterCfg(new ConfigFile(u"options-globals.cfg"), u"CFG_GLOBALS");
  auto game = Options("appbytesperpixel=16\n");
  EXPECT_EQ(game->_appWidth, 1024);
  EXPECT_EQ(game->_appHeight, 768);
  EXPECT_EQ(game->_appBytesPerPixel, 16);
}

TEST_F(ConfigFileGameTest, SettersStoreAndWrite) {
  ConfigFile::TurnEncryption(true);  // the options are always the plain file
  sktest::WriteText("settings.cfg", "[game]\nmusicvol=10\nlanguage=fr\n");
  {
    ConfigFileGame game(u"settings.cfg");
    // The setter moves the slider to steps of 25, one for each 20 asked: 59 lies in the third
    // band, 40 to 59, and gives 50, while 60 gives 75. Results stay within 0 to 100. Reading a
    // file does not do this, as difficulty=33 stays 33 there.
    struct Snap {
      int asked, stored;
    } snaps[] = {{19, 0}, {20, 25}, {59, 50}, {60, 75}, {80, 100}, {150, 100}, {-4, 0}};
    for (const auto& s : snaps) {
      game.SetDifficulty(s.asked, false);
      EXPECT_EQ(game._difficulty, s.stored) << s.asked;
    }
    EXPECT_TRUE(game._gameSettingsChanged);
    // Cleared so that the next check can show that an index outside the options, 20 or -1, changes
    // nothing and does not raise the flag.
    game._gameSettingsChanged = false;

    game.SetGameOption(20, false, true);
    game.SetGameOption(-1, false, true);
    EXPECT_FALSE(game._gameSettingsChanged);
    EXPECT_FALSE(sktest::PathExists(AppData("settings.cfg")));  // only a real change reaches the disk

    // These calls change the fields without saving. The SetGameOption call further down, with true
    // as its last argument, then writes all the waiting changes together.
    game.SetMusicVolume(500, false);
    game.SetSoundsVolume(-3, false);
    game.SetHighDetail(false, false);
    game.SetFullScreen(false, false);
    game.SetAllowDoubleBuffered(false, false);
    EXPECT_FALSE(sktest::PathExists(AppData("settings.cfg")));
    game.SetGameOption(0, false, true);
    EXPECT_TRUE(game._gameSettingsChanged);
    EXPECT_FALSE(game._gameOptions[0]);
    EXPECT_EQ(game._musicVol, 127);
    EXPECT_EQ(game._soundsVol, 0);
  }
  // The keys come out sorted with CRLF line ends. Difficulty is 0 from the last snap, -4, and
  // checkcpu=0 appears although no call names it, so one of the setters above brings it along. A
  // value never set, such as voicevol, is not written.
  EXPECT_EQ(sktest::ReadText(AppData("settings.cfg")),
            "\r\n[game]\r\nallowdoublebuffered=0\r\ncheckcpu=0\r\ndifficulty=0\r\nfullscreen=0\r\ngameOption1=0\r\n"
            "highdetail=0\r\nlanguage=fr\r\nmusicvol=127\r\nsoundsvol=0\r\n");
  // Encryption was turned on at the start, yet no .cfge file appears beside the plain one.
  EXPECT_FALSE(sktest::PathExists(AppData("settings.cfge")));

  // Kept across a restart.
  ConfigFileGame again(u"settings.cfg");
  // Opening the same name again gives the saved values, so the copy under AppData is read in place
  // of the first file, which still says musicvol=10.
  EXPECT_FALSE(again._gameOptions[0]);
  EXPECT_TRUE(again._gameOptions[1]);
  EXPECT_EQ(again._musicVol, 127);
  EXPECT_FALSE(again._highDetail);
  EXPECT_FALSE(again._checkCpu);
  // No setter touched language, so this shows that a key the object did not change survives the
  // save.
  EXPECT_EQ(again.Value(u"game", u"language", u"").Text(), u"fr");
}

}  // namespace
