// The splash script on a small stage with a clock the test steps: the pages
// in order with their timing and pictures, the wait for the menu groups, the
// close box's quit sequence, refused fades and attached scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/PicturePrefetch.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/ScreenTransition.h"
#include "stagekit2/stage/SplashScript.h"
#include "stagekit2/stage/Tracker.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace {

constexpr sktest::Rgba kPage1{200, 40, 40, 255};
constexpr sktest::Rgba kPage2{40, 40, 200, 255};

// A page picture of one colour; its corner differs, since the picture's
// top-left colour is the see-through one.
void WritePicture(const std::string& path, sktest::Rgba colour, int w = TestApp::kW, int h = TestApp::kH) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  sktest::FillAll(s, colour);
  sktest::Paint(s, 0, 0, {0, 0, 0, 255});
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// The framework's pointer must go before the stage whose cast holds it.
class SplashApp : public TestApp {
 public:
  void DropCursor() {
    delete _cursor;
    _cursor = nullptr;
  }
};

// Every state the script runs, in order.
class RecordingSplash : public SplashScript {
 public:
  using SplashScript::SplashScript;
  void DoState(int state) override {
    states.push_back(state);
    SplashScript::DoState(state);
  }
  CastMember* MenuLoading() const { return _menuLoading; }
  std::vector<int> states;
};

// A script that counts what reaches it.
class Counter : public Script {
 public:
  explicit Counter(int* deleted = nullptr) : Script(nullptr), _deleted(deleted) {}
  ~Counter() override {
    if (_deleted) ++*_deleted;
  }
  void DoScript(unsigned int time) override { ++steps; }
  bool KeyDown(SDLKey, SDLMod, char16_t, bool) override {
    ++keys;
    return false;
  }
  int steps = 0;
  int keys = 0;

 private:
  int* _deleted;
};

class SplashScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir("cfg", 0755);
    WritePicture("page1.bmp", kPage1);
    WritePicture("page2.bmp", kPage2);
    // Pages 1 and 2; nothing for page 3.
    sktest::WriteText("cfg/splash.cfg",
                      "[splashpages]\nsplash1img=page1.bmp\nsplash1displaytime=100\nsplash1fadetime=50\n"
                      "splash2img=page2.bmp\nsplash2displaytime=200\nsplash2fadetime=40\n"
                      "[arrowcursor]\nimg=pointer.bmp\nframes=1\nhotspot=2,3\n"
                      "[handcursor]\nimg=pointer.bmp\nframes=2\n[waitcursor]\nimg=pointer.bmp\nframes=4\n");
    WritePicture("pointer.bmp", {250, 250, 0, 255}, 8, 8);
    // Groups with nothing in them: loaded as soon as a loader serves them.
    sktest::WriteText("cfg/menu.cfg", "[Fonts]\n[MenuSounds]\n[Music]\n[mainmenuimages]\n");
    Resources::RegisterCfgName(u"CFG_SPLASH", u"cfg/splash.cfg");
    for (const char16_t* name : {u"CFG_FONTS", u"CFG_AUDIO", u"CFG_IMAGES"}) Resources::RegisterCfgName(name, u"cfg/menu.cfg");
    app.options._fullScreen = false;
    app.options._checkCpu = false;
    app.options._splashBypass = false;
    stage = app.MakeStage();
    ownCast = stage->GetCast();
    splash = std::make_unique<RecordingSplash>(stage->GetClock());
    stage->SetScript(splash.get());
  }

  void TearDown() override {
    splash.reset();
    app.DropCursor();
    loader.reset();
    Resources::ClearAllQueuedResources();
    Resources::ClearResourceLoadedRecords();
    Resources::DestroyCfgs();
    app.SetScript(nullptr);
  }

  // One frame of the main stage after ms of the clock.
  void Frame(uint32_t ms, bool render = true) {
    ticks.Advance(ms);
    stage->DoIt();
    if (render) stage->Render();
  }

  // Frames of 10 ms until the script has run the state, at most a minute.
  bool RunUntil(int state, bool render = true) {
    for (int i = 0; i < 6000; ++i) {
      if (!splash->states.empty() && splash->states.back() == state) return true;
      Frame(10, render);
    }
    return false;
  }

  unsigned int Now() { return stage->GetClock()->Time(); }
  // A pixel of the page away from the pointer.
  sktest::Rgba PagePixel() { return sktest::PixelAt(stage->GetSurface(), TestApp::kW / 4, TestApp::kH / 4); }

  SteppedTicks ticks;
  SplashApp app;
  std::unique_ptr<AnimationManager> stage;
  Cast* ownCast = nullptr;
  std::unique_ptr<RecordingSplash> splash;
  std::unique_ptr<Resources> loader;
};

