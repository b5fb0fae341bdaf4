#include "stagekit2/members/CastMemberImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageTransformColor.h"
#include "stagekit2/stage/ImageTransformZ.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/TextureMap.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "tests/members/ImageKit.h"
#include "tests/support/SurfaceKit.h"
#include "tests/support/TestSupport.h"

using imagekit::FrameColour;
using imagekit::kBlack;
using imagekit::MakeSheet;
using sktest::OwnedSurface;
using sktest::PixelAt;
using sktest::Rgba;

namespace {

class ImageMemberOnStage : public imagekit::StageRun {};

TEST_F(ImageMemberOnStage, ShowsTheChosenFrameOfItsSheet) {
  ImageResource* sheet = Sheet(3, 2, 8, 6);
  auto* member = new CastMemberImage(cast, 10, 20, 5, sheet, 2, 1);
  EXPECT_EQ(member->GetClassMemberType(), 1);
  EXPECT_EQ(member->GetW(), 8);
  EXPECT_EQ(member->GetH(), 6);
  EXPECT_EQ(member->GetNumFrames(), 3);
  Frame();
  EXPECT_EQ(At(10, 20), FrameColour(2, 1));
  EXPECT_EQ(At(17, 25), FrameColour(2, 1));
  EXPECT_EQ(At(18, 25), kBlack);
  EXPECT_EQ(At(17, 26), kBlack);

  member->SetFrame(1, 0);
  member->Move(30, 40, false);
  Frame();
  EXPECT_EQ(At(30, 40), FrameColour(1, 0));
  EXPECT_EQ(At(10, 20), kBlack) << "the old place is repainted";

  member->SetFrame(7, 9);  // outside the sheet: frame 0 of row 0
  Frame();
  EXPECT_EQ(member->GetFrame(), 0);
  EXPECT_EQ(member->GetRow(), 0);
  EXPECT_EQ(At(30, 40), FrameColour(0, 0));

  member->Hide();
  Frame();
  EXPECT_EQ(At(30, 40), kBlack);
}

TEST_F(ImageMemberOnStage, ASheetKeyOfNoSheetShowsNothingAndLogs) {
  auto* byKey = new CastMemberImage(cast, u"NO_SUCH_SHEET", 5, 5, 1, false);
  auto* byKeyFrame = new CastMemberImage(cast, 5, 5, 1, u"NO_SUCH_SHEET", 1, 1);
  for (CastMemberImage* m : {byKey, byKeyFrame}) {
    EXPECT_EQ(m->GetImage(), nullptr);
    EXPECT_FALSE(m->IsVisible());
    EXPECT_EQ(m->GetName(), u"CMI NULL Image");
    EXPECT_EQ(m->GetImageResourceKey(), u"NO_SUCH_SHEET");
    EXPECT_FALSE(m->OnPixel(5, 5));
    m->SetFrame(1, 0);
    m->Loop(10);
    m->Cycle(100, 1, 1, 1, 0);
  }
  Run(200);
  EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(ImageMemberOnStage, ARegisteredSheetByKeyAndAGivenImage) {
  ImageResource* sheet = MakeSheet(2, 1, 4, 4);
  Resources::RegisterImageResource(sheet, u"IMG_TWO");
  auto* byKey = new CastMemberImage(cast, 0, 0, 3, u"IMG_TWO", 1, 0);
  EXPECT_EQ(byKey->GetImageResourceKey(), u"IMG_TWO");
  {
    Image given(sheet, 0, 0, false, false);
    auto* copy = new CastMemberImage(cast, &given, 10, 0, 3, false);
    EXPECT_NE(copy->GetImage(), &given) << "without keepGivenImage the member draws its own copy";
    Frame();
    EXPECT_EQ(At(0, 0), FrameColour(1, 0));
    EXPECT_EQ(At(10, 0), FrameColour(0, 0));
    copy->SetImage(nullptr);
    EXPECT_FALSE(copy->IsVisible());
  }
  cast->SafeDelete(byKey);
  cast->EndAnimationCycle();
  Resources::PurgeImageResource(u"IMG_TWO");
}

// The priority dump reports what each member really shows: the kept flag, the
// sheet (by address) and whether the member draws its own copy.
TEST_F(ImageMemberOnStage, ThePriorityDumpReportsEachMembersImage) {
  Debug::_AllowDebugDotText = true;
  ImageResource* sheet = Sheet(1, 1, 4, 4);
  auto* given = new Image(sheet, 0, 0, false, false);  // the member that keeps it owns it
  auto* kept = new CastMemberImage(cast, given, 1, 2, 7, true);
  auto* copied = new CastMemberImage(cast, given, 3, 4, 6, false);
  copied->SetAlpha(128);
  new PictureMember(cast, 5, 6, 2, 2, 5, {1, 2, 3, 255});
  const size_t mark = sktest::LogText().size();
  cast->DumpAllPriority();
  const std::string log = sktest::LogText().substr(mark);
  const int address = static_cast<int>(reinterpret_cast<uintptr_t>(sheet));
  ASSERT_EQ(kept->GetImage(), given);
  ASSERT_NE(copied->GetImage(), given);
  for (const std::u16string& line :
       {Text::Format(u"Priority = 7, 1, 2, 255, 1, %d, 0", address), Text::Format(u"Priority = 6, 3, 4, 128, 0, %d, 1", address),
        std::u16string(u"Priority = 5, 5, 6, 255, 0, -1, -1")})
    EXPECT_NE(log.find(Text::Narrow(line)), std::string::npos) << Text::Narrow(line) << "\n" << log;
}

TEST_F(ImageMemberOnStage, LoopsStepThroughTheRowOrTheSequence) {
  ImageResource* sheet = Sheet(4, 1, 2, 2);
  auto* member = new CastMemberImage(cast, 0, 0, 1, sheet, 0, 0);
  member->Loop(100, 2, 0, 0);
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    Frame(100);
    seen.push_back(member->GetFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 0}));
  EXPECT_FALSE(member->GetLooping());

