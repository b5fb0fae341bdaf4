// The cast's membership, z-order, late deletion, dirty list and painting order.
#include <gtest/gtest.h>

#include <vector>

#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/RemoveListener.h"
#include "stagekit2/stage/Resources.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"

namespace {

// Counts its own deletion, so late deletion can be watched without touching freed memory.
class CountedMember : public CastMember {
 public:
  // The counter belongs to the test and must outlive the member, since the destructor writes
  // through this pointer.
  CountedMember(Cast* cast, int priority, int* deleted) : CastMember(cast, 10, 10, priority), _deleted(deleted) {
    SetDimensions(10, 10);
  }
  ~CountedMember() override { ++*_deleted; }

 private:
  int* _deleted;
};

class RemoveLog : public RemoveListener {
 public:
  // The flag tells a member that is being deleted from one that merely leaves the cast.
  void Remove(CastMember*, bool deleting) override { calls.push_back(deleting); }
  std::vector<bool> calls;
};

struct CastFixture : ::testing::Test {
  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  Cast* cast = stage->GetCast();
  int deleted = 0;
};

TEST_F(CastFixture, KeepsPriorityOrderWithTheLastAddedInFrontAndTheCursorApart) {
  auto* first5 = new CountedMember(cast, 5, &deleted);
  auto* three = new CountedMember(cast, 3, &deleted);
  auto* second5 = new CountedMember(cast, 5, &deleted);
  auto* pointer = new PointerMember(cast, 0, 0, 4, 4, -100, {255, 255, 255, 255});
  // A lower priority comes first, and among equals the newest does, so second5 stands before
  // first5. The pointer's -100 would put it in front of everything, but the cast keeps the cursor
  // outside this list.
  EXPECT_EQ(cast->GetCastMembers(), (std::vector<CastMember*>{three, second5, first5}));
  EXPECT_EQ(cast->GetCursor(), pointer);
  first5->SetPriority(1, true);
  EXPECT_EQ(cast->GetCastMembers().front(), first5);
  // The test deletes the pointer itself, so the cast has to let go of it first or it would hold a
  // dangling cursor.
  cast->SetCursor(nullptr);
  delete pointer;
}

TEST_F(CastFixture, DeletesSafeDeletedMembersOnlyAtTheEndOfTheFrame) {
  RemoveLog removals;
  auto* gone = new CountedMember(cast, 10, &deleted);
  gone->SetRemoveListener(&removals);
  cast->SafeDelete(gone);
  // SafeDelete works in two steps: the member leaves the list at once, and the object is kept
  // among the removed ones until the frame ends. Code still running in that frame may therefore
  // use it.
  EXPECT_FALSE(cast->Contains(gone));
  EXPECT_TRUE(cast->RemovedMembersContains(gone));
  cast->SafeDelete(gone);  // already on its way: nothing more
  EXPECT_EQ(deleted, 0);
  stage->DoIt();
  stage->Render();
  EXPECT_EQ(deleted, 1);
  // One entry, although SafeDelete was called twice: the listener hears of a deletion once.
  EXPECT_EQ(removals.calls, (std::vector<bool>{true}));
}

TEST_F(CastFixture, MemberAddedBackInTheFrameOfItsDeletionLives) {
  auto* back = new CountedMember(cast, 10, &deleted);
  cast->SafeDelete(back);
  // Joining the cast again takes back the pending deletion, so the end of the frame in Render must
  // leave the member alone.
  back->SetCast(cast);
  stage->Render();
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(cast->Contains(back));
}

TEST_F(CastFixture, SafeDeleteOnAnotherCastWaitsForTheMembersOwnCast) {
  // A second cast on the same stage, used to ask for the deletion of members it does not hold.
  Cast other(stage.get(), nullptr);
  auto* member = new CountedMember(cast, 10, &deleted);
  other.SafeDelete(member);
  EXPECT_EQ(deleted, 0) << "still in its cast: not deleted at once";
  EXPECT_FALSE(cast->Contains(member));
  // The end of the other cast's cycle must not delete the member: its own cast may still be
  // walking over it and is the one to finish the job.
  other.EndAnimationCycle();
  EXPECT_EQ(deleted, 0);
  cast->EndAnimationCycle();
  EXPECT_EQ(deleted, 1);

  // A member that only left (not marked) is deleted when SafeDelete finds it leaving.
  auto* leaving = new CountedMember(cast, 10, &deleted);
  // Leaving by SetCast(nullptr) does not ask for deletion. The mark comes from the next line,
  // while the old cast still lists the member as leaving, and that cast's cycle end carries it
  // out.
  leaving->SetCast(nullptr);
  other.SafeDelete(leaving);
  cast->EndAnimationCycle();
  EXPECT_EQ(deleted, 2);
  // In no cast at all: deleted at once.
  other.SafeDelete(new CountedMember(nullptr, 1, &deleted));
  // With no cast there is no frame to wait for, so the count rises within the call.
  EXPECT_EQ(deleted, 3);
}

// A member whose handlers change the cast under the walk.
class Meddler : public PictureMember {
 public:
  using PictureMember::PictureMember;
  bool MouseDown(int, int, int) override {
    Meddle();
    // Refusing the press makes the cast walk on to the members behind, over the list that was just
    // changed.
    return false;
  }
  void Animate(unsigned int time) override {
    CastMember::Animate(time);
    Meddle();
  }
  // The victim is taken off once and then forgotten, while a new picture is added on each call. So
  // both a removal and an insertion happen in the middle of the cast's walk.
  void Meddle() {
    if (victim) GetCast()->SafeDelete(victim);
    victim = nullptr;
    new PictureMember(GetCast(), 0, 0, 5, 5, 50, {1, 2, 3, 255});
  }
  CastMember* victim = nullptr;
};

TEST_F(CastFixture, HandlersMayAddAndRemoveMembersDuringAWalk) {
  auto* meddler = new Meddler(cast, 10, 10, 20, 20, 1, {9, 9, 9, 255});
  // Directly behind the meddler, so it is the next member the press would come to when it is taken
  // off.
  auto* behind = new CountedMember(cast, 2, &deleted);
  auto* further = new PictureMember(cast, 10, 10, 20, 20, 3, {8, 8, 8, 255});
  further->AllowInput(true);
  meddler->AllowInput(true);
  meddler->victim = behind;
  cast->MouseDown(15, 15, 1);
  EXPECT_FALSE(cast->Contains(behind));
  EXPECT_EQ(deleted, 0);
  meddler->victim = further;
  stage->DoIt();
  stage->Render();
  EXPECT_EQ(deleted, 1);
  // Three members, plus one picture from the press and one from the frame, less the two victims,
  // leaves 3.
  EXPECT_EQ(cast->Size(), 3);  // the meddler and the two it added
}

// Counts its frames; may take another member off the cast and add a new one while it animates.
class FrameCounter : public PictureMember {
 public:
  using PictureMember::PictureMember;
  // The frame is counted before the list is changed, so the member that does the changing has a
  // count of its own as well.
  void Animate(unsigned int time) override {
    CastMember::Animate(time);
    ++frames;
    if (!victim) return;
    GetCast()->SafeDelete(victim);
    victim = nullptr;
    // Priority 0 puts the newcomer at the very front. One member out and one in leaves the list as
    // long as before, so a walk could not notice the change by the length.
    new PictureMember(GetCast(), 0, 0, 5, 5, 0, {1, 2, 3, 255});
  }
  CastMember* victim = nullptr;
  int frames = 0;
};

TEST_F(CastFixture, AMemberTakenOffDuringTheFramesWalkIsSkippedAndTheOthersStillAnimate) {
  // The walk runs back to front: the back member changes the list before the others' turn.
  auto* back = new FrameCounter(cast, 0, 0, 5, 5, 3, {1, 1, 1, 255});
  auto* middle = new FrameCounter(cast, 0, 0, 5, 5, 2, {2, 2, 2, 255});
  auto* front = new FrameCounter(cast, 0, 0, 5, 5, 1, {3, 3, 3, 255});
  back->victim = front;
  stage->DoIt();
  // The front member still exists until Render, but being off the cast is enough to get no frame.
  EXPECT_EQ(front->frames, 0);
  EXPECT_EQ(middle->frames, 1);
  stage->DoIt();
  EXPECT_EQ(back->frames, 2);
  // The change around it neither skipped the middle member nor gave it two turns in a frame.
  EXPECT_EQ(middle->frames, 2);
  stage->Render();  // deletes the taken member
}

TEST_F(CastFixture, DirtyListMergesTouchingRectanglesAndCountsRepaints) {
  // Empties the list outright, so whatever the new stage had marked does not disturb the counts
  // below.
  cast->ClearDirtyRects(true);
  auto* first = new Rectangle(10, 10, 20, 20);
  // The result tells who owns the rectangle. True means the cast keeps it, so it must come from
  // new; false leaves it with the caller, which is why the refused ones can be locals.
  ASSERT_TRUE(cast->AddDirtyRect(first, false));
  Rectangle touching(30, 10, 5, 5);
  EXPECT_FALSE(cast->AddDirtyRect(&touching, false)) << "merged: the caller keeps its rectangle";
  // 10 to 30 joined with 30 to 35 gives x 10 and width 25; the height stays 20. Sharing an edge is
  // enough to merge.
  EXPECT_EQ(*cast->GetDirtyRects().back(), Rectangle(10, 10, 25, 20));

  Rectangle offScreen(500, 500, 10, 10);
  EXPECT_FALSE(cast->AddDirtyRect(&offScreen, false));
  auto* forced = new Rectangle(500, 500, 10, 10);
  // With force set, a rectangle outside the stage is listed as well, and the cast owns it from
  // here on.
  EXPECT_TRUE(cast->AddDirtyRect(forced, true));
  Rectangle touchingOffScreen(510, 500, 10, 10);
  EXPECT_FALSE(cast->AddDirtyRect(&touchingOffScreen, false));
  // 500 to 510 joined with 510 to 520 is 20 wide. The merge is tried before the off-screen check,
  // so no force is needed.
  EXPECT_EQ(cast->GetDirtyRects().back()->w, 20) << "an off-screen rectangle still merges into a touching last one";

  cast->ClearDirtyRects(false);
  // The merged rectangle and the forced one. An area has to be repainted in both screen buffers,
  // so it goes only at the second clearing.
  EXPECT_EQ(cast->GetDirtyRects().size(), 2u) << "a new rectangle survives one clearing";
  cast->ClearDirtyRects(false);
  EXPECT_TRUE(cast->GetDirtyRects().empty());

  // A rectangle held for the other buffer takes in no new one: the new area
  // must reach both buffers too.
  cast->OfferDirtyRect(Rectangle(10, 10, 20, 20));
  cast->ClearDirtyRects(false);
  // Overlaps the held rectangle from 25 to 30, yet becomes an entry of its own. Merged, it would
  // go with the older one at the next clearing, after a single repaint.
  cast->OfferDirtyRect(Rectangle(25, 10, 20, 20));
  EXPECT_EQ(cast->GetDirtyRects().size(), 2u);
  cast->ClearDirtyRects(false);
  ASSERT_EQ(cast->GetDirtyRects().size(), 1u);
  EXPECT_EQ(*cast->GetDirtyRects().back(), Rectangle(25, 10, 20, 20));
  cast->ClearDirtyRects(true);
  cast->AddDirtyRect(new Rectangle(1, 1, 2, 2), false);
  // With true the list is emptied at once, even of a rectangle that has not yet had its two
  // frames.
  cast->ClearDirtyRects(true);
  EXPECT_TRUE(cast->GetDirtyRects().empty());
}

TEST_F(CastFixture, FadeOverlayCoversOnlyMembersAtOrBehindTheFadePriority) {
  // At exactly the fade priority, which counts as behind it; the neighbour at 49 is just in front.
  new PictureMember(cast, 0, 0, 40, 40, 50, {200, 200, 200, 255});
  new PictureMember(cast, 60, 0, 40, 40, 49, {200, 200, 200, 255});
  // Owned by the test, so SetCursor(nullptr) at the end must come before this pointer goes out of
  // scope.
  std::unique_ptr<PointerMember> pointer(new PointerMember(cast, 90, 10, 20, 20, -5, {10, 250, 10, 255}));
  stage->SetFadePriority(50);
  stage->SetMasterAlpha(128);
  stage->DoIt();
  stage->Render();
  SDL_Surface* s = stage->GetSurface();
  // 200 * 128 / 255 is 100 in whole numbers.
  EXPECT_EQ(sktest::PixelAt(s, 10, 10).r, 200 * 128 / 255) << "behind the fade priority: darkened";
  EXPECT_EQ(sktest::PixelAt(s, 70, 10).r, 200) << "in front of it: untouched";
  EXPECT_EQ(sktest::PixelAt(s, 95, 15), (sktest::Rgba{10, 250, 10, 255})) << "the cursor is painted last";
  cast->SetCursor(nullptr);
}

TEST_F(CastFixture, LowDetailFadeOutDrawsGrowingBlocksInsteadOfTheFadedMembers) {
  SteppedTicks ticks;
  ticks.Set(500);
  // Low detail is what selects the block drawing in place of an ordinary alpha fade.
  app.highDetail = false;
  auto* behind = new PictureMember(cast, 0, 0, 40, 40, 10, {200, 200, 200, 255});
  stage->DoIt();
  stage->Render();
  // Counted after one normal frame, so any painting during the fade would show as a higher number.
  const int paints = behind->paints;
  stage->FadeOut(100, nullptr, false);
  // Half of the 100 ms, so the fade is under way but not finished.
  ticks.Advance(50);
  stage->DoIt();
  stage->Render();
  EXPECT_TRUE(cast->BlockFadeActive());
  EXPECT_EQ(behind->paints, paints) << "members at or behind the fade priority are not painted";
  const sktest::Rgba block = sktest::PixelAt(stage->GetSurface(), 0, 0);
  EXPECT_LT(block.r, 200);
  // 0,0 and 5,5 lie in the same block, so they must match exactly and not just be similarly dark.
  EXPECT_EQ(sktest::PixelAt(stage->GetSurface(), 5, 5), block) << "one block of one colour";
  stage->FadeTo(128, 10, nullptr, false);
  stage->DoIt();
  stage->Render();
  EXPECT_FALSE(cast->BlockFadeActive()) << "only a full fade draws blocks";
}

TEST_F(CastFixture, BackgroundByNameIsTheCastsOwnAndAnUnknownNameLeavesNone) {
  // A picture of the stage's full size, so that any pixel sampled below shows its colour.
  SDL_Surface* file = sktest::MakeSurface32(TestApp::kW, TestApp::kH, false);
  sktest::FillAll(file, {10, 120, 230, 255});
  SDL_SaveBMP(file, "backdrop.bmp");
  SDL_FreeSurface(file);
  ASSERT_NE(Resources::CreateNewImageResource(u"backdrop", u"backdrop.bmp,1,1,opaque"), nullptr);

  // A picture set by pointer stays its owner's when a named one replaces it.
  SDL_Surface* ownSurface = sktest::MakeSurface32(8, 8, false);
  Canvas ownCanvas(ownSurface);
  Image own(&ownCanvas);
  cast->SetBackground(&own);
  // The picture set before is a local object. The cast must drop it without deleting it, whereas a
  // picture it made from a name is its own to delete.
  cast->SetBackground(u"backdrop");
  ASSERT_NE(cast->GetBackground(), nullptr);
  EXPECT_NE(cast->GetBackground(), &own);
  EXPECT_EQ(cast->GetBackgroundName(), u"backdrop");
  stage->DoIt();
  stage->Render();
  EXPECT_EQ(sktest::PixelAt(stage->GetSurface(), 80, 60), (sktest::Rgba{10, 120, 230, 255}));

  cast->SetBackground(u"backdrop");  // replaces (and deletes) the one it made
  cast->SetBackground(u"nowhere");
  EXPECT_EQ(cast->GetBackground(), nullptr);
  // The name is kept even though no picture was found for it; DeleteBackground below clears both.
  EXPECT_EQ(cast->GetBackgroundName(), u"nowhere");
  cast->SetBackground(u"backdrop");
  cast->DeleteBackground();
  EXPECT_EQ(cast->GetBackground(), nullptr);
  EXPECT_TRUE(cast->GetBackgroundName().empty());
  // The resource table outlives the test, so the entry is taken out before another test can find
  // it.
  Resources::PurgeImageResource(u"backdrop");
}

class PauseWatch : public PictureMember {
 public:
  using PictureMember::PictureMember;
  void OnPause() override { ++pauses; }
  void OnResume() override { ++resumes; }
  int pauses = 0;
  int resumes = 0;
};

TEST_F(CastFixture, PauseHidesTheMembersThatAskAndResumeShowsThemAgain) {
  auto* hiding = new PauseWatch(cast, 0, 0, 10, 10, 5, {1, 1, 1, 255});
  hiding->HideOnPause(true);
  auto* staying = new PauseWatch(cast, 20, 0, 10, 10, 5, {1, 1, 1, 255});
  auto* fixed = new PauseWatch(cast, 40, 0, 10, 10, 5, {1, 1, 1, 255});
  // Asks to be hidden but is not pauseable, and the second setting wins.
  fixed->HideOnPause(true);
  fixed->SetPauseable(false);
  auto* alreadyHidden = new PauseWatch(cast, 60, 0, 10, 10, 5, {1, 1, 1, 255});
  alreadyHidden->HideOnPause(true);
  // Hidden by its owner before the pause. The cast must remember which members it hid itself, or
  // resuming would show this one too.
  alreadyHidden->Hide();

  stage->PauseMode(true, false);
  EXPECT_FALSE(hiding->IsVisible());
  EXPECT_TRUE(staying->IsVisible());
  EXPECT_TRUE(fixed->IsVisible()) << "a member the pause does not stop is not hidden by it";
  // The three include the member the pause does not stop and the hidden one: being told does not
  // depend on being affected.
  EXPECT_EQ(staying->pauses + fixed->pauses + alreadyHidden->pauses, 3) << "every member hears the pause";
  stage->PauseMode(false, false);
  EXPECT_TRUE(hiding->IsVisible());
  EXPECT_FALSE(alreadyHidden->IsVisible()) << "hidden before the pause: stays hidden";
  EXPECT_EQ(hiding->resumes + fixed->resumes, 2);
}

TEST_F(CastFixture, HiddenMembersComeBackWithTheirAlphaEvenWhenRestoredMidFade) {
  SteppedTicks ticks;
  ticks.Set(1000);
  // The clock moves first, then DoIt advances the fades to the new time and Render ends the frame.
  auto frame = [&](unsigned int ms) {
    ticks.Advance(ms);
    stage->DoIt();
    stage->Render();
  };
  frame(20);
  auto* member = new PictureMember(cast, 0, 0, 10, 10, 5, {1, 1, 1, 255});
  // Not the full 255, so a restore that simply made the member opaque would be caught.
  member->SetAlpha(200);
  auto* hidden = new PictureMember(cast, 20, 0, 10, 10, 5, {1, 1, 1, 255});
  hidden->Hide();

  // After 50 of the 100 ms the member is still visible; at 110 ms the fade is over and it is
  // hidden with alpha 0.
  cast->HideVisible(100);
  frame(50);
  EXPECT_TRUE(member->IsVisible());
  frame(60);
  EXPECT_FALSE(member->IsVisible());
  EXPECT_EQ(member->GetAlpha(), 0);
  cast->RestoreHidden(100);
  frame(50);
  frame(60);
  EXPECT_TRUE(member->IsVisible());
  EXPECT_EQ(member->GetAlpha(), 200);
  EXPECT_FALSE(hidden->IsVisible()) << "not hidden by the cast: not the cast's to show";

  for (int restoreMs : {0, 100}) {
    cast->HideVisible(200);
    // Halfway through the 200 ms fade the alpha is already below 200. The restore must return to
    // the alpha from before the fade, not to the one it finds.
    frame(100);
    cast->RestoreHidden(restoreMs);
    // 500 ms is longer than either fade, so a hiding fade left running would have hidden the
    // member by the time of the checks.
    for (int i = 0; i < 5; ++i) frame(100);
    EXPECT_TRUE(member->IsVisible()) << restoreMs;
    EXPECT_EQ(member->GetAlpha(), 200) << restoreMs;
  }

  // A duration of 0 takes effect within the call; no frame is run before the check.
  cast->HideVisible(0);
  EXPECT_FALSE(member->IsVisible());
  cast->RestoreHidden(0);
  EXPECT_TRUE(member->IsVisible());
}

TEST_F(CastFixture, BackgroundIsPaintedBelowItsOffsetOrZoomed) {
  // Rows 0 to 9 grey; below them the left 40 columns red, the rest blue.
  const sktest::Rgba grey{128, 128, 128, 255}, red{200, 0, 0, 255}, blue{0, 0, 200, 255}, strip{0, 90, 0, 255};
  SDL_Surface* pattern = sktest::MakeSurface32(TestApp::kW, TestApp::kH, false);
  sktest::FillAll(pattern, blue);
  SDL_Rect left{0, 0, 40, TestApp::kH};
  SDL_FillRect(pattern, &left, SDL_MapRGB(pattern->format, red.r, red.g, red.b));
  SDL_Rect top{0, 0, TestApp::kW, 10};
  // Painted last, so the grey rows cover both the red and the blue columns.
  SDL_FillRect(pattern, &top, SDL_MapRGB(pattern->format, grey.r, grey.g, grey.b));
  Canvas picture(pattern);
  Image background(&picture);
  cast->SetBackground(&background);
  SDL_Surface* s = stage->GetSurface();

  cast->SetBackgroundOffset(20, Color(strip.r, strip.g, strip.b, 255));
  stage->RepaintAll();
  stage->DoIt();
  stage->Render();
  EXPECT_EQ(sktest::PixelAt(s, 5, 5), strip) << "above the picture: the offset colour";
  // Row 25 less the offset of 20 is picture row 5, which is grey; row 60 becomes picture row 40,
  // below the grey.
  EXPECT_EQ(sktest::PixelAt(s, 5, 25), grey) << "the picture starts 20 rows down";
  EXPECT_EQ(sktest::PixelAt(s, 5, 60), red);

  cast->SetBackgroundOffset(0, Color(0, 0, 0, 255));
  cast->ZoomBackground(2.0f, 20, 40);  // screen x shows picture x (x + 20) / 2
  stage->DoIt();
  stage->Render();
  EXPECT_EQ(sktest::PixelAt(s, 50, 60), red) << "picture x 35, doubled";
  EXPECT_EQ(sktest::PixelAt(s, 70, 60), blue) << "picture x 45";
  cast->ZoomBackground(1.0f, 0, 0);
  stage->DoIt();
  stage->Render();
  // Column 50 was red while zoomed; unzoomed it is picture column 50, to the right of the 40 red
  // ones.
  EXPECT_EQ(sktest::PixelAt(s, 50, 60), blue) << "back to the picture as it is";
  // The picture is a local, so the cast has to let go of it before the test returns. The cast to
  // Image* picks the overload, since SetBackground also takes a name.
  cast->SetBackground(static_cast<Image*>(nullptr));
}

}  // namespace
