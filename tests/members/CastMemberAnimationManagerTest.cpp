/*
 * Runs a cast member that shows a whole stage of its own inside another stage, and checks pixels,
 * repaint rectangles, pointer mapping and clean-up. The fixture's Pass plays the application's
 * part: it moves the clock on and then runs and renders the nested stages and the main one.
 * Members made through Add or SizeOnly are listed for Pass, while the cast they were made in holds
 * and deletes them. A test that deletes a member must therefore empty the list before the next
 * Pass.
 */
#include "stagekit2/members/CastMemberAnimationManager.h"

#include <gtest/gtest.h>

#include "stagekit2/stage/Resources.h"
#include "tests/members/ImageKit.h"

using imagekit::kBlack;
using sktest::Rgba;

namespace {

const Rgba kRed{255, 0, 0, 255};

// Remembers where the pointer went down, in its own stage's coordinates.
class PressLog : public PictureMember {
 public:
  using PictureMember::PictureMember;
  void OnMouseDown(int x, int y, int) override { presses.push_back(Pt(x, y)); }
  std::vector<Pt> presses;
};

// Hands each press it gets on to the member that shows its stage.
class Relay : public PictureMember {
 public:
  using PictureMember::PictureMember;
  void OnMouseDown(int x, int y, int button) override { answers.push_back(host->MouseDown(x, y, button)); }
  CastMemberAnimationManager* host = nullptr;
  std::vector<bool> answers;
};

class NestedStageTest : public imagekit::StageRun {
 protected:
  // One pass of the application: the nested stages of started members, then the main one.
  void Pass(unsigned int ms = 10) {
    ticks.Advance(ms);
    // The nested stages go before the main one here and again in rendering, so their picture is up
    // to date when the main stage draws. IsStarted also guards the pointer: a member without image
    // and size has no nested stage and is not started.
    for (auto* m : members)
      if (m->IsStarted()) m->GetSecondaryAnim()->DoIt();
    stage->DoIt();
    for (auto* m : members)
      if (m->IsStarted()) m->GetSecondaryAnim()->Render();
    stage->Render();
  }
  CastMemberAnimationManager* Add(CastMemberAnimationManager* m) {
    members.push_back(m);
    return m;
  }
  CastMemberAnimationManager* SizeOnly(int x, int y, int w = 40, int h = 30) {
    return Add(new CastMemberAnimationManager(&app, cast, Dimension(w, h), x, y, 5, true));
  }
  // Needs a member that has a nested stage; for an inert one GetSecondaryAnim is null.
  Cast* Inside(CastMemberAnimationManager* m) { return m->GetSecondaryAnim()->GetCast(); }

