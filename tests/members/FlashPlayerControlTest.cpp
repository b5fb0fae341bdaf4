#include "stagekit2/members/FlashPlayerControl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/members/FlashMovieScreen.h"
#include "stagekit2/members/SWFHelper.h"
#include "stagekit2/stage/Image.h"
#include "tests/members/FakeLibraries.h"
#include "tests/stage/StageKit.h"

using namespace fakelib;

namespace {

// The search goes on one character after each hit, so overlapping matches would count separately;
// the names looked for here cannot overlap themselves.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FlashBindingTest : public BindingTest {};

TEST_F(FlashBindingTest, WithoutTheLibraryEveryFlashOperationAnswersAtOnce) {
  NoLibraries();
  TestApp app;
  FlashPlayerControl& player = FlashPlayerControl::Get();
  EXPECT_FALSE(LoadFlashPlayerControl());
  EXPECT_FALSE(IsFlashPlayerControlLoaded());
  EXPECT_FALSE(app.IsFlashAvailable());
  EXPECT_FALSE(player.InitPlayer(app));

  EXPECT_EQ(UnloadFlashPlayerControl(), 0);
  EXPECT_EQ(SetFlashWindowListener(nullptr, nullptr, 0), 0);
  EXPECT_EQ(player.CreatePlayerWindow(10, 10), nullptr);
  EXPECT_EQ(player.GetUsingFlashVersion(), 0u);
  // Starts out filled, to show that a failed call clears the reply.
  std::u16string reply = u"x";
  EXPECT_LT(player.CallFunction(nullptr, u"<invoke/>", reply), 0);
  EXPECT_TRUE(reply.empty());
  // There is no result to check: the call only has to return with nothing bound.
  player.PutSoundVolume(100);

  Cast cast(nullptr, nullptr);
  EXPECT_FALSE(cast.StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, true, 0, 0));
  EXPECT_FALSE(cast.MovieOn());
  EXPECT_FALSE(Cast::IsFullScreenFlashMoviePlaying());
  EXPECT_EQ(Cast::GetFlashFrameImage(), nullptr);
  EXPECT_FALSE(RenderFlashBackground(u"bg.swf", 1));
  EXPECT_EQ(GetFlashBackgroundImage(), nullptr);
  cast.SetBackground(u"bg.swf", 1);
  EXPECT_EQ(cast.GetBackground(), nullptr);
  EXPECT_EQ(SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=8&height=8"), nullptr);

  // An image key with the renderer's prefix then loads as the file it names.
  ASSERT_EQ(::mkdir("renderswf:", 0777), 0);
  // With no movie player the key is opened as a plain path, so the directory just made, colon
  // included, is where the file must lie. The sides differ so that a swapped width and height
  // would show.
  SDL_Surface* picture = sktest::MakeSurface32(6, 4, false);
  ASSERT_EQ(SDL_SaveBMP(picture, "renderswf:/still.bmp"), 0);
  SDL_FreeSurface(picture);
  SDL_Surface* loaded = Canvas::LoadImgToSurface(u"renderswf://still.bmp");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 6);
  EXPECT_EQ(loaded->h, 4);
  SDL_VideoWrapper::SDL_FreeSurface(loaded);
}

