// One attempt after another: the play history GameHistory.txt from a run of
// the test game (or only the debug log without doHistory), moves and the
// longest pause, best times in free play, the speed bonus, and the scripted
// win of any game screen with the developer keys w and n.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "stagekit2/core/TextFormat.h"
#include "tanglor3/shell/GameOption.h"
#include "tests/shell/PartsKit.h"

namespace {

using partskit::PartsGame;

class ResultsTest : public partskit::PartsStage {
 protected:
  explicit ResultsTest(const std::string& lines = "firstCheck=1\nindevelopment=1\ndoHistory=1\n")
      : PartsStage(lines) {}
  // The attempt line the history must hold.
  static std::string Line(int runSeconds, int seed, int puzzle, int seconds, int pause, int moves,
                          const char* result) {
    return Text::Narrow(Text::Format(u"%3d:%02d-%06d %20s: P: %3d, T: %2d:%02d, LD: %3d, C: %3d, %S",
                                     runSeconds / 60, runSeconds % 60, seed, u"PartsGame", puzzle, seconds / 60,
                                     seconds % 60, pause, moves, result));
  }
  int Second() { return static_cast<int>(script->Now() / 1000); }
};

class WithoutHistory : public ResultsTest {
 protected:
  WithoutHistory() : ResultsTest("firstCheck=1\nindevelopment=1\ndoHistory=0\n") {}
};

TEST_F(ResultsTest, TheHistoryHoldsTheRunsHeadingAndALinePerAttempt) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // The run began when its first game opened the history.
  const int runStart = static_cast<int>(game->madeAt / 1000);
  const auto attempt = [&] { return static_cast<int>((script->Now() - game->GetAttemptStart()) / 1000); };
  std::vector<std::string> expected;
  // Puzzle 1 (seed 11): three moves, the longest pause 3 s, won.
  game->CountAction();
  Run(3000, 50);
  game->CountAction();
  game->CountAction();
  Run(2000, 50);
  expected.push_back(Line(Second() - runStart, 11, 1, attempt(), 3, 3, "Won"));
  game->RecordWin();
  // Puzzle 2 (seed 22): lost without a move.
  script->ChoosePuzzle(2);
  game->Restart();
  Run(1000, 50);
  expected.push_back(Line(Second() - runStart, 22, 2, attempt(), 0, 0, "Lost"));
  game->LogLost();
  // Puzzle 6 (seed 66): one move, left unfinished as the game closes.
  script->ChoosePuzzle(6);
  game->Restart();
  game->CountAction();
  Run(2000, 50);
  expected.push_back(Line(Second() - runStart, 66, 6, attempt(), 0, 1, "Did Not Finish"));
  script->DestroyGame();

  const std::vector<std::string> lines = HistoryLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("Program Begun: " + Text::Narrow(script->GetPlayerId()) +
                                                    " - [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n")))
      << lines[1];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);
  EXPECT_NE(sktest::LogText().find(expected.back()), std::string::npos) << "the debug log has the lines too";
}

TEST_F(WithoutHistory, WithoutDoHistoryTheLinesGoToTheDebugLogOnly) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->RecordWin();
  EXPECT_FALSE(sktest::PathExists(Text::Narrow(File::ChooseReadPath(u"GameHistory.txt"))));
  EXPECT_NE(sktest::LogText().find("PartsGame: P:   1, T:  0:00, LD:   0, C:   0, Won"), std::string::npos);
}

