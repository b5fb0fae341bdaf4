// The main puzzle's pieces under the pointer and on their own clock: a press
// moved 41 pixels is a drag, 14 a click; stars never drag; the pointer is
// held over the board while a piece is dragged; a matched piece's timed
// flight; a piece let go below the board leaves its tables once; a piece
// whose game has gone deletes itself; a leaving half of a split picture
// becomes the whole picture; a settling picture shows its weight on the
// show point; "smallTop" blinks jump to another quarter; a shaking piece is
// pressed where it shows, anywhere inside its outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/ImageTransformColor.h"
#include "stagekit2/stage/Resources.h"
#include "tests/shell/TanglorKit.h"
#include "tests/support/SurfaceKit.h"

namespace {

using tanglorkit::SeenTanglor;

class TanglorPieceTest : public tanglorkit::TanglorStage {
 protected:
  // A board of two pairs that play has reached.
  SeenTanglor* Board(std::map<std::string, std::string> keys = {}) {
    keys.emplace("mixPieces", "2");
    keys.emplace("backPieces", "0");
    SeenTanglor* game = Build(9, keys);
    if (game) RunUntilPlay(game);
    return game;
  }
  // The nearest piece of the board (the one a press on its centre reaches).
  static TanglorPiece* Front(SeenTanglor* game) {
    TanglorPiece* front = nullptr;
    for (TanglorPiece* piece : BoardPieces(game))
      if (!front || piece->GetPriority() < front->GetPriority()) front = piece;
    return front;
  }
  // A press at the piece's centre, moved by (dx, 0) a step at a time, and released.
  void PressAndMove(TanglorPiece* piece, int dx) {
    piece->RememberBounds();
    const int x = piece->centre.x;
    const int y = piece->centre.y;
    app.OnMouseMove(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, false, false, false, false);
    Frame();
    app.OnLButtonDown(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    Frame();
    for (int moved = 7; moved <= dx; moved += 7) {
      app.OnMouseMove(static_cast<uint16_t>(x + std::min(moved, dx)), static_cast<uint16_t>(y), 0, 0, true, false,
                      false, false);
      Frame();
    }
    app.OnMouseMove(static_cast<uint16_t>(x + dx), static_cast<uint16_t>(y), 0, 0, true, false, false, false);
    Frame();
    app.OnLButtonUp(static_cast<uint16_t>(x + dx), static_cast<uint16_t>(y));
    Frame();
  }
};

TEST_F(TanglorPieceTest, APressMoved41IsADragAnd14AClick) {
  SeenTanglor* game = Board({{"allDrag", "1"}});
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->IsInputLocked());
  TanglorPiece* piece = Front(game);
  ASSERT_NE(piece, nullptr);
  const int x = piece->GetX();
  PressAndMove(piece, 41);
  EXPECT_EQ(game->GetFirstPick(), nullptr) << "a drag picks nothing";
  EXPECT_EQ(piece->GetX(), x + 41) << "the piece stays where it was let go";
  EXPECT_EQ(app.GetMouseRestrictMember(), nullptr);

