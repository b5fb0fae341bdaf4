// Tanglor3 over broken files of its own: help scenes, menu layouts, the
// puzzle file, the player's progress, game.cfg, and what a killed save or a
// second start leaves. Each run carries a few faults, side by side with the
// other runs: it reaches play or the menu, names each file in the log, ends
// cleanly on a close, and keeps the player's progress file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigLineScramble.h"
#include "stagekit2/core/Text.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/GameRun.h"
#include "tests/support/TestSupport.h"

using shelltest::Count;
using shelltest::GameRun;

namespace {

constexpr const char* kPlayBegins = "laid, play begins";
constexpr const char* kMenuOpen = "The main menu is open";
constexpr const char* kSeedRead = "History Seed = ";
constexpr const char* kHelpShows = "Help 1 shows";
constexpr const char* kOptionsDamaged = "game.cfg has no [game] (damaged?): every option takes its default";

void Append(const std::string& path, const std::string& text) {
  sktest::WriteText(path, sktest::ReadText(path) + "\n" + text);
}

// The first from in the file, as an editor's slip turns it into to.
void Edit(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = sktest::ReadText(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << " holds no " << from;
  sktest::WriteText(path, text.replace(at, from.size(), to));
}

// The first line that starts with from, renamed: the section and its keys go.
void RenameSection(const std::string& path, const std::string& from) {
  std::string text = sktest::ReadText(path);
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), "[Gone]");
  sktest::WriteText(path, text);
}

// Straight into the quest's first puzzle (its help scenes on), as the player
// Robin; or into the menu. Frames rest as shipped, so the runs side by side
// take a core each only while they draw.
const char* const kQuest =
    "[game]\nforceGame=9\nforceStep=1\nmenuUnlock=17\nfirstCheck=1\nindevelopment=1\nsplashbypass=1\n"
    "gameOption2=0\ngameOption12=0\n";
const char* const kMenu = "[game]\nfirstCheck=1\nindevelopment=1\nsplashbypass=1\ngameOption2=0\n";
// Straight into puzzle 1 of game n from the menu's opening.
std::string ForcedGame(int n) {
  return std::string(kMenu) + "forceGame=" + std::to_string(n) +
         "\nforceStep=1\nmenuUnlock=17\ngameOption3=0\ngameOption9=0\ngameOption12=0\n";
}
// Straight into the main puzzle's free play, at the puzzle Robin's progress
// names; no help scenes (Robin's first game would open with its help).
const std::string kFreePlay = std::string(kMenu) + "forceGame=17\nmenuUnlock=17\ngameOption9=0\ngameOption12=0\n";

struct Folder {
  std::string root;
  std::string data;  // the program's data folder
  std::string At(const std::string& relative) const { return root + "/" + relative; }
};

// One fault of a file, and the line the log must then hold.
struct Fault {
  const char* name;
  std::function<void(const Folder&)> breakIt;
  std::string line;
  // Progress the player loses is said on standard error too, once.
  bool alsoOnStandardError = false;
  // What must stand as it was once the run ended: empty when it does, else
  // what changed.
  std::function<std::string(const Folder&)> kept = nullptr;
};

// A run of the program over several faults at once (each run costs seconds
// of start-up): it must reach play or the menu all the same.
struct GameCase {
  const char* name;
  std::string options;  // added to game.cfg
  const char* reached;  // play, the menu, a mini-game's puzzle, a help, or (the log off after it) the options' fault
  std::vector<Fault> faults;
  // A row's name in the listing and in a failure's message.
  friend void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }
};

void Progress(const Folder& f, const std::string& text) { Append(f.data + "Robin.plr", text); }

void Quest(const Folder& f, const std::string& step) { Append(f.At("cfg/minigames/quest.cfg"), "[Control]\n" + step + "\n"); }

// Nobody clicks a help's button in these runs: in the quest its pages go by
// themselves, as a scene file may time them (a fault's own [State100] comes
// later and wins).
void TimeTheHelps(const Folder& f) { Append(f.At("cfg/help.cfg"), "[State100]\nChangeState=12,3000\n"); }

// The first half of the file, as a full disk or a copy broken off leaves it.
void CutInHalf(const std::string& path) {
  const std::string text = sktest::ReadText(path);
  sktest::WriteText(path, text.substr(0, text.size() / 2));
}

// The file up to the end of its first line that holds `line`, without the
// line's break: a copy cut short mid-line, wherever edits to the rest of the
// file leave that line.
void CutAfter(const std::string& path, const std::string& line) {
  const std::string text = sktest::ReadText(path);
  const size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << path << " holds no line " << line;
  sktest::WriteText(path, text.substr(0, at + line.size()));
}

const char* const kTanglor = "cfg/minigames/tanglor.cfg";
const char* const kGapWar = "cfg/minigames/gapwar.cfg";
const char* const kLights = "cfg/minigames/lights.cfg";
const char* const kLightsPicture = "images/minigames/Lights/lights.png";
const char* const kGapWarTiles = "images/minigames/GapWar/GapWarTilesA1.png";

// A picture of one pixel, whole and readable.
std::vector<uint8_t> OnePixelPng() {
  static const unsigned char kBytes[] =
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4"
      "\x89\x00\x00\x00\x0dIDATx\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00"
      "\x00IEND\xae\x42\x60\x82";
  return std::vector<uint8_t>(kBytes, kBytes + sizeof kBytes - 1);
}

// The first half of a file's bytes, as a copy broken off leaves it.
void CutBytesInHalf(const std::string& path) {
  std::vector<uint8_t> bytes = sktest::ReadBytes(path);
  bytes.resize(bytes.size() / 2);
  sktest::WriteBytes(path, bytes);
}

// The names in folder that a save's temporary file takes (".NAME.XXXXXX").
std::vector<std::string> Leftovers(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (std::string(entry->d_name).rfind("." + name + ".", 0) == 0) found.push_back(entry->d_name);
    ::closedir(dir);
  }
  return found;
}

// Into the quest where Robin's progress says it goes on.
const char* const kQuestResumed =
    "[game]\nforceGame=9\nmenuUnlock=17\nfirstCheck=1\nindevelopment=1\nsplashbypass=1\ngameOption2=0\n"
    "gameOption12=0\n";

// A current player whose name would be a path out of the data folder, or a
// file name too long for any folder; listed, as a hand-edited file lists it.
void CurrentPlayer(const Folder& f, const std::string& name) {
  sktest::WriteText(f.At("players.cfg"), "[info]\nn=3\ncurplayer=" + name + "\ncurplayerid=2\n[players]\nRobin=1\n" +
                                             name + "=2\n[playerid]\nRobin=1\n" + name + "=2\n");
}
const char* const kOutsidePlayer = "../../../outside/somewhere";

// Robin's progress as the shipped game keeps it, scrambled.
void ScrambledProgress(const Folder& f, const std::string& text) {
  const std::string plain = f.root + "/robin-plain.cfg";
  sktest::WriteText(plain, text);
  ConfigFile scrambler(u"", true, false, true, false);
  ASSERT_TRUE(scrambler.Encrypt(Text::Widen(plain), Text::Widen(f.data + "Robin.plre")));
}

// The data folder's scrambled copy of the file as it stands, as an earlier
// run made it an hour ago.
void OlderCopy(const Folder& f, const std::string& relative) {
  const std::string copy = f.data + relative + "e";
  std::string text;
  int number = 0;
  const std::string plain = sktest::ReadText(f.At(relative));
  for (size_t start = 0, end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1)
    text += Text::Narrow(ConfigLineScramble::Scramble(Text::Widen(plain.substr(start, end - start)), number++)) + "\r\n";
  ASSERT_EQ(std::system(("mkdir -p '" + copy.substr(0, copy.rfind('/')) + "'").c_str()), 0);
  sktest::WriteText(copy, text);
  ASSERT_EQ(std::system(("touch -d '1 hour ago' '" + copy + "'").c_str()), 0);
}

// A configuration named by its whole path, outside the game's folder and
// its data folder: a copy beside it would land out there.
std::string OutsideCfg() { return sktest::WorkDir() + "/gamefiles-outside/outside.cfg"; }

// A file of the working folder edited in place, first line to last.
void EditAll(const Folder& f, const std::string& relative, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) Edit(f.At(relative), from, to);
}

// Empty when the text of the file at path holds part, else what it holds.
std::string Holds(const std::string& path, const std::string& part) {
  const std::string text = sktest::ReadText(path);
  return text.find(part) != std::string::npos ? std::string() : path + " lost " + part + ":\n" + text;
}

// Empty when a file of the game's own mode (0644) stands at path, else what does.
std::string OwnFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return path + " is not there";
  if (!S_ISREG(st.st_mode)) return path + " is still no file";
  return (st.st_mode & 07777) == 0644 ? std::string() : path + " has the mode " + std::to_string(st.st_mode & 07777);
}

// Empty when the file at path is there, else its name.
std::string StillThere(const std::string& path) { return sktest::PathExists(path) ? std::string() : path + " was removed"; }

// Robin's quest progress, which a run that plays no step must keep.
const char* const kQuestPlace = "[game9]\ncurStep=8\ncurScore=1200\ngameAt=4\nstrength=20\n";
const char* const kQuestPlaceTen = "[game9]\ncurStep=10\ncurScore=2400\ngameAt=10\nstrength=20\n";

// The data folder's scrambled copy of the file as the game makes it, from
// the file's text as change leaves it (a byte or a line of the copy broken).
void CopyOf(const Folder& f, const std::string& relative,
            const std::function<std::string(const std::string&)>& change = nullptr) {
  const std::string copy = f.data + relative + "e";
  const std::string made = f.root + "/copy-made-from.cfg";
  const std::string text = sktest::ReadText(f.At(relative));
  sktest::WriteText(made, change ? change(text) : text);
  ASSERT_EQ(std::system(("mkdir -p '" + copy.substr(0, copy.rfind('/')) + "'").c_str()), 0);
  ConfigFile scrambler(u"", true, false, true, false);
  ASSERT_TRUE(scrambler.Encrypt(Text::Widen(made), Text::Widen(copy)));
}

