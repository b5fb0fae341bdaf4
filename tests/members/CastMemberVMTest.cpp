/*
 * Checks a member that shows an advertisement inside a frame picture, with the ad library replaced
 * by a fake whose status reports the tests send by hand. Those reports switch the frame picture,
 * allow full screen, mark the end of the ad and make the member copy the ad's picture into the
 * frame. Depending on that state, a mouse release becomes an id for the listener, a change of
 * full-screen mode or nothing. Tests with an ad open the fake first, then call VelmoraInit, then
 * CreateAD.
 */
#include "stagekit2/members/CastMemberVM.h"

#include <gtest/gtest.h>

#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/Resources.h"
#include "tests/members/FakeLibraries.h"
#include "tests/members/ImageKit.h"

using namespace fakelib;

namespace {

class Clicks : public ButtonListener {
 public:
  void ButtonClicked(int id, int button) override { ids.push_back(id); }
  std::vector<int> ids;
};

// The fake's pictures: top-down (x, y) holds the bytes x, y, 7; the frame gets 255 after them.
Uint32 AdPixel(int x, int y) { return Uint32(x & 255) | Uint32(y & 255) << 8 | 7u << 16 | 0xFF000000u; }

class AdMemberTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    // Static, so it counts on through the fixture's tests. Resource keys are shared by the whole
    // process, and a new prefix for each test keeps a frame that one test has drawn on out of the
    // next.
    static int suite = 0;
    prefix = u"AD" + Debug::SPN(u"_", ++suite) + u"_";
    Register(u"FRAME", 320, 280, true);
    Register(u"ALT", 320, 280, true);
    // This sheet takes the pixel format of the 16-bit surface, for the test that the ad's picture
    // is not copied into such a frame.
    Register(u"FRAME16", 320, 280, false);
    for (const char16_t* button : {u"SKIP", u"EXIT", u"FULL"}) Register(button, 4, 4, true);
  }
  void TearDown() override {
    // The stage run and its cast go first because the members use the images. Then the images are
    // purged, and only after them is the surface freed whose format one of them was made with.
    run.reset();
    for (const std::u16string& name : names) Resources::PurgeImageResource(name);
    SDL_FreeSurface(format16);
    BindingTest::TearDown();
  }
  void Register(const std::u16string& name, int w, int h, bool thirtyTwo) {
    ImageResource* sheet =
        thirtyTwo ? imagekit::MakeSheet(1, 1, w, h) : new ImageResource(1, 1, w, h, format16->format, true);
    names.push_back(prefix + name);
    Resources::RegisterImageResource(sheet, names.back());
  }
  // By default the ad covers columns 10 to 309 and rows 20 to 269 of the 320 by 280 frame.
  CastMemberVM* Member(const std::u16string& frame = u"FRAME", int adX = 10, int adY = 20, int adW = 300,
                       int adH = 250) {
    auto* m = new CastMemberVM(run->cast, 0, 0, 5, adX, adY, adW, adH, prefix + frame, prefix + u"ALT",
                               prefix + u"SKIP", prefix + u"EXIT", prefix + u"FULL");
    // The listener gets 11 for a click on the ad itself and 12 for the button at the upper right
    // in full-screen mode.
    m->SetControlIDs(11, 12);
    m->SetButtonListener(&clicks);
    return m;
  }
  SDL_Surface* FrameSurface(CastMemberVM* m) { return m->GetImage()->GetCanvas()->GetSurface(); }

  std::u16string prefix;
  std::vector<std::u16string> names;
  SDL_Surface* format16 = sktest::MakeSurface16(1, 1);
  Clicks clicks;
  std::unique_ptr<imagekit::HeldStageRun> run = std::make_unique<imagekit::HeldStageRun>();
};

TEST_F(AdMemberTest, WithoutTheAdLibraryEveryOperationReturnsAtOnce) {
  NoLibraries();
  CastMemberVM* m = Member();
  EXPECT_EQ(m->GetClassMemberType(), 16);
  EXPECT_FALSE(m->CreateAD(1, true));
  EXPECT_FALSE(m->IsAdCreated());
  m->AD_Play();
  m->AD_Pause();
  m->AD_Stop();
  m->AD_SetIsMute(true);
  m->AD_OnClick();
  m->Refresh();
  m->DestroyAD();
  // Without an ad the member reports itself paused, while the other state queries answer false and
  // the sizes 0.
  EXPECT_TRUE(m->IsPaused());
  EXPECT_FALSE(m->AD_GetIsMute() || m->AD_IsLooping() || m->AD_IsRunning() || m->AD_CanClick());
  EXPECT_EQ(m->AD_GetWidth() + m->AD_Getheight(), 0);
  EXPECT_FALSE(m->ShowsAltFrame());
}

