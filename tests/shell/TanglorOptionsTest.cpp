// The main puzzle's keys and what it derives from them: laps by level,
// matches, singles, the depth gap of a pair by puzzle and option, the caps
// of the game's tables, the quest's label, and the two tracking lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::SeenTanglor;
using Keys = std::map<std::string, std::string>;

class TanglorOptionsTest : public tanglorkit::TanglorStage {
 protected:
  TanglorOptionsTest() : TanglorStage("difficulty=100\ngameOption10=1\n") {}
};

TEST_F(TanglorOptionsTest, AnEmptySectionGivesPlainPairsAndTheQuestAloneGetsCoinsAndWords) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  Reread(game, 40, {});
  const TanglorGame::Options& o = game->GetOptions();
  EXPECT_EQ(o.gameStyle, 0);
  EXPECT_EQ(o.threes, 0);
  EXPECT_EQ(game->GetStartLaps(), 900) << "the top level takes nothing off";
  EXPECT_EQ(o.stars, 0);
  EXPECT_EQ(o.puzzleTiles, 0);
  EXPECT_EQ(o.coins, 0) << "outside a quest there are no coins";

  Reread(game, 40, {{"puzzleTiles", "3"}, {"coins", "40"}, {"stars", "70"}});
  EXPECT_EQ(game->GetOptions().puzzleTiles, 0) << "nor tiles, whatever the keys say";
  EXPECT_EQ(game->GetOptions().stars, 50);

  game->SetQuestMode(1);
  Reread(game, 40, {{"coins", "40"}, {"stars", "70"}});
  EXPECT_EQ(game->GetOptions().coins, 15);
  EXPECT_EQ(game->GetOptions().stars, 50);
  Reread(game, 40, {});
  EXPECT_EQ(game->GetOptions().coins, 5);
}

TEST_F(TanglorOptionsTest, LapsAreRoundedUpToTwentyFivesAfterTheLevelsTakeOff) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetLevel(), 4);
  Reread(game, 40, {{"startLaps", "901"}});
  EXPECT_EQ(game->GetStartLaps(), 925);
  EXPECT_EQ(game->GetLapsLeft(), 925);
}

TEST_F(TanglorOptionsTest, SwitchesThatTurnOthersOnOrOff) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  Reread(game, 40, {{"fixBox", "60"}});
  EXPECT_EQ(game->GetOptions().boxIt, 1);
  EXPECT_TRUE(game->HintsAllowed());
  Reread(game, 40, {{"threes", "1"}});
  EXPECT_FALSE(game->HintsAllowed());
  Reread(game, 40, {{"threes", "1"}, {"maxMatch", "1"}});
  EXPECT_TRUE(game->HintsAllowed());
  Reread(game, 40, {{"gameStyle", "2"}});
  EXPECT_FALSE(game->HintsAllowed());
  Reread(game, 40, {{"gridLock", "1"}, {"stars", "5"}});
  EXPECT_EQ(game->GetOptions().stars, 0);
}

// Free play uses strength 50, which leaves the gap as the puzzle gives it.
TEST_F(TanglorOptionsTest, TheDepthGapOfAPairByPuzzleAndOption) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  struct Case {
    int puzzle;
    Keys keys;
    int gap;
  };
  const Case cases[] = {
      {1, {}, 2},
      {6, {}, 26},
      {7, {}, 300},
      {8, {}, 86},
      {10, {}, 170},
      {7, {{"threes", "1"}}, 25},
      {8, {{"split", "1"}}, 45},
      {8, {{"blackWhite", "1"}}, 75},
      {8, {{"maxPriorityDistance", "400"}}, 300},
      {8, {{"maxPriorityDistance", "120"}}, 120},
      {8, {{"double", "1"}}, 50},
      {8, {{"smallTop", "50"}, {"mixPieces", "30"}}, 6},
      {8, {{"absPriorityDistance", "7"}}, 7},
  };
  for (const Case& c : cases) {
    Reread(game, c.puzzle, c.keys);
    EXPECT_EQ(game->GetPriorityDistance(), c.gap) << "puzzle " << c.puzzle << " with " << c.keys.size() << " keys";
  }
}