// The first bytes of the copy only, as a full disk or a broken copy leaves it.
void CutCopy(const Folder& f, const std::string& relative, size_t bytes) {
  CopyOf(f, relative);
  sktest::WriteText(f.data + relative + "e", sktest::ReadText(f.data + relative + "e").substr(0, bytes));
}

// Every "=" of the text one code up: in the copy, a byte of each such line
// flipped, the line then no key.
std::string EqualsFlipped(const std::string& text) {
  std::string flipped = text;
  std::replace(flipped.begin(), flipped.end(), '=', '>');
  return flipped;
}

// Empty when the log of the run holds no line with part, else those lines.
std::string LogLacks(const Folder& f, const std::string& part) {
  const std::string log = sktest::ReadText(f.data + "debug.txt");
  return log.find(part) == std::string::npos ? std::string() : "the log holds " + part + ":\n" + log;
}

// players.cfg as a hand edit in UTF-16 leaves it: Robin and a player whose
// name lies above Latin-1, the current one.
const std::u16string kAboveLatin1 = u"\u5F20\u4F1F";
void PlayersInUtf16(const Folder& f) {
  const std::u16string text = u"[info]\nn=3\ncurplayer=" + kAboveLatin1 + u"\ncurplayerid=2\n[players]\nRobin=1\n" +
                              kAboveLatin1 + u"=2\n[playerid]\nRobin=1\n" + kAboveLatin1 + u"=2\n";
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  sktest::WriteBytes(f.At("players.cfg"), bytes);
}