TEST_F(FlashBindingTest, RequiredEntryPointsRefuseTheBindingTheAnswerOnesDoNot) {
  // The second column says whether loading succeeds at all, the third whether return values can be
  // set. A library without one of the required functions is refused whole, while a missing return
  // function costs only that one ability.
  const struct {
    const char* variant;
    bool binds;
    bool answers;
  } cases[] = {
      {"flash_full", true, true},
      {"flash_no_callw", false, false},  // looked up although nothing calls it
      {"flash_no_stop", false, false},
      {"flash_no_return", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    Platform::DynamicLibrary::SetLibraryFolder(Folder(c.variant));
    EXPECT_EQ(LoadFlashPlayerControl(), c.binds);
    EXPECT_EQ(IsFlashPlayerControlLoaded(), c.binds);
    // A refused library must not leave part of its functions behind, so this is false for the
    // refused variants too.
    EXPECT_EQ(FlashPlayerControl::Get().CanSetReturnValue(), c.answers);
    // Unloading returns 1 when there was a binding to drop and 0 when there was none.
    EXPECT_EQ(UnloadFlashPlayerControl(), c.binds ? 1 : 0);
    EXPECT_FALSE(IsFlashPlayerControlLoaded());
  }
}

TEST_F(FlashBindingTest, StartUpRegistersTheWindowClassFromTheControlFileOrTheInstalledControl) {
  // Opening the fake also sets the library folder, so it has to come before InitPlayer, which then
  // binds the same copy that this object steers and reads.
  FakeFlash fake;
  TestApp app;
  FlashPlayerControl& player = FlashPlayerControl::Get();

  // No control file: the installed control.
  EXPECT_TRUE(player.InitPlayer(app));
  player.DumpVersion(app);
  EXPECT_TRUE(app.IsFlashAvailable());
  EXPECT_EQ(fake.Log(), "FPCIsFlashInstalled\nRegisterFlashWindowClass\n");
  EXPECT_NE(LogText().find("Initialized flash version: 10.2.15.3"), std::string::npos);
  player.FreePlayer();
  // The log was not reset, so the start-up lines are still there, with the unregistering after
  // them.
  EXPECT_EQ(fake.Log(), "FPCIsFlashInstalled\nRegisterFlashWindowClass\nUnregisterFlashWindowClass\n");
  EXPECT_FALSE(app.IsFlashAvailable());

  // "flash9b.ocx" comes before "flash8.ocx".
  sktest::WriteText("flash8.ocx", "eight");
  fake.Reset();
  EXPECT_TRUE(player.InitPlayer(app));
  // The log shows the size and the content of the control file: "eight" is 5 bytes, and "nine b"
  // further down is 6.
  EXPECT_EQ(fake.Log(), "RegisterFlashWindowClassEx 5 eight\n");
  player.FreePlayer();
  sktest::WriteText("flash9b.ocx", "nine b");
  fake.Reset();
  EXPECT_TRUE(player.InitPlayer(app));
  EXPECT_EQ(fake.Log(), "RegisterFlashWindowClassEx 6 nine b\n");
  player.FreePlayer();

  // Registration refused: the error.
  fake.Reset();
  // The control files are still in place, so the refusal comes from the Ex call. Once they are
  // removed, the same setting makes the other call fail, and the message names which one it was.
  fake.Set("registerResult", 0);
  EXPECT_FALSE(player.InitPlayer(app));
  EXPECT_NE(LogText().find("Error : RegisterFlashWindowClassEx() failed."), std::string::npos);
  player.FreePlayer();

  ::remove("flash8.ocx");
  ::remove("flash9b.ocx");
  fake.Reset();
  fake.Set("registerResult", 0);
  EXPECT_FALSE(player.InitPlayer(app));
  EXPECT_NE(LogText().find("Error : RegisterFlashWindowClass() failed."), std::string::npos);
  player.FreePlayer();
  fake.Reset();
  // With no control installed, start-up ends at the question and registers nothing.
  fake.Set("installed", 0);
  EXPECT_FALSE(player.InitPlayer(app));
  EXPECT_EQ(fake.Log(), "FPCIsFlashInstalled\n");
}

TEST_F(FlashBindingTest, TheSoundVolumeReachesThePlayerScaledAndTruncated) {
  FakeFlash fake;
  ASSERT_TRUE(LoadFlashPlayerControl());
  // A volume is scaled by 65535 / 100 and the fraction cut off: 1 gives 655 from 655.35, 64 gives
  // 41942 from 41942.4 and 128 gives 83884 from 83884.8. Values above 100 are not limited to full
  // scale.
  for (int volume : {0, 1, 64, 100, 128}) FlashPlayerControl::Get().PutSoundVolume(volume);
  EXPECT_EQ(fake.Log(),
            "FPC_PutAudioVolume 0\nFPC_PutAudioVolume 655\nFPC_PutAudioVolume 41942\n"
            "FPC_PutAudioVolume 65535\nFPC_PutAudioVolume 83884\n");
  UnloadFlashPlayerControl();
  FlashPlayerControl::Get().PutSoundVolume(50);
  // Still the five calls from the loop: after unloading, the volume no longer reaches the library.
  // The log can be read all the same, because the fake has its own handle on it.
  EXPECT_EQ(Count(fake.Log(), "FPC_PutAudioVolume"), 5);
}

TEST_F(FlashBindingTest, CallsIntoAMovieAreEscapedXml) {
  // Between them the arguments hold a less-than sign, an ampersand, double quotes and an
  // apostrophe. The ampersands that escaping adds must not be escaped in turn.
  const std::u16string args[] = {u"a<b & \"c\"", u"it's"};
  EXPECT_EQ(FlashPlayerControl::InvokeRequest(u"say", args, 2),
            u"<invoke name=\"say\" returntype=\"xml\"><arguments><string>a&lt;b &amp; &quot;c&quot;</string>"
            u"<string>it&apos;s</string></arguments></invoke>");
  // With a count of 0 the arguments element is left out and the null array is not read. The
  // function name is escaped as well.
  EXPECT_EQ(FlashPlayerControl::InvokeRequest(u"go\"", nullptr, 0),
            u"<invoke name=\"go&quot;\" returntype=\"xml\"></invoke>");
}

class FullScreenMovieTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    // This has to follow BindingTest::SetUp, which clears the library folder; the fake's
    // constructor sets it again for the load below.
    fake = std::make_unique<FakeFlash>();
    ASSERT_TRUE(LoadFlashPlayerControl());
  }
  void TearDown() override {
    // The cast goes while the library is still bound, as a movie may be running. The fake's own
    // handle on the library goes last, after the binding is released.
    cast.reset();
    BindingTest::TearDown();
    fake.reset();
  }
  // To be called only while a movie is on, because the frame image is null otherwise.
  SDL_Surface* Frame() { return Cast::GetFlashFrameImage()->GetCanvas()->GetSurface(); }

  TestApp app;
  std::unique_ptr<FakeFlash> fake;
  std::unique_ptr<Cast> cast = std::make_unique<Cast>(nullptr, nullptr);
};