// Numbers that would overflow the game's sums, divide by zero, outgrow its
// tables or blow its pictures up are kept to what takes them, and said so
// with the file, section, key and the value used.
TEST_F(TanglorOptionsTest, DesignersNumbersPastWhatTakesThemAreKeptAndSaid) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  using Field = int (*)(SeenTanglor*);
  const struct {
    const char* key;
    const char* value;
    Field field;
    int used;
    const char* line;
  } cases[] = {
      {"useAllGloams", "40", [](SeenTanglor* g) { return g->GetOptions().useAllGloams; }, 29, "is out of 0..29: 29"},
      {"dragMatch", "60", [](SeenTanglor* g) { return g->GetOptions().dragMatch; }, 50, "is out of 0..50: 50"},
      {"backPieces", "300", [](SeenTanglor* g) { return g->GetSingleCount(); }, 200, "is out of 0..200: 200"},
      {"stars", "2147483647", [](SeenTanglor* g) { return g->GetOptions().stars; }, 50, "is out of 0..50: 50"},
      {"starDepth", "2147483647", [](SeenTanglor* g) { return g->GetOptions().starDepth; }, 10000,
       "is out of 0..10000: 10000"},
      {"blockerSpan", "0", [](SeenTanglor* g) { return g->GetOptions().blockerSpan; }, 1, "is out of 1..10000: 1"},
      {"tanglorShadow", "2147483647", [](SeenTanglor* g) { return g->GetOptions().tanglorShadow; }, 50,
       "is out of -50..50: 50"},
      {"additionalItems", "2147483647", [](SeenTanglor* g) { return g->GetOptions().additionalItems; }, 1000,
       "is out of 0..1000: 1000"},
      {"sizePercentMax", "2147483647", [](SeenTanglor* g) { return g->GetOptions().sizePercentMax; }, 200,
       "is out of 1..200: 200"},
      {"forcePercent", "1e999", [](SeenTanglor* g) { return g->GetOptions().forcePercent; }, 0,
       "is not a whole number in 0..200: 0"},
      {"noTimer", "-2147483648", [](SeenTanglor* g) { return g->GetOptions().noTimer; }, 0, "is out of 0..1: 0"},
      {"border", "2147483647", [](SeenTanglor* g) { return g->GetMarginX() <= 300 + 20 ? 1 : 0; }, 1,
       "is out of 0..300: 300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t from = sktest::LogText().size();
    Reread(game, 40, {{c.key, c.value}});
    EXPECT_EQ(c.field(game), c.used);
    const std::string line = std::string("[Puzzle40] ") + c.key + "=";
    const std::string log = sktest::LogText().substr(from);
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find(c.line, at), std::string::npos) << log;
  }
}

TEST_F(TanglorOptionsTest, TheQuestLabelAndTheTrackingLines) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  Reread(game, 7, {{"mixPieces", "9"}, {"speed", "800"}});
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "2 - 2");
  script->Flow().gameId = 109;
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "SP - 2");
  script->Flow().gameId = 17;
  // In a quest, the step: the quest's fifth step plays the first heap of
  // its second heap game, after the second heap of the first.
  game->SetQuestMode(1);
  script->Flow().currentPuzzle = 5;
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "1 - 5");
  game->SetQuestMode(0);
  script->Flow().currentPuzzle = 7;
  const std::string log = sktest::LogText().substr(from);
  EXPECT_NE(log.find("Puz = 7, Replays = 0, Strength = 50, Matches = 9, Speed = 800, Laps = 900"), std::string::npos);
  EXPECT_NE(log.find("BTRACK =  7,  0, 50,  9,  0:00,  900, 900,   0,   0, "), std::string::npos);
  script->DestroyGame();  // the history file is complete once the game has closed it
  const std::vector<std::string> history = HistoryLines();
  bool both = false;
  for (size_t i = 0; i + 1 < history.size(); ++i)
    both = both || (history[i].rfind("BTRACK = ", 0) == 0 && history[i + 1].rfind("Puz = 7", 0) == 0);
  EXPECT_TRUE(both) << "both lines go to the play history: " << ::testing::PrintToString(history);
}


