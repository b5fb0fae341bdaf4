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

}  // namespace