TEST_F(AdMemberTest, TheKindOfAdPicksTheGameStateAndAnEarlierAdIsReleased) {
  FakeAds fake;
  ASSERT_TRUE(VelmoraInit("base/"));
  CastMemberVM* m = Member();
  // Kinds 0 to 3 map to codes 1 to 4, and 7, which is outside that range, falls back to code 1.
  // The cases share one member, so each after the first replaces an ad that is still there.
  const struct {
    int kind, code;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fake.Reset();
    EXPECT_TRUE(m->CreateAD(c.kind, c.kind % 2 == 0));
    EXPECT_EQ(From(fake.Log(), "CreateGameState"), "CreateGameState " + std::to_string(c.code) +
                                                       "\nCreatePlacement base/Scripts/vmInitial.js 300x250 " +
                                                       std::to_string(c.kind % 2 == 0 ? 1 : 0) + "\n");
    // The first case has no earlier ad to release. In the others the exact match above leaves no
    // place for the release after CreateGameState, so it must come before it.
    EXPECT_EQ(fake.Log().find("ReleaseVmAd") == std::string::npos, c.kind == 0);
  }
  fake.Set("nullPlacement", 1);
  // A placement that fails leaves the member without an ad, so the Refresh that follows must not
  // reach the library.
  EXPECT_FALSE(m->CreateAD(1, true));
  EXPECT_FALSE(m->IsAdCreated());
  m->Refresh();
  EXPECT_EQ(fake.Log().find("UpdateVmAd"), std::string::npos);
}

TEST_F(AdMemberTest, StatusReportsSwitchTheFrameAndTheFullScreenButtons) {
  FakeAds fake;
  ASSERT_TRUE(VelmoraInit("base/"));
  CastMemberVM* m = Member();
  Rectangle area(200, 100, 20, 10);
  m->SetFullScreenButtonArea(&area);
  ASSERT_TRUE(m->CreateAD(1, true));
  fake.Status(7, 6);
  EXPECT_TRUE(m->ShowsAltFrame());
  EXPECT_TRUE(m->FullScreenAllowed());
  EXPECT_EQ(m->GetImageResourceKey(), prefix + u"ALT");
  Canvas canvas(sktest::MakeSurface32(320, 280, false));
  m->Paint(&canvas, nullptr);
  EXPECT_EQ(sktest::PixelAt(canvas.GetSurface(), 211, 102), imagekit::FrameColour(0, 0)) << "the full-screen button";
  fake.Status(7, 0);
  EXPECT_FALSE(m->ShowsAltFrame());
  EXPECT_FALSE(m->FullScreenAllowed());
  EXPECT_EQ(m->GetImageResourceKey(), prefix + u"FRAME");

  // Playing asks the properties itself.
  fake.Set("prop2", 1);
  fake.Set("prop4", 1);
  m->AD_Play();
  EXPECT_FALSE(m->IsPaused());
  EXPECT_TRUE(m->ShowsAltFrame());
  EXPECT_TRUE(m->FullScreenAllowed());
}