  member->Loop(100, 0, 0, 0);  // one step, then it stops on frame 0
  Frame(100);
  EXPECT_FALSE(member->GetLooping());
  EXPECT_EQ(member->GetFrame(), 0);

  member->NewFrameSequence(u"2-5,7");
  EXPECT_EQ(member->GetFrameSequenceString(), u"5,5,7");
  ImageResource* wide = Sheet(8, 1, 2, 2);
  member->SetImageResource(wide, 0, 0, false);
  member->Loop(50, -1, 0, 0);
  seen.clear();
  for (int i = 0; i < 5; ++i) {
    Frame(50);
    seen.push_back(member->GetFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 7, 5, 5, 7}));
  member->StopLooping(3);
  EXPECT_EQ(member->GetFrame(), 3);
  member->SetImage(nullptr);
}

class ClickLog : public ButtonListener {
 public:
  void ButtonClicked(int id, int button) override { clicks.push_back({id, button}); }
  std::vector<std::pair<int, int>> clicks;
};

TEST_F(ImageMemberOnStage, ClicksDropsFixedPointAndBackImage) {
  ImageResource* sheet = Sheet(2, 1, 8, 6);
  auto* member = new CastMemberImage(cast, 10, 10, 1, sheet, 0, 0);
  ClickLog log;
  member->SetID(42);
  member->SetButtonListener(&log);
  EXPECT_TRUE(member->AllowInput());
  EXPECT_TRUE(member->AllowClicks());
  EXPECT_FALSE(member->Clicked(nullptr, 3));
  EXPECT_EQ(log.clicks, (std::vector<std::pair<int, int>>{{42, 3}}));

  // Dropped on nothing: kept where it lies, pulled back onto the stage...
  member->Move(-20, 10, false);
  EXPECT_TRUE(member->Dragged(nullptr));
  EXPECT_EQ(member->GetX(), 0);
  // ...unless it is to move back, which the cast does when the answer is false.
  member->MoveBackOnNoReceiver(true);
  member->Move(-20, 10, false);
  EXPECT_FALSE(member->Dragged(nullptr));
  EXPECT_EQ(member->GetX(), -20) << "not forced on screen";

  member->Move(33, 44, false);
  member->SetFixed(-1, -1);
  EXPECT_EQ(member->GetFixedPoint(), Pt(33, 44));
  member->SetFixed(5, -1);
  EXPECT_EQ(member->GetFixedPoint(), Pt(5, -1));

  member->SetBackImage(new Image(sheet, 1, 0, false, false));
  member->FlipToBack();
  Frame();
  EXPECT_EQ(At(33, 44), FrameColour(1, 0));
  member->FlipToBack();
  member->DeleteBackImage();
  EXPECT_EQ(member->GetBackImage(), nullptr);
}

