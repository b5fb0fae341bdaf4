// The harness's own tests: the verdict readers over recorded lines and
// files, the overlay's configuration edits, when looks show a still screen,
// and whole supervised runs (the
// game reached and ended by the player; a scenario that never sees its win
// fails with what it waited for, the log's last lines and a screenshot).
#include <SDL/SDL_ttf.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/Font.h"
#include "stagekit2/core/Text.h"
#include "tests/play/Ink.h"
#include "tests/play/PackShapes.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/support/TestSupport.h"

using play::HistoryLine;

TEST(PlayVerdict, ReadsAttemptLinesOfTheHistoryFileAndOfTheLog) {
  // As GameHistory.txt holds them (tick stamp, CR LF) and as debug.txt does
  // (the object's name first); other lines are passed over.
  const std::string text =
      "      1200: \r\n"
      "      1201: Program Begun: Robin - Mon Jun  2 10:00:00 2025\n\r\n"
      "      5300:   0:04-000017          FullPicGame: P:   1, T:  0:03, LD:   2, C:   0, Won\r\n"
      "      9000: (BallGame): 12:07-032767            Ball Game: P:  25, T: 11:59, LD: 120, C: 347, Lost\n"
      "      9100:   1:00-000001 AVeryLongGameNameOfTwentyFive: P:   3, T:  0:00, LD:   0, C:   1, Did Not Finish\n"
      "      9200: a line that says Won but is no attempt\n";
  const std::vector<HistoryLine> lines = play::ReadHistory(text);
  ASSERT_EQ(lines.size(), 3u);

  struct Expected {
    const char* game;
    int seed, puzzle, minutes, seconds, longestPause, actions;
    HistoryLine::Result result;
  };
  const Expected expected[] = {
      {"FullPicGame", 17, 1, 0, 3, 2, 0, HistoryLine::kWon},
      {"Ball Game", 32767, 25, 11, 59, 120, 347, HistoryLine::kLost},
      {"AVeryLongGameNameOfTwentyFive", 1, 3, 0, 0, 0, 1, HistoryLine::kDidNotFinish},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].game);
    EXPECT_EQ(lines[i].game, expected[i].game);
    EXPECT_EQ(lines[i].seed, expected[i].seed);
    EXPECT_EQ(lines[i].puzzle, expected[i].puzzle);
    EXPECT_EQ(lines[i].minutes, expected[i].minutes);
    EXPECT_EQ(lines[i].seconds, expected[i].seconds);
    EXPECT_EQ(lines[i].longestPause, expected[i].longestPause);
    EXPECT_EQ(lines[i].actions, expected[i].actions);
    EXPECT_EQ(lines[i].result, expected[i].result);
  }
  EXPECT_EQ(lines[0].runMinutes, 0);
  EXPECT_EQ(lines[0].runSeconds, 4);
  EXPECT_EQ(lines[1].runMinutes, 12);

  EXPECT_EQ(play::Attempts(lines, "FullPicGame", HistoryLine::kWon).size(), 1u);
  EXPECT_EQ(play::Attempts(lines, "FullPicGame", HistoryLine::kWon, 2).size(), 0u) << "another puzzle";
  EXPECT_EQ(play::Attempts(lines, "FullPicGame", HistoryLine::kLost).size(), 0u);
  EXPECT_EQ(play::Attempts(lines, "Ball Game", HistoryLine::kLost, 25).size(), 1u);
}

TEST(PlayVerdict, ReadsStatusLettersAndBestTimesOfTheProgressFile) {
  const play::ProgressFile progress(
      "[game201]\ncurStep=1\nstats=cbaaa\n[game3]\nstats=eeeee\n[MiniGame201]\nBestTime1=0\nBestTime3=75\n");
  EXPECT_EQ(progress.Stat(201, 1), 'c');
  EXPECT_EQ(progress.Stat(201, 2), 'b');
  EXPECT_EQ(progress.Stat(201, 5), 'a');
  EXPECT_EQ(progress.Stat(201, 6), 0) << "past the game's puzzles";
  EXPECT_EQ(progress.Stat(4, 1), 0) << "a game never played";
  EXPECT_EQ(progress.BestTime(201, 1), 0) << "an instant win stores 0 s";
  EXPECT_EQ(progress.BestTime(201, 3), 75);
  EXPECT_FALSE(progress.BestTime(201, 2).has_value());
  EXPECT_EQ(progress.Value("game201", "curStep"), "1");
}