  // Plain pointers, not owned. After SafeDelete they are stale, and Pass would follow them.
  std::vector<CastMemberAnimationManager*> members;
};

TEST_F(NestedStageTest, ASizeOnlyMemberShowsOnlyWhatItsStageDrawsFromTheHostsFourthFrame) {
  CastMemberAnimationManager* m = SizeOnly(20, 10);
  EXPECT_EQ(m->GetClassMemberType(), 12);
  EXPECT_EQ(m->GetName(), u"CastMemberAnimationManager");
  EXPECT_TRUE(m->IsStarted());
  EXPECT_TRUE(m->Active());
  new PictureMember(Inside(m), 5, 5, 10, 10, 1, kRed);
  std::vector<int> nestedFrames;
  for (int i = 0; i < 4; ++i) {
    Pass();
    nestedFrames.push_back(m->GetSecondaryAnim()->GetFrameCount());
  }
  // The host counted one frame before; the nested stage runs once the host has run four.
  EXPECT_EQ(nestedFrames, std::vector<int>({0, 0, 0, 1}));
  Pass();
  // The square lies at 5, 5 in a member at 20, 10, so it covers 25 to 34 across and 15 to 24 down:
  // these are its first and last pixels. The two black points are the opposite corners of the 40 x
  // 30 member.
  EXPECT_EQ(At(25, 15), kRed);
  EXPECT_EQ(At(34, 24), kRed);
  EXPECT_EQ(At(20, 10), kBlack) << "the stage's own colour is keyed out";
  EXPECT_EQ(At(59, 39), kBlack);

  // Moving the member carries what its stage shows.
  m->Move(60, 50, false);
  Pass();
  Pass();
  EXPECT_EQ(At(65, 55), kRed);
  EXPECT_EQ(At(25, 15), kBlack);

  // At twice the size the nested picture is drawn twice as large.
  m->SetScale(2.0f, 2.0f);
  Pass();
  Pass();
  // The corner is asked of the member, as scaling may shift it from 60, 50. From there the square
  // now covers 10 to 29 both ways (5 * 2 up to 15 * 2 - 1), so 12 and 27 hit it while 4 and 36
  // miss.
  const int x = m->GetScaledX(), y = m->GetScaledY();
  EXPECT_EQ(m->GetScaledWidth(), 80);
  EXPECT_EQ(At(x + 12, y + 12), kRed);
  EXPECT_EQ(At(x + 27, y + 27), kRed);
  EXPECT_EQ(At(x + 36, y + 20), kBlack);
  EXPECT_EQ(At(x + 4, y + 20), kBlack);
  m->SetScale(1.0f, 1.0f);

  // Only the first image reaches the member.
  Image* shown = m->GetImage();
  // A second Image over the same canvas: the pictures are alike, so only the pointer shows that
  // the member kept its first one.
  Image other(m->GetImage()->GetCanvas());
  m->SetImage(&other);
  EXPECT_EQ(m->GetImage(), shown);

  m->OnPause();
  EXPECT_TRUE(m->GetSecondaryAnim()->PauseMode());
  m->OnResume();
  EXPECT_FALSE(m->GetSecondaryAnim()->PauseMode());
  m->StopAnimationManager();
  EXPECT_FALSE(m->IsStarted());
}

TEST_F(NestedStageTest, TheHostMarksNestedRectanglesAtItsScale) {
  CastMemberAnimationManager* m = SizeOnly(30, 20);
  m->SetScale(2.0f, 2.0f);
  for (int i = 0; i < 5; ++i) Pass();
  AnimationManager* nested = m->GetSecondaryAnim();
  // Both lists are emptied so that the one rectangle added below is all that SceneRendered can
  // hand on.
  nested->ClearDirtyRects();
  stage->ClearDirtyRects();
  ASSERT_TRUE(nested->AddDirtyRect(new Rectangle(10, 10, 20, 20), true));
  m->SceneRendered();
  // The nested 10, 10 lands 20 pixels from the scaled corner, and the side of 20 becomes 40 with 2
  // pixels added, hence 42. The size is asserted first because the next line reads entry 0.
  ASSERT_EQ(stage->GetDirtyRects().size(), 1u);
  EXPECT_EQ(*stage->GetDirtyRects()[0], Rectangle(static_cast<int16_t>(m->GetScaledX() + 20),
                                                  static_cast<int16_t>(m->GetScaledY() + 20), 42, 42));

  // Turned, it marks nothing partial and is repainted whole every frame.
  m->SetRotation(30.0f);
  stage->ClearDirtyRects();
  m->SceneRendered();
  EXPECT_TRUE(stage->GetDirtyRects().empty());
  for (float angle : {0.0f, 30.0f}) {
    m->SetRotation(angle);
    Pass();
    // Drops what the Pass marked, so the check sees only what this one call of Animate adds:
    // nothing when upright, the member's own repaint when turned.
    cast->ClearDirtyRects(true);
    m->Animate(m->GetCurTime() + 10);
    EXPECT_EQ(cast->GetDirtyRects().empty(), angle == 0.0f) << angle;
  }
}

TEST_F(NestedStageTest, ThePointerIsMappedIntoTheNestedStage) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    CastMemberAnimationManager* m = SizeOnly(40, 30);
    m->SetScale(scale, scale);
    auto* target = new PressLog(Inside(m), 5, 5, 10, 10, 1, kRed);
    target->AllowInput(true);
    for (int i = 0; i < 4; ++i) Pass();
    AnimationManager* nested = m->GetSecondaryAnim();
    // The press is given in the main stage's coordinates. At scale 2 it falls 24, 16 from the
    // scaled corner, and the target must still hear 12, 8, in nested pixels.
    nested->MouseDown(m->GetScaledX() + static_cast<int>(12 * scale), m->GetScaledY() + static_cast<int>(8 * scale), 1);
    Pass();
    ASSERT_EQ(target->presses.size(), 1u);
    EXPECT_EQ(target->presses[0].x, 12);
    EXPECT_EQ(target->presses[0].y, 8);
    cast->SafeDelete(m);
    // Emptied between SafeDelete and the Pass, which would otherwise call into the deleted member.
    // The second scale then starts with a new one.
    members.clear();
    Pass();
  }
}