// The runs, a test each: CTest runs them side by side, each start costing
// seconds of processor time.
const std::vector<GameCase>& GameCases() {
  static const std::vector<GameCase> cases = {
      {"quest-a",
       kQuest,
       kPlayBegins,
       {
           {"replays 500000000", [](const Folder& f) { Progress(f, "[game9]\nreplays=500000000\n"); },
            "Robin.plr [game9] replays=500000000 is out of 0..999: 999 is used"},
           {"gameAt -5", [](const Folder& f) { Progress(f, "[game9]\ngameAt=-5\n"); },
            "Robin.plr [game9] gameAt=-5 is out of 0..26: 0 is used"},
           {"startLaps 2147483647", [](const Folder& f) { Append(f.At(kTanglor), "[Puzzle1]\nstartLaps=2147483647\n"); },
            "tanglor.cfg [Puzzle1] startLaps=2147483647 is out of 0..99999: 99999 is used"},
           {"sayings garbled", [](const Folder& f) { sktest::WriteText(f.At("cfg/tanglorisms.cfg"), "\x89PNG\x01\xff=[\n"); },
            "tanglorisms.cfg has no [shared] (missing, empty or garbled)"},
           {"mixPieces -3", [](const Folder& f) { Append(f.At(kTanglor), "[Puzzle1]\nmixPieces=-3\n"); },
            "tanglor.cfg [Puzzle1] mixPieces=-3 is out of 1..1000: 1 is used"},
           {"gridScale 1e999", [](const Folder& f) { Append(f.At(kTanglor), "[Puzzle1]\ngridScale=1e999\n"); },
            "tanglor.cfg [Puzzle1] gridScale=inf is not a number in 0.1..1: 0.4 is used"},
           {"maxObjects -1", [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[SmartScreen]\nmaxObjects=-1\n"); },
            "cfg/mainmenu-screen.cfg [SmartScreen] maxObjects=-1 is out of 119..119: 119 is used"},
       }},
      {"quest-b",
       kQuest,
       kPlayBegins,
       {
           // Helps show to a player without replays only: not in the run above.
           {"help state to itself", [](const Folder& f) { Append(f.At("cfg/help.cfg"), "[State100]\nChangeState=100,0\n"); },
            "cfg/help.cfg cannot go on ([State100] changes to itself)"},
           {"replays 1e999", [](const Folder& f) { Progress(f, "[game9]\nreplays=1e999\n"); },
            "is not a whole number in 0..999: 0 is used"},
           {"strings missing", [](const Folder& f) { std::remove(f.At("cfg/strings.cfg").c_str()); },
            "strings.cfg has no [text] (missing, empty or garbled)"},
           {"no [SmartScreen]", [](const Folder& f) { RenameSection(f.At("cfg/mainmenu-screen.cfg"), "[SmartScreen]"); },
            "cfg/mainmenu-screen.cfg has no [SmartScreen] maxObjects: its 119 objects are read"},
       }},
      {"menu",
       kMenu,
       kMenuOpen,
       {
           {"animations 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu/mainmenu.cfg"), "[animations]\nnum=2147483647\n"); },
            "cfg/mainmenu/mainmenu.cfg [animations] num=2147483647 is out of 0..64: 64 is used"},
           {"maxObjects 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[SmartScreen]\nmaxObjects=2147483647\n"); },
            "cfg/mainmenu-screen.cfg [SmartScreen] maxObjects=2147483647 is out of 0..500: 500 is used"},
           {"strings empty", [](const Folder& f) { sktest::WriteText(f.At("cfg/strings.cfg"), ""); },
            "strings.cfg has no [text] (missing, empty or garbled)"},
           {"a killed save of the progress", [](const Folder& f) { sktest::WriteText(f.data + ".Robin.plre.ab12CD", "[game9]\nrep"); },
            "Removed .Robin.plre.ab12CD, left by a save that did not finish"},
           {"a killed save of game.cfg", [](const Folder& f) { sktest::WriteText(f.data + ".game.cfg.Xy34zz", "[game]\nfu"); },
            "Removed .game.cfg.Xy34zz, left by a save that did not finish"},
           {"welcome shadow 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu/mainmenu.cfg"), "[welcome]\nshadow=2147483647,2147483647\n"); },
            "cfg/mainmenu/mainmenu.cfg [welcome] shadow=2147483647,2147483647 is out of -1000000..1000000: 1000000,1000000 "
            "is used"},
           {"forceGame abc", [](const Folder& f) { Append(f.At("game.cfg"), "forceGame=abc\n"); },
            "game.cfg [game] forceGame=abc is not a number in -2147483648..2147483647: 0 is used"},
           {"the current player not listed",
            [](const Folder& f) {
              sktest::WriteText(f.At("players.cfg"), "[info]\nn=3\ncurplayer=Zed\ncurplayerid=2\n[players]\nRobin=1\n");
            },
            "players.cfg [info] curplayer=Zed names no player of [players]: no player is current"},
       }},
      // Each free-play run lays the puzzle named in its reached line.
      {"free-play-a",
       kFreePlay,
       "TanglorGame: puzzle 3 laid, play begins",
       {
           {"gameAt -5, two solved", [](const Folder& f) { Progress(f, "[game17]\ngameAt=-5\nstats=cc\n"); },
            "Robin.plr [game17] gameAt=-5 is out of 0..26: 0 is used"},
           {"curScore 2147483647", [](const Folder& f) { Progress(f, "[game17]\ncurScore=2147483647\n"); },
            "Robin.plr [game17] curScore=2147483647 is out of 0..999999999: 999999999 is used"},
           {"curHints abc", [](const Folder& f) { Progress(f, "[game17]\ncurHints=abc\n"); },
            "Robin.plr [game17] curHints=abc is not a number in 0..999: 10 is used"},
       }},
      {"free-play-b",
       kFreePlay + "forceStep=26\n",
       kMenuOpen,
       {
           {"forceStep 26", [](const Folder&) {},
            "game.cfg [game] forceStep=26 names no puzzle of cfg/minigames/tanglor.cfg: the forced game is not started, "
            "and the menu opens"},
           // Read as 1, and left as it stands: no puzzle is played.
           {"gameAt abc", [](const Folder& f) { Progress(f, "[game17]\ngameAt=abc\n"); },
            "Robin.plr [game17] gameAt=abc is not a number in 0..26: 1 is used", false,
            [](const Folder& f) { return Holds(f.data + "Robin.plr", "gameAt=abc"); }},
       }},
      {"gapwar",
       ForcedGame(6),
       "History Seed = ",
       {
           {"curBase 2147483647", [](const Folder& f) { Progress(f, "[game6]\ncurBase=2147483647\n"); },
            "Robin.plr [game6] curBase=2147483647 is out of 0..9999: 9999 is used"},
           {"strength -2147483648", [](const Folder& f) { Progress(f, "[game6]\nstrength=-2147483648\n"); },
            "Robin.plr [game6] strength=-2147483648 is out of -50..50: -50 is used"},
       }},
      // The quest goes on at step 3, the main puzzle's puzzle 2.
      {"quest-steps",
       kQuest,
       "TanglorGame: puzzle 2 laid, play begins",
       {
           {"a step of a game that is not", [](const Folder& f) { Quest(f, "s1=2147483647,1"); },
            "quest.cfg [Control] s1=2147483647,1 names no game: the step is passed over"},
           {"a step that is no point", [](const Folder& f) { Quest(f, "s2=abc"); },
            "quest.cfg [Control] s2=abc names no game: the step is passed over"},
           {"an empty progress file", [](const Folder& f) { sktest::WriteText(f.data + "Robin.plr", ""); },
            "No section in configuration file Robin.plr"},
       }},
      {"quest-c",
       kQuest,
       kPlayBegins,
       {
           {"help scene waits below 0", [](const Folder& f) { Append(f.At("cfg/help.cfg"), "[State150]\nChangeState=10,-400\n"); },
            "cfg/help.cfg [State150] ChangeState=-400 is out of 1..60000: 1 is used"},
           {"help panel placed at one number", [](const Folder& f) { Edit(f.At("cfg/help.cfg"), "Move=192,190", "Move=192"); },
            "cfg/help.cfg [State200] Move=192 is not a pair x,y: it is left out"},
           {"help panel fades in no time",
            [](const Folder& f) { Edit(f.At("cfg/help.cfg"), "FadeToTime=400", "FadeToTime=soon"); },
            "cfg/help.cfg [State200] FadeToTime=soon is not a number in 0..60000: 1000 is used"},
           {"sayings cut short",
            [](const Folder& f) {
              CutAfter(f.At("cfg/tanglorisms.cfg"), "h21=A hint shows one double that is free to click.");
            },
            "cfg/tanglorisms.cfg ends inside a line (cut short?): [tanglor12] h21=A hint shows one double that is "
            "free to click. is read as it stands, and nothing after it"},
       }},
      {"menu-animations",
       kMenu,
       kMenuOpen,
       {
           {"the panel's priority 2147483647",
            [](const Folder& f) {
              // The menu plays its three animations, as a designer turns them on.
              Edit(f.At("cfg/mainmenu/mainmenu.cfg"), "[animations]\nnum=0",
                   "[animations]\nnum=3\nanim1config=CFG_MENU_PANEL\nanim2config=CFG_MENU_BANNER\n"
                   "anim3config=CFG_MENU_TWINKLE");
              Edit(f.At("cfg/mainmenu/panel.cfg"), "Priority=30", "Priority=2147483647");
            },
            "cfg/mainmenu/panel.cfg [Init] Priority=2147483647 is out of -10000000..10000000: 10000000 is used"},
           {"the panel placed at one number", [](const Folder& f) { Edit(f.At("cfg/mainmenu/panel.cfg"), "Move=342,214", "Move=342"); },
            "cfg/mainmenu/panel.cfg [Init] Move=342 is not a pair x,y: it is left out"},
           {"the banner's picture not there",
            [](const Folder& f) { Edit(f.At("cfg/mainmenu/banner.cfg"), "Image=IMG_MENU_BANNER", "Image=IMG_MENU_BANER"); },
            "cfg/mainmenu/banner.cfg [Init] Image=IMG_MENU_BANER names no picture: the member shows none"},
           {"the twinkle swells a thousandfold",
            [](const Folder& f) { Edit(f.At("cfg/mainmenu/twinkle.cfg"), "ScaleTo=1.0", "ScaleTo=1000"); },
            "cfg/mainmenu/twinkle.cfg [State1] ScaleTo=1000 is out of 0.1..10: 10 is used"},
           {"an object's screenRelPri -2147483648",
            [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[object5]\nscreenRelPri=-2147483648\n"); },
            "cfg/mainmenu-screen.cfg [object5] screenRelPri=-2147483648 is out of -10000000..10000000: -10000000 is used"},
           {"an object's scaleX 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[object6]\nscaleX=2147483647\n"); },
            "cfg/mainmenu-screen.cfg [object6] scaleX=2147483647 is out of -9..90: 90 is used"},
       }},
      {"ball",
       ForcedGame(3),
       kSeedRead,
       {
           // More ghosts than the shortest piece has balls: no piece would fit.
           {"burnIns 50",
            [](const Folder& f) {
              Edit(f.At("cfg/minigames/ball.cfg"), "length=3\nshortLength=3\n", "length=3\nshortLength=3\nburnIns=50\n");
            },
            "ball.cfg [Puzzle1] burnIns=50 is more than the 3 balls of the shortest piece: 3 is used"},
           {"ball.cfg cut in half", [](const Folder& f) { CutInHalf(f.At("cfg/minigames/ball.cfg")); },
            "cfg/minigames/ball.cfg ends inside a line (cut short?): [Puzzle8] style=whi is read as it stands, and "
            "nothing after it"},
       }},
      {"options",
       "",
       kOptionsDamaged,
       {
           // It may switch the log off: the line comes before.
           {"game.cfg damaged",
            [](const Folder& f) { sktest::WriteBytes(f.At("game.cfg"), sktest::ReadBytes(f.At("images/menu/banner.png"))); },
            kOptionsDamaged},
           // Beside the options the game saves, never written over.
           {"game.cfg kept aside", [](const Folder&) {}, "game.cfg is kept as "},
       }},
      {"quest-d",
       std::string(kQuest) + "windowsdelay=100000\n",
       kHelpShows,  // play begins once it ends, a minute on
       {
           // Paused so long every frame, the game would not even hear a close.
           {"windowsdelay 100000", [](const Folder&) {}, "game.cfg [game] windowsdelay=100000 is out of 0..100: 100 is used"},
           {"help scene waits for days",
            [](const Folder& f) { Append(f.At("cfg/help.cfg"), "[State100]\nChangeState=150,2147483647\n"); },
            "cfg/help.cfg [State100] ChangeState=1000000 is out of 1..60000: 60000 is used"},
       }},
      // The player's name and progress.
      {"player-names",
       kMenu,
       kMenuOpen,
       {
           {"the current player a path out of the data folder",
            [](const Folder& f) {
              ASSERT_EQ(std::system(("mkdir -p '" + f.root + "/outside'").c_str()), 0);
              CurrentPlayer(f, kOutsidePlayer);
            },
            std::string("players.cfg [info] curplayer=") + kOutsidePlayer +
                " cannot be stored or named as a file: no player is current",
            true},
           {"a temporary file of a killed save in cfg/",
            [](const Folder& f) {
              ASSERT_EQ(std::system(("mkdir -p '" + f.data + "cfg/minigames'").c_str()), 0);
              sktest::WriteText(f.data + "cfg/.help.cfge.Ab12cd", "[State1");
            },
            "Removed cfg/.help.cfge.Ab12cd, left by a save that did not finish"},
           {"one in cfg/minigames/",
            [](const Folder& f) { sktest::WriteText(f.data + "cfg/minigames/.lights.cfge.Q1w2e3", "[glo"); },
            "Removed cfg/minigames/.lights.cfge.Q1w2e3, left by a save that did not finish"},
       }},
      {"player-long-name",
       kMenu,
       kMenuOpen,
       {
           {"the current player 300 letters", [](const Folder& f) { CurrentPlayer(f, std::string(300, 'n')); },
            "players.cfg [info] curplayer=" + std::string(300, 'n') +
                " cannot be stored or named as a file: no player is current",
            true},
       }},
      {"progress-scrambled-cut",
       std::string(kMenu) + "indevelopment=0\n",
       kMenuOpen,
       {
           {"Robin.plre cut in half",
            [](const Folder& f) {
              ScrambledProgress(f, "[game9]\ncurStep=4\ncurScore=1200\ngameAt=4\nstats=cccaa\n[game17]\nstats=ccbaa\n"
                                   "gameAt=3\ncurHints=12\n");
              CutInHalf(f.data + "Robin.plre");
            },
            "Robin.plr ends inside a line (cut short?): "},
       }},
      {"progress-unwritable",
       kQuest,
       kPlayBegins,
       {
           // A folder where the file goes stops root too, as a read-only
           // data folder stops a player.
           {"Robin.plr cannot be written",
            [](const Folder& f) { ASSERT_EQ(::mkdir((f.data + "Robin.plr").c_str(), 0755), 0); },
            "Robin.plr: it is not kept while this goes on", true},
           // Every save of the run fails alike: the file is named once.
           {"each save of Robin.plr fails", [](const Folder&) {},
            "Cannot write Robin.plr - the changes are kept for the next flush", true},
       }},
      {"quest-place-absurd",
       kQuestResumed,
       "TanglorGame: puzzle 1 laid, play begins",
       {
           {"gameAt 999", [](const Folder& f) { Progress(f, "[game9]\ngameAt=999\n"); },
            "Robin.plr [game9] gameAt=999 is out of 0..26: 0 is used"},
       }},
      {"quest-place-past-the-end",
       kQuestResumed,
       "TanglorGame: puzzle 1 laid, play begins",
       {
           {"gameAt 26 with no score won", [](const Folder& f) { Progress(f, "[game9]\ngameAt=26\ncurScore=0\n"); },
            "Robin.plr [game9] gameAt=26 is past the quest's last step, and no score was won on the way: the quest goes "
            "on at step 1"},
       }},
      {"free-play-letters",
       kFreePlay,
       "TanglorGame: puzzle 2 laid, play begins",
       {
           {"stats ~~~~~", [](const Folder& f) { Progress(f, "[game17]\ngameAt=2\nstats=~~~~~\n"); },
            "Robin.plr [game17] stats=~~~~~ holds letters other than a..e: they are kept as they stand"},
       }},
      // The scrambled copies in the data folder and the lines they are made of.
      {"scrambled",
       kQuest,
       kPlayBegins,
       {
           {"a copy older than its edited file",
            [](const Folder& f) {
              OlderCopy(f, kTanglor);
              Append(f.At(kTanglor), "[Puzzle1]\nmixPieces=4\nmixPieces=-3\n");
            },
            "cfg/minigames/tanglor.cfg was changed after its scrambled copy "},
           {"the edit is read", [](const Folder&) {}, "tanglor.cfg [Puzzle1] mixPieces=-3 is out of 1..1000: 1 is used"},
           {"a key given twice", [](const Folder&) {},
            "cfg/minigames/tanglor.cfg [Puzzle1] mixPieces is given more than once: the last, -3, is used"},
           {"a damaged copy",
            [](const Folder& f) {
              ASSERT_EQ(std::system(("mkdir -p '" + f.data + "cfg'").c_str()), 0);
              sktest::WriteText(f.data + "cfg/tanglorisms.cfge", "\x89PNG\x01\xff=[\n\x02\x03\n");
            },
            "cfg/tanglorisms.cfge, the scrambled copy of cfg/tanglorisms.cfg, is damaged (its line 1 reads "},
           {"a line of 100000 digits", [](const Folder& f) { Append(f.At(kTanglor), "[Puzzle1]\n" + std::string(100000, '9') + "\n"); },
            "cfg/minigames/tanglor.cfg [Puzzle1] 99999999"},
           {"a configuration named by its whole path",
            [](const Folder& f) {
              ASSERT_EQ(std::system(("mkdir -p '" + sktest::WorkDir() + "/gamefiles-outside'").c_str()), 0);
              sktest::WriteText(OutsideCfg(), "[s]\nk=v\n");
              Append(f.At("cfg/configs.cfg"), "[Cfgs]\nCFG_OUTSIDE=" + OutsideCfg() + "\n");
            },
            "/outside.cfg leads out of its folder: no scrambled copy is made of it, the file is read as it stands"},
       }},
      // Numbers a game walks to or paints with, and pictures a game cannot
      // be played with: the last go back to the menu, saying why.
      {"rules-page-and-board",
       ForcedGame(6),
       kSeedRead,
       {
           {"rulesIdx 2147483647", [](const Folder& f) { Append(f.At(kGapWar), "[globals]\nrulesIdx=2147483647\n"); },
            "gapwar.cfg [globals] rulesIdx=2147483647 is out of 1..12: 12 is used"},
           {"board 26", [](const Folder& f) { Append(f.At(kGapWar), "[Puzzle1]\nboard=26\n"); },
            "gapwar.cfg [Puzzle1] board=26 names no board of cfg/board.cfg: board 1 is used"},
           {"help1 2147483647", [](const Folder& f) { Append(f.At(kGapWar), "[Puzzle1]\nhelp1=2147483647\n"); },
            "gapwar.cfg [Puzzle1] help1=2147483647 is out of 0..99: 99 is used"},
       }},
      {"shadow-alpha",
       kMenu,
       kMenuOpen,
       {
           {"shadowalpha 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu/mainmenu.cfg"), "[alttext2]\nshadowalpha=2147483647\n"); },
            "cfg/mainmenu/mainmenu.cfg [alttext2] shadowalpha=2147483647 is out of 0..255: 255 is used"},
           {"an object of no kind",
            [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[object3]\nobjectType=77\n"); },
            "cfg/mainmenu-screen.cfg [object3] objectType=77 names no kind of object: the object is left out"},
           {"abspri 2147483647",
            [](const Folder& f) { Append(f.At("cfg/mainmenu-screen.cfg"), "[object4]\nabspri=2147483647\n"); },
            "cfg/mainmenu-screen.cfg [object4] abspri=2147483647 is out of -10000000..10000000: 10000000 is used"},
           {"musicvol 1000", [](const Folder& f) { Append(f.At("game.cfg"), "musicvol=1000\n"); },
            "game.cfg [game] musicvol=1000 is out of 0..127: 127 is used"},
           {"audiochannels 2147483647", [](const Folder& f) { Append(f.At("game.cfg"), "audiochannels=2147483647\n"); },
            "game.cfg [game] audiochannels=2147483647 is out of 0..256: 256 is used"},
           // Played as it stands, it would stop halfway, or loop its half.
           {"menu music cut in half", [](const Folder& f) { CutBytesInHalf(f.At("music/menu.ogg")); },
            "music/menu.ogg is cut short (its last page is missing or incomplete): the part it holds is played"},
       }},
      {"lights-picture-1x1",
       ForcedGame(1),
       kMenuOpen,
       {
           {"lights.png of 1x1 pixels",
            [](const Folder& f) { sktest::WriteBytes(f.At(kLightsPicture), OnePixelPng()); },
            "LightsOut cannot be played: its picture images/minigames/Lights/lights.png shows frames of 0x0 pixels "
            "(1x1 to 1024x768 serve): back to the menu"},
       }},
      // Copies of the lights that stand over the bases and switches: the
      // board cannot be laid, and the line says why.
      {"lights-copies-over-the-bases",
       ForcedGame(1),
       kMenuOpen,
       {
           {"[object1] multi=99",
            [](const Folder& f) { Edit(f.At(kLights), "multi=25", "multi=99"); },
            "cfg/minigames/lights.cfg [object1] multi=99 makes objects 1 to 99, over [object26], [object51]: those "
            "sections are not read"},
           {"no base", [](const Folder&) {},
            "LightsOut cannot be played: cfg/minigames/lights.cfg makes no base1: back to the menu"},
       }},
      // The defaults of the keys of [globals] are the main puzzle's: the game
      // plays, and says what it lacks.
      {"lights-no-globals",
       ForcedGame(1),
       kSeedRead,
       {
           {"lights.cfg without [globals]", [](const Folder& f) { Edit(f.At(kLights), "\n[globals]\n", "\n[Gone]\n"); },
            "cfg/minigames/lights.cfg has no [globals] rulesIdx: the rules open at page 1, not at the game's own"},
           {"no ism", [](const Folder&) {},
            "cfg/minigames/lights.cfg has no [globals] ism: its helps have no words and are not shown"},
       }},
      {"gapwar-sheet-cut",
       ForcedGame(6),
       kMenuOpen,
       {
           {"a tile sheet cut in half", [](const Folder& f) { CutBytesInHalf(f.At(kGapWarTiles)); },
            "GapWar Game cannot be played: its picture GapWarTilesA1 shows frames of 0x0 pixels "
            "(1x1 to 1024x768 serve): back to the menu"},
       }},
      // Absurd numbers of the options, the progress and the files that every
      // screen reads, in one run into the quest.
      {"options-absurd",
       std::string(kQuest) + "difficulty=2147483647\ngameOption1=-2147483648\ngameOption9=abc\nappbytesperpixel=3\n"
                             "forceStrength=2147483647\n",
       kPlayBegins,
       {
           {"difficulty 2147483647", [](const Folder&) {}, "game.cfg [game] difficulty=2147483647 is out of 0..100: 100 is used"},
           {"gameOption1 -2147483648", [](const Folder&) {},
            "game.cfg [game] gameOption1=-2147483648 is out of 0..1: 1 is used"},
           {"gameOption9 abc", [](const Folder&) {}, "game.cfg [game] gameOption9=abc is not a number in 0..1: 1 is used"},
           {"appbytesperpixel 3", [](const Folder&) {},
            "game.cfg [game] appbytesperpixel=3 is neither 16 nor 32 (bits a pixel): 32 is used"},
           {"forceStrength 2147483647", [](const Folder&) {},
            "game.cfg [game] forceStrength=2147483647 is out of -50..150: -1 is used"},
           {"strength 3abc", [](const Folder& f) { Progress(f, "[game9]\nstrength=3abc\n"); },
            "Robin.plr [game9] strength=3abc is not a number in -50..50: -50 is used"},
           {"curScore 0x7fffffff", [](const Folder& f) { Progress(f, "[game9]\ncurScore=0x7fffffff\n"); },
            "Robin.plr [game9] curScore=0x7fffffff is not a number in 0..999999999: 0 is used"},
           {"threes 99, double 7, bigText a path",
            [](const Folder& f) {
              Append(f.At(kTanglor), "[Puzzle1]\nthrees=99\ndouble=7\nbigText=../../../etc/passwd\n");
            },
            "tanglor.cfg [Puzzle1] threes=99 is out of 0..1: 1 is used"},
           {"double 7", [](const Folder&) {}, "tanglor.cfg [Puzzle1] double=7 is out of 0..1: 1 is used"},
           {"bigText a path", [](const Folder&) {},
            "tanglor.cfg [Puzzle1] bigText=../../../etc/passwd names no picture of the words' folder: none is shown"},
           {"font sizes 0, -5 and abc",
            [](const Folder& f) {
              EditAll(f, "cfg/fonts.cfg",
                      {{"FONT_DEFAULT=fonts/DejaVuSans.ttf,16", "FONT_DEFAULT=fonts/DejaVuSans.ttf,0"},
                       {"FONT_TEXT=fonts/DejaVuSans.ttf,20", "FONT_TEXT=fonts/DejaVuSans.ttf,-5"},
                       {"FONT_BOLD=fonts/DejaVuSans-Bold.ttf,18", "FONT_BOLD=fonts/DejaVuSans-Bold.ttf,abc"}});
            },
            "cfg/fonts.cfg [Fonts] FONT_DEFAULT=0 is out of 1..500: 16 is used"},
           {"font size -5", [](const Folder&) {}, "cfg/fonts.cfg [Fonts] FONT_TEXT=-5 is out of 1..500: 16 is used"},
           {"font size abc", [](const Folder&) {},
            "cfg/fonts.cfg [Fonts] FONT_BOLD=fonts/DejaVuSans-Bold.ttf,abc has a field that is no number (abc): 16 is "
            "used"},
           {"audio lines with more fields",
            [](const Folder& f) {
              EditAll(f, "cfg/audio.cfg",
                      {{"AU_SLIDER=sounds/menu/slider.ogg", "AU_SLIDER=sounds/menu/slider.ogg,delay,2147483647,abc"},
                       {"MUS_MENU=music/menu.ogg", "MUS_MENU=music/menu.ogg,-2147483648"}});
            },
            "cfg/audio.cfg [MenuSounds] AU_SLIDER=sounds/menu/slider.ogg,delay,2147483647,abc has fields it cannot use "
            "(2147483647, abc): they are ignored"},
           {"music line with a number", [](const Folder&) {},
            "cfg/audio.cfg [Music] MUS_MENU=music/menu.ogg,-2147483648 has fields it cannot use (-2147483648): they are "
            "ignored"},
           {"configs.cfg naming itself, a folder and a device",
            [](const Folder& f) {
              Append(f.At("cfg/configs.cfg"), "[Cfgs]\nCFG_SELF=cfg/configs.cfg\nCFG_FOLDER=cfg\nCFG_DEVICE=/dev/zero\n");
            },
            "cfg/configs.cfg [Cfgs] CFG_SELF=cfg/configs.cfg names this list itself: it is read as any configuration"},
           {"a folder", [](const Folder&) {},
            "cfg/configs.cfg [Cfgs] CFG_FOLDER=cfg names a folder or a device, no file: it reads as an empty "
            "configuration"},
           {"a device", [](const Folder&) {},
            "cfg/configs.cfg [Cfgs] CFG_DEVICE=/dev/zero names a folder or a device, no file: it reads as an empty "
            "configuration"},
       }},
      {"menu-absurd",
       std::string(kMenu) + "difficulty=-2147483648\nmenuUnlock=2147483647\nforceStrength=-2147483648\n",
       kMenuOpen,
       {
           {"players n and curplayerid",
            [](const Folder& f) {
              sktest::WriteText(f.At("players.cfg"), "[info]\nn=2147483647\ncurplayer=Robin\ncurplayerid=-7\n[players]\n"
                                                     "Robin=1\n[playerid]\nRobin=1\n");
            },
            "players.cfg [info] n=2147483647 is out of 1..1000000: 2 is used"},
           {"curplayerid -7", [](const Folder&) {}, "players.cfg [info] curplayerid=-7 is out of 0..2147483647: 0 is used"},
           {"difficulty -2147483648", [](const Folder&) {},
            "game.cfg [game] difficulty=-2147483648 is out of 0..100: 0 is used"},
           {"menuUnlock 2147483647", [](const Folder&) {},
            "game.cfg [game] menuUnlock=2147483647 is out of 0..17: 17 is used"},
           {"forceStrength -2147483648", [](const Folder& f) { Progress(f, kQuestPlace); },
            "game.cfg [game] forceStrength=-2147483648 is out of -50..150: -1 is used", false,
            [](const Folder& f) { return Holds(f.data + "Robin.plr", "strength=20"); }},
           {"the catalogue's counts",
            [](const Folder& f) {
              EditAll(f, "cfg/gameobjects.cfg", {{"good=160", "good=2147483647"}, {"other=60", "other=0"},
                                                 {"alternates=24", "alternates=0"}});
            },
            "cfg/gameobjects.cfg [Objects] good=2147483647 is out of 0..9999: 9999 is used"},
           {"colours out of range and no colour",
            [](const Folder& f) {
              EditAll(f, "cfg/colors.cfg", {{"Cream=255,244,214", "Cream=999,-999,0"}, {"Shadow=20,10,30", "Shadow=abc"}});
            },
            "cfg/colors.cfg [Colors] Cream=999,-999,0 has a number out of 0..255: the colour is transparent"},
           {"no colour", [](const Folder&) {},
            "cfg/colors.cfg [Colors] Shadow=abc is not a colour r,g,b: each reader's own colour is used"},
           {"sheets of frames 0,0 and -1,2147483647",
            [](const Folder& f) {
              EditAll(f, "cfg/images.cfg",
                      {{"IMG_MENU_INFO_PAGE=images/interface/MainMenu/infoPage.jpg,1,1",
                        "IMG_MENU_INFO_PAGE=images/interface/MainMenu/infoPage.jpg,0,0"},
                       {"IMG_MENU_BANNER=images/menu/banner.png,1,1", "IMG_MENU_BANNER=images/menu/banner.png,-1,2147483647"}});
            },
            "cfg/images.cfg [mainmenuimages] IMG_MENU_INFO_PAGE=0 is out of 1..1024: 1 is used"},
           {"frames -1", [](const Folder&) {}, "cfg/images.cfg [mainmenuimages] IMG_MENU_BANNER=-1 is out of 1..1024: 1 is used"},
           {"frames 2147483647", [](const Folder&) {},
            "cfg/images.cfg [mainmenuimages] IMG_MENU_BANNER=2147483647 is out of 1..1024: 1 is used"},
           {"a background that is no picture",
            [](const Folder& f) { Edit(f.At("cfg/mainmenu/mainmenu.cfg"), "img=IMG_MENU_INFO_PAGE", "img=IMG_NOSUCH"); },
            "cfg/mainmenu/mainmenu.cfg [background] img=IMG_NOSUCH names no picture: the menu shows no background"},
           // The player's own files named like a save's temporary file stay;
           // one of a file the game writes goes.
           {"a player's notes", [](const Folder& f) {
              ASSERT_EQ(std::system(("mkdir -p '" + f.data + "cfg'").c_str()), 0);
              for (const char* name : {".notes.backup", "cfg/.mine.config"}) sktest::WriteText(f.data + name, "mine");
              sktest::WriteText(f.data + ".players.cfg.Ab12cd", "[info");
            },
            "Removed .players.cfg.Ab12cd, left by a save that did not finish", false,
            [](const Folder& f) { return StillThere(f.data + ".notes.backup") + StillThere(f.data + "cfg/.mine.config"); }},
       }},
      // Copies in the data folder that do not read whole, beside their
      // intact files: each is named, removed and made anew from its file,
      // whose words, sounds and background the menu shows.
      {"copies-damaged",
       kMenu,
       kMenuOpen,
       {
           {"fonts.cfge emptied", [](const Folder& f) { CutCopy(f, "cfg/fonts.cfg", 0); },
            "cfg/fonts.cfge, the scrambled copy of cfg/fonts.cfg, is damaged (it stops partway through its file's "
            "lines): it is removed, and cfg/fonts.cfg is read and copied anew",
            false,
            [](const Folder& f) {
              return Holds(f.data + "cfg/fonts.cfge", "\r\n") + LogLacks(f, "No usable font given") +
                     LogLacks(f, "No section in configuration file");
            }},
           {"mainmenu.cfge of one byte", [](const Folder& f) { CutCopy(f, "cfg/mainmenu/mainmenu.cfg", 1); },
            "cfg/mainmenu/mainmenu.cfge, the scrambled copy of cfg/mainmenu/mainmenu.cfg, is damaged (it stops partway "
            "through its file's lines): it is removed, and cfg/mainmenu/mainmenu.cfg is read and copied anew",
            false,
            [](const Folder& f) {
              return LogLacks(f, "the menu shows no background") + LogLacks(f, "Missing Value for cfg/mainmenu");
            }},
           {"audio.cfge with a byte of each key flipped",
            [](const Folder& f) { CopyOf(f, "cfg/audio.cfg", EqualsFlipped); },
            "cfg/audio.cfge, the scrambled copy of cfg/audio.cfg, is damaged (its line ", false,
            // Named as a whole, not line by line.
            [](const Folder& f) { return LogLacks(f, "Bad line"); }},
           {"the menu's background picture copy cut in half",
            [](const Folder& f) {
              std::vector<uint8_t> bytes = sktest::ReadBytes(f.At("images/menu/background.jpg"));
              bytes.resize(bytes.size() / 2);
              for (uint8_t& byte : bytes) byte ^= 1;
              sktest::WriteBytes(f.At("images/menu/background.jpge"), bytes);
            },
            "images/menu/background.jpge, the scrambled copy of images/menu/background.jpg, does not match it",
            false, [](const Folder& f) { return LogLacks(f, "Image file is cut short"); }},
           // Changed with a file time that does not tell (an archive's, a
           // copy's): the copy stands, and the log says the change does not
           // show.
           {"a copy newer than its edited file",
            [](const Folder& f) {
              CopyOf(f, "cfg/colors.cfg");
              Edit(f.At("cfg/colors.cfg"), "Cream=255,244,214", "Cream=255,244,200");
              ASSERT_EQ(std::system(("touch -d '2 hours ago' '" + f.At("cfg/colors.cfg") + "'").c_str()), 0);
            },
            "cfg/colors.cfg differs from its scrambled copy ", false,
            [](const Folder& f) { return StillThere(f.data + "cfg/colors.cfge"); }},
       }},
      // A player's name above Latin-1 has a file of its own; the file its
      // low bytes named, which other names share, is read once and stays.
      // The player's own files of a temporary file's shape stay too.
      {"player-above-latin1",
       kMenu,
       kMenuOpen,
       {
           {"a progress file of the name's low bytes",
            [](const Folder& f) {
              PlayersInUtf16(f);
              sktest::WriteText(f.data + " \x1f.plr", kQuestPlace);
            },
            "#5f20#4f1f.plr is copied from  \\x1f.plr, the progress file of the name's low bytes, which other names may "
            "share (it stays)",
            false,
            [](const Folder& f) {
              return Holds(f.data + "#5f20#4f1f.plr", "curScore=1200") + Holds(f.data + " \x1f.plr", "curScore=1200");
            }},
           {"its own file", [](const Folder&) {},
            "A player whose name holds letters above Latin-1 keeps the progress in #5f20#4f1f.plr"},
           {"a player's own backups and a killed save's file",
            [](const Folder& f) {
              for (const char* name : {".old-save.plr.backup", ".settings.cfg.bak123"})
                sktest::WriteText(f.data + name, "mine");
              sktest::WriteText(f.data + ".#5f20#4f1f.plre.Ab12cd", "[game9");
            },
            "Removed .#5f20#4f1f.plre.Ab12cd, left by a save that did not finish", false,
            [](const Folder& f) {
              return StillThere(f.data + ".old-save.plr.backup") + StillThere(f.data + ".settings.cfg.bak123");
            }},
       }},
      // Progress cut exactly at a line's end: the sections after it are
      // gone, and the start says so.
      {"progress-cut-at-a-lines-end",
       kMenu,
       kMenuOpen,
       {
           {"Robin.plr without its last section",
            [](const Folder& f) {
              sktest::WriteText(f.data + "Robin.plr", "lastEntry=game9/strength\r\n\r\n[game17]\r\nstats=cc\r\n");
            },
            "Robin.plr ends before the last entry its save wrote ([game9] strength is missing; cut short?): what it "
            "holds is read, and the next save keeps only that",
            true, [](const Folder& f) { return Holds(f.data + "Robin.plr", "stats=cc"); }},
       }},
      // Maker keys that would end the quest before a step is played.
      {"quest-forceGame2-none",
       std::string(kQuest) + "forceGame2=-7\n",
       kPlayBegins,
       {
           {"forceGame2 -7", [](const Folder& f) { Progress(f, kQuestPlace); },
            "game.cfg [game] forceGame2=-7 names no game of a step of cfg/minigames/quest.cfg: no step is passed over for it",
            false, [](const Folder& f) { return Holds(f.data + "Robin.plr", "curScore=1200"); }},
       }},
      // A number that names no step plays nothing of the player's, who stands
      // at step 10.
      {"quest-forceStep-past",
       std::string(kQuestResumed) + "forceStep=26\n",
       kMenuOpen,
       {
           {"forceStep 26", [](const Folder& f) { Progress(f, kQuestPlaceTen); },
            "game.cfg [game] forceStep=26 names no step of cfg/minigames/quest.cfg: the forced game is not started, and "
            "the menu opens",
            false, [](const Folder& f) { return Holds(f.data + "Robin.plr", "gameAt=10"); }},
       }},
      {"quest-forceStep-below",
       std::string(kQuestResumed) + "forceStep=-1\n",
       kMenuOpen,
       {
           {"forceStep -1", [](const Folder& f) { Progress(f, kQuestPlaceTen); },
            "game.cfg [game] forceStep=-1 names no step of cfg/minigames/quest.cfg: the forced game is not started", false,
            [](const Folder& f) { return Holds(f.data + "Robin.plr", "gameAt=10"); }},
       }},
      // What stands where the player's files belong and is no file is never
      // opened: the start would wait on a pipe for ever. The progress starts
      // anew, and its first save puts a file of the game's own mode there.
      {"progress-a-pipe",
       kQuest,
       kPlayBegins,
       {
           {"Robin.plr a pipe", [](const Folder& f) { ASSERT_EQ(::mkfifo((f.data + "Robin.plr").c_str(), 0644), 0); },
            "Robin.plr is a folder, a pipe or a device, not a file: it is not read", false,
            [](const Folder& f) { return OwnFile(f.data + "Robin.plr"); }},
       }},
      {"progress-a-device",
       kQuest,
       kPlayBegins,
       {
           {"Robin.plr a link to a device",
            [](const Folder& f) { ASSERT_EQ(::symlink("/dev/null", (f.data + "Robin.plr").c_str()), 0); },
            "Robin.plr is a folder, a pipe or a device, not a file: it is not read", false,
            [](const Folder& f) { return OwnFile(f.data + "Robin.plr"); }},
       }},
      {"progress-scrambled-a-pipe",
       std::string(kQuest) + "indevelopment=0\n",
       kPlayBegins,
       {
           {"Robin.plre a pipe", [](const Folder& f) { ASSERT_EQ(::mkfifo((f.data + "Robin.plre").c_str(), 0644), 0); },
            "Robin.plre is a folder, a pipe or a device, not a file: it is not read", false,
            [](const Folder& f) { return OwnFile(f.data + "Robin.plre"); }},
       }},
      // A game file emptied: the game is named and not played, and no other
      // game plays in its place on its numbers, nor moves the player's quest.
      {"empty-game-file",
       ForcedGame(3),
       kMenuOpen,
       {
           {"ball.cfg emptied",
            [](const Folder& f) {
              sktest::WriteText(f.At("cfg/minigames/ball.cfg"), "");
              Progress(f, kQuestPlace);
            },
            "cfg/minigames/ball.cfg has no [gobals] program (missing, empty or garbled): game 3 cannot be played, and "
            "the menu stays",
            false, [](const Folder& f) { return Holds(f.data + "Robin.plr", "gameAt=4"); }},
       }},
      // Robin's quest stands at step 4, the memory game's puzzle 1.
      {"empty-quest-step",
       kQuestResumed,
       kMenuOpen,
       {
           {"memory.cfg emptied",
            [](const Folder& f) {
              sktest::WriteText(f.At("cfg/minigames/memory.cfg"), "");
              Progress(f, kQuestPlace);
            },
            "cfg/minigames/memory.cfg has no [gobals] program (missing, empty or garbled): game 2 cannot be played, and "
            "the menu stays",
            false,
            [](const Folder& f) {
              return Holds(f.data + "Robin.plr", "gameAt=4") + Holds(f.data + "Robin.plr", "curScore=1200");
            }},
       }},
      // The close comes while the menu comes back: it is kept until the quit
      // states can run.
      {"quest-all-passed-over",
       std::string(kQuestResumed) + "onlyMini=1\ngameOption5=0\n",
       "The quest of game 9 played no step",
       {
           {"every step passed over", [](const Folder& f) { Progress(f, kQuestPlace); },
            "The quest of game 9 played no step (each was passed over): it is not completed, and no progress changes",
            false,
            [](const Folder& f) {
              return Holds(f.data + "Robin.plr", "curScore=1200") + Holds(f.data + "Robin.plr", "gameAt=4");
            }},
       }},
  };
  return cases;
}