TEST(PlaySetup, SetsKeysInPlaceAtTheSectionsEndOrInANewSection) {
  const std::string text = "# options\n[Game]\nforceGame=0\n# a comment\nmenuUnlock = 3\n\n[Other]\nx=1\n";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"game", "FORCEGAME", "201", "# options\n[Game]\nFORCEGAME=201\n# a comment\nmenuUnlock = 3\n\n[Other]\nx=1\n"},
      {"game", "menuUnlock", "17", "# options\n[Game]\nforceGame=0\n# a comment\nmenuUnlock=17\n\n[Other]\nx=1\n"},
      {"game", "doHistory", "1",
       "# options\n[Game]\nforceGame=0\n# a comment\nmenuUnlock = 3\ndoHistory=1\n\n[Other]\nx=1\n"},
      {"Puzzle1", "seed1", "7",
       "# options\n[Game]\nforceGame=0\n# a comment\nmenuUnlock = 3\n\n[Other]\nx=1\n[Puzzle1]\nseed1=7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(play::SetConfigValue(text, c.section, c.key, c.value), c.expected);
  }
  EXPECT_EQ(play::ConfigValue(text, "GAME", "menuunlock"), "3");
  EXPECT_EQ(play::ConfigValue(text, "Other", "y", "none"), "none");
}

TEST(PlaySetup, PlainSheetsHoldOneColourPerFrameAndEveryFrameTellsItselfApart) {
  std::vector<play::Rgb> seen;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 12; ++column) {
      const play::Rgb colour = play::SheetColour(column, row);
      for (const play::Rgb& other : seen) EXPECT_FALSE(colour.Near(other, 24)) << column << ", " << row;
      seen.push_back(colour);
    }

  const std::string folder = sktest::WorkDir() + "/sheets";
  std::string reason;
  const bool made = play::PlaySetup()
                        .PlainSheet("images/plain.png", 5, 2, 40, 30)
                        .PlainSheet("images/plain.jpg", 3, 4, 64, 64)
                        .PlainSheet("images/one.png", 1, 1, 16, 16, 13)
                        .PlainSheet("images/two.png", 2, 1, 16, 16, 23)
                        .MakeFolder(folder, SK_CONTENT_DIR, &reason);
  ASSERT_TRUE(made) << reason;
  struct Sheet {
    const char* file;
    int columns, rows, w, h, firstColour;
  };
  // From a first colour on, the colours run on in the twelve-column order (13 is (1, 1), 24 is (0, 2)).
  for (const Sheet& sheet : {Sheet{"plain.png", 5, 2, 40, 30, -1}, Sheet{"plain.jpg", 3, 4, 64, 64, -1},
                             Sheet{"one.png", 1, 1, 16, 16, 13}, Sheet{"two.png", 2, 1, 16, 16, 23}}) {
    SCOPED_TRACE(sheet.file);
    SDL_Surface* picture = IMG_Load((folder + "/images/" + sheet.file).c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, sheet.columns * sheet.w);
    EXPECT_EQ(picture->h, sheet.rows * sheet.h);
    for (int row = 0; row < sheet.rows; ++row)
      for (int column = 0; column < sheet.columns; ++column) {
        // Corners and middle: the whole frame is its colour.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {sheet.w / 2, sheet.h / 2}, {sheet.w - 1, sheet.h - 1}}) {
          Uint8 r, g, b;
          const int x = column * sheet.w + dx, y = row * sheet.h + dy;
          SDL_LockSurface(picture);
          const Uint8* at = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch +
                            x * picture->format->BytesPerPixel;
          Uint32 value = 0;
          std::memcpy(&value, at, picture->format->BytesPerPixel);
          SDL_UnlockSurface(picture);
          SDL_GetRGB(value, picture->format, &r, &g, &b);
          const int n = sheet.firstColour + row * sheet.columns + column;
          const play::Rgb wanted =
              sheet.firstColour < 0 ? play::SheetColour(column, row) : play::SheetColour(n % 12, n / 12);
          EXPECT_TRUE(play::Rgb({r, g, b}).Near(wanted, 3))
              << column << ", " << row << " at " << dx << ", " << dy << ": " << play::Rgb({r, g, b}).Text();
        }
      }
    SDL_FreeSurface(picture);
  }
}

