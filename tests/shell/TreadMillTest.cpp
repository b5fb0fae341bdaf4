// The main puzzle's conveyor on a stepped clock with a stand-in game: its
// steps and wrap, the boxes' places, the random shuffle, flights and their
// landing sound, slice matches, the pause, the flush, the laps counter's
// animation, dropped pieces, bad configuration, and the score pop-up.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/ScorePopup.h"
#include "tests/shell/BoardKit.h"

namespace {

class TreadMillTest : public boardkit::BeltStage {};

TEST_F(TreadMillTest, StepsLeftEightyAtATimeThenJumpsBackToTheRightEnd) {
  TreadMill* belt = MakeBelt();
  belt->Reset(0, 100);
  Frame();
  EXPECT_EQ(belt->GetX(), 335);
  EXPECT_EQ(belt->GetY(), 666);
  std::vector<int> landed;
  int afterJump = 0;
  for (int k = 0; k < 6; ++k) {
    belt->Step(TreadMill::kRunning);
    // Read before Run, while the glide has not begun: -120 + 1200 = 1080, and the glide of 80 then
    // ends at 1000.
    if (k == 5) afterJump = belt->GetX();
    // 110 ms outlasts the 100 ms period, so the position noted next is one at rest.
    Run(110);
    landed.push_back(belt->GetX());
  }
  // The first step, from 335, lands on 200; the steps after it are 80 each until the jump.
  EXPECT_EQ(landed, (std::vector<int>{200, 120, 40, -40, -120, 1000}));
  EXPECT_EQ(afterJump, 1080) << "the jump comes before the glide";
  // The slices follow, 80 apart, wrapped beyond 1040.
  EXPECT_EQ(belt->GetSlice(0)->GetX(), 1000);
  // 1000 + 80 = 1080 lies beyond 1040, so one whole round of 15 x 80 = 1200 comes off and the
  // slice stands at -120.
  EXPECT_EQ(belt->GetSlice(1)->GetX(), 1080 - 1200);
  EXPECT_EQ(belt->GetSlice(14)->GetX(), 1000 + 14 * 80 - 1200);
  EXPECT_EQ(belt->GetSlice(7)->GetY(), 666);
}

TEST_F(TreadMillTest, BoxesStandSeventyFiveApartWithAGapAfterTheFourth) {
  TreadMill* belt = MakeBelt();
  for (int j = 0; j < TreadMill::kBoxes; ++j) {
    // Box 3 stands at 265 and box 4 at 500: the usual 75 plus the gap of 160.
    EXPECT_EQ(belt->GetBox(j)->GetX(), 40 + 75 * j + (j >= 4 ? 160 : 0)) << "box " << j;
    EXPECT_EQ(belt->GetBox(j)->GetY(), 680);
    EXPECT_FALSE(belt->GetBox(j)->IsVisible());
  }
  // The style is set before Reset, after which the boxes are expected to show; under the style the
  // fixture starts with they were hidden.
  owner.style = 1;
  belt->Reset(0, 1000);
  EXPECT_TRUE(belt->GetBox(5)->IsVisible()) << "the boxes style shows them";
}

TEST_F(TreadMillTest, TheShuffleNeverTouchesTheMiddleSlices) {
  TreadMill* belt = MakeBelt();
  owner.animated = false;
  int next = 1;
  owner.makePiece = [&] { return MakePiece(next++); };
  // A fixed seed keeps the draws the same from run to run.
  RuntimeRandom::Seed(7);
  std::set<int> loaded;
  for (int k = 0; k < 300; ++k) {
    belt->ShuffleOne();
    // Looks at the slices after every shuffle, so one that is loaded now and emptied later still
    // counts.
    for (int i = 0; i < TreadMill::kSlices; ++i)
      if (belt->GetSlice(i)->GetPiece()) loaded.insert(i);
    if (k % 20 == 0) Frame();
  }
  // Equality checks both sides: slices 7 to 11 are never loaded, and each of the other ten is
  // reached within the 300 shuffles.
  EXPECT_EQ(loaded, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 12, 13, 14}));
}

