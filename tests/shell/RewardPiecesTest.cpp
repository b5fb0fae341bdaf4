// Reward pieces on a stepped clock: a coin's flight to the meter and its
// timing, where pieces start over their target, the fifth coin that turns
// the meter into a hint, falls that never count, a game torn down while
// coins fly, the time bonus of states 314 and 315, the snapshot piece, and
// the coin pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tests/shell/PartsKit.h"
#include "tests/support/SurfaceKit.h"

namespace {

using partskit::PartsGame;
using shellkit::Near;

// The tests step the clock themselves through Run and Frame, so the times they check are exact. A
// coin that reaches the meter adds to posHints in the player's stats; the fifth empties it and
// adds a hint.
class RewardPiecesTest : public partskit::PartsStage {
 protected:
  // A plain 100 x 60 target on the game's stage at (400, 300).
  CastMemberImage* MakeTarget() {
    // Each spawn gets its own target, because a piece that takes the target's place hides it.
    auto* target = new CastMemberImage(cast(), new Image(new ImageResource(1, 1, 100, 60, Canvas::kOwnPixelFormat,
                                                                           false),
                                                         0, 0, true, false),
                                       400, 300, 50, true);
    return target;
  }
  PlayerStats* Progress() { return script->GetPlayerStats(); }
};

TEST_F(RewardPiecesTest, ACoinFliesToTheMeterAndCountsAfter1170Ms) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  CastMemberImage* target = MakeTarget();
  // Read before the spawn, so the checks compare with whatever count the game starts from. It must
  // be below 4, or this coin would empty the meter instead of adding one.
  const int coins = Progress()->posHints;
  Piece* piece = game->SpawnPiece(target, 3, 0, false, false, 4);
  ASSERT_NE(piece, nullptr);
  EXPECT_FALSE(target->IsVisible()) << "the coin takes the target's place";
  EXPECT_FLOAT_EQ(piece->GetScaleX(), 0.2f);
  // A lower priority draws in front, so one less than the meter puts the coin over it.
  EXPECT_EQ(piece->GetPriority(), game->GetCoinMeterPriority() - 1) << "in front of the meter";
  const unsigned int start = Now();
  Run(1100);
  // Eleven twelfths of the glide from the target's middle towards (160, -90).
  EXPECT_NEAR(piece->GetX(), 418 + (160 - 418) * 11 / 12, 3);
  // The product comes before the division: -388 * 11 / 12 is -355 in integers, which gives y =
  // -57, while 11 / 12 on its own would be 0.
  EXPECT_NEAR(piece->GetY(), 298 + (-90 - 298) * 11 / 12, 3);
  while (!game->GetPieces().empty() && Now() - start < 3000) Frame(10);
  // The loop above gives up after 3000 ms, so a coin that never lands fails here instead of
  // hanging the test.
  EXPECT_EQ(Now() - start, 1170u) << "1150 ms of flight, then two steps of 10 ms";
  EXPECT_EQ(Progress()->posHints, coins + 1);
  EXPECT_EQ(game->GetHud().coinTop->GetFrame(), coins + 1);
  // One more frame, so that the pixel is read from a stage drawn after the count changed.
  Frame();
  EXPECT_TRUE(Near(At(238 + 75, 10 + 18), partskit::kMeter[coins + 1])) << "the meter shows the coin";
}