// The overlay switches off what would stop a scripted play (music, help
// scenes, the replay of a won puzzle); a run as shipped keeps all of it as
// the content has it, and is forced into its game all the same.
TEST(PlaySetup, AsShippedKeepsTheMusicHelpsAndReplayOptions) {
  const std::string content = SK_CONTENT_DIR;
  const std::string shippedOptions = sktest::ReadText(content + "/game.cfg");
  const std::string shippedLights = sktest::ReadText(content + "/cfg/minigames/lights.cfg");
  struct Case {
    const char* folder;
    bool asShipped;
  };
  for (const Case& c : {Case{"/overlaid", false}, Case{"/shipped", true}}) {
    SCOPED_TRACE(c.folder);
    play::PlaySetup setup = play::PlaySetup().Game(1).Puzzle(1);
    if (c.asShipped) setup.AsShipped();
    const std::string folder = sktest::WorkDir() + c.folder;
    std::string reason;
    const bool made = setup.MakeFolder(folder, content, &reason);
    ASSERT_TRUE(made) << reason;
    const std::string options = sktest::ReadText(folder + "/game.cfg");
    for (const char* key : {"gameOption2", "gameOption3", "gameOption9", "gameOption12"})
      EXPECT_EQ(play::ConfigValue(options, "game", key),
                c.asShipped ? play::ConfigValue(shippedOptions, "game", key) : "0")
          << key;
    EXPECT_EQ(play::ConfigValue(options, "game", "forceGame"), "1");
    EXPECT_EQ(play::ConfigValue(sktest::ReadText(folder + "/cfg/minigames/lights.cfg"), "Puzzle1", "help1"),
              c.asShipped ? play::ConfigValue(shippedLights, "Puzzle1", "help1") : "0");
  }
  // What the run as shipped keeps is on: music and help scenes.
  EXPECT_EQ(play::ConfigValue(shippedOptions, "game", "gameOption2"), "1");
  EXPECT_EQ(play::ConfigValue(shippedOptions, "game", "gameOption9"), "1");
  EXPECT_NE(play::ConfigValue(shippedLights, "Puzzle1", "help1"), "0");
}

// Shaped sheets keep the outline of the picture they replace (the corner of
// a diamond stays clear) and take their colours from the row asked for.
TEST(PlaySetup, PlainShapesKeepTheOutlinesAndTheirRowsColours) {
  const std::string folder = sktest::WorkDir() + "/shapes";
  const std::string diamonds = "images/minigames/Poly/PolyTilesA1.png";
  std::string reason;
  const bool made = play::PlaySetup().PlainShapes(diamonds, 10, 1, 64, 64, 2).MakeFolder(folder, SK_CONTENT_DIR, &reason);
  ASSERT_TRUE(made) << reason;
  SDL_Surface* picture = IMG_Load((folder + "/" + diamonds).c_str());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->format->BytesPerPixel, 4);
  auto at = [picture](int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
    return std::pair{play::Rgb{r, g, b}, a};
  };
  SDL_LockSurface(picture);
  for (int column : {0, 9}) {
    const auto [middle, opaque] = at(column * 64 + 32, 32);
    EXPECT_TRUE(middle.Near(play::SheetColour(column, 2), 3)) << column << ": " << middle.Text();
    EXPECT_EQ(opaque, 255) << column;
    EXPECT_LT(at(column * 64 + 1, 1).second, 16) << column;
  }
  SDL_UnlockSurface(picture);
  SDL_FreeSurface(picture);
}