TEST_F(SplashScriptTest, ShowsTwoPagesInOrderThenWaitsForTheMenuGroups) {
  ASSERT_TRUE(RunUntil(SplashScript::kPageShown));
  EXPECT_EQ(stage->GetCast(), splash->GetMenuCast()) << "the menu cast is the stage's from the first frame";
  EXPECT_EQ(app.GetScript(), splash.get());
  auto* cursor = dynamic_cast<CastMemberCursor*>(app.GetCursorMember());
  ASSERT_NE(cursor, nullptr) << "the pointer comes from the splash configuration";
  EXPECT_EQ(splash->GetMenuCast()->GetCursor(), cursor);
  EXPECT_EQ(cursor->GetHotSpot(), Pt(2, 3));
  int mouseX = 0;
  int mouseY = 0;
  SDL_GetMouseState(&mouseX, &mouseY);
  // Drawn at the mouse less the hot spot, never past the top-left corner.
  EXPECT_EQ(Pt(cursor->GetX(), cursor->GetY()), Pt(std::max(mouseX, 2) - 2, std::max(mouseY, 3) - 3))
      << "the pointer is drawn where the mouse is before it first moves";
  EXPECT_TRUE(cursor->IsVisible());
  EXPECT_EQ(stage->GetMasterAlpha(), 255);
  EXPECT_EQ(PagePixel(), kPage1);
  unsigned int shownAt = Now();

  ASSERT_TRUE(RunUntil(SplashScript::kLeavePage));
  EXPECT_GE(Now() - shownAt, 100u) << "the page stays for its display time";
  EXPECT_LT(Now() - shownAt, 120u);
  ASSERT_TRUE(RunUntil(SplashScript::kPageShown));
  EXPECT_EQ(PagePixel(), kPage2);
  shownAt = Now();
  ASSERT_TRUE(RunUntil(SplashScript::kLeavePage));
  EXPECT_GE(Now() - shownAt, 200u);

  ASSERT_TRUE(RunUntil(SplashScript::kWaitForMenu));
  EXPECT_EQ(splash->states, (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6}));
  EXPECT_EQ(splash->GetPageNumber(), 3);
  EXPECT_EQ(stage->GetMasterAlpha(), 0) << "the last page has faded out";

  // Nothing serves the queue yet: the script asks again every 100 ms.
  for (int i = 0; i < 50; ++i) Frame(10);
  EXPECT_EQ(splash->states.back(), SplashScript::kWaitForMenu);
  EXPECT_EQ(splash->states.size(), 18u);

  loader = std::make_unique<Resources>(&app);
  ASSERT_TRUE(WaitUntil([] { return Resources::ResourcesLoadedInQueue(u"CFG_IMAGES", u"mainmenuimages"); }));
  ASSERT_TRUE(RunUntil(SplashScript::kIdle));
  EXPECT_EQ(splash->states.back(), SplashScript::kIdle);
  EXPECT_EQ(splash->states[splash->states.size() - 2], SplashScript::kHandOver);
  EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_FONTS", u"Fonts"));
  EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"MenuSounds"));
  EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"Music"));
  EXPECT_TRUE(Resources::ResourcesInQueue(u"CFG_IMAGES", u"mainmenuimages")) << "the main menu clears the pictures";
}

TEST_F(SplashScriptTest, BypassGoesStraightToTheWaitAndShowsNoPage) {
  app.options._splashBypass = true;
  ASSERT_TRUE(RunUntil(SplashScript::kWaitForMenu));
  EXPECT_EQ(splash->states, (std::vector<int>{0, 6}));
  EXPECT_EQ(splash->GetMenuCast()->GetBackground(), nullptr);
}