// A test's name holds letters, digits and underscores only.
std::string TestName(const char* name) {
  std::string text = name;
  std::replace(text.begin(), text.end(), '-', '_');
  return text;
}

class GameFilesBrokenRun : public ::testing::TestWithParam<GameCase> {};


TEST_P(GameFilesBrokenRun, ReachesPlayOrTheMenuAndSaysWhy) {
  const GameCase& c = GetParam();
  Folder f;
  f.root = shelltest::MakeGameFolder(std::string("gamefiles-") + c.name);
  ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
  f.data = f.root + "/data/Brindlewick/Tanglor3/";
  ASSERT_EQ(std::system(("mkdir -p '" + f.data + "' '" + f.root + "/rt1' '" + f.root + "/rt2'").c_str()), 0);
  sktest::WriteText(f.At("players.cfg"),
                    "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
  Append(f.At("game.cfg"), c.options);
  if (c.options.find("forceGame=9\n") != std::string::npos) TimeTheHelps(f);
  for (const Fault& fault : c.faults) fault.breakIt(f);
  GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}, {"XDG_RUNTIME_DIR", f.root + "/rt1"}});

  const std::string log = f.data + "debug.txt";
  EXPECT_TRUE(shelltest::WaitForText(log, c.reached)) << c.name << "\n" << sktest::ReadText(log);
  EXPECT_TRUE(game.Running()) << c.name;
  if (c.reached == kMenuOpen) {
    // A second start on the same data folder, told of another runtime
    // folder: it finds the lock, ends by itself and leaves the log alone.
    const std::string opening = sktest::ReadText(log).substr(0, 400);
    GameRun second(f.root, {{"XDG_DATA_HOME", f.root + "/data"}, {"XDG_RUNTIME_DIR", f.root + "/rt2"}});
    EXPECT_EQ(second.Wait(), 0) << "the second start ends by itself" << second.Output();
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(sktest::ReadText(log).substr(0, 400), opening) << "the first's log keeps its opening";
  }
  // Some lines come once play has begun (a help scene's states).
  for (const Fault& fault : c.faults) shelltest::WaitForText(log, fault.line);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << c.name << game.Output();
  const std::string text = sktest::ReadText(log);
  // One line each, however often the game reads the file.
  for (const Fault& fault : c.faults)
    EXPECT_EQ(Count(text, fault.line), 1u)
        << c.name << ", " << fault.name << ": not one line \"" << fault.line << "\"\n" << text;
  for (const Fault& fault : c.faults) {
    if (fault.kept) {
      EXPECT_EQ(fault.kept(f), "") << c.name << ", " << fault.name;
    }
  }
  const std::string output = game.Output();
  for (const Fault& fault : c.faults) {
    if (fault.alsoOnStandardError) {
      EXPECT_EQ(Count(output, fault.line), 1u) << c.name << ", " << fault.name << ": not once on standard error\n"
                                               << output;
    }
  }
  // No name of a file becomes a path out of the data folder.
  EXPECT_FALSE(sktest::PathExists(f.root + "/outside/somewhere.plr")) << c.name;
  EXPECT_FALSE(sktest::PathExists(f.root + "/outside/somewhere.plre")) << c.name;
  EXPECT_TRUE(Leftovers(f.data + "cfg", "help.cfge").empty() && Leftovers(f.data + "cfg/minigames", "lights.cfge").empty())
      << c.name;
  // The menu and a start on damaged options write no progress of their own.
  EXPECT_TRUE(sktest::PathExists(f.data + "Robin.plr") || sktest::PathExists(f.data + "Robin.plre") ||
              c.reached == kMenuOpen || c.reached == kOptionsDamaged)
      << c.name << ": the progress file is kept";
  EXPECT_EQ(sktest::ReadText(f.data + "game.cfg").find("pram4=1"), std::string::npos)
      << c.name << ": no broken file completes the quest";
  EXPECT_FALSE(sktest::PathExists(f.data + ".Robin.plre.ab12CD")) << c.name;
  EXPECT_FALSE(sktest::PathExists(OutsideCfg() + "e")) << c.name << ": a copy outside the data folder";
}

