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

TEST_F(TanglorOptionsTest, DesignersNumbersPastTheTablesAreCappedAndSaid) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  Reread(game, 40, {{"useAllGloams", "40"}, {"dragMatch", "60"}, {"backPieces", "300"}, {"puzzleTiles", "12"}});
  EXPECT_EQ(game->GetOptions().useAllGloams, 29);
  EXPECT_EQ(game->GetOptions().dragMatch, 50);
  EXPECT_EQ(game->GetSingleCount(), 200);
  EXPECT_EQ(game->GetOptions().puzzleTiles, 0) << "outside a quest";
  const std::string log = sktest::LogText().substr(from);
  for (const char* key : {"useAllGloams = 40", "dragMatch = 60", "backPieces = 300", "puzzleTiles = 12"})
    EXPECT_NE(log.find(key), std::string::npos) << key;
}

TEST_F(TanglorOptionsTest, TheQuestLabelAndTheTrackingLines) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  Reread(game, 7, {{"mixPieces", "9"}, {"speed", "800"}});
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "2 - 2");
  script->gameId = 109;
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "SP - 2");
  script->gameId = 17;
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
