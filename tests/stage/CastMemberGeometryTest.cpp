#include <gtest/gtest.h>

#include "stagekit2/stage/RemoveListener.h"
#include "tests/stage/StageDouble.h"

TEST(CastMemberGeometry, JoiningACastShowsEvenAnEmptyMember) {
  FakeStage stage;
  stage.now = 4321;
  FakeCast cast(&stage);
  CastMember loose;
  loose.Show();
  EXPECT_FALSE(loose.IsVisible());  // no cast, no size

  loose.SetCast(&cast);
  EXPECT_TRUE(loose.IsVisible());
  EXPECT_EQ(loose.GetCurTime(), 4321u);  // the stage clock is copied on joining
  EXPECT_TRUE(cast.Contains(&loose));
  EXPECT_EQ(loose.GetName(), u"CastMember");

  loose.Hide();
  loose.Show();  // 0 x 0: Show alone leaves it hidden
  EXPECT_FALSE(loose.IsVisible());

  FakeCast other(&stage);
  loose.SetCast(&other);
  EXPECT_FALSE(cast.Contains(&loose));
  EXPECT_TRUE(other.Contains(&loose));
}

TEST(CastMemberGeometry, PriorityBelowOne) {
  struct Case {
    bool allowNegative;
    bool allowBelowOne;
    int expected;
  };
  const Case cases[] = {{true, false, 0}, {false, false, 1}, {false, true, 0}, {true, true, 0}};
  for (const Case& c : cases) {
    CastMember m;
    m.SetPriority(5, false);
    m.AllowNegativePriority(c.allowNegative);
    m.SetPriority(0, c.allowBelowOne);
    EXPECT_EQ(m.GetPriority(), c.expected) << c.allowNegative << c.allowBelowOne;
    EXPECT_EQ(m.GetPrevPri(), 5);
  }
}

TEST(CastMemberGeometry, PriorityChangesResortTheCast) {
  FakeCast cast;
  auto a = MakeMember(cast, 0, 0, 10, 10, 5);
  auto b = MakeMember(cast, 0, 0, 10, 10, 10);
  auto c = MakeMember(cast, 0, 0, 10, 10, 15);
  EXPECT_EQ(cast.members, (std::vector<CastMember*>{a.get(), b.get(), c.get()}));

  c->SetPriority(1, false);
  EXPECT_EQ(cast.members, (std::vector<CastMember*>{c.get(), a.get(), b.get()}));

  a->LockPriority(20);
  EXPECT_EQ(cast.members, (std::vector<CastMember*>{c.get(), b.get(), a.get()}));
  EXPECT_EQ(a->GetPrevPri(), 20);  // the end of a drag goes back here

  b->SetPriority(10, false);  // unchanged: stays where it is
  EXPECT_EQ(cast.members[1], b.get());
}

TEST(CastMemberGeometry, SkewedHitTest) {
  FakeCast cast;
  auto m = MakeMember(cast, 100, 200, 100, 11);
  m->SetSkew(50, true);
  // The bottom row is whole, the top row is the middle half.
  EXPECT_TRUE(m->Contains(100, 210));
  EXPECT_TRUE(m->Contains(199, 210));
  EXPECT_FALSE(m->Contains(124, 200));
  EXPECT_TRUE(m->Contains(125, 200));
  EXPECT_TRUE(m->Contains(174, 200));
  EXPECT_FALSE(m->Contains(175, 200));
  EXPECT_FALSE(m->Contains(150, 211));

  m->SetSkew(50, false);  // narrow end at the bottom
  EXPECT_TRUE(m->Contains(100, 200));
  EXPECT_FALSE(m->Contains(100, 210));

  m->SetSkew(101, true);  // ignored
  EXPECT_EQ(m->GetSkew(), 50.0);

  auto line = MakeMember(cast, 0, 0, 40, 1);
  line->SetSkew(80, true);  // one row: nothing to narrow
  EXPECT_TRUE(line->Contains(0, 0));
  EXPECT_TRUE(line->Contains(39, 0));
  EXPECT_FALSE(line->Contains(40, 0));
}