TEST_F(SplashScriptTest, TheFirstPageDecodedAheadIsTheOneShownUnlessThePagesAreBypassed) {
  app.options._splashBypass = true;
  SplashScript::PrefetchFirstPage(&app.options);
  EXPECT_EQ(PicturePrefetch::Take(u"page1.bmp"), nullptr) << "nothing decoded for bypassed pages";
  app.options._splashBypass = false;
  SplashScript::PrefetchFirstPage(&app.options);
  ASSERT_TRUE(RunUntil(SplashScript::kPageShown));
  EXPECT_EQ(PagePixel(), kPage1);
  EXPECT_EQ(PicturePrefetch::Take(u"page1.bmp"), nullptr) << "the page took the decoded picture";
  PicturePrefetch::Clear();
}

TEST_F(SplashScriptTest, TheCloseBoxFadesOutOverHalfASecondAndQuitsWithZero) {
  ASSERT_TRUE(RunUntil(SplashScript::kPageShown));
  SDL_Event close{};
  close.type = SDL_QUIT;
  EXPECT_FALSE(app.OnWindowEvent(close));
  ASSERT_TRUE(RunUntil(SplashScript::kQuitFade));
  const unsigned int fadeFrom = Now();
  while (!Application::IsQuitting() && Now() - fadeFrom < 2000) Frame(10);
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Application::GetQuitCode(), 0);
  EXPECT_GE(Now() - fadeFrom, SplashScript::kQuitFadeMs);
  EXPECT_LT(Now() - fadeFrom, SplashScript::kQuitFadeMs + 30);
  EXPECT_EQ(stage->GetMasterAlpha(), 0);
  const std::vector<int> tail(splash->states.end() - 3, splash->states.end());
  EXPECT_EQ(tail, (std::vector<int>{90, 91, 92}));
}

// A screen transition holds the stage's fades; the pages go on without them.
TEST_F(SplashScriptTest, AFadeTheStageRefusesDoesNotStopThePages) {
  ScreenTransition held(stage.get(), nullptr, 0, nullptr);
  stage->ScheduleScreenTransition(&held);
  ASSERT_TRUE(RunUntil(SplashScript::kWaitForMenu, false));
  EXPECT_EQ(splash->states, (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6}));
  splash.reset();  // before the transition it knows nothing of
  app.DropCursor();
  stage.reset();
}

TEST_F(SplashScriptTest, AttachedScriptsComeFirstAndAreDeletedWithTheScript) {
  int deleted = 0;
  auto* kept = new Counter(&deleted);
  auto* detached = new Counter(&deleted);
  splash->AttachSubScript(kept);
  splash->AttachSubScript(nullptr);
  splash->AttachSubScript(detached);
  Frame(10);
  EXPECT_EQ(kept->steps, 1);
  splash->KeyDown(SDLK_a, KMOD_NONE, u'a', true);
  EXPECT_EQ(kept->keys, 1);
  splash->DetachSubScript(detached);
  Frame(10);
  EXPECT_EQ(detached->steps, 1);
  EXPECT_EQ(kept->steps, 2);

  splash.reset();
  EXPECT_EQ(deleted, 1);
  delete detached;
  // The menu cast went with the script: the stage shows its own again, and
  // the framework's pointer is there.
  EXPECT_EQ(stage->GetCast(), ownCast);
  ASSERT_NE(app.GetCursorMember(), nullptr);
  EXPECT_EQ(app.GetCursorMember()->GetCast(), ownCast);
  Frame(10);
}