INSTANTIATE_TEST_SUITE_P(Row, GameFilesBrokenRun, ::testing::ValuesIn(GameCases()),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return TestName(info.param.name); });

// A number of a mini-game's file, absurd, and the line the log must then hold.
struct KeyFault {
  const char* file;  // under cfg/minigames/
  const char* section;
  const char* key;
  const char* value;
  std::string line;
};

// A run of one game forced from game.cfg (the games the shipped program
// never builds by the test program), its files carrying several faults.
struct MiniGameCase {
  const char* name;
  int game;
  bool unbuilt;
  std::vector<KeyFault> faults;
  friend void PrintTo(const MiniGameCase& c, std::ostream* out) { *out << c.name; }
};

// The games, a test each.
const std::vector<MiniGameCase>& MiniGameCases() {
  static const std::vector<MiniGameCase> cases = {
      {"lights", 1, false,
       {
           {"lights", "Puzzle1", "spacing", "2147483647", "lights.cfg [Puzzle1] spacing=2147483647 is out of -5..5: 5 is used"},
           {"lights", "Puzzle1", "lines", "-2147483648",
            "lights.cfg [Puzzle1] lines=-2147483648 is out of -2147483647..2147483647: -2147483647 is used"},
           {"lights", "globals", "musicCode", "2147483647",
            "lights.cfg [globals] musicCode=2147483647 is out of 0..9999: 9999 is used"},
           {"lights", "globals", "highPic", "1e999", "is not a whole number in 1..9999: 25 is used"},
       }},
      {"plates", 5, false,
       {
           {"plates", "Puzzle1", "cols", "2147483647", "plates.cfg [Puzzle1] cols=2147483647 is out of 1..21: 21 is used"},
           {"plates", "Puzzle1", "rows", "-1", "plates.cfg [Puzzle1] rows=-1 is out of 1..15: 15 is used"},
           {"plates", "Puzzle1", "stacks", "1e999", "is not a whole number in 1..20: 1 is used"},
           {"plates", "Puzzle1", "length", "2147483647", "plates.cfg [Puzzle1] length=2147483647 is out of 2..7: 3 is used"},
           {"plates", "Puzzle1", "seed1", "-5", "plates.cfg [Puzzle1] seed1=-5 is out of 0..2147483647: 0 is used"},
       }},
      {"gapwar", 6, false,
       {
           {"gapwar", "Puzzle1", "maxColors", "2147483647",
            "gapwar.cfg [Puzzle1] maxColors=2147483647 is out of 1..10: 10 is used"},
           {"gapwar", "Puzzle1", "bricks", "-2147483648",
            "gapwar.cfg [Puzzle1] bricks=-2147483648 is out of -2147483647..2147483647: -2147483647 is used"},
           {"gapwar", "Puzzle1", "rotateFlag", "99", "gapwar.cfg [Puzzle1] rotateFlag=99 is out of 0..3: 3 is used"},
       }},
      {"picone", 12, false,
       {
           {"picone", "Puzzle1", "magicX", "2147483647", "picone.cfg [Puzzle1] magicX=2147483647 is out of 0..1024: 1024 is used"},
           {"picone", "Puzzle1", "radius", "-1", "picone.cfg [Puzzle1] radius=-1 is out of 0..1792: 0 is used"},
           {"picone", "Puzzle1", "max", "0", "picone.cfg [Puzzle1] max=0 is out of 1..200: 1 is used"},
       }},
      {"jigsaw", 13, false,
       {
           {"jigsaw", "Puzzle1", "colors", "-1", "jigsaw.cfg [Puzzle1] colors=-1 is out of 0..6: 0 is used"},
           {"jigsaw", "Puzzle1", "starters", "2147483647",
            "jigsaw.cfg [Puzzle1] starters=2147483647 is out of 0..6400: 6400 is used"},
           {"jigsaw", "Puzzle1", "perfect", "99", "jigsaw.cfg [Puzzle1] perfect=99 is out of 0..6: 6 is used"},
       }},
      {"tour", 8, false,
       {
           // The pair is kept to +-1000000 where it is read (and said), its puzzle then to 1..25.
           {"tourwarmup", "Control", "s1", "5,2147483647",
            "tourwarmup.cfg [Control] s1=1000000 is out of 1..25: 25 is used"},
       }},
      {"pairs", 204, true,
       {
           {"pairs", "Puzzle1", "showTime", "2147483647", "pairs.cfg [Puzzle1] showTime=2147483647 is out of 0..60000: 60000 is used"},
           {"pairs", "Puzzle1", "removeSpeed", "-1", "pairs.cfg [Puzzle1] removeSpeed=-1 is out of 0..60000: 0 is used"},
       }},
      {"poly", 206, true,
       {
           {"poly", "Puzzle1", "maxColors", "2147483647",
            "poly.cfg [Puzzle1] maxColors=2147483647 is out of -2147483648..99: 99 is used"},
           {"poly", "Puzzle1", "mult", "0", "poly.cfg [Puzzle1] mult=0 is out of 1..59: 1 is used"},
       }},
      {"packit", 207, true,
       {
           {"packit", "Puzzle1", "pawnSize", "2147483647", "packit.cfg [Puzzle1] pawnSize=2147483647 is out of 1..25: 25 is used"},
           {"packit", "Puzzle1", "pawnVary", "-2147483648",
            "packit.cfg [Puzzle1] pawnVary=-2147483648 is out of -2147483647..2147483647: -2147483647 is used"},
       }},
  };
  return cases;
}