// The packing: every free cell covered once, every shape used, a turn taken
// where only a turn fits; nothing where the cells cannot be covered.
TEST(PlayScenarios, EveryScenarioPlayedOnlyInAWindowIsInItsScriptsRun) {
  // Headless, such a scenario is skipped: a script that stopped naming it
  // would leave it played nowhere.
  int windowOnly = 0;
  for (const play::Scenario& scenario : play::PlayScenarios::All()) {
    const std::string& script = scenario.setup.WindowScript();
    if (script.empty()) continue;
    ++windowOnly;
    const std::string text = sktest::ReadText(std::string(SK_TOOLS_DIR) + "/../tests/extra/" + script);
    const std::string name = scenario.FullName();
    bool named = false;
    for (size_t at = text.find("play_scenarios '"); at != std::string::npos && !named;
         at = text.find("play_scenarios '", at + 1)) {
      const size_t from = at + std::strlen("play_scenarios '");
      const std::string filter = ":" + text.substr(from, text.find('\'', from) - from) + ":";
      named = filter.find(":" + name + ":") != std::string::npos;
    }
    EXPECT_TRUE(named) << name << " is played nowhere: tests/extra/" << script << " does not run it";
  }
  EXPECT_GT(windowOnly, 0);
}

namespace {

// A box of a dark well with a line of text on it, blended as the game's text
// members are (the font engine started).
play::Screen TextOnAWell(const std::string& text, play::Rgb colour, int pointSize = 18) {
  const play::Rgb well{20, 18, 40};
  std::vector<play::Rgb> pixels(160 * 40, well);
  {
    Font font(Text::Widen(sktest::Content("fonts/DejaVuSans-Bold.ttf")), pointSize);
    // The engine draws no empty line: the well stays bare.
    SDL_Surface* drawn =
        text.empty() ? nullptr : TTF_RenderUTF8_Blended(font.GetRawFont(), text.c_str(), SDL_Color{255, 255, 255, 0});
    EXPECT_TRUE(drawn || text.empty());
    for (int y = 0; drawn && y < drawn->h && y + 6 < 40; ++y)
      for (int x = 0; x < drawn->w && x + 11 < 160; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<const Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x], drawn->format, &r, &g, &b, &a);
        auto mix = [a](int over, int under) { return static_cast<uint8_t>((over * a + under * (255 - a)) / 255); };
        pixels[(y + 6) * 160 + x + 11] = {mix(colour.r, well.r), mix(colour.g, well.g), mix(colour.b, well.b)};
      }
    SDL_FreeSurface(drawn);
  }
  return play::Screen(160, 40, std::move(pixels));
}

}  // namespace

TEST(Ink, ReadsTheNumberABoxShowsInItsFontAndNothingElse) {
  const play::Rgb cream{255, 244, 214};
  const std::string font = sktest::Content("fonts/DejaVuSans-Bold.ttf");
  ASSERT_EQ(TTF_Init(), 0);
  struct Case {
    const char* shown;
    play::Rgb colour;
    std::optional<long> read;
  };
  const Case cases[] = {
      {"0", cream, 0},
      {"7", cream, 7},
      {"3,125", cream, 3125},
      {"1,234,567", cream, 1234567},
      {"98,060", cream, 98060},
      {"", cream, std::nullopt},
      {"12a", cream, std::nullopt},
      {"3,125", {90, 200, 255}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(play::ReadNumber(TextOnAWell(c.shown, c.colour), {0, 0, 160, 40}, cream, font, 18), c.read);
  }
  // A clock's m:ss, in seconds.
  const struct {
    const char* shown;
    std::optional<int> seconds;
  } clocks[] = {{"0:00", 0},           {"2:46", 166},         {"12:05", 725},
                {"246", std::nullopt}, {"2:4", std::nullopt}, {"2:46:", std::nullopt}};
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(play::ReadMinutesSeconds(TextOnAWell(c.shown, cream), {0, 0, 160, 40}, cream, font, 18), c.seconds);
  }
  TTF_Quit();
}