// The loading animation of "CFG_LOADING": a picture member, or a text member
// when the configuration names no picture file; state 100 ends it.
TEST_F(SplashScriptTest, LoadingAnimationIsAPictureOrATextAndEndsInState100) {
  for (const bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "picture" : "text");
    const std::string file = picture ? "cfg/loading-picture.cfg" : "cfg/loading-text.cfg";
    sktest::WriteText(file, std::string("[Init]\n") + (picture ? "ImageFile=pointer.bmp\n" : "Text=Loading\n") +
                                             "FirstState=1\n[State1]\nAlpha=255\n[State100]\nHide=1\n");
    Resources::PurgeCfg(u"CFG_LOADING");
    Resources::RegisterCfgName(u"CFG_LOADING", Text::Widen(file));
    splash = std::make_unique<RecordingSplash>(stage->GetClock());
    stage->SetScript(splash.get());
    Frame(10);
    splash->ShowLoadingImage();
    CastMember* loading = splash->MenuLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(splash->GetMenuCast()->Contains(loading));
    splash->ShowLoadingImage();  // once shown, not again
    EXPECT_EQ(splash->MenuLoading(), loading);
    EXPECT_EQ(dynamic_cast<CastMemberTextImage*>(loading) == nullptr, picture);
    Frame(10);
    splash->EndLoadingImage();
    EXPECT_EQ(loading->GetState(), 100);
    splash.reset();
  }
}

// While the stage is dark (master alpha 0) the loading animation, in front of
// the fade, shows.
TEST_F(SplashScriptTest, LoadingAnimationShowsOverTheDarkStage) {
  sktest::WriteBytes("loading.png", sktest::ReadBytes(sktest::Content("images/loading/loading.png")));
  sktest::WriteText("cfg/loading-front.cfg",
                    "[Init]\nImageFile=loading.png\nImageFrames=12\nImageRows=1\nImagePerPixel=1\nImageTransparency=0\nMove=-40,-20\nPriority=-10\nAlpha=0\nFirstState=1\nStartDelay=1\n[State1]\nFadeTo=255\nFadeToTime=20\nLoop=70\nLoopTimes=-1\n");
  Resources::RegisterCfgName(u"CFG_LOADING", u"cfg/loading-front.cfg");
  app.options._splashBypass = true;
  ASSERT_TRUE(RunUntil(SplashScript::kWaitForMenu));
  EXPECT_EQ(stage->GetMasterAlpha(), 0);
  splash->ShowLoadingImage();
  for (int i = 0; i < 5; ++i) Frame(10);
  EXPECT_EQ(splash->MenuLoading()->GetAlpha(), 255);
  int lit = 0;
  for (int y = 0; y < TestApp::kH; ++y)
    for (int x = 0; x < TestApp::kW; ++x) lit += sktest::PixelAt(stage->GetSurface(), x, y).r > 100;
  EXPECT_GT(lit, 100);
}

// With "betatracker" the script has a play tracker, and the stage's pauses do
// not count in a level's time; without it there is none.
TEST_F(SplashScriptTest, TheTrackerLeavesTheStagesPausesOutOfALevel) {
  EXPECT_EQ(splash->GetTracker(), nullptr);
  app.options._betaTracker = true;
  Tracker* tracker = splash->GetTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(splash->GetTracker(), tracker) << "made once";
  Frame(10);
  tracker->TrackerLevelStart(0, 3);
  Frame(2000);
  stage->PauseMode(true, false);
  Frame(5000);
  stage->PauseMode(false, false);
  Frame(1000);
  EXPECT_EQ(tracker->GetLevelTimeMinusPauses(), 3);
}

// In full screen the first page waits 2000 ms after the start (a window: 1 ms).
TEST_F(SplashScriptTest, FullScreenStartsTheFirstPageTwoSecondsLater) {
  app.options._fullScreen = true;
  ASSERT_TRUE(RunUntil(SplashScript::kStart, false));
  const unsigned int start = Now();
  ASSERT_TRUE(RunUntil(SplashScript::kNextPage, false));
  EXPECT_GE(Now() - start, 2000u);
  EXPECT_LT(Now() - start, 2020u);
}

// A page shown on the game's cast (a subclass switched to it) is taken off it
// when the script and its picture go.
TEST_F(SplashScriptTest, ThePagePictureLeavesTheCastThatShowsItWithTheScript) {
  ASSERT_TRUE(RunUntil(SplashScript::kNextPage));
  stage->SetCast(ownCast);
  ASSERT_TRUE(RunUntil(SplashScript::kPageShown));
  ASSERT_NE(ownCast->GetBackground(), nullptr);
  splash.reset();
  EXPECT_EQ(ownCast->GetBackground(), nullptr);
  Frame(10);
}

}  // namespace