TEST_F(TreadMillTest, AFlightShorterThan200MsLandsWithoutTheAttachSound) {
  TreadMill* belt = MakeBelt();
  TreadMillSlice* slice = belt->GetSlice(3);
  // Attaches a fresh piece and moves the slice once per 10 ms frame. With until at 0 the loop does
  // not run, which leaves the piece just as Attach put it.
  auto fly = [&](int flightTime, unsigned int until) {
    slice->Attach(MakePiece(flightTime), flightTime);
    for (unsigned int t = 0; t < until; t += 10) {
      Frame();
      slice->Move(500, 666, true);
    }
  };
  const int before = Played("TREADMILL_ATTACH");
  fly(150, 300);
  EXPECT_EQ(slice->GetPhase(), 0) << "landed";
  EXPECT_EQ(Played("TREADMILL_ATTACH"), before);
  // 190 of 400 ms leave 210, just short of the moment when the sound is due.
  fly(400, 190);
  EXPECT_EQ(Played("TREADMILL_ATTACH"), before) << "not before 200 ms are left";
  EXPECT_EQ(slice->GetPhase(), 1);
  fly(0, 0);  // a third piece: the second, still in flight, is swallowed first
  EXPECT_EQ(slice->GetPhase(), 0) << "placed at once";
  EXPECT_TRUE(slice->GetPiece()->placedAtOnce);
  EXPECT_EQ(slice->GetPiece()->GetX(), -300) << "parked until the slice moves";
  // This flight both passes the 200 ms mark and lands, so exactly one sound is added.
  fly(400, 420);
  EXPECT_EQ(Played("TREADMILL_ATTACH"), before + 1);
  EXPECT_EQ(slice->GetPhase(), 0);
  TanglorPiece* rider = slice->GetPiece();
  slice->Move(500, 666, true);
  EXPECT_EQ(rider->GetX() + rider->GetW() / 2, 500 + 40 + 14) << "centred 14 right of the slice's middle";
  EXPECT_NEAR(rider->GetScaledWidth(), 72, 1);
}

TEST_F(TreadMillTest, ASliceMatchTakesTheLowerIndexAndTheRiderLeavesAtTheBeltsEnd) {
  TreadMill* belt = MakeBelt();
  TanglorPiece* high = MakePiece(5);
  TanglorPiece* low = MakePiece(5);
  // The higher slice is loaded first, so the match on slice 3 comes from its index and not from
  // the order of placing.
  belt->PlaceOnSlice(high, 9);
  belt->PlaceOnSlice(low, 3);
  belt->PlaceOnSlice(MakePiece(6), 1);
  EXPECT_EQ(belt->CountLoadedSlices(), 3);
  TanglorPiece* picked = MakePiece(5);
  EXPECT_FALSE(belt->MatchOnSlices(MakePiece(8)));
  ASSERT_TRUE(belt->MatchOnSlices(picked));
  // Just one match is reported, so the failed try with kind 8 told the game nothing.
  ASSERT_EQ(owner.matches.size(), 1u);
  EXPECT_EQ(owner.matches[0].first, picked);
  EXPECT_EQ(owner.matches[0].second, low);
  EXPECT_EQ(belt->GetSlice(3)->GetPiece(), nullptr);
  EXPECT_EQ(belt->GetSlice(9)->GetPiece(), high);

  // The four sounds are summed, as the test does not depend on which of them plays.
  const int sucked = Played("TREADMILL_SUCK_IN1") + Played("TREADMILL_SUCK_IN2") + Played("TREADMILL_SUCK_IN3") +
                     Played("TREADMILL_SUCK_IN4");
  belt->GetSlice(9)->Move(-50, 666, true);
  EXPECT_EQ(belt->GetSlice(9)->GetPiece(), nullptr) << "swallowed off the belt's left end";
  EXPECT_TRUE(high->swallowed);
  EXPECT_EQ(Played("TREADMILL_SUCK_IN1") + Played("TREADMILL_SUCK_IN2") + Played("TREADMILL_SUCK_IN3") +
                Played("TREADMILL_SUCK_IN4"),
            sucked + 1);
}