TEST_F(ImageMemberOnStage, PausesMoveLoopsAndCyclesLater) {
  auto* looping = new CastMemberImage(cast, 0, 0, 1, Sheet(4, 1, 2, 2), 0, 0);
  auto* cycling = new CastMemberImage(cast, 0, 10, 1, Sheet(4, 1, 2, 2), 0, 0);
  looping->Loop(100, -1, 0, 0);
  cycling->Cycle2(100, 5, 1);
  looping->AdjustPauseTimes(500);
  cycling->AdjustPauseTimes(500);
  Frame(550);
  EXPECT_EQ(looping->GetFrame(), 0);
  EXPECT_EQ(cycling->GetFrame(), 0);
  Frame(60);
  EXPECT_EQ(looping->GetFrame(), 1);
  EXPECT_EQ(cycling->GetFrame(), 1);

  cycling->SetCycleCue();
  cycling->CancelAllCues();
  CueLog cues;
  cycling->SetCueListener(&cues);
  Run(1000, 100);
  EXPECT_FALSE(cycling->IsCycling());
  EXPECT_TRUE(cues.cues.empty()) << "the cycle cue was cancelled";
}

TEST_F(ImageMemberOnStage, TransformsOfEachKindAreMadeOnFirstUse) {
  auto* member = new CastMemberImage(cast, 20, 20, 1, Sheet(1, 1, 8, 6), 0, 0);
  EXPECT_EQ(member->GetImageTransform(3, false), nullptr);
  EXPECT_EQ(member->GetTransformDegree(3), 0.0f);
  member->StopTransform(3, true);  // nothing to stop
  ImageTransform* z = member->GetImageTransform(3, true);
  ASSERT_NE(z, nullptr);
  EXPECT_NE(dynamic_cast<ImageTransformZ*>(z), nullptr);
  EXPECT_NE(dynamic_cast<ImageTransformColor*>(member->GetImageTransform(12, true)), nullptr);
  EXPECT_EQ(member->GetImageTransform(3, true), z) << "one transform per kind";
  member->SetTransform(12, 0.0f, -1);
  EXPECT_EQ(member->GetImageTransform(12, false)->GetPass(), 0) << "-1 stands for not rotating";
  member->Rotate(5.0f, 10);
  member->SetTransform(12, 0.0f, -1);
  EXPECT_EQ(member->GetImageTransform(12, false)->GetPass(), 1);
  member->StopRotating(false);
  Run(50);  // the chain rebuilds the picture each frame without harm
  EXPECT_NE(member->GetScaledSurface(), nullptr);
}

// What the stage shows where the member's picture is drawn: expected, laid
// over the stage's black by its alpha.
void ExpectStageShows(imagekit::StageRun& run, CastMember* member, SDL_Surface* expected, const char* what) {
  ASSERT_NE(expected, nullptr) << what;
  int wrong = 0;
  for (int y = 0; y < expected->h; ++y)
    for (int x = 0; x < expected->w; ++x) {
      const Rgba e = PixelAt(expected, x, y);
      const Rgba seen = run.At(member->GetScaledX() + x, member->GetScaledY() + y);
      const auto near = [&](int channel, int want) { return std::abs(channel - want * e.a / 255) <= 2; };
      if (!(near(seen.r, e.r) && near(seen.g, e.g) && near(seen.b, e.b)) && wrong++ < 3)
        ADD_FAILURE() << what << " at " << x << "," << y << ": " << testing::PrintToString(seen);
    }
  EXPECT_EQ(wrong, 0) << what;
}

