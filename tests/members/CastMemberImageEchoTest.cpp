/*
 * Checks how an echo image follows a member, draws itself, and carries on once the member is gone.
 * The fixture supplies the cast and stage; a test puts a member on it, attaches an echo, changes
 * one of the two and reads the echo's getters or rendered pixels. Frame() has to run before stage
 * pixels are read, while the clipping test paints straight onto a canvas of its own. Images are
 * created with plain new and, where a test removes them, go through the cast's SafeDelete.
 */
#include "stagekit2/members/CastMemberImageEcho.h"

#include <gtest/gtest.h>

#include "tests/members/ImageKit.h"

using imagekit::FrameColour;
using sktest::Rgba;

namespace {

// Pixel checks take this as bare stage: a different colour at a point means something was drawn
// there.
const Rgba kEchoBlack{0, 0, 0, 255};

class EchoOnStage : public imagekit::StageRun {
 protected:
  // Priority is fixed at 5, which the priority check builds on: 5 plus an offset of 2 gives 7.
  CastMemberImage* Original(int x, int y, int w = 10, int h = 10) {
    return new CastMemberImage(cast, x, y, 5, Sheet(1, 1, w, h), 0, 0);
  }
};

TEST_F(EchoOnStage, FollowsItsMemberWithOffsetsAndShowsWithIt) {
  CastMemberImage* original = Original(50, 60);
  auto* echo = new CastMemberImageEcho(original);
  EXPECT_EQ(echo->GetOriginal(), original);
  EXPECT_EQ(echo->GetName(), u"CastMemberImageEcho");
  EXPECT_EQ(echo->GetX(), 50);
  EXPECT_EQ(echo->GetY(), 60);

  echo->SetOffsetPosition(Pt(5, 10));
  EXPECT_EQ(echo->GetX(), 55);
  EXPECT_EQ(echo->GetY(), 70);
  // An offset replaces the previous one instead of adding to it: 50 - 3 = 47, not 52.
  echo->SetOffsetX(-3);
  EXPECT_EQ(echo->GetX(), 47);
  echo->SetOffsetX(5);
  echo->SetOffsetPriority(2);
  EXPECT_EQ(echo->GetPriority(), 7);
  echo->SetOffsetAlpha(-100);
  EXPECT_EQ(echo->GetAlpha(), 155);
  echo->SetOffsetAlpha(0);
  Frame();
  // The echo spans x 55-64 and y 70-79, the member x 50-59 and y 60-69, so this point belongs to
  // the echo alone and the next one to the member alone.
  EXPECT_NE(At(62, 75), kEchoBlack) << "the echo shows the frame where only it stands";
  EXPECT_EQ(At(52, 65), FrameColour(0, 0));

  original->Hide();
  EXPECT_FALSE(echo->IsVisible());
  original->Show();
  EXPECT_TRUE(echo->IsVisible());
  echo->SynchShowWithOriginal(false);
  original->Hide();
  EXPECT_TRUE(echo->IsVisible());
}

TEST_F(EchoOnStage, AMirroringEchoMovesOppositeToItsMember) {
  CastMemberImage* original = Original(20, 30);
  auto* echo = new CastMemberImageEcho(original);
  echo->SetOffsetY(10);
  echo->MirrorY(true);
  // The echo starts at 30 + 10 = 40. The member going up 10 sends it down to 50, and the member
  // going down 15 brings it back up to 35.
  original->Move(20, 20, false);
  Frame();
  EXPECT_EQ(echo->GetY(), 50);
  original->Move(20, 35, false);
  Frame();
  EXPECT_EQ(echo->GetY(), 35);
  echo->MirrorY(false);
  original->Move(20, 10, false);
  Frame();
  // Switching mirroring off does not snap the echo back to member plus offset, which would be 10 +
  // 10 = 20.
  EXPECT_EQ(echo->GetY(), 35);
}

TEST_F(EchoOnStage, AClipRowCutsTheEchoOff) {
  CastMemberImage* original = Original(0, 30, 10, 30);
  auto* echo = new CastMemberImageEcho(original);
  echo->SetClipY(45);
  const struct {
    int16_t top;
    // Rows are inclusive, and -1 marks a case where nothing may be painted. The image fills rows
    // 30-59 and the clip row removes 45 onwards, so a rectangle over rows 40-59 leaves 40-44.
    int firstPainted, lastPainted;
  } cases[] = {{40, 40, 44}, {46, -1, -1}, {30, 30, 44}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    Canvas canvas(sktest::MakeSurface32(TestApp::kW, TestApp::kH, false));
    SDL_FillRect(canvas.GetSurface(), nullptr, 0);
    Rectangle clip(0, c.top, 160, 20);
    echo->Paint(&canvas, &clip);
    for (int y = 28; y < 62; ++y) {
      const bool painted = sktest::RawPixel(canvas.GetSurface(), 5, y) != 0;
      EXPECT_EQ(painted, y >= c.firstPainted && y <= c.lastPainted && c.firstPainted >= 0) << "row " << y;
    }
  }
}

TEST_F(EchoOnStage, OutlivesItsMemberAndDrawsItsOwnCopy) {
  for (bool scaledOriginal : {false, true}) {
    for (bool scaledEcho : {false, true}) {
      SCOPED_TRACE(testing::Message() << "original scaled " << scaledOriginal << ", echo scaled " << scaledEcho);
      CastMemberImage* original = Original(20, 20);
      auto* echo = new CastMemberImageEcho(original);
      echo->SetOffsetPosition(Pt(40, 0));
      if (scaledOriginal) original->SetScale(2.0f, 2.0f);
      if (scaledEcho) echo->SetScale(2.0f, 2.0f);
      Frame();
      cast->SafeDelete(original);
      Frame();
      EXPECT_EQ(echo->GetOriginal(), nullptr);
      EXPECT_FALSE(echo->IsVisible());
      // Losing its member hid the echo, so it must be shown again before its pixels can be
      // checked.
      echo->Show();
      Frame();
      EXPECT_NE(At(63, 23), kEchoBlack) << "drawn from the echo's own copy";
      cast->SafeDelete(echo);
      Frame();
    }
  }
  // Not hidden when asked so; an echo deleted first leaves its member be.
  CastMemberImage* original = Original(20, 20);
  auto* echo = new CastMemberImageEcho(original);
  echo->HideOnNullOriginal(false);
  echo->SetOriginal(nullptr);
  EXPECT_TRUE(echo->IsVisible());
  echo->SetOriginal(original);
  cast->SafeDelete(echo);
  Frame();
  // The deleted echo was attached again just before, so these calls would reach a dead object if
  // the member still held it.
  original->Hide();
  original->Move(30, 30, false);
  Frame();
}

// A member has one echo: a second one takes over and the first lets go, so
// neither is left following a member that is gone.
TEST_F(EchoOnStage, ASecondEchoTakesOverItsMember) {
  for (bool firstGoesFirst : {false, true}) {
    SCOPED_TRACE(firstGoesFirst);
    CastMemberImage* original = Original(20, 20);
    auto* first = new CastMemberImageEcho(original);
    auto* second = new CastMemberImageEcho(original);
    EXPECT_EQ(first->GetOriginal(), nullptr);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(second->GetOriginal(), original);
    EXPECT_EQ(original->GetEcho(), second);
    if (firstGoesFirst) {
      cast->SafeDelete(first);
      Frame();
      original->Hide();
      EXPECT_FALSE(second->IsVisible()) << "still the member's echo";
    } else {
      first->SetOriginal(original);  // and back again
      EXPECT_EQ(second->GetOriginal(), nullptr);
      EXPECT_EQ(original->GetEcho(), first);
      // Both branches must end with the second echo attached, since the checks below expect the
      // member's deletion to detach it.
      second->SetOriginal(original);
    }
    cast->SafeDelete(original);
    Frame();
    EXPECT_EQ(second->GetOriginal(), nullptr);
    second->Show();
    if (!firstGoesFirst) first->Show();
    Frame();
    cast->SafeDelete(second);
    if (!firstGoesFirst) cast->SafeDelete(first);
    Frame();
  }
}

TEST_F(EchoOnStage, AKeyedMemberGivesAKeyedCopyAndStaysAsItWas) {
  Canvas picture(sktest::MakeSurface32(8, 8, false));
  SDL_Surface* s = picture.GetSurface();
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
  SDL_Rect dot{2, 2, 3, 3};
  SDL_FillRect(s, &dot, SDL_MapRGB(s->format, 0, 255, 0));
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 255, 0, 255));
  Image view(&picture);
  auto* original = new CastMemberImage(cast, &view, 20, 20, 5, false);
  // Sampled before the echo exists, to prove that making the copy leaves the source pixels alone.
  const Uint32 corner = sktest::RawPixel(s, 0, 0);
  auto* echo = new CastMemberImageEcho(original);
  echo->SetOffsetPosition(Pt(30, 0));
  Frame();
  EXPECT_EQ(sktest::RawPixel(s, 0, 0), corner);
  // With the echo at (50, 20) this is picture pixel (3, 3), inside the dot's 2-4 range; (50, 20)
  // itself is the keyed corner.
  EXPECT_EQ(At(53, 23), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(50, 20), kEchoBlack) << "the key colour stays transparent in the copy";
  // The picture and view are locals, so the member built on them is removed before they go out of
  // scope.
  cast->SafeDelete(original);
  Frame();
}

}  // namespace