class GameFilesBrokenMiniGame : public ::testing::TestWithParam<MiniGameCase> {};


// Every number of a mini-game's file that sizes a table, a loop or a pause,
// or goes into arithmetic, at its most absurd: the game is built and plays,
// no sanitizer speaks, a close ends it cleanly, and the log names the file,
// section, key and the value used, once.
TEST_P(GameFilesBrokenMiniGame, AbsurdNumbersOfItsFileAreKeptAndSaid) {
  const MiniGameCase& c = GetParam();
  const std::string testProgram = std::string(SK_BINARY_DIR) + "/Tanglor3Tests";
  if (c.unbuilt && !sktest::PathExists(testProgram)) {
    std::printf("%s: Tanglor3Tests is not built, not played\n", c.name);
    return;
  }
  Folder f;
  f.root = shelltest::MakeGameFolder(std::string("minigame-files-") + c.name);
  ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
  // The program's data folder is named after the program.
  f.data = f.root + (c.unbuilt ? "/data/Brindlewick/Tanglor3Tests/" : "/data/Brindlewick/Tanglor3/");
  ASSERT_EQ(std::system(("mkdir -p '" + f.data + "'").c_str()), 0);
  sktest::WriteText(f.At("players.cfg"),
                    "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
  Append(f.At("game.cfg"), ForcedGame(c.game));
  for (const KeyFault& k : c.faults)
    Append(f.At(std::string("cfg/minigames/") + k.file + ".cfg"),
           std::string("[") + k.section + "]\n" + k.key + "=" + k.value + "\n");
  GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}}, c.unbuilt ? testProgram : std::string());

  const std::string log = f.data + "debug.txt";
  // Each game logs its seed once its puzzle is read, then the keys.
  EXPECT_TRUE(shelltest::WaitForText(log, "History Seed = ")) << c.name << "\n" << sktest::ReadText(log);
  for (const KeyFault& k : c.faults) shelltest::WaitForText(log, k.line);
  EXPECT_TRUE(game.Running()) << c.name << game.Output();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << c.name << game.Output();
  const std::string text = sktest::ReadText(log);
  for (const KeyFault& k : c.faults)
    EXPECT_EQ(Count(text, k.line), 1u) << c.name << ", " << k.key << ": not one line \"" << k.line << "\"\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Row, GameFilesBrokenMiniGame, ::testing::ValuesIn(MiniGameCases()),
                         [](const ::testing::TestParamInfo<MiniGameCase>& info) { return TestName(info.param.name); });