TEST(CastMemberGeometry, HotRectangleAndHitTestableFlag) {
  FakeCast cast;
  auto m = MakeMember(cast, 50, 50, 40, 40);
  EXPECT_TRUE(m->OnPixel(0, 0));  // no hot rectangle: the whole member answers
  m->SetHotRect(10, 10, 5, 5);
  EXPECT_TRUE(m->OnPixel(60, 60));
  EXPECT_FALSE(m->OnPixel(65, 60));
  m->AllHot();
  EXPECT_TRUE(m->OnPixel(89, 89));
  EXPECT_FALSE(m->OnPixel(90, 89));
  m->ClearHotRect();
  EXPECT_TRUE(m->Contains(50, 50));
  EXPECT_FALSE(m->Contains(90, 50));
}

TEST(CastMemberGeometry, MovesMarkTheOldAndTheNewArea) {
  FakeCast cast;
  auto m = MakeMember(cast, 10, 20, 30, 40);
  m->SetDropShadow(-4, 6, Color(0, 0, 0, 255), 128);
  cast.ClearDirty();
  m->Move(100, 200, true);
  ASSERT_EQ(cast.dirty.size(), 2u);
  EXPECT_EQ(*cast.dirty[0], Rectangle(6, 20, 34, 46));  // shadow to the left and below
  EXPECT_EQ(*cast.dirty[1], Rectangle(96, 200, 34, 46));

  cast.ClearDirty();
  cast.refuseDirty = true;  // refused rectangles are the member's to delete (ASan checks)
  m->MoveRel(1, 1);
  EXPECT_EQ(m->GetRect(), Rectangle(101, 201, 30, 40));

  m->Hide();
  cast.refuseDirty = false;
  m->Move(0, 0, false);
  EXPECT_TRUE(cast.dirty.empty());  // a hidden member marks nothing
}

TEST(CastMemberGeometry, ForceOnScreen) {
  FakeStage stage;
  stage.w = 800;
  stage.h = 600;
  FakeCast cast(&stage);
  struct Case {
    int x, y;
    bool moved;
    int ex, ey;
  };
  const Case cases[] = {
      {700, 100, true, 700, 100},  // right edge exactly on the stage's edge: >= moves it
      {699, 100, false, 699, 100},
      {-5, -7, true, 0, 0},
      {750, 590, true, 700, 500},
  };
  for (const Case& c : cases) {
    auto m = MakeMember(cast, c.x, c.y, 100, 100);
    EXPECT_FALSE(m->ForceOnScreen(false));
    cast.ClearDirty();
    EXPECT_EQ(m->ForceOnScreen(true), c.moved) << c.x;
    EXPECT_EQ(m->GetX(), c.ex) << c.x;
    EXPECT_EQ(m->GetY(), c.ey) << c.x;
    if (c.moved) {
      EXPECT_EQ(m->GetPrevX(), c.ex);
      ASSERT_EQ(cast.dirty.size(), 2u);  // the area it left and the one it took
      EXPECT_EQ(cast.dirty[0]->x, c.x);
    }
  }
}

TEST(CastMemberGeometry, GroupsShowHideAndDeleteTogether) {
  FakeCast cast;
  auto a = MakeMember(cast, 0, 0, 10, 10);
  auto b = MakeMember(cast, 0, 0, 10, 10);
  auto c = MakeMember(cast, 0, 0, 10, 10);
  a->AddToGroup(b.get());
  a->AddToGroup(nullptr);  // ignored
  a->AddToGroup(c.get());
  a->GroupHide();
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_FALSE(c->IsVisible());
  a->GroupShow(true);
  EXPECT_TRUE(b->IsVisible() && c->IsVisible());

  // Members that point back at each other, and one reached twice: each is
  // handed to the cast exactly once and the walk ends.
  b->AddToGroup(a.get());
  b->AddToGroup(c.get());
  c->AddToGroup(b.get());
  a->GroupSafeDelete();
  ASSERT_EQ(cast.safeDeleted.size(), 3u);
  EXPECT_EQ(std::count(cast.safeDeleted.begin(), cast.safeDeleted.end(), a.get()), 1);
  EXPECT_EQ(std::count(cast.safeDeleted.begin(), cast.safeDeleted.end(), b.get()), 1);
  EXPECT_EQ(std::count(cast.safeDeleted.begin(), cast.safeDeleted.end(), c.get()), 1);
  EXPECT_EQ(cast.safeDeleted.back(), a.get());
  EXPECT_TRUE(cast.members.empty());
}