  Run(200);
  PressAndMove(piece, 14);
  EXPECT_EQ(game->GetFirstPick(), piece) << "a short press is a click";
  EXPECT_FALSE(piece->IsDragging());
  Run(300);
  EXPECT_NEAR(piece->GetX(), x + 41, 10) << "it glides back to where the press began, jittering as picked";
}

// A picked piece shows it on a still board too: besides its jitter it
// throbs golden until it is let go; a piece whose look tints it already
// keeps that.
TEST_F(TanglorPieceTest, APickedPieceThrobsGoldenUntilLetGo) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = Front(game);
  ASSERT_NE(piece, nullptr);
  // How warm the opaque pixels of the picture it shows are: red over blue, on average.
  auto warmth = [piece] {
    SDL_Surface* shown = piece->GetScaledSurface();
    double sum = 0;
    int n = 0;
    for (int y = 0; shown && y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) {
        const sktest::Rgba c = sktest::PixelAt(shown, x, y);
        if (c.a < 128) continue;
        sum += c.r - c.b;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  const double plain = warmth();
  game->PieceClicked(piece, 1);
  ASSERT_EQ(game->GetFirstPick(), piece);
  EXPECT_TRUE(piece->ShowsPicked());
  double least = 1e9, most = -1e9;
  for (int ms = 0; ms < 2000; ms += 30) {
    Frame(30);
    least = std::min(least, warmth());
    most = std::max(most, warmth());
  }
  EXPECT_GT(most, plain + 50) << "golden while picked";
  EXPECT_GT(most - least, 30) << "and throbbing";
  game->PieceClicked(piece, 1);
  Run(200);
  EXPECT_EQ(game->GetFirstPick(), nullptr) << "a second click lets it go";
  EXPECT_FALSE(piece->ShowsPicked());
  EXPECT_NEAR(warmth(), plain, 1.0) << "its own colours again";

  TanglorPiece* tinted = nullptr;
  for (TanglorPiece* other : BoardPieces(game))
    if (other != piece) tinted = other;
  ASSERT_NE(tinted, nullptr);
  tinted->SetTransform(ImageTransformColor::kTint, 99.0f, 0);
  game->PieceClicked(tinted, 1);
  ASSERT_EQ(game->GetFirstPick(), tinted);
  EXPECT_FALSE(tinted->ShowsPicked()) << "a tinted look stays as it is";
  EXPECT_EQ(tinted->GetTransformDegree(ImageTransformColor::kTint), 99.0f);
}

TEST_F(TanglorPieceTest, WithoutDraggingAnyPressIsAClick) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = Front(game);
  ASSERT_NE(piece, nullptr);
  PressAndMove(piece, 41);
  EXPECT_EQ(game->GetFirstPick(), piece);
}

TEST_F(TanglorPieceTest, AStarNeverDragsButLetsOnePieceBeDragged) {
  SeenTanglor* game = Board({{"stars", "1"}});
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->GetSpecials(TanglorGame::kStarKind).size(), 1u);
  TanglorPiece* star = game->GetSpecials(TanglorGame::kStarKind)[0];
  TanglorPiece* piece = Front(game);
  EXPECT_FALSE(game->CanDrag(star));
  EXPECT_FALSE(game->CanDrag(piece)) << "no star is picked";
  game->PieceClicked(star, 1);
  ASSERT_EQ(game->GetFirstPick(), star);
  EXPECT_FALSE(game->CanDrag(star));
  EXPECT_TRUE(game->CanDrag(piece));
  EXPECT_EQ(star->starUsed, 1);
}

TEST_F(TanglorPieceTest, ThePointerIsHeldOverTheBoard) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = Front(game);
  struct Case {
    int x, y;
    bool held;
    Pt to;
  };
  const Case cases[] = {{500, 300, false, {}},       {20, 54, false, {}},         {1004, 658, false, {}},
                        {5, 300, true, {20, 300}},   {1020, 10, true, {1004, 54}}, {500, 700, true, {500, 658}}};
  for (const Case& c : cases) {
    app.warps.clear();
    EXPECT_EQ(piece->MasterMouseRestrict(c.x, c.y), c.held) << c.x << "," << c.y;
    if (c.held) {
      EXPECT_EQ(app.warps, std::vector<Pt>{c.to}) << c.x << "," << c.y;
    }
  }
  game->options.gameStyle = 1;
  app.warps.clear();
  EXPECT_TRUE(piece->MasterMouseRestrict(500, 600));
  EXPECT_EQ(app.warps, std::vector<Pt>{Pt(500, 568)}) << "above the belt's boxes";
}

TEST_F(TanglorPieceTest, AMatchedPieceFliesTurnsSettlesAndIsHandedOver) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = Front(game);
  const int layer = piece->layer;
  const int object = piece->objectId;
  piece->side = 1;
  piece->StartLeave();
  EXPECT_EQ(piece->leaving, 1);
  // GetState names the state that comes next.
  Run(10);
  EXPECT_EQ(piece->GetState(), TanglorPiece::kTurn);
  EXPECT_EQ(piece->GetPriority(), 4) << "locked in front of the board";
  Run(260);
  piece->RememberBounds();
  EXPECT_NEAR(piece->centre.x, 756, 2) << "side 1 flies to the right middle in 250 ms";
  EXPECT_NEAR(piece->centre.y, 350, 2);
  EXPECT_EQ(piece->GetState(), TanglorPiece::kSettle);
  Run(250);
  EXPECT_EQ(piece->GetState(), TanglorPiece::kHandOver);
  EXPECT_EQ(piece->GetRotation(), 0.0f) << "turned upright in 250 ms";
  Run(500);
  EXPECT_EQ(game->GetPiece(layer, object), nullptr) << "handed over: the game takes the copy off the board";
}