TEST_F(ResultsTest, TheFirstTimeIsKeptUntilAFasterWinInFreePlayOnly) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (const auto& [seconds, kept] : std::vector<std::pair<int, std::string>>{{40, "40"}, {50, "40"}, {30, "30"}}) {
    game->ShowElapsed(seconds);
    game->RecordWin();
    EXPECT_EQ(Stored(u"MiniGame1", u"BestTime1"), kept) << seconds;
  }
  // Games that count the time survived keep the longer one.
  game->Rules().higherTimeBetter = 1;
  game->ShowElapsed(45);
  game->RecordWin();
  EXPECT_EQ(Stored(u"MiniGame1", u"BestTime1"), "45");
  script->DestroyGame();

  game = Play(3);
  ASSERT_NE(game, nullptr);
  game->ShowElapsed(12);
  game->RecordWin();
  EXPECT_EQ(Stored(u"MiniGame1", u"BestTime1"), "45") << "a quest keeps no best time";
}

// A loss is kept as a best time only where the longer time is the better
// (a time survived); where the quicker is better a quick loss never is.
TEST_F(ResultsTest, ALossIsABestTimeOnlyWhereTheLongerIsBetter) {
  const struct {
    int higherBetter, best, seconds;
    std::string kept;
  } cases[] = {{0, 0, 10, "-"}, {0, 30, 10, "30"}, {1, 30, 10, "30"}, {1, 30, 60, "60"}, {1, 0, 10, "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.higherBetter) + " " + std::to_string(c.best) + " " + std::to_string(c.seconds));
    PartsGame* game = Play(1);
    ASSERT_NE(game, nullptr);
    if (c.best != 0) {
      game->ShowElapsed(c.best);
      game->RecordWin();
    }
    game->Rules().higherTimeBetter = c.higherBetter;
    game->ShowElapsed(c.seconds);
    game->RecordLoss();
    EXPECT_EQ(Stored(u"MiniGame1", u"BestTime1"), c.kept);
    script->DestroyGame();
    script->GetPlayerStats()->DeleteKey(u"MiniGame1", u"BestTime1");
    script->GetPlayerStats()->SaveChanges();
  }
}

TEST_F(ResultsTest, AWinAdvancesThePictureAndIsRecorded) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->Files().basePicture = 2;
  game->RecordWin();
  EXPECT_EQ(game->Files().basePicture, 3);
  EXPECT_TRUE(game->IsCountUpStopped());
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "c") << "puzzle 1 solved";
  EXPECT_EQ(Stored(u"game1", u"curBase"), "3");
}

TEST_F(ResultsTest, QuickMovesEarnASpeedBonus) {
  PartsGame* game = Play(3);  // the score counts in a quest
  ASSERT_NE(game, nullptr);
  const struct {
    int seconds, bonus;
  } cases[] = {{2, 425}, {5, 125}, {6, 100}, {10, 40}, {11, 25}};
  for (const auto& c : cases) {
    game->SetScore(1000);
    game->Clocks().resumeMark = Second() - c.seconds;
    game->AddSpeedBonus();
    EXPECT_EQ(game->Clocks().scoreValue, 1000 + c.bonus) << c.seconds;
    EXPECT_EQ(game->Clocks().resumeMark, Second());
  }
}

TEST_F(ResultsTest, ScriptedWinAndLeaveOfAGameScreen) {
  app.options->_gameOptions[GameOption::kReplaySolved] = false;  // a won puzzle is not replayed
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Run(3500);
  Key(SDLK_w);  // the first key raises the level to Tester, then wins
  std::vector<std::string> lines = HistoryLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("P:   1"), std::string::npos);
  EXPECT_NE(lines.back().find(", Won"), std::string::npos) << lines.back();
  const std::string best = Stored(u"MiniGame1", u"BestTime1");
  EXPECT_NE(best, "-");
  EXPECT_GE(std::stoi(best), 1);
  // The win leaves for puzzle 2; n leaves that one unfinished.
  Run(300);
  ASSERT_EQ(game->GetPuzzleNumber(), 2);
  Key(SDLK_n);
  lines = HistoryLines();
  EXPECT_NE(lines.back().find("P:   2"), std::string::npos);
  EXPECT_NE(lines.back().find(", Did Not Finish"), std::string::npos) << lines.back();
  EXPECT_EQ(game->GetPuzzleNumber(), 3);
}

}  // namespace