TEST_F(AdMemberTest, ClicksInFullScreenModeAndAfterTheAdEnded) {
  FakeAds fake;
  ASSERT_TRUE(VelmoraInit("base/"));
  CastMemberVM* m = Member();
  Rectangle area(200, 100, 20, 10);
  m->SetFullScreenButtonArea(&area);
  ASSERT_TRUE(m->CreateAD(1, true));

  // Normal mode: a click on the ad counts only once the ad has ended, a frame later.
  m->OnMouseUp(50, 50, 1);
  fake.Status(2, 0);
  m->OnMouseUp(50, 50, 1);
  EXPECT_TRUE(clicks.ids.empty());
  // The end reported by status 2 takes effect here: the release just before this call still counts
  // for nothing, the one after it reports id 11.
  m->Animate(100);
  m->OnMouseUp(50, 50, 1);
  EXPECT_EQ(clicks.ids, std::vector<int>({11}));
  ASSERT_TRUE(m->CreateAD(1, true));
  EXPECT_FALSE(m->AdEnded());

  // The full-screen button works only when full screen is allowed.
  m->OnMouseUp(205, 105, 1);
  EXPECT_FALSE(m->IsFullScreen());
  fake.Status(7, 6);
  // The point lies in the area set above, x 200 to 219 and y 100 to 109. The same click did
  // nothing before the report with flags 6.
  m->OnMouseUp(205, 105, 1);
  EXPECT_TRUE(m->IsFullScreen());
  run->Frame();
  EXPECT_FLOAT_EQ(m->GetScaleX(), CastMemberVM::kFullScreenScale);

  // In full-screen mode a click on the ad, such as (500, 300), reports 11 although this ad has not
  // ended.
  clicks.ids.clear();
  m->OnMouseUp(780, 10, 1);
  m->OnMouseUp(500, 300, 1);
  EXPECT_EQ(clicks.ids, std::vector<int>({12, 11}));
  fake.Status(7, 2);  // may be skipped, no longer full screen
  // Without permission for full screen the exit position does nothing either, so the mode stays
  // until a report allows it again.
  m->OnMouseUp(760, 10, 1);
  EXPECT_TRUE(m->IsFullScreen());
  fake.Status(7, 6);
  m->OnMouseUp(760, 10, 1);
  EXPECT_FALSE(m->IsFullScreen());
  run->Frame();
  EXPECT_FLOAT_EQ(m->GetScaleX(), 1.0f);
  // Leaving full screen tells the listener nothing, so the ids are the same two as before.
  EXPECT_EQ(clicks.ids, std::vector<int>({12, 11}));
}

TEST_F(AdMemberTest, ThePictureIsCopiedBottomUpClippedAndOnlyInto32BitFrames) {
  FakeAds fake;
  ASSERT_TRUE(VelmoraInit("base/"));
  CastMemberVM* m = Member();
  ASSERT_TRUE(m->CreateAD(1, true));
  SDL_Surface* s = FrameSurface(m);
  // Taken outside the ad's area, so it stands for a frame pixel that the copy has not touched.
  const Uint32 frame = sktest::RawPixel(s, 5, 5);
  fake.Status(5, 0);
  // AdPixel counts from the picture's own corner, so its arguments are the frame position minus
  // (10, 20): (150, 100) in the frame is (140, 80) in the picture.
  EXPECT_EQ(sktest::RawPixel(s, 10, 20), AdPixel(0, 0));
  EXPECT_EQ(sktest::RawPixel(s, 309, 269), AdPixel(299, 249)) << "the first row of the picture lands in row 269";
  EXPECT_EQ(sktest::RawPixel(s, 150, 100), AdPixel(140, 80));
  // These three points lie just above, below and to the right of the ad's area.
  EXPECT_EQ(sktest::RawPixel(s, 10, 19), frame);
  EXPECT_EQ(sktest::RawPixel(s, 10, 270), frame);
  EXPECT_EQ(sktest::RawPixel(s, 310, 100), frame);

  // A picture that comes back empty copies nothing.
  SDL_FillRect(s, nullptr, frame);
  fake.Set("nullBits", 1);
  fake.Status(6, 0);
  EXPECT_EQ(sktest::RawPixel(s, 10, 20), frame);

  // A picture larger than the room left in the frame stops at its edges.
  fake.Set("nullBits", 0);
  // From (100, 200) the frame has only 220 columns and 80 rows left for a picture of 300 by 250.
  // The copy has to end at (319, 279), which shows picture pixel (219, 79); without the limit it
  // would write past the surface.
  CastMemberVM* edge = Member(u"FRAME", 100, 200, 300, 250);
  ASSERT_TRUE(edge->CreateAD(1, true));
  fake.Status(5, 0);
  SDL_Surface* e = FrameSurface(edge);
  EXPECT_EQ(sktest::RawPixel(e, 319, 279), AdPixel(219, 79));

  // A frame that is not 32-bit is left as it is.
  CastMemberVM* narrow = Member(u"FRAME16");
  // The ad is still created. Only the copy is left out, since 4-byte pixels written into 2-byte
  // ones would spill over their neighbours.
  ASSERT_TRUE(narrow->CreateAD(1, true));
  SDL_Surface* n = FrameSurface(narrow);
  const Uint32 before = sktest::RawPixel(n, 10, 20);
  fake.Status(5, 0);
  EXPECT_EQ(sktest::RawPixel(n, 10, 20), before);
}

}  // namespace