TEST_F(RewardPiecesTest, PiecesStartOverTheirTargetAsAsked) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // In the target, after a delay: behind it, small, falling later (the short form falls).
  CastMemberImage* target = MakeTarget();
  Piece* inside = game->SpawnPiece(target, 1, 500, true);
  EXPECT_TRUE(inside->GetFall());
  EXPECT_FALSE(target->IsVisible());
  EXPECT_EQ(inside->GetPriority(), target->GetPriority() + 1);
  EXPECT_FLOAT_EQ(inside->GetScaleX(), 0.3395349f);
  // The middle is 400 + 100 / 2 = 450 across and 300 + 60 / 2 = 330 down. The 32 is added without
  // the scale, so the piece's position is (418, 298) however small it is drawn, the same start as
  // in the flight test.
  EXPECT_EQ(inside->GetX() + 32, 450) << "centred on the target";
  EXPECT_EQ(inside->GetY() + 32, 330);
  // Beside the target, after a delay: the target stays, the piece fades in at its size.
  CastMemberImage* other = MakeTarget();
  Piece* beside = game->SpawnPiece(other, 2, 500, false, false, 6);
  // With a delay, the target is hidden only when the piece is asked to sit in it; without one, the
  // coin of the flight test hid it at once.
  EXPECT_TRUE(other->IsVisible());
  EXPECT_FLOAT_EQ(beside->GetScaleX(), 0.6f);
  Run(100);
  EXPECT_GT(beside->GetAlpha(), 0);
  EXPECT_LT(beside->GetAlpha(), 255);
  Run(150);
  // The fade is over by 250 ms, well inside the 500 ms delay.
  EXPECT_EQ(beside->GetAlpha(), 255);
  // A picture number from 10000 on: that coin, unscaled, at the target's corner.
  CastMemberImage* third = MakeTarget();
  Piece* plain = game->SpawnPiece(third, 10003, 0, false, false, 4);
  EXPECT_FLOAT_EQ(plain->GetScaleX(), 1.0f);
  // Numbers above 10000 count coins from one and GetCoinImage counts from zero, so 10003 is index
  // 2.
  EXPECT_EQ(plain->GetImage()->GetImageResource(), script->GetCoinImage(2));
  EXPECT_EQ(game->GetPieces().size(), 3u);
  Run(2000);
  EXPECT_TRUE(game->GetPieces().empty());
  // An absolute count: it relies on the game starting with an empty meter.
  EXPECT_EQ(Progress()->posHints, 2) << "two coins reached the meter, the fall did not";
}

TEST_F(RewardPiecesTest, TheFifthCoinEmptiesTheMeterIntoAHint) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->SetHints(3);
  Progress()->SaveHints();
  // A coin short of five: counted at once, written later.
  Progress()->posHints = 3;
  game->SpawnPiece(MakeTarget(), 1, 0, false, false, 4);
  Run(1300);
  EXPECT_EQ(Progress()->posHints, 4);
  // The count in memory runs ahead of the stored one until the meter empties.
  EXPECT_NE(Stored(u"game1", u"posHints"), "4") << "not written yet";
  // The fifth.
  game->SpawnPiece(MakeTarget(), 1, 0, false, false, 4);
  // Holds each change of the meter's frame once. The last frame alone would not show that the
  // meter stood at five before it emptied.
  std::vector<int> frames;
  for (int i = 0; i < 200; ++i) {
    Frame(10);
    if (frames.empty() || frames.back() != game->GetHud().coinTop->GetFrame())
      frames.push_back(game->GetHud().coinTop->GetFrame());
  }
  EXPECT_EQ(frames.back(), 0) << "the meter emptied";
  EXPECT_NE(std::find(frames.begin(), frames.end(), 5), frames.end()) << "from five coins";
  EXPECT_EQ(game->GetHints(), 4);
  EXPECT_EQ(Progress()->posHints, 0);
  EXPECT_EQ(Stored(u"game1", u"posHints"), "0") << "written as the meter empties";
  EXPECT_EQ(Stored(u"game1", u"curHints"), "4");
}

TEST_F(RewardPiecesTest, ACountOfFiveOrMoreWrapsToo) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->SetHints(1);
  Progress()->posHints = 7;  // as a hand-edited file might say, were it not brought into range
  game->SpawnPiece(MakeTarget(), 1, 0, false, false, 4);
  Run(1300);
  // The landing coin makes eight, which leaves 0 and not the remainder 3, for a single hint.
  EXPECT_EQ(Progress()->posHints, 0);
  EXPECT_EQ(game->GetHints(), 2);
}

TEST_F(RewardPiecesTest, AFallLandsOffTheBottomAndNeverCounts) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  const int coins = Progress()->posHints;
  std::set<int> landings;
  for (int i = 0; i < 8; ++i) {
    Piece* piece = game->SpawnPiece(MakeTarget(), 1, 0, false);
    ASSERT_TRUE(piece->GetFall());
    EXPECT_EQ(piece->GetPriority(), 2);
    Run(990);
    // The middle is compared because the landing places, 256 and 768, are the middles of the
    // stage's two halves.
    const int middle = piece->GetX() + piece->GetW() / 2;
    landings.insert(middle < 512 ? 256 : 768);
    EXPECT_NEAR(middle, middle < 512 ? 256 : 768, 2);
    EXPECT_GT(piece->GetY(), 600);
    Run(100);
  }
  EXPECT_EQ(landings, (std::set<int>{256, 768})) << "left or right of the middle";
  EXPECT_TRUE(game->GetPieces().empty());
  EXPECT_EQ(Progress()->posHints, coins);
}