TEST_F(FullScreenMovieTest, StartingSetsThePlayerUpInOrder) {
  ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_CURSOR, false, 5, 0));
  EXPECT_TRUE(cast->MovieOn());
  EXPECT_EQ(cast->GetMovieLevel(), FLASH_LEVEL_CURSOR);
  // The listener is set before the movie is loaded, and the start frame is chosen before the movie
  // plays. The window has the size of the test stage, and the movie is named by its full path.
  EXPECT_EQ(fake->Log(), "FPCCreateWindow 0 40000001 160x120\nBackground 0\nFPCSetEventListener\n5437 " +
                             sktest::WorkDir() + "/intro.swf\n5427 1\nGoto 5\nFPC_Play\nLoop 0\n");

  // A second start closes the first player before it makes the next.
  fake->Reset();
  ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"next.swf", FLASH_LEVEL_ALL, false, 0, 0));
  // The 38 characters compared reach just into the second window's creation, which shows the old
  // window destroyed before the new one is made.
  EXPECT_EQ(From(fake->Log(), "FPC_Stop").substr(0, 38), "FPC_Stop\nFPCDestroyWindow\nFPCCreateWin");
  cast->StopFullScreenFlashMovie();
  EXPECT_FALSE(cast->MovieOn());
  EXPECT_EQ(Cast::GetFlashFrameImage(), nullptr);
}