// The transforms act on the picture the stage paints, not only on a surface of their own.
TEST_F(ImageMemberOnStage, TransformsChangeWhatTheStagePaints) {
  const imagekit::Painter pattern = [](int, int, int x, int y) {
    return Rgba{20 + x * 25, 30 + y * 35, 200 - x * y * 4, 255};
  };
  auto* member = new CastMemberImage(cast, 20, 20, 1, Sheet(1, 1, 8, 6, true, pattern), 0, 0);
  SDL_Surface* front = member->GetImage()->GetCanvas()->GetSurface();
  TextureMap mapper;
  Frame();
  ExpectStageShows(*this, member, front, "untouched");

  // An alpha fade over the stage's clock: half way, then gone, with one cue.
  CueLog cues;
  member->TransformTo(17, 1.0f, 100, &cues, 0);
  Run(50);
  EXPECT_FLOAT_EQ(member->GetTransformDegree(17), 128.5f);
  OwnedSurface half(mapper.DrawColorOrAlpha(128, front, 17));
  ExpectStageShows(*this, member, half.get(), "half faded");
  Run(100);
  EXPECT_EQ(At(20, 20), kBlack);
  EXPECT_EQ(At(27, 25), kBlack);
  EXPECT_EQ(cues.cues, std::vector<int>{CUE_TRANSFORM_ENDED});

  // Back to whole, then a flip drawn in the first pass and a bend in the
  // second, after the scaling: the stage shows the chain's own picture.
  member->SetTransform(17, 256.0f, 0);
  member->SetTransform(0, 150.0f, 0);
  member->SetTransform(8, 40.0f, 1);
  member->SetScale(2.0f, 2.0f);
  Frame();
  OwnedSurface flipped(mapper.RotateOnXAxis(150, 700, front, false));
  OwnedSurface zoomed(
      member->GetImage()->GetCanvas()->SuperZoomSurface(0.0f, 2.0f, 2.0f, member->UseSmoothing(), flipped.get()));
  OwnedSurface bent(mapper.DrawCornerBend(40, zoomed.get(), 1));
  ExpectStageShows(*this, member, bent.get(), "flipped, scaled, bent");

  // A card of kind 1 half turned shows its back image as it stands.
  member->SetScale(1.0f, 1.0f);
  member->SetTransform(8, 0.0f, 1);
  member->SetBackImage(new Image(Sheet(1, 1, 8, 6), 0, 0, false, false));
  member->SetTransform(0, 0.0f, 0);
  member->SetTransform(1, 180.0f, 0);
  Frame();
  EXPECT_EQ(At(20, 20), FrameColour(0, 0));
  EXPECT_EQ(At(27, 25), FrameColour(0, 0));
  member->SetTransform(1, 0.0f, 0);
  Frame();
  ExpectStageShows(*this, member, front, "front again");
}

TEST(FrameSequenceText, PartsRepeatsAndFaults) {
  const struct {
    const char16_t* text;
    const char16_t* want;
  } cases[] = {
      {u"0,1,2-3,1", u"0,1,3,3,1"},
      {u"2-5,7", u"5,5,7"},
      {u"0-4,2", u"2"},        // a repeat of 0 adds nothing
      {u"-3-4,1", u"1"},       // nor does a negative one
      {u"x,1", u"0,1"},        // no number reads as 0
      {u"99999999999", u"2147483647"},  // a huge frame stops at the int limit
      {u"", u"None"},
  };
  for (const auto& c : cases) {
    CastMemberImage member(nullptr);
    member.NewFrameSequence(c.text);
    EXPECT_EQ(member.GetFrameSequenceString(), c.want) << Debug::WS2S(c.text);
  }
  CastMemberImage member(nullptr);
  member.NewFrameSequence(u"2000000000-1,3");  // cut, not an allocation of billions
  EXPECT_EQ(member.GetFrameSequenceCount(), FrameSequence::kMaxEntries);
  int* frames = new int[2]{4, 6};
  member.NewFrameSequence(frames, 2, false);  // the member takes the array
  EXPECT_EQ(member.GetFrameSequenceString(), u"4,6");
  member.NewFrameSequence(nullptr, 0, true);
  EXPECT_EQ(member.GetFrameSequenceString(), u"None");
  EXPECT_EQ(member.GetFrameSequence(), nullptr);
}

