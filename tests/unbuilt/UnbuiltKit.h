#pragma once
// Checks that several of the unbuilt games' tests share: a tile piece made on
// a picture of the caller's, and RandomPiece on a game without loose pieces.
#include <gtest/gtest.h>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/TilePiece.h"

namespace unbuiltkit {

// A Piece made on a 30 x 20 picture of the caller's shows that picture at the
// priority of a new piece, as a member not yet in any cell. run(ms) steps the
// stage: no table of the game holds the piece, so it goes before its picture.
template <class Piece, class Game, class Run>
void ExpectPieceOnCallersPicture(Game* game, Run run) {
  TilePiece* model = game->Tiles().loosePieces.at(0);
  Canvas picture(30, 20, Canvas::kOwnPixelFormat);
  auto* piece = new Piece(model->GetMemberCast(), game, new Image(&picture), 1);
  EXPECT_EQ(piece->GetW(), 30);
  EXPECT_EQ(piece->GetH(), 20);
  EXPECT_EQ(piece->GetPriority(), game->ScreenPriority(10000));
  EXPECT_EQ(piece->isMember, 1);
  EXPECT_EQ(piece->currentColumn, -1);
  model->GetCast()->SafeDelete(piece);
  run(20);
}

// A game with no loose piece picks none, and spends no draw of the shared
// generator on it (a later layout would change with the seed otherwise).
template <class Game>
void ExpectNoRandomPieceAndNoDraw(Game* game) {
  RuntimeRandom::Seed(3);
  const int next = RuntimeRandom::Next();
  RuntimeRandom::Seed(3);
  EXPECT_EQ(game->RandomPiece(), nullptr);
  EXPECT_EQ(RuntimeRandom::Next(), next);
}

}  // namespace unbuiltkit