// A section's keys land in their own fields; a missing key keeps the default
// a fresh Options holds, so the defaults have one home.
TEST_F(TanglorOptionsTest, EachKeyOfASectionLandsInItsOwnField) {
  using Options = TanglorGame::Options;
  using Change = void (*)(Options&);
  const struct {
    Keys keys;
    Change change;
  } cases[] = {
      {{}, [](Options&) {}},
      {{{"gloamGame", "-7"}}, [](Options& o) { o.gloamGame = -7; }},
      {{{"double", "1"}}, [](Options& o) { o.doubleOn = 1; }},
      {{{"mixPieces", "0"}}, [](Options& o) { o.mixPieces = 1; }},
      {{{"sizePercentMax", "90"}, {"sizePercentMatch", "30"}},
       [](Options& o) {
         o.sizePercentMax = 90;
         o.sizePercentMatch = 30;
       }},
      {{{"gridScale", "0.75"}}, [](Options& o) { o.gridScale = 0.75; }},
      {{{"gridScale", "3"}}, [](Options& o) { o.gridScale = 1.0; }},
      {{{"useCollection", "fruit,tools"}}, [](Options& o) { o.useCollection = u"fruit,tools"; }},
      {{{"bigText", "Moon"}}, [](Options& o) { o.bigText = u"Moon"; }},
      {{{"bigText", "../Moon"}}, [](Options&) {}},
      {{{"lockBackPieces", "0"}, {"anywhere", "0"}},
       [](Options& o) {
         o.lockBackPieces = 0;
         o.anywhere = 0;
       }},
  };
  ASSERT_NE(Build(1, {}, false), nullptr);
  ConfigFile* config = Resources::GetCfg(u"CFG_tanglor");
  ASSERT_NE(config, nullptr);
  for (const auto& c : cases) {
    WriteKeys(config, 41, c.keys);
    Options expected;
    c.change(expected);
    const Options read = TanglorGame::ReadKeys(config, u"Puzzle41");
    EXPECT_TRUE(read == expected) << ::testing::PrintToString(c.keys);
  }
}