TEST_F(FullScreenMovieTest, FramesAreCopiedEveryCopyPeriodTheFirstAtOnce) {
  for (bool high : {true, false}) {
    SCOPED_TRACE(high ? "high detail" : "low detail");
    app.highDetail = high;
    ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, false, 0, 0));
    fake->Reset();
    std::vector<int> copies;
    for (int frame = 1; frame <= 13; ++frame) {
      cast->Animate(static_cast<unsigned>(frame * 16), false, 0);
      // A WM_PAINT in the log marks a copy. The log is emptied after every step, so the entry
      // belongs to this frame.
      if (From(fake->Log(), "WM_PAINT").size()) copies.push_back(frame);
      fake->Reset();
    }
    // High detail copies on every third frame and low detail on every sixth, which at 16 ms a
    // frame is every 48 and 96 ms.
    EXPECT_EQ(copies, high ? std::vector<int>({1, 4, 7, 10, 13}) : std::vector<int>({1, 7, 13}));
    SDL_Surface* frame = Frame();
    // The first pixel, the end of the first row and a point in the last row together would show a
    // picture copied upside down or with a wrong row length.
    EXPECT_EQ(sktest::RawPixel(frame, 0, 0), FramePixel(0, 0));
    EXPECT_EQ(sktest::RawPixel(frame, 159, 0), FramePixel(159, 0));
    EXPECT_EQ(sktest::RawPixel(frame, 7, 119), FramePixel(7, 119));
    cast->StopFullScreenFlashMovie();
  }
}

TEST_F(FullScreenMovieTest, TheStopFrameStopsTheMovieWhichThenEnds) {
  ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, false, 0, 120));
  fake->Set("current", 119);
  cast->Animate(16, false, 0);
  EXPECT_EQ(Count(fake->Log(), "FPC_Stop"), 0);
  fake->Reset();
  // Frame 119 was one short of the stop frame. At 130 the player has run past it, so the movie is
  // put back to 120 before it is stopped, and the picture left standing is the one asked for.
  fake->Set("current", 130);
  cast->Animate(32, false, 0);
  EXPECT_EQ(fake->Log(), "Goto 120\nFPC_Stop\n");
  EXPECT_TRUE(cast->MovieOn());
  // Stopped: the next frame sees the movie has ended and closes it.
  cast->Animate(48, false, 0);
  EXPECT_FALSE(cast->MovieOn());
  EXPECT_EQ(Count(fake->Log(), "FPCDestroyWindow"), 1);

  // With no stop frame the pump never stops it.
  ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, false, 0, 0));
  fake->Reset();
  fake->Set("current", 100000);
  for (unsigned t = 1; t < 10; ++t) cast->Animate(t * 16, false, 0);
  EXPECT_EQ(Count(fake->Log(), "FPC_Stop"), 0);
}

TEST_F(FullScreenMovieTest, TheLastFrameStaysAsTheBackgroundWhenAsked) {
  Image background(new Canvas(TestApp::kW, TestApp::kH, Canvas::kOwnPixelFormat));
  background.ForceCanvasDelete();
  cast->SetBackground(&background);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    background.GetCanvas()->Clear(Color(9, 9, 9, 255));
    // The cleared colour is read back rather than worked out, because its raw value depends on the
    // canvas's own pixel format.
    const Uint32 cleared = sktest::RawPixel(background.GetCanvas()->GetSurface(), 3, 2);
    ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, keep, 0, 0));
    cast->Animate(16, false, 0);
    // The movie ends because the player says it is no longer playing, not through a stop call. The
    // next Animate notices this and closes it.
    fake->Set("playing", 0);
    cast->Animate(32, false, 0);
    EXPECT_FALSE(cast->MovieOn());
    const Uint32 now = sktest::RawPixel(background.GetCanvas()->GetSurface(), 3, 2);
    // The kept picture is compared without its top byte, so only the colour counts.
    if (keep)
      EXPECT_EQ(now & 0xFFFFFF, FramePixel(3, 2) & 0xFFFFFF);
    else
      EXPECT_EQ(now, cleared);
  }
  // The image is local to this test while the cast lives until TearDown, so the cast has to let go
  // of it here.
  cast->SetBackground(static_cast<Image*>(nullptr));
}