TEST_F(NestedStageTest, APressTheNestedCastIsHandingOutIsNotHandledAgain) {
  CastMemberAnimationManager* m = SizeOnly(40, 30);
  auto* relay = new Relay(Inside(m), 5, 5, 10, 10, 1, kRed);
  relay->host = m;
  relay->AllowInput(true);
  // The press at 8, 8 hits the relay, which calls back into its host while the nested cast is
  // still handing it out. The host answers true without passing it on again; a second round would
  // reach the relay once more and add another answer.
  Inside(m)->MouseDown(8, 8, 1);
  EXPECT_EQ(relay->answers, std::vector<bool>({true}));
  EXPECT_FALSE(m->MouseDown(150, 110, 1)) << "outside any dispatch the member handles it (here: a miss)";
}

TEST_F(NestedStageTest, NestedMembersFindTheOutermostCast) {
  CastMemberAnimationManager* outer = SizeOnly(10, 10, 100, 80);
  // The inner member lives in the outer one's nested cast, so the search has to climb two levels
  // to reach the main cast.
  auto* inner = Add(new CastMemberAnimationManager(&app, Inside(outer), Dimension(20, 20), 5, 5, 1, true));
  EXPECT_EQ(outer->GetTopmostCast(), cast);
  EXPECT_EQ(inner->GetTopmostCast(), cast);
  inner->Hide();
  EXPECT_FALSE(inner->Active());
}

TEST_F(NestedStageTest, EverySourceGivesTheSurfaceOneOwner) {
  ImageResource* opaque = Sheet(1, 1, 30, 20, false);
  ImageResource* soft = Sheet(1, 1, 30, 20, true);
  Resources::RegisterImageResource(imagekit::MakeSheet(1, 1, 24, 16, true), u"NESTED_SOFT");
  Canvas given(sktest::MakeSurface32(16, 12, false));
  SDL_FillRect(given.GetSurface(), nullptr, SDL_MapRGB(given.GetSurface()->format, 0, 255, 0));
  // The sources are a bare size, two images over sheets, a registered sheet's name, and an image
  // over a canvas that belongs to the test and outlives the loop.
  for (int kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    CastMemberAnimationManager* m = nullptr;
    switch (kind) {
      case 0: m = SizeOnly(10, 10); break;
      case 1: m = Add(new CastMemberAnimationManager(&app, cast, new Image(opaque, 0, 0, false, false), 10, 10, 5, true)); break;
      case 2: m = Add(new CastMemberAnimationManager(&app, cast, new Image(soft, 0, 0, false, false), 10, 10, 5, true)); break;
      case 3: m = Add(new CastMemberAnimationManager(&app, cast, u"NESTED_SOFT", 10, 10, 5, true)); break;
      case 4: m = Add(new CastMemberAnimationManager(&app, cast, new Image(&given), 10, 10, 5, false)); break;
    }
    ASSERT_NE(m->GetSecondaryAnim(), nullptr);
    new PictureMember(Inside(m), 2, 2, 6, 6, 1, kRed);
    // Needed for the last kind, which is made with false; the others were made with true, and
    // starting them again must do no harm.
    m->StartAnimationManager();
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(At(13, 13), kRed);
    // No pixel is read after this. The member is scaled, made translucent and turned before it is
    // deleted, so its surface has been through each of these when it is let go.
    m->SetScale(2.0f, 2.0f);
    m->SetAlpha(200);
    Pass();
    m->SetRotation(45.0f);
    Pass();
    cast->SafeDelete(m);
    members.clear();
    Pass();
  }
  // The registry outlasts the test, so the name is taken out again, once no member shows the
  // sheet.
  Resources::PurgeImageResource(u"NESTED_SOFT");
}

TEST_F(NestedStageTest, WithNoImageAndNoSizeTheMemberStaysInert) {
  for (CastMemberAnimationManager* m :
       {Add(new CastMemberAnimationManager(&app, cast, Dimension(0, 0), 10, 10, 5, true)),
        Add(new CastMemberAnimationManager(&app, cast, static_cast<Image*>(nullptr), 10, 10, 5, true)),
        Add(new CastMemberAnimationManager(&app, cast, u"NO_SUCH_SHEET", 10, 10, 5, true))}) {
    EXPECT_EQ(m->GetSecondaryAnim(), nullptr);
    EXPECT_FALSE(m->IsStarted());
    // None of these calls may reach for the nested stage, which is null here.
    m->StartAnimationManager();
    m->SceneRendered();
    m->CheckScaleNow();
    m->Move(20, 20, false);
    m->OnPause();
    m->OnResume();
    m->SetAlpha(100);
  }
  // The members stay in the cast, so the main stage still meets them in this Pass; at 20, 20,
  // where they were moved, nothing may appear.
  members.clear();
  Pass();
  EXPECT_EQ(At(20, 20), kBlack);
}

}  // namespace
