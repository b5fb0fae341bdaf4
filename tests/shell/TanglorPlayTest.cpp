// The main puzzle played on a stepped clock: picks and mistakes, pairs
// counted down, the developer's f clicking the first pair, the last pair's
// applause and the win recorded once, however often the solved check runs;
// the lap countdown, its warnings, its lights and the loss at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillSlice.h"
#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::SeenTanglor;

class TanglorPlayTest : public tanglorkit::TanglorStage {
 protected:
  SeenTanglor* Board() {
    SeenTanglor* game = Build(1, {{"mixPieces", "2"}, {"backPieces", "1"}});
    if (game) RunUntilPlay(game);
    return game;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(TanglorPlayTest, APickAWrongPickAndAPair) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetMatchesLeft(), 2);
  TanglorPiece* single = nullptr;
  for (TanglorPiece* piece : BoardPieces(game))
    if (piece->single != 0) single = piece;
  ASSERT_NE(single, nullptr);
  const std::vector<TanglorPiece*> pieces = BoardPieces(game);
  TanglorPiece* a = nullptr;
  TanglorPiece* b = nullptr;
  for (TanglorPiece* piece : pieces)
    if (piece->single == 0 && piece->layer == 0) a = piece;
  b = game->GetPiece(1, a->objectId);
  ASSERT_NE(b, nullptr);

  game->PieceClicked(single, 1);
  EXPECT_EQ(game->GetFirstPick(), single);
  game->PieceClicked(a, 1);
  EXPECT_EQ(game->GetFirstPick(), a) << "a wrong pick is a mistake and picks anew";
  game->PieceClicked(b, 1);
  EXPECT_EQ(game->GetFirstPick(), nullptr);
  EXPECT_EQ(game->GetMatchesLeft(), 1);
  EXPECT_EQ(a->leaving, 1);
  EXPECT_EQ(b->leaving, 1);
}

TEST_F(TanglorPlayTest, TheKeyFClicksPairsUntilTheWinWhichIsRecordedOnce) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  const size_t from = sktest::LogText().size();
  EXPECT_TRUE(game->OnKey(SDLK_f, KMOD_NONE));
  Run(1500, 50);
  EXPECT_TRUE(game->OnKey(SDLK_f, KMOD_NONE));
  EXPECT_EQ(game->GetMatchesLeft(), 0);
  for (int i = 0; i < 200 && !game->IsWon(); ++i) Frame(50);
  ASSERT_TRUE(game->IsWon());
  game->CheckSolved();  // the check again finds the win recorded
  const std::string log = sktest::LogText().substr(from);
  EXPECT_EQ(Count(log, "TanglorGame: P:   1"), 1) << log;
  EXPECT_EQ(Count(log, ", Won"), 1);
  EXPECT_EQ(Count(log, "ATRACK =  1,  0, 50,  2, "), 1);
  EXPECT_EQ(Stored(u"game17", u"stats").substr(0, 1), "c");
}

// The belt hands back a piece it has no slice for: the game lets it go, and
// no table may keep it (the teardown would reach the deleted piece).
TEST_F(TanglorPlayTest, APieceLetGoLeavesEveryTable) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* a = nullptr;
  for (TanglorPiece* piece : BoardPieces(game))
    if (piece->single == 0 && piece->layer == 0) a = piece;
  ASSERT_NE(a, nullptr);
  const int object = a->objectId;
  game->ReleasePiece(a);
  EXPECT_EQ(game->GetPiece(0, object), nullptr);
  const std::vector<TanglorPiece*> all = game->AllPieces();
  EXPECT_EQ(std::count(all.begin(), all.end(), a), 0);
  Run(500, 50);
}