TEST_F(TanglorPieceTest, APieceLetGoBelowTheBoardLeavesItsTablesOnce) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  TanglorPiece* piece = Front(game);
  const int layer = piece->layer;
  const int object = piece->objectId;
  piece->Move(300, 720, true);
  EXPECT_EQ(game->GetPiece(layer, object), nullptr);
  EXPECT_EQ(piece->outOfTables, 1);
  EXPECT_EQ(piece->releasedForGood, 1);
  game->RemoveFromTables(piece);  // a second way out finds it gone
  Run(600);
  EXPECT_FALSE(cast()->Contains(piece));
}

TEST_F(TanglorPieceTest, APieceWhoseGameHasGoneDeletesItself) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  auto* told = new TanglorPiece(game, cast(), Resources::GetImageResource(u"IMG_TANGLOR_BOX"));
  auto* later = new TanglorPiece(game, cast(), Resources::GetImageResource(u"IMG_TANGLOR_BOX"));
  EXPECT_TRUE(told->ParentRemoved(game));
  EXPECT_FALSE(cast()->Contains(told));
  later->ForgetGame();
  later->DoState(TanglorPiece::kFlyIn);
  EXPECT_FALSE(cast()->Contains(later)) << "its next call deletes it";
  Run(20);  // both deleted as the frame ends: nothing reaches them after
}

}  // namespace

namespace {

// A leaving half of a split picture gives way to the whole picture where the
// halves met, which carries the last-match mark on to the win.
TEST_F(TanglorPieceTest, ALeavingHalfIsReplacedByTheWholePictureAtTheMiddle) {
  for (int last : {0, 1}) {
    SeenTanglor* game = Board({{"split", "1"}});
    ASSERT_NE(game, nullptr);
    TanglorPiece* half = nullptr;
    for (TanglorPiece* piece : BoardPieces(game))
      if (piece->doubleHalf != 0) half = piece;
    ASSERT_NE(half, nullptr) << "a split board shows halves";
    const int object = half->objectId;
    const int layer = half->layer;
    const int left = game->GetMatchesLeft();
    half->leaving = 1;
    half->side = 0;
    half->lastMatch = last;
    game->PieceGone(half);
    TanglorPiece* whole = game->GetPiece(layer, object);
    ASSERT_NE(whole, nullptr) << "last " << last;
    EXPECT_NE(whole, half);
    EXPECT_EQ(whole->doubleHalf, 0);
    EXPECT_EQ(whole->GetNumFrames(), 1) << "the whole picture";
    EXPECT_EQ(whole->leaving, 1);
    EXPECT_EQ(whole->lastMatch, last);
    EXPECT_EQ(whole->GetX() + whole->GetW() / 2, 512);
    EXPECT_EQ(whole->GetY() + whole->GetH() / 2, 250);
    EXPECT_EQ(game->GetMatchesLeft(), last ? 0 : left) << "the last match ends the puzzle";
    const std::vector<TanglorPiece*> all = game->AllPieces();
    EXPECT_EQ(std::count(all.begin(), all.end(), half), 0) << "the half is let go";
    Run(1000, 50);
    script->DestroyGame();
    Run(20);
  }
}

// A leaving whole picture settles with the weight of its drawing on the show
// point, not the middle of its frame.
TEST_F(TanglorPieceTest, ASettlingPictureShowsTheWeightOfItsDrawingOnThePoint) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Front(game)->OpaqueCentre(), Pt(64, 64)) << "a picture opaque all over: its middle";
  Resources::RegisterImageResourceName(u"IMG_TEST_OFFCENTRE", u"images/tanglortest/offcentre.png,1,1,perpixel");
  auto* piece = new TanglorPiece(game, Front(game)->GetCast(), Resources::GetImageResource(u"IMG_TEST_OFFCENTRE"));
  EXPECT_EQ(piece->OpaqueCentre(), Pt(70, 20));
  piece->Show();
  piece->leaving = 1;
  piece->side = 0;
  piece->DoState(TanglorPiece::kSettle);
  Frame(500);
  EXPECT_EQ(piece->GetX() + 70, 512);
  EXPECT_EQ(piece->GetY() + 20, 250);
  Run(600, 50);
  script->DestroyGame();
  Frame();
  Resources::PurgeImageResource(u"IMG_TEST_OFFCENTRE");
}