TEST_F(FullScreenMovieTest, OnlyTheFrameAnnouncedDuringThePaintIsCopiedAndOnlyWhereItReaches) {
  // A frame smaller than the window fills its own corner and nothing past it.
  fake->Set("frameW", 10);
  fake->Set("frameH", 8);
  ASSERT_TRUE(cast->StartFullScreenFlashMovie(u"intro.swf", FLASH_LEVEL_ALL, false, 0, 0));
  // A marker colour, so that pixels the copy did not reach can be told from copied ones.
  SDL_FillRect(Frame(), nullptr, 0x11223344);
  cast->Animate(16, false, 0);
  // A frame of 10 by 8 ends at (9, 7). The next two points lie one pixel past its right and lower
  // edges.
  EXPECT_EQ(sktest::RawPixel(Frame(), 9, 7), FramePixel(9, 7));
  EXPECT_EQ(sktest::RawPixel(Frame(), 10, 7), 0x11223344u);
  EXPECT_EQ(sktest::RawPixel(Frame(), 9, 8), 0x11223344u);

  // A paint that announces no frame copies nothing: no buffer of an earlier paint is read again.
  fake->Set("noPaint", 1);
  SDL_FillRect(Frame(), nullptr, 0x11223344);
  for (unsigned t = 2; t < 6; ++t) cast->Animate(t * 16, false, 0);
  EXPECT_EQ(sktest::RawPixel(Frame(), 0, 0), 0x11223344u);
}

TEST_F(FullScreenMovieTest, AMovieFrameRendersIntoTheBackground) {
  Image background(new Canvas(TestApp::kW, TestApp::kH, Canvas::kOwnPixelFormat));
  background.ForceCanvasDelete();
  cast->SetBackground(&background);
  // One call does it all: it makes a player, stops the movie, moves it to frame 7, paints it once
  // and destroys the window. The image is drawn into the cast's background, so no separate one
  // remains afterwards.
  cast->SetBackground(u"bg.swf", 7);
  EXPECT_EQ(fake->Log(), "FPCCreateWindow 0 40000001 160x120\nBackground 0\nFPCSetEventListener\n5437 " +
                             sktest::WorkDir() + "/bg.swf\n5427 3\nFPC_Stop\nGoto 7\nWM_PAINT\nFPCDestroyWindow\n");
  EXPECT_EQ(sktest::RawPixel(background.GetCanvas()->GetSurface(), 20, 30) & 0xFFFFFF, FramePixel(20, 30) & 0xFFFFFF);
  EXPECT_EQ(GetFlashBackgroundImage(), nullptr);
  cast->SetBackground(static_cast<Image*>(nullptr));
}