// A process that saves the player's progress over and over, as the game does
// after each coin and each puzzle, with the game's own progress class: save
// k writes k as step, puzzle, score and hints, and tells the pipe once the
// save returned. It never ends by itself.
pid_t StartSaving(const std::string& path, int tell) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  PlayerStats stats(Text::Widen(path), true);
  stats.SetGame(9);
  for (int k = 1;; ++k) {
    stats.curStep = stats.curPuzzle = stats.curScore = stats.curHints = k;
    stats.SaveProgress();
    if (::write(tell, &k, sizeof k) != sizeof k) ::_exit(1);
  }
}

// The last save the process reported done, waiting at most ms for the first.
int LastSaved(int from, int ms) {
  int last = 0;
  pollfd wait = {from, POLLIN, 0};
  if (::poll(&wait, 1, ms) <= 0) return last;
  int k = 0;
  while (::poll(&wait, 1, 0) > 0 && ::read(from, &k, sizeof k) == sizeof k) last = k;
  return last;
}

}  // namespace

// kill -9 at random moments of a loop of saves: each time the progress file
// is the save before or the one under way, whole, and the next start of the
// game removes the temporary files the killed saves left.
TEST(GameFilesBroken, ASaveKilledMidwayLeavesTheOldOrTheNewProgressAndTheNextStartTidies) {
  Folder f;
  f.root = shelltest::MakeGameFolder("gamefiles-killed-saves");
  ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
  f.data = f.root + "/data/Brindlewick/Tanglor3/";
  ASSERT_EQ(std::system(("mkdir -p '" + f.data + "'").c_str()), 0);
  sktest::WriteText(f.At("players.cfg"),
                    "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
  Append(f.At("game.cfg"), kMenu);
  const std::string progress = f.data + "Robin.plr";
  sktest::WriteText(progress, "[game9]\ncurStep=0\ncurPuzzle=0\ncurScore=0\ncurHints=0\n");

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kKills = 6;
  for (int kill = 0; kill < kKills; ++kill) {
    int tell[2];
    ASSERT_EQ(::pipe(tell), 0);
    const pid_t saver = StartSaving(progress, tell[1]);
    ASSERT_GT(saver, 0);
    ::close(tell[1]);
    const int first = LastSaved(tell[0], 20000);
    ASSERT_GT(first, 0) << "the saves never began";
    ::usleep(std::uniform_int_distribution<int>(0, 20000)(random));
    ::kill(saver, SIGKILL);
    int status = 0;
    ::waitpid(saver, &status, 0);
    const int done = std::max(first, LastSaved(tell[0], 0));
    ::close(tell[0]);

    // The file's own text, not a reader of the library's, which may keep
    // what it read of the same path before.
    const std::string text = sktest::ReadText(progress);
    auto field = [&text](const std::string& key) {
      const size_t at = text.find("\n" + key + "=");
      return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 2);
    };
    SCOPED_TRACE("kill " + std::to_string(kill) + " after save " + std::to_string(done));
    const int score = field("curScore");
    EXPECT_TRUE(score == done || score == done + 1) << text;
    for (const char* key : {"curStep", "curPuzzle", "curHints"})
      EXPECT_EQ(field(key), score) << "a torn file:\n" << text;
  }
  const std::vector<std::string> left = Leftovers(f.data, "Robin.plr");
  std::printf("%d kills left %zu temporary files\n", kKills, left.size());

  const std::string log = f.data + "debug.txt";
  GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}});
  EXPECT_TRUE(shelltest::WaitForText(log, kMenuOpen)) << sktest::ReadText(log);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Output();
  const std::string text = sktest::ReadText(log);
  for (const std::string& name : left)
    EXPECT_NE(text.find("Removed " + name + ", left by a save that did not finish"), std::string::npos) << text;
  EXPECT_TRUE(Leftovers(f.data, "Robin.plr").empty());
  EXPECT_TRUE(sktest::PathExists(progress));
}