TEST(CastMemberGeometry, DegenerateSizesAndStepsDoNothing) {
  FakeCast cast;
  auto empty = MakeMember(cast, 0, 0, 0, 0);
  empty->ScaleToFit(64, 0);
  EXPECT_EQ(empty->GetScaleX(), 1.0f);

  auto m = MakeMember(cast, 0, 0, 10, 10, 5);
  EXPECT_EQ(m->PixelsClickable(0), 0);
  EXPECT_EQ(m->PixelsClickable(-3), 0);
  EXPECT_EQ(m->PixelsClickable(5), 0);  // no input allowed: nothing clickable
  m->AllowInput(true);
  EXPECT_EQ(m->PixelsClickable(5), 4);
  auto cover = MakeMember(cast, 5, 0, 10, 10, 1);  // in front, over the right half
  cover->AllowInput(true);
  EXPECT_EQ(m->PixelsClickable(5), 2);

  m->ScaleToFit(20, 0);  // the longer side becomes 20
  EXPECT_EQ(m->GetScaleX(), 2.0f);
  EXPECT_EQ(m->GetScaleY(), 2.0f);
}

namespace {

class PaintCounter : public CastMember {
 public:
  using CastMember::CastMember;
  void Paint(Canvas*, Rectangle*) override { ++paints; }
  int paints = 0;
};

class RemoveRecorder : public RemoveListener {
 public:
  void Remove(CastMember* member, bool deleting) override { calls.push_back(deleting); }
  std::vector<bool> calls;
};

}  // namespace

TEST(CastMemberGeometry, UpdateIfNeededPaintsWhatTouchesAndForgetsWhatIsOffScreen) {
  Rectangle::SetScreenWH(640, 480);
  FakeStage stage;
  FakeCast cast(&stage);
  PaintCounter m(&cast, 100, 100, 1);
  m.SetDimensions(20, 20);
  Rectangle touching(120, 100, 10, 10);  // shares the right edge
  EXPECT_FALSE(m.UpdateIfNeeded(nullptr, &touching, false));
  EXPECT_EQ(m.paints, 1);

  Rectangle far(400, 400, 10, 10);
  EXPECT_FALSE(m.UpdateIfNeeded(nullptr, &far, false));  // on screen: stays dirty
  EXPECT_TRUE(m.IsDirty());
  EXPECT_FALSE(m.UpdateIfNeeded(nullptr, &far, true));  // forced
  EXPECT_EQ(m.paints, 2);

  m.Move(-100, -100, false);
  stage.offscreenDirty = true;
  EXPECT_FALSE(m.UpdateIfNeeded(nullptr, &far, false));
  stage.offscreenDirty = false;
  EXPECT_TRUE(m.UpdateIfNeeded(nullptr, &far, false));
  EXPECT_FALSE(m.IsDirty());
  Rectangle::SetScreenWH(0, 0);
}

TEST(CastMemberGeometry, RemovedFromCastTellsTheListenerAndDeletesWhenAsked) {
  RemoveRecorder listener;
  CastMember kept;
  kept.SetRemoveListener(&listener);
  kept.RemovedFromCast();
  auto* doomed = new CastMember();
  doomed->SetRemoveListener(&listener);
  doomed->DeleteOnRemovedFromCast(true);
  doomed->RemovedFromCast();  // deletes itself; the leak checker sees the rest
  EXPECT_EQ(listener.calls, (std::vector<bool>{false, true}));
}