TEST_F(TanglorPlayTest, ABoardPieceMatchesItsCopyInABoxOrOnASlice) {
  for (int style : {1, 2}) {
    SeenTanglor* game = Build(9, {{"gameStyle", std::to_string(style)}, {"mixPieces", "3"}, {"backPieces", "0"}});
    ASSERT_NE(game, nullptr);
    RunUntilPlay(game);
    TreadMill* belt = game->GetTreadMill();
    ASSERT_NE(belt, nullptr);
    // The belt feeds copies of board objects: into the boxes as they rise, onto the slices as it turns.
    TanglorPiece* copy = nullptr;
    for (int i = 0; i < 400 && !copy; ++i) {
      Frame(50);
      for (int k = 0; k < (style == 1 ? TreadMill::kBoxes : TreadMill::kSlices) && !copy; ++k)
        copy = style == 1 ? belt->GetBox(k)->GetPiece() : belt->GetSlice(k)->GetPiece();
    }
    ASSERT_NE(copy, nullptr) << "style " << style;
    EXPECT_EQ(game->GetRole(copy->objectId), TanglorGame::kOnBelt);
    TanglorPiece* board = game->GetPiece(0, copy->objectId);
    ASSERT_NE(board, nullptr);
    const int left = game->GetMatchesLeft();
    game->PieceClicked(board, 1);
    EXPECT_EQ(game->GetMatchesLeft(), left - 1) << "style " << style;
    EXPECT_EQ(board->leaving, 1);
    EXPECT_EQ(copy->leaving, 1);
    script->DestroyGame();
    Run(20);
  }
}

class TanglorLapsTest : public tanglorkit::TanglorStage {
 protected:
  TanglorLapsTest() : TanglorStage("gameOption6=1\n") {}
};

TEST_F(TanglorLapsTest, TheCountdownAddsClearsNeverFallsBelowZeroAndLosesAtZero) {
  SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  game->SetQuestMode(1);
  Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_EQ(game->ShowsCounter(), 1);
  game->AdjustCountdown(40);
  EXPECT_EQ(game->GetLapsLeft(), 40);
  game->AdjustCountdown(-5);
  EXPECT_EQ(game->GetLapsLeft(), 35) << "below -1 adds";
  game->AdjustCountdown(-99);
  EXPECT_EQ(game->GetLapsLeft(), 0) << "-99 clears, without a loss";
  game->AdjustCountdown(6);
  game->AdjustCountdown(-50);
  EXPECT_EQ(game->GetLapsLeft(), 0) << "never below 0: the puzzle is lost";
  const std::string log = sktest::LogText();
  EXPECT_NE(log.find("CTRACK =  1,  1,"), std::string::npos);
  EXPECT_NE(log.find(", Lost"), std::string::npos);
}

TEST_F(TanglorLapsTest, WarningsAtExactlyHundredFiftyFifteenAndTheLightsInBaseFour) {
  SeenTanglor* game = Build(1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  ASSERT_NE(game, nullptr);
  RunUntilPlay(game);
  game->SetQuestMode(1);
  Reread(game, 1, {{"mixPieces", "5"}, {"backPieces", "0"}});
  game->playing = 1;
  game->pieceReleased = 1;
  for (int start : {102, 52, 17}) {
    game->AdjustCountdown(start);
    const size_t from = sktest::LogText().size();
    game->LapStep();
    EXPECT_EQ(sktest::LogText().find("LAP_WARNING", from), std::string::npos) << start - 1 << " laps";
    game->LapStep();
    EXPECT_NE(sktest::LogText().find("LAP_WARNING", from), std::string::npos) << start - 2 << " laps";
  }
  // 27 is 123 in base 4: the lights show 3, 2, 1 and 0, from the turning start.
  game->AdjustCountdown(27);
  const int turn = SeenTanglor::LightTurn();
  const int digits[4] = {3, 2, 1, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(game->Light((turn + k) % 4)->GetFrame(), digits[k] + 1) << "light " << k;
  game->AdjustCountdown(25);
  EXPECT_EQ(SeenTanglor::LightTurn(), (turn + 1) % 4) << "a count one more than a multiple of 4 turns the start";
}

}  // namespace