TEST(PackShapes, CoversTheFreeCellsWithEveryShapeOrAnswersNothing) {
  using play::GridCell;
  using Shapes = std::vector<std::vector<std::vector<GridCell>>>;
  const std::vector<GridCell> threeByTwo = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  const std::vector<GridCell> twoByThree = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
  const std::vector<GridCell> bar = {{0, 0}, {1, 0}, {2, 0}};
  const std::vector<GridCell> column = {{0, 0}, {0, 1}, {0, 2}};
  const std::vector<GridCell> corner = {{0, 0}, {0, 1}, {1, 1}};
  const std::vector<GridCell> otherCorner = {{0, 0}, {1, 0}, {1, 1}};
  struct Case {
    const char* what;
    std::vector<GridCell> free;
    Shapes shapes;
    bool fits;
  };
  const Case cases[] = {
      {"two bars", threeByTwo, {{bar}, {bar}}, true},
      {"a bar only fits lying", threeByTwo, {{column, bar}, {bar}}, true},
      {"two corners, one turned", threeByTwo, {{corner}, {corner, otherCorner}}, true},
      {"two corners, neither turns", threeByTwo, {{corner}, {corner}}, false},
      {"a cell left over", threeByTwo, {{bar}}, false},
      {"a shape left over", threeByTwo, {{bar}, {bar}, {bar}}, false},
      {"a bar that cannot stand", twoByThree, {{bar}, {bar, column}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto places = play::PackShapes(c.free, c.shapes);
    ASSERT_EQ(places.has_value(), c.fits);
    if (!places) continue;
    std::vector<GridCell> covered;
    for (size_t i = 0; i < places->size(); ++i) {
      const play::ShapePlace& place = (*places)[i];
      for (const GridCell& cell : c.shapes[i][place.orientation])
        covered.push_back({cell.x + place.shift.x, cell.y + place.shift.y});
    }
    std::vector<GridCell> free = c.free;
    std::sort(free.begin(), free.end());
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered, free);
  }
}

// A glide of 60 pixels over 1.5 s that swings 5 % past its place at three
// quarters of its time and comes back by its end, looked at every quarter of
// a second from 1 s on: a slow machine's looks may fall either side of the
// turn and see one place twice.
TEST(StillLooks, AGlideSwingingPastItsPlaceAndBackIsNotTakenForAtRest) {
  auto screenWithDotAt = [](int x) {
    std::vector<play::Rgb> pixels(70);
    pixels[x] = {255, 255, 255};
    return play::Screen(70, 1, std::move(pixels));
  };
  struct Case {
    const char* what;
    std::vector<int> dotAt;
    size_t stillAtLook;
  };
  const Case cases[] = {
      {"the swing seen twice, then the rest", {62, 62, 60, 60, 60}, 4},
      {"at rest from the first look", {60, 60, 60, 60}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play::StillLooks looks(
        [](const play::Screen& a, const play::Screen& b) { return play::SameIn(a, b, play::kWholeScreen); });
    size_t still = 0;
    while (still < c.dotAt.size() && !looks.Take(screenWithDotAt(c.dotAt[still]))) ++still;
    EXPECT_EQ(still, c.stillAtLook);
    EXPECT_TRUE(looks.Last() == screenWithDotAt(c.dotAt.back())) << "the look at rest is answered";
  }
}

// ---------------------------------------------------------------- whole runs

// The game started in its working folder, its keys typed into the developer
// console, and ended by the player.
PLAY_SCENARIO_UNLISTED(Harness, KeysReachTheConsole, play::PlaySetup()) {
  play.WaitForLog("Splash state 23");
  play.Check(play.Caption() == "Tanglor 3", "the game's own caption first");
  // A key while the menu still opens cuts the opening short and goes no
  // further: the keys wait for the open menu.
  play.WaitForLog("The main menu is open");
  // The first key raises the level to Tester; keys that nobody takes then
  // collect in the developer console, which the caption shows.
  play.Type("play1");
  play.WaitForCaption("play1");
  play.Quit();
  play.Check(play.Log().find("Exiting with code  0") != std::string::npos, "the game's clean end in the log");
}

// Waits for a win that never comes.
PLAY_SCENARIO_UNLISTED(Harness, NeverWins, play::PlaySetup().Bound(40)) {
  play.WaitForLog("Splash state 23");
  play.WaitForAttempt("NoSuchGame", HistoryLine::kWon, 3);
}

// A machine too busy to frame fast: every frame lasts a twentieth of a
// second, so thirty frames outlast a second of the wall clock; a bound of a
// second still lets sixty frames pass, for a condition and for a still screen.
PLAY_SCENARIO_UNLISTED(Harness, WaitsCountFramesOnABusyMachine, play::PlaySetup().SlowFrames(50)) {
  play.WaitForLog("Splash state 23");
  int frames = 0;
  play.WaitFor("the thirtieth frame", [&frames] { return ++frames >= 30; }, 1);
  int looks = 0;
  play::WaitForStill(play, "the twentieth look", {0, 0, 0, 0}, [&play] { play.Frames(1); },
                     [&looks](const play::Screen&) { return ++looks >= 20; }, 1);
  play.Quit();
}

TEST(PlayRun, TheGameRunsInItsFolderTakesTheKeysAndQuitsWhenThePlayerEnds) {
  const play::Scenario* scenario = play::PlayScenarios::Find("Harness.KeysReachTheConsole");
  ASSERT_NE(scenario, nullptr);
  const play::PlayOutcome outcome = play::PlayScenarios::Supervise(*scenario, sktest::WorkDir() + "/keys");
  ASSERT_FALSE(outcome.couldNotRun) << outcome.report;
  EXPECT_TRUE(outcome.passed) << outcome.report;
  EXPECT_GT(outcome.frames, 0);
  // Everything the game wrote stayed in its folder.
  for (const char* file : {"debug.txt", "game.cfg", "Robin.plr", "play-result.txt"})
    EXPECT_TRUE(sktest::PathExists(sktest::WorkDir() + "/keys/" + file)) << file;
}

TEST(PlayRun, WaitsAreBoundedByTheGamesFramesNotByTheWallClock) {
  const play::Scenario* scenario = play::PlayScenarios::Find("Harness.WaitsCountFramesOnABusyMachine");
  ASSERT_NE(scenario, nullptr);
  const play::PlayOutcome outcome = play::PlayScenarios::Supervise(*scenario, sktest::WorkDir() + "/busy");
  ASSERT_FALSE(outcome.couldNotRun) << outcome.report;
  EXPECT_TRUE(outcome.passed) << outcome.report;
}

TEST(PlayRun, AScenarioThatNeverWinsFailsWithWhatItAwaitedTheLogsLastLinesAndTheScreen) {
  const play::Scenario* scenario = play::PlayScenarios::Find("Harness.NeverWins");
  ASSERT_NE(scenario, nullptr);
  const play::PlayOutcome outcome = play::PlayScenarios::Supervise(*scenario, sktest::WorkDir() + "/never");
  ASSERT_FALSE(outcome.couldNotRun) << outcome.report;
  EXPECT_FALSE(outcome.passed);
  EXPECT_NE(outcome.report.find("waited in vain for an attempt of NoSuchGame that ends \"Won\""), std::string::npos)
      << outcome.report;
  EXPECT_NE(outcome.report.find("--- the last lines of debug.txt\n"), std::string::npos) << outcome.report;
  EXPECT_NE(outcome.report.find("Splash state 23"), std::string::npos) << "the log's tail:\n" << outcome.report;
  ASSERT_FALSE(outcome.screenshot.empty()) << outcome.report;
  EXPECT_TRUE(sktest::PathExists(outcome.screenshot)) << outcome.screenshot;
  std::remove(outcome.screenshot.c_str());
}