TEST_F(ImageMemberOnStage, CyclesEndOnTheStopFrameWithOneCue) {
  ImageResource* sheet = Sheet(10, 1, 2, 2);
  auto* member = new CastMemberImage(cast, 0, 0, 1, sheet, 3, 0);
  ASSERT_EQ(member->GetFrame(), 3);
  CueLog cues;
  member->SetCueListener(&cues);
  member->SetCycleCue();
  member->Cycle(1000, 1, 1, 1, 0);  // from 3 forward to stop frame 0: 3 frames pass
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Frame(250);
    seen.push_back(member->GetFrame());
  }
  // 250 ms: 3 x 0.25 = 0 frames on; 500: 1; 750: 2; 1000: the stop frame;
  // the next frame ends the cycle on it.
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(cues.cues, (std::vector<int>{CUE_CYCLE_ENDED}));
  EXPECT_FALSE(member->IsCycling());

  member->Cycle(0, 1, 1, 2, 0);  // no time at all: over at once, on the last frame
  Frame();
  Frame();
  EXPECT_FALSE(member->IsCycling());
  EXPECT_EQ(member->GetFrame(), 9);
  EXPECT_EQ(cues.cues.size(), 1u) << "no cue without SetCycleCue";

  member->Cycle2(50, 3, -1);
  Run(200, 50);
  EXPECT_EQ(member->GetFrame(), 6);
  EXPECT_FALSE(member->IsCycling());
  member->Cycle2(50, 0, 1);  // steps until replaced
  Run(500, 50);
  EXPECT_TRUE(member->IsCycling());
  member->Loop(50);
  EXPECT_FALSE(member->IsCycling());
}

TEST(SpecialAlphaBlit, BlendsBySourceAlphaAndKeepsTheLargerAlpha) {
  const struct {
    Rgba src, dst, want;
  } cases[] = {
      {{255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},  // half red onto opaque blue
      {{255, 0, 0, 0}, {0, 0, 255, 255}, {0, 0, 255, 255}},      // transparent leaves the destination
      {{10, 20, 30, 255}, {0, 0, 255, 40}, {10, 20, 30, 255}},   // opaque writes the source
      {{200, 100, 0, 64}, {0, 0, 0, 0}, {50, 25, 0, 64}},        // onto nothing: the source's alpha
  };
  for (const auto& c : cases) {
    SDL_Surface* src = sktest::MakeSurface32(1, 1);
    SDL_Surface* dst = sktest::MakeSurface32(1, 1);
    sktest::FillAll(src, c.src);
    sktest::FillAll(dst, c.dst);
    EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, nullptr, dst, nullptr), 0);
    EXPECT_EQ(PixelAt(dst, 0, 0), c.want);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST(SpecialAlphaBlit, ClipsToTheDestinationClipAndTheSource) {
  SDL_Surface* src = sktest::MakeSurface32(4, 4);
  SDL_Surface* dst = sktest::MakeSurface32(8, 8);
  sktest::FillAll(src, {255, 255, 255, 255});
  sktest::FillAll(dst, {0, 0, 0, 255});
  SDL_Rect clip{2, 2, 4, 4};
  SDL_SetClipRect(dst, &clip);
  // A source rectangle larger than the source and a destination partly
  // outside the clip: only the overlap is drawn, nothing read past the source.
  SDL_Rect from{1, 1, 50, 50};
  SDL_Rect to{0, 3, 0, 0};
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, &from, dst, &to), 0);
  EXPECT_EQ(to.x, 2);
  EXPECT_EQ(to.y, 3);
  EXPECT_EQ(to.w, 1);  // source columns 1..3 land on 0..2; the clip keeps x 2 only
  EXPECT_EQ(to.h, 3);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool drawn = x == 2 && y >= 3 && y <= 5;
      EXPECT_EQ(PixelAt(dst, x, y).r, drawn ? 255 : 0) << x << "," << y;
    }
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

TEST(SpecialAlphaBlit, RefusesSurfacesThatAreNot32Bit) {
  SDL_Surface* src = sktest::MakeSurface16(2, 2);
  SDL_Surface* dst = sktest::MakeSurface32(2, 2);
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(src, nullptr, dst, nullptr), -1);
  EXPECT_EQ(CastMemberImage::SpecialAlphaBlitSurface(nullptr, nullptr, dst, nullptr), -1);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

}  // namespace