TEST_F(TreadMillTest, WhilePausedTheBeltRetriesEveryTenMilliseconds) {
  TreadMill* belt = MakeBelt();
  belt->Reset(0, 1000);
  owner.paused = true;
  belt->SetMode(TreadMill::kRunning, 0);
  // One and a half periods: a step would have fallen due by now if the game were not paused.
  Run(1500);
  EXPECT_EQ(owner.lapSteps, 0);
  EXPECT_EQ(belt->GetX(), 335);
  owner.paused = false;
  Run(20);
  EXPECT_EQ(owner.lapSteps, 1) << "the step follows within the retry";
  Run(1000);
  EXPECT_EQ(owner.lapSteps, 2) << "then once a period";
}

TEST_F(TreadMillTest, TheFlushSpeedsUpUntilEmptyThenStops) {
  TreadMill* belt = MakeBelt();
  belt->Reset(0, 500);
  // The flush needs a rider to carry off, since it ends once the slices are empty.
  belt->PlaceOnSlice(MakePiece(1), 0);
  belt->SetMode(TreadMill::kStarting, 0);
  Run(20);
  EXPECT_EQ(belt->GetMode(), TreadMill::kRunning);
  EXPECT_EQ(Played("TREADMILL_START"), 1);
  EXPECT_EQ(Played("TREADMILL_BACKGROUND"), 1);
  const int stops = Played("TREADMILL_STOP");
  belt->SetMode(TreadMill::kFlushing, 0);
  std::vector<int> periods;
  // The 20 s limit ends the loop even if the belt never stops; the mode check after it then fails.
  for (int t = 0; t < 20000 && belt->GetMode() != TreadMill::kStopped; t += 10) {
    Frame();
    // Notes a period only when it changes, so the list shows the speeds in order, however long
    // each lasted.
    if (periods.empty() || periods.back() != belt->GetPeriod()) periods.push_back(belt->GetPeriod());
  }
  EXPECT_EQ(belt->GetMode(), TreadMill::kStopped);
  EXPECT_EQ(belt->CountLoadedSlices(), 0);
  EXPECT_EQ(periods, (std::vector<int>{500, 400, 300, 200, 100}));
  EXPECT_EQ(Played("TREADMILL_STOP"), stops + 1);
}

TEST_F(TreadMillTest, TheLapsCounterTicksAtMostOncePer25MsThenPausesAndBlinks) {
  TreadMill* belt = MakeBelt();
  owner.style = 1;
  owner.lapsLeft = 100;
  belt->Reset(0, 1000);
  belt->SetMode(TreadMill::kRunning, 300);
  for (int t = 0; t < 250; t += 5) Frame(5);
  // 250 ms hold ten gaps of 25 ms, and one more tick may fall at the start.
  EXPECT_LE(owner.countdowns.size(), 11u);
  EXPECT_GE(owner.countdowns.size(), 5u);
  int previous = 100;
  for (int laps : owner.countdowns) {
    EXPECT_GE(laps - previous, 1);
    EXPECT_LE(laps - previous, 10) << "1 to 10 laps a tick outside the slices style";
    previous = laps;
  }
  EXPECT_EQ(owner.lapSteps, 0) << "no laps counted down while counting up";
  // The target returns to 0 when the count is done. Even 200 ticks of a single lap take 5 s at 25
  // ms each, well inside the 10 s limit.
  for (int t = 0; t < 10000 && belt->GetCountTarget() != 0; t += 5) Frame(5);
  EXPECT_EQ(owner.countdowns.back(), 300) << "never past the target";
  EXPECT_EQ(owner.blinks, std::vector<int>{3});
  Run(1100);
  EXPECT_GE(owner.lapSteps, 1) << "laps count down again";
}