// A hint shakes its pair for seconds: a piece that shakes still takes a
// press where it shows, and a press in a clear hole of its picture (a wire
// basket's mesh) is its own, while a clear corner outside it is not.
TEST_F(TanglorPieceTest, AShakingPieceIsPressedAnywhereInsideItsOutline) {
  SeenTanglor* game = Board();
  ASSERT_NE(game, nullptr);
  Resources::RegisterImageResourceName(u"IMG_TEST_RING", u"images/tanglortest/ring.png,1,1,perpixel");
  auto* ring = new TanglorPiece(game, Front(game)->GetCast(), Resources::GetImageResource(u"IMG_TEST_RING"));
  ring->Show();
  ring->Move(300, 200, false);
  Frame();
  const struct {
    const char* where;
    int x, y;
    bool its;
  } spots[] = {{"on the ring", 315, 250, true},
               {"in the hole", 350, 250, true},
               {"in the hole, off the middle", 338, 262, true},
               {"a clear corner", 303, 203, false},
               {"clear, right of the ring", 395, 250, false}};
  for (const auto& turn : {0.0f, 30.0f}) {
    ring->SetRotation(turn);
    Frame();
    for (const auto& spot : spots)
      EXPECT_EQ(ring->OnPixel(spot.x, spot.y), spot.its) << spot.where << ", turned " << turn;
  }

  ring->ShowHint(TanglorPiece::HintLook{});
  Frame(50);
  EXPECT_TRUE(ring->IsMoving()) << "the shake glides";
  EXPECT_TRUE(ring->ShowsHint());
  EXPECT_FALSE(ring->PreventInput()) << "a shaking piece takes a press";
  float most = 0;
  for (int ms = 0; ms < 1200; ms += 50) {
    Frame(50);
    most = std::max(most, ring->GetScaleX());
  }
  EXPECT_GT(most, 1.2f) << "it swells as it shakes";
  ring->StopAttention();
  EXPECT_FALSE(ring->ShowsHint());
  EXPECT_TRUE(ring->PreventInput()) << "on any other glide (here the one back to its place) it does not";
  Run(300, 50);
  EXPECT_FLOAT_EQ(ring->GetScaleX(), 1.0f) << "back to its size";
  script->DestroyGame();
  Frame();
  Resources::PurgeImageResource(u"IMG_TEST_RING");
}

// With "smallTop" a blink ends in a glide to another quarter of the board, at
// most once a second over all pieces; within the second a piece glides back.
TEST_F(TanglorPieceTest, SmallTopBlinksEndInAJumpToAnotherQuarterOnceASecond) {
  SeenTanglor* game = Board({{"smallTop", "50"}});
  ASSERT_NE(game, nullptr);
  const std::vector<TanglorPiece*> pieces = BoardPieces(game);
  ASSERT_GE(pieces.size(), 2u);
  auto quarter = [](TanglorPiece* piece) {
    piece->RememberBounds();
    return (piece->centre.x < 400 ? 0 : 1) + (piece->centre.y < 300 ? 0 : 2);
  };
  TanglorPiece* a = pieces[0];
  TanglorPiece* b = pieces[1];
  const int from = quarter(a);
  a->Attention(1, 0);
  Run(900, 50);
  EXPECT_NE(quarter(a), from) << "the first blink's end jumps";
  const Pt stays(b->GetX(), b->GetY());
  b->Attention(1, 0);
  Run(300, 50);
  EXPECT_EQ(Pt(b->GetX(), b->GetY()), stays) << "within the second: back to its place";
  Run(800, 50);
  const int bFrom = quarter(b);
  b->Attention(1, 0);
  Run(900, 50);
  EXPECT_NE(quarter(b), bFrom) << "a second later a blink jumps again";
}

}  // namespace