// The numbers a puzzle derives from its keys, its level, the player's
// strength and replays and the game options, without a game on the stage.
TEST(TanglorDerive, ThePuzzlesNumbersFromItsKeysAndSetting) {
  using Options = TanglorGame::Options;
  using Setting = TanglorGame::Setting;
  using Derived = TanglorGame::Derived;
  struct Case {
    const char* what;
    void (*options)(Options&);
    void (*setting)(Setting&);
    int (*number)(const Derived&);
    int expected;
  };
  auto none = [](Options&) {};
  auto freePlay = [](Setting&) {};
  auto laps = [](const Derived& d) { return d.startLaps; };
  auto matches = [](const Derived& d) { return d.matchCount; };
  auto counter = [](const Derived& d) { return d.showCounter; };
  auto singles = [](const Derived& d) { return d.singleCount; };
  auto marginY = [](const Derived& d) { return d.marginY; };
  auto speed = [](const Derived& d) { return d.options.speed; };
  auto gap = [](const Derived& d) { return d.priorityDistance; };
  auto hints = [](const Derived& d) { return d.hintsAllowed ? 1 : 0; };
  const Case cases[] = {
      {"the top level takes no laps off", none, freePlay, laps, 900},
      {"two levels below take two steps off", none, [](Setting& s) { s.level = 2; }, laps, 850},
      {"a count off the steps of 25 rounds up",
       [](Options& o) { o.startLaps = 910; }, [](Setting& s) { s.level = 1; }, laps, 850},
      {"free play keeps the pairs", [](Options& o) { o.mixPieces = 10; }, [](Setting& s) { s.level = 2; }, matches, 10},
      {"a quest's level bumps pairs down", [](Options& o) { o.mixPieces = 12; },
       [](Setting& s) {
         s.questMode = true;
         s.level = 3;
       },
       matches, 7},
      {"a bump past the pairs leaves one", [](Options& o) { o.mixPieces = 10; },
       [](Setting& s) {
         s.questMode = true;
         s.level = 2;
       },
       matches, 1},
      {"the lap counter shows in a quest with its option",
       none, [](Setting& s) { s.questMode = s.lapCounter = true; }, counter, 1},
      {"not without its option", none, [](Setting& s) { s.questMode = true; }, counter, 0},
      {"nor on the grid", [](Options& o) { o.gridLock = 1; }, [](Setting& s) { s.questMode = s.lapCounter = true; },
       counter, 0},
      {"nor with noTimer", [](Options& o) { o.noTimer = 1; }, [](Setting& s) { s.questMode = s.lapCounter = true; },
       counter, 0},
      {"free grid cells less backOff are singles", [](Options& o) { o.backOff = 3; }, freePlay, singles, 68},
      {"threes lay no singles", [](Options& o) { o.threes = 1; }, freePlay, singles, 0},
      {"the small grid fills what its pairs leave",
       [](Options& o) {
         o.gridLock = 2;
         o.mixPieces = 10;
       },
       freePlay, singles, 29},
      {"a wide border halves its height", none, freePlay, marginY, 67},
      {"replays narrow the border", none, [](Setting& s) { s.replays = 4; }, marginY, 65},
      {"spread fixes the margins", [](Options& o) { o.spread = 1; }, freePlay, marginY, 120},
      {"free play keeps the speed", none, freePlay, speed, 1000},
      {"a quest's strength quickens it", none,
       [](Setting& s) {
         s.questMode = true;
         s.strength = 50;
       },
       speed, 750},
      {"replays slow it again", none,
       [](Setting& s) {
         s.questMode = true;
         s.replays = 3;
       },
       speed, 850},
      {"a weak player's speed slows", none,
       [](Setting& s) {
         s.questMode = true;
         s.strength = -10;
       },
       speed, 1100},
      {"the first puzzle's gap", none, freePlay, gap, 2},
      {"puzzle 8's gap", none, [](Setting& s) { s.puzzle = 8; }, gap, 86},
      {"a strong player widens it", none,
       [](Setting& s) {
         s.puzzle = 8;
         s.strength = 100;
       },
       gap, 122},
      {"hints in plain pairs", none, freePlay, hints, 1},
      {"no hints on the slices", [](Options& o) { o.gameStyle = 2; }, freePlay, hints, 0},
      {"no hints with doubles", [](Options& o) { o.doubleOn = 1; }, freePlay, hints, 0},
  };
  const TanglorGame::KeyReader defaults = [](const char16_t*, int def, int, int) { return def; };
  for (const Case& c : cases) {
    Options o;
    c.options(o);
    Setting s;
    c.setting(s);
    EXPECT_EQ(c.number(TanglorGame::Derive(o, s, defaults)), c.expected) << c.what;
  }
}

TEST(TanglorDerive, TheKeysWithDerivedDefaultsAreAskedWithThem) {
  TanglorGame::Options o;
  o.backOff = 5;
  TanglorGame::Setting s;
  s.puzzle = 8;
  std::map<std::u16string, int> asked;
  const TanglorGame::KeyReader reader = [&asked](const char16_t* key, int def, int, int) {
    asked[key] = def;
    return std::u16string(key) == u"maxPriorityDistance" ? 120 : def;
  };
  const TanglorGame::Derived d = TanglorGame::Derive(o, s, reader);
  EXPECT_EQ(asked[u"backPieces"], 66) << "the grid's singles less backOff";
  EXPECT_EQ(asked[u"maxPriorityDistance"], 86);
  EXPECT_EQ(asked[u"absPriorityDistance"], 120) << "the written gap, as the player's strength leaves it";
  EXPECT_EQ(d.priorityDistance, 120);
}

}  // namespace