TEST_F(TreadMillTest, ADroppedPieceTakesAFreeSliceOrGoesBackToTheGame) {
  TreadMill* belt = MakeBelt();
  belt->Reset(0, 1000);
  // Slice 6 is left as the only free one, so the place of the dropped piece is certain.
  for (int i = 0; i < TreadMill::kSlices; ++i)
    if (i != 6) belt->PlaceOnSlice(MakePiece(i), i);
  TanglorPiece* dropped = MakePiece(50);
  belt->DropOnFreeSlice(dropped, 500);
  EXPECT_EQ(belt->GetSlice(6)->GetPiece(), dropped);
  EXPECT_EQ(belt->GetSlice(6)->GetFlightTime(), 500);
  TanglorPiece* oneTooMany = MakePiece(51);
  belt->DropOnFreeSlice(oneTooMany, 500);
  EXPECT_EQ(owner.released, std::vector<TanglorPiece*>{oneTooMany}) << "every slice is loaded";
  EXPECT_EQ(owner.solvedChecks, 0);
  // The last pair's piece asks for the solved check it would have asked for on landing.
  TanglorPiece* last = MakePiece(52);
  // The piece never lands on a slice, so the check it carries has to be asked for when it is
  // handed back.
  last->checkOnLanding = 1;
  belt->DropOnFreeSlice(last, 500);
  EXPECT_EQ(owner.released.back(), last);
  EXPECT_EQ(owner.solvedChecks, 1);
}

TEST_F(TreadMillTest, AMissingOrBadWidthIsLoggedAnd80Used) {
  // A missing, zero or negative width falls back to 80; the valid 40 shows that a good value is
  // kept.
  for (const std::string width : {"", "width=0\n", "width=-5\n", "width=40\n"}) {
    const std::string text = "[TreadMillSlice]\n" + width + "pos=0,666\nimgName=IMG_TEST_SLICE\nboxName=IMG_TEST_BOX\n";
    TreadMill* belt = MakeBelt(text);
    EXPECT_EQ(belt->GetSliceWidth(), width == "width=40\n" ? 40 : 80) << width;
    belt->RemoveAll();
    Frame();
  }
  EXPECT_NE(sktest::LogText().find("the slice width must be above 0"), std::string::npos);
}

TEST_F(TreadMillTest, AStepTimeOfZeroOrLessIsRaisedToOne) {
  TreadMill* belt = MakeBelt();
  struct Case {
    int asked, kept;
  };
  for (const Case c : {Case{0, 1}, Case{-30, 1}, Case{1, 1}, Case{99, 99}, Case{1000, 1000}}) {
    belt->Reset(0, c.asked);
    EXPECT_EQ(belt->GetPeriod(), c.kept) << c.asked;
  }
  // With the period raised to 1 the remainder is 0; a period of 0 would make it a division by
  // zero. Getting past the Move is the whole check.
  belt->Reset(0, 0);
  belt->PlaceOnSlice(MakePiece(1), 2);
  belt->GetSlice(2)->Move(10, 666, true);  // a rider near the end draws rand() % period
  SUCCEED();
}

TEST_F(TreadMillTest, AScorePopupFliesEightNinthsOfTheWayAndFades) {
  auto* popup = new ScorePopup(cast(), u"IMG_TEST_NUMBER", 100, 500, 700, 50, 3, 1000);
  // (700 - 100) x 8 / 9 = 533, the fraction dropped.
  EXPECT_EQ(popup->GetDx(), 533);
  // The given y of 50 alone would make (50 - 500) x 8 / 9 = -400; the longer way shows that the
  // aim lies above it.
  EXPECT_EQ(popup->GetDy(), -424) << "toward the target's middle";
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_EQ(popup->GetFrame(), 3);
  Run(20);
  EXPECT_TRUE(popup->IsVisible());
  // 620 of the 1000 ms have passed, so both the fade and the second half of the way have begun.
  Run(600);
  EXPECT_LT(popup->GetAlpha(), 255) << "fading over the second half";
  EXPECT_GT(popup->GetX(), 100 + 533 / 2);
  Run(380);
  // The way ends at 100 + 533 = 633 and 500 - 424 = 76; the tolerance allows for the last frame
  // falling a little short.
  EXPECT_NEAR(popup->GetX(), 633, 15);
  EXPECT_NEAR(popup->GetY(), 76, 15);
  Run(50);
  // Only the pointer is handed to the cast here; the popup itself must not be read once its flight
  // has ended.
  EXPECT_FALSE(cast()->Contains(popup)) << "gone when its flight ends";
}

}  // namespace