TEST_F(RewardPiecesTest, AGameTornDownWhileCoinsFlyLeavesNothingBehind) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 3; ++i) game->SpawnPiece(MakeTarget(), i, 10 * i, false, false, 4);
  game->SpawnPiece(MakeTarget(), 4, 0, false);
  ImageResource canvas(1, 1, 300, 300, Canvas::kOwnPixelFormat, false);
  game->Rewards().snapshotPoint = Pt(160, 200);
  game->TakeSnapshot(&canvas);
  // Short of the 1170 ms a coin flies and of the time a fall needs, so the game goes with pieces
  // still in the air.
  Run(500);
  script->DestroyGame();
  // Runs past the moment the last coin would have landed, so anything still tied to the destroyed
  // game would have its turn here.
  Run(1500);
  EXPECT_EQ(flowkit::TestGame::live, nullptr);
}

TEST_F(RewardPiecesTest, TheTimeBonusTurnsTheCountdownIntoCoins) {
  PartsGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  game->Rules().countdownEnabled = 1;
  game->Rewards().bonusAwarded = 1;
  game->Rewards().bonusPieces = 3;
  // The rules and rewards are set first, because the state works from them once it runs.
  game->GetMiniScript()->ChangeState(MiniGame::kTimeBonus);
  Run(20);
  CastMemberImage* banner = game->GetHud().timerBonus;
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_NEAR(banner->GetX() + banner->GetW() / 2, game->GetHud().line1->GetX() + game->GetHud().line1->GetW() / 2, 1);
  EXPECT_NEAR(banner->GetY() + banner->GetH() / 2,
              game->GetHud().line1->GetY() + game->GetHud().line1->GetH() / 2 + 135, 1);
  // A coin a step; the countdown shows 10 s for each coin still to come.
  EXPECT_EQ(game->GetPieces().size(), 1u);
  EXPECT_EQ(TextOf(game->GetHud().line1), "0:10");
  // The state names itself as the next one while a coin is still to come, and hands over to the
  // end state with the last. These settings give two coins in all.
  EXPECT_EQ(game->GetMiniScript()->GetNextState(), MiniGame::kTimeBonus);
  Run(100);
  EXPECT_EQ(game->GetPieces().size(), 2u);
  EXPECT_EQ(TextOf(game->GetHud().line1), "0:00");
  EXPECT_EQ(game->GetMiniScript()->GetNextState(), MiniGame::kTimeBonusEnd);
  for (Piece* coin : game->GetPieces()) EXPECT_EQ(coin->GetPriority(), game->GetHud().line1->GetPriority() - 1);
  Run(1600);
  EXPECT_EQ(banner->GetAlpha(), 0) << "state 315 faded the banner";
  Run(1200);
  EXPECT_TRUE(game->GetPieces().empty()) << "the bonus coins flew to the meter";
}

TEST_F(RewardPiecesTest, TheSnapshotCopiesASquareAboveAndLeftOfItsPoint) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  auto* canvas = new ImageResource(1, 1, 300, 300, Canvas::kOwnPixelFormat, false);
  SDL_Surface* s = canvas->GetSurface();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_Rect square{100, 50, 100, 100};
  SDL_FillRect(s, &square, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  // The copied square starts 60 left of the point and 150 above it: (160, 200) gives (100, 50),
  // exactly the red square. Red in both opposite corners therefore rules out a shift by even one
  // pixel.
  game->Rewards().snapshotPoint = Pt(160, 200);
  Piece* piece = game->TakeSnapshot(canvas);
  ASSERT_NE(piece, nullptr);
  Canvas* copy = piece->GetImage()->GetImageResource();
  EXPECT_EQ(copy->GetW(), 100);
  EXPECT_EQ(copy->GetH(), 100);
  EXPECT_EQ(sktest::PixelAt(copy->GetSurface(), 0, 0), (sktest::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(sktest::PixelAt(copy->GetSurface(), 99, 99), (sktest::Rgba{255, 0, 0, 255}));
  // The source goes while the piece still exists, so the piece must hold its own copy of the
  // pixels.
  delete canvas;
  script->DestroyGame();
  Run(20);
}

TEST_F(RewardPiecesTest, CoinPicturesWrapIntoTheirFifteen) {
  ASSERT_NE(script->GetCoinImage(2), nullptr);
  EXPECT_EQ(script->GetCoinImage(17), script->GetCoinImage(2)) << "17 is the third coin";
  // In C++ -1 % 15 is -1, so a plain remainder would not reach the last coin, index 14.
  EXPECT_EQ(script->GetCoinImage(-1), script->GetCoinImage(14));
  // Without two differing pictures, the equalities above would also hold if every number gave the
  // same coin.
  EXPECT_NE(script->GetCoinImage(0), script->GetCoinImage(1));
}

}  // namespace