TEST_F(FullScreenMovieTest, RenderswfKeysLayTheFramesOutSideBySideOrStacked) {
  // Twelve frames of 80 fit in a row of 960. A row of 300 would be 24000 wide, so those are
  // stacked to 300 * 60 = 18000 high. A frames value in the key overrides the movie's own total,
  // and the unusable values in the last case end in a single frame of 80 by 60.
  const struct {
    long total;
    std::u16string key;
    int w, h, frames;
  } cases[] = {
      {12, u"renderswf://anim.swf?width=80&height=60", 960, 60, 12},
      {300, u"renderswf://anim.swf?width=80&height=60", 80, 18000, 300},
      {1, u"renderswf://anim.swf?width=5&height=4&frames=3", 15, 4, 3},
      {1, u"renderswf://anim.swf?width=-5&frames=0", 80, 60, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    fake->Reset();
    fake->Set("total", c.total);
    SDL_Surface* s = SWFHelperLoadAsSDLSurface(c.key);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    // A row is recognised by a surface one frame high, which is 60 or 4 in this table; a case with
    // another frame height needs its value added here.
    const bool row = c.h == 60 || c.h == 4;
    const int fw = row ? c.w / c.frames : c.w;
    const int fh = row ? c.h : c.h / c.frames;
    const int last = c.frames - 1;
    // Every frame carries the pattern from its own corner, so the last one is checked at its point
    // (2, 1): x 11 * 80 + 2 = 882 in the row of twelve, y 299 * 60 + 1 = 17941 in the stack.
    EXPECT_EQ(sktest::RawPixel(s, (row ? last * fw : 0) + 2, (row ? 0 : last * fh) + 1), FramePixel(2, 1));
    EXPECT_EQ(Count(fake->Log(), "GetFrameBitmap"), c.frames);
    // The surface belongs to the caller, who has to free it.
    SDL_VideoWrapper::SDL_FreeSurface(s);
  }
  const std::string log = fake->Log();
  // The log still holds the last case, whose single frame makes the whole sequence short enough to
  // compare.
  EXPECT_EQ(From(log, "5481 frame=0&"), "5481 frame=0&frames=1\nGoto 0\nGetFrameBitmap\nFPCDestroyWindow\n");
}

TEST_F(FullScreenMovieTest, TheImageLoaderDrawsRenderswfKeysThroughTheMoviePlayer) {
  // The stage's loader knows no movie player: the members register theirs.
  fake->Set("total", 1);
  SDL_Surface* s = Canvas::LoadImgToSurface(u"renderswf://anim.swf?width=5&height=4&frames=3");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 15);
  EXPECT_EQ(s->h, 4);
  // The third frame starts at x 2 * 5 = 10, so its point (2, 1) is at x 12.
  EXPECT_EQ(sktest::RawPixel(s, 2 * 5 + 2, 1), FramePixel(2, 1));
  EXPECT_EQ(Count(fake->Log(), "GetFrameBitmap"), 3);
  SDL_VideoWrapper::SDL_FreeSurface(s);
}

TEST_F(FullScreenMovieTest, RenderswfVariablesComeFromAConfigurationSection) {
  ASSERT_EQ(::mkdir("cfg", 0777), 0);
  // A key without variables takes them from the [variables] section of this file, so two frames of
  // 6 by 5 give a surface of 12 by 5.
  sktest::WriteText("cfg/renderswf.cfg", "[variables]\nwidth=6\nheight=5\n[other]\nwidth=3\nheight=2\n");
  fake->Set("total", 2);
  SDL_Surface* s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 12);
  EXPECT_EQ(s->h, 5);
  // The variables reach the player sorted by name, height before width, although the file lists
  // them the other way round.
  EXPECT_NE(fake->Log().find("5481 height=5&width=6&\n"), std::string::npos) << fake->Log();
  SDL_VideoWrapper::SDL_FreeSurface(s);

  fake->Reset();
  fake->Set("total", 2);
  // The key can name another file and section. Here the width of 3 and height of 2 from [other]
  // apply, and two frames make 6 by 2.
  s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?cfg=cfg/renderswf.cfg&section=other");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 6);
  EXPECT_EQ(s->h, 2);
  SDL_VideoWrapper::SDL_FreeSurface(s);

  fake->Reset();
  fake->Set("total", 1);
  // The play variable starts the movie, and call names a function in it, which is invoked without
  // arguments.
  s = SWFHelperLoadAsSDLSurface(u"renderswf://anim.swf?width=2&height=2&play=true&call=draw&x=1");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(fake->Log().find("FPC_Play\n"), std::string::npos);
  EXPECT_NE(fake->Log().find("FPCCallFunctionBSTR <invoke name=\"draw\" returntype=\"xml\"></invoke>\n"),
            std::string::npos);
  SDL_VideoWrapper::SDL_FreeSurface(s);
}

}  // namespace
