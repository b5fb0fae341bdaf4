// The main puzzle played to its win on a stepped clock: picks and mistakes,
// pairs counted down, the developer's f clicking the first pair, the last
// pair's applause and the win recorded once, however often the solved check
// runs.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