// With local files the saves go to the working folder and its cfg/: a start
// there removes what killed saves left in both, and nothing else.
TEST(GameFilesBroken, WithLocalFilesTheNextStartTidiesTheWorkingFolderToo) {
  Folder f;
  f.root = shelltest::MakeGameFolder("gamefiles-local-leftovers");
  ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
  sktest::WriteText(f.At("forceLocal"), "");
  sktest::WriteText(f.At("players.cfg"),
                    "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
  Append(f.At("game.cfg"), kMenu);
  const std::vector<std::string> left = {".Robin.plr.Ab12cd", "cfg/.strings.cfg.Zz99zz", "cfg/minigames/.ball.cfg.q1W2e3"};
  for (const std::string& name : left) sktest::WriteText(f.At(name), "[half");
  // Names merely like them stay.
  const std::vector<std::string> kept = {".keep", "cfg/.strings.cfg.Zz-99z", "cfg/minigames/.ball.cfg.q1W2e"};
  for (const std::string& name : kept) sktest::WriteText(f.At(name), "x");

  const std::string log = f.At("debug.txt");
  GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}});
  EXPECT_TRUE(shelltest::WaitForText(log, kMenuOpen)) << sktest::ReadText(log);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Output();
  const std::string text = sktest::ReadText(log);
  for (const std::string& name : left) {
    EXPECT_EQ(Count(text, "Removed " + name + ", left by a save that did not finish"), 1u) << name << "\n" << text;
    EXPECT_FALSE(sktest::PathExists(f.At(name))) << name;
  }
  for (const std::string& name : kept) EXPECT_TRUE(sktest::PathExists(f.At(name))) << name;
}

// What stands where the log belongs and is no file, and a limit on the size
// of the files the game writes (ulimit -f): the game waits on nothing and is
// not killed. It plays (its progress is saved), says once on standard error
// that it has no log, leaves no file cut short, and ends cleanly on a close.
TEST(GameFilesBroken, NoLogNorAFileSizeLimitHoldsOrEndsTheGame) {
  const struct {
    const char* name;
    const char* make;  // made where the log belongs, when given
    long long fileSizeLimit;
    const char* said;  // once on standard error, when given
  } cases[] = {
      {"log-a-pipe", "mkfifo", 0, "debug.txt cannot be written (a pipe): the game plays on without it"},
      {"log-a-folder", "mkdir", 0, "debug.txt cannot be written (a folder): the game plays on without it"},
      // Copies larger than this (the sayings, the menu's layout) cannot be
      // written whole.
      {"file-size-limit", nullptr, 16384, nullptr},
  };
  struct Running {
    Folder folder;
    std::unique_ptr<GameRun> game;
  };
  std::vector<Running> runs;
  for (const auto& c : cases) {
    Folder f;
    f.root = shelltest::MakeGameFolder(std::string("gamefiles-") + c.name);
    ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
    f.data = f.root + "/data/Brindlewick/Tanglor3/";
    ASSERT_EQ(std::system(("mkdir -p '" + f.data + "' '" + f.root + "/rt'").c_str()), 0);
    sktest::WriteText(f.At("players.cfg"),
                      "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
    Append(f.At("game.cfg"), kQuest);
    TimeTheHelps(f);
    if (c.make) {
      ASSERT_EQ(std::system((std::string(c.make) + " '" + f.data + "debug.txt'").c_str()), 0);
    }
    GameRun::Surroundings surroundings;
    surroundings.fileSizeLimit = c.fileSizeLimit;
    runs.push_back(
        {f, std::make_unique<GameRun>(
                f.root, GameRun::Environment{{"XDG_DATA_HOME", f.root + "/data"}, {"XDG_RUNTIME_DIR", f.root + "/rt"}},
                std::string(), surroundings)});
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const Folder& f = runs[i].folder;
    GameRun& game = *runs[i].game;
    // The quest's first puzzle begins: its start is saved.
    EXPECT_TRUE(shelltest::WaitForText(f.data + "Robin.plr", "gameAt=1")) << game.Output();
    EXPECT_TRUE(game.Running()) << game.Output();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    if (c.said) {
      EXPECT_EQ(Count(game.Output(), c.said), 1u) << game.Output();
    }
    if (c.fileSizeLimit > 0) {
      for (const char* copy : {"cfg/tanglorisms.cfge", "cfg/mainmenu-screen.cfge"})
        EXPECT_FALSE(sktest::PathExists(f.data + copy)) << copy << " cut short at the limit";
    }
  }
}

// A data folder the game cannot write in: the lock that keeps a second copy
// out cannot be made there, which is no sign of another copy. The start says
// why on standard error and ends at once with a status other than 0. (Mode
// bits do not stop root, who runs the tests: the folders here are files.)
TEST(GameFilesBroken, AStartThatCannotMakeItsLockSaysWhyAndFails) {
  const struct {
    const char* name;
    // Makes the fault; gives XDG_DATA_HOME for the run.
    std::function<std::string(const std::string& root)> dataHome;
  } cases[] = {
      {"data home through a file",
       [](const std::string& root) {
         sktest::WriteText(root + "/a-file", "not a folder");
         return root + "/a-file/data";
       }},
      {"data folder is a file",
       [](const std::string& root) {
         sktest::WriteText(root + "/data/Brindlewick/Tanglor3", "not a folder");
         return root + "/data";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = shelltest::MakeGameFolder(std::string("gamefiles-lock-") + c.name);
    ASSERT_FALSE(root.empty()) << sktest::ContentMissing();
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/data/Brindlewick'").c_str()), 0);
    const std::string home = c.dataHome(root);
    GameRun game(root, {{"XDG_DATA_HOME", home}});
    const int status = game.Wait();
    EXPECT_GT(status, 0) << "ends by itself, and not as a success" << game.Output();
    EXPECT_LT(status, 128) << "not by a signal" << game.Output();
    const std::string output = game.Output();
    EXPECT_NE(output.find("The lock that keeps a second copy from starting cannot be made: " + home +
                          "/Brindlewick/Tanglor3/"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(".lock (Not a directory)"), std::string::npos) << output;
  }
}

namespace {

// A file system of 64 KiB mounted on a folder and filled to the brim, as a
// full disk leaves the data folder; unmounted when it goes. Mounting needs
// root, as the tests run.
class FullFolder {
 public:
  explicit FullFolder(const std::string& folder) : _folder(folder) {
    _mounted = std::system(("mkdir -p '" + folder + "' && mount -t tmpfs -o size=64k tmpfs '" + folder + "' 2>/dev/null")
                               .c_str()) == 0;
    // dd stops where the file system is full, which is what it is for: its
    // status says nothing (the fortified C library wants it taken all the same).
    if (_mounted) {
      [[maybe_unused]] const int filled =
          std::system(("dd if=/dev/zero of='" + folder + "/filler' bs=4k 2>/dev/null; true").c_str());
    }
  }
  ~FullFolder() {
    if (_mounted) {
      [[maybe_unused]] const int unmounted = std::system(("umount '" + _folder + "'").c_str());
    }
  }
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;
  bool Mounted() const { return _mounted; }

 private:
  std::string _folder;
  bool _mounted = false;
};

}  // namespace

// No space left in the data folder: the scrambled copies are a cache, so the
// files are read as they stand and the forced game is played, and the start
// says once, on standard error and wherever the log can be written, that the
// folder is full and progress may not be kept.
TEST(GameFilesBroken, AFullDataFolderIsSaidOnceAndTheGamePlaysOn) {
  const struct {
    const char* name;
    const char* full;  // the folder of the data folder that has no space left
    bool logWritten;
  } cases[] = {
      {"copies", "cfg", true},
      {"all", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f;
    f.root = shelltest::MakeGameFolder(std::string("gamefiles-full-") + c.name);
    ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
    f.data = f.root + "/data/Brindlewick/Tanglor3/";
    sktest::WriteText(f.At("players.cfg"),
                      "[info]\nn=2\ncurplayer=Robin\ncurplayerid=1\n[players]\nRobin=1\n[playerid]\nRobin=1\n");
    Append(f.At("game.cfg"), kQuest);
    TimeTheHelps(f);
    FullFolder full(f.data + c.full);
    if (!full.Mounted()) GTEST_SKIP() << "a small file system cannot be mounted here";
    const std::string said = "The data folder is full: " + f.data +
                             "cfg/configs.cfge cannot be written. The game goes on, but progress may not be kept";
    const std::string log = f.data + "debug.txt";
    GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}});
    EXPECT_TRUE(shelltest::WaitForText(f.At("output.txt"), said)) << game.Output();
    if (c.logWritten) {
      EXPECT_TRUE(shelltest::WaitForText(log, kPlayBegins)) << sktest::ReadText(log);
    }
    EXPECT_TRUE(game.Running());
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_EQ(Count(game.Output(), said), 1u) << game.Output();
    if (c.logWritten) {
      EXPECT_EQ(Count(sktest::ReadText(log), said), 1u) << sktest::ReadText(log);
    }
  }
}

// Without its list of files the game has nothing to show: it ends at once,
// with a status other than 0, and says which file on standard error and in
// the log, instead of a window that waits for ever.
TEST(GameFilesBroken, WithoutItsListOfFilesTheGameEndsSayingWhich) {
  Folder f;
  f.root = shelltest::MakeGameFolder("gamefiles-no-configs");
  ASSERT_FALSE(f.root.empty()) << sktest::ContentMissing();
  f.data = f.root + "/data/Brindlewick/Tanglor3/";
  Append(f.At("game.cfg"), kMenu);
  // Emptied: a folder without the file is no content, and the program
  // looks for its content elsewhere (ContentFolderTest.cpp).
  sktest::WriteText(f.At("cfg/configs.cfg"), "");
  GameRun game(f.root, {{"XDG_DATA_HOME", f.root + "/data"}});
  const int status = game.Wait();
  EXPECT_GT(status, 0) << "ends by itself, and not as a success" << game.Output();
  for (int signal : {SIGABRT, SIGSEGV, SIGKILL}) EXPECT_NE(status, 128 + signal) << "not by a signal" << game.Output();
  const std::string said = "The game cannot run without cfg/configs.cfg (missing, empty or garbled): it ends here";
  EXPECT_EQ(Count(game.Output(), said), 1u) << game.Output();
  EXPECT_EQ(Count(sktest::ReadText(f.data + "debug.txt"), said), 1u) << sktest::ReadText(f.data + "debug.txt");
}
