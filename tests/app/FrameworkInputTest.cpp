// The framework's keys, pointer, focus and image drops, on a stand-in
// application object with a primary stage.
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/smart/ImageDropOwner.h"
#include "stagekit2/smart/KeyboardOwner.h"
#include "stagekit2/smart/OwnerChains.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/Sound.h"
#include "tests/stage/StageKit.h"
#include "tests/support/TestSupport.h"

namespace {

// Notes each key that gets as far as the stage's script, repeats included, so a test can compare
// it with what the keyboard owner saw.
class KeyScript : public Script {
 public:
  KeyScript() : Script(nullptr) {}
  bool KeyDown(SDLKey key, SDLMod, char16_t, bool) override {
    keys.push_back(key);
    return false;
  }
  std::vector<int> keys;
};

// Keeps two lists: seeds holds every key offered to SeedCheck, handled those that came through to
// OnKey.
class Owner : public KeyboardOwner {
 public:
  void SeedCheck(SDLKey key) override { seeds.push_back(key); }
  bool OnKey(SDLKey key, SDLMod) override {
    // A change of access level arrives as a key of its own; left out, so the list holds real
    // presses only.
    if (key != kLevelChangedKey) handled.push_back(key);
    return true;
  }
  std::vector<int> seeds;
  std::vector<int> handled;
};

// Common ground for the input tests: an application at player level with a main stage whose script
// records keys.
struct FrameworkInput : ::testing::Test {
  FrameworkInput() {
    stage->SetScript(&script);
    app.SetAccessLevel(Framework::kPlayer);
  }
  // Members are destroyed in reverse order, the script before the stage, so the stage must let go
  // of it first.
  ~FrameworkInput() override { stage->SetScript(nullptr); }
  void Down(SDLKey key, SDLMod mod = KMOD_NONE) { app.OnKeyDown(key, mod, 0); }
  void Up(SDLKey key) { app.OnKeyUp(key, KMOD_NONE, 0); }

  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  KeyScript script;
};

TEST_F(FrameworkInput, HeldKeyRepeatsToTheStageButReachesTheOwnerOncePerPress) {
  Owner owner;
  OwnerChains::GetKeyboard(&owner);
  Down(SDLK_a);
  // Three presses without a release stand for a key held down: the script gets all three, the
  // owner's seed check just the first.
  Down(SDLK_a);
  Down(SDLK_a);
  EXPECT_EQ(script.keys.size(), 3u);
  EXPECT_EQ(owner.seeds, std::vector<int>{SDLK_a});
  Down(SDLK_b);  // a different key passes at once
  Up(SDLK_b);
  // Counts as a new press because the key was released in between, so b is in the seeds twice.
  Down(SDLK_b);
  EXPECT_EQ(owner.seeds, (std::vector<int>{SDLK_a, SDLK_b, SDLK_b}));
  EXPECT_TRUE(owner.handled.empty()) << "without indevelopment only Escape and Space reach OnKeyDown";
  Up(SDLK_b);
  Down(SDLK_ESCAPE);
  Up(SDLK_ESCAPE);
  Down(SDLK_SPACE);
  EXPECT_EQ(owner.handled, (std::vector<int>{SDLK_ESCAPE, SDLK_SPACE}));

  // In development mode an ordinary letter gets through to OnKey as well.
  app.options._inDevelopment = 1;
  Up(SDLK_SPACE);
  Down(SDLK_q);
  EXPECT_EQ(owner.handled.back(), SDLK_q);
  app.options._inDevelopment = 0;
}

TEST_F(FrameworkInput, DeleteAfterFocusLossIsSwallowedAndAltF4Quits) {
  app.OnInputBlur();
  // The repeat is swallowed like the first press; the block lasts until another key comes, here x,
  // after which Delete passes again.
  Down(SDLK_DELETE);
  Down(SDLK_DELETE);
  EXPECT_TRUE(script.keys.empty());
  Down(SDLK_x);
  Down(SDLK_DELETE);
  EXPECT_EQ(script.keys, (std::vector<int>{SDLK_x, SDLK_DELETE}));
  app.OnInputFocus();

  script.keys.clear();
  // Quits with code 0. The keys were cleared just before, so the empty list shows that F4 was not
  // passed on.
  Down(SDLK_F4, KMOD_LALT);
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Application::GetQuitCode(), 0);
  EXPECT_TRUE(script.keys.empty()) << "Alt+F4 reaches no stage";
}

// The game stands still while the window is in the background: its clock
// stops with the focus and, once a script runs, with minimising.
TEST_F(FrameworkInput, FocusAndMinimisingStopAndStartTheGameClock) {
  GameTime* clock = stage->GetClock();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->IsRunning());
  app.OnInputBlur();
  EXPECT_TRUE(clock->Stopped());
  app.OnInputFocus();
  EXPECT_TRUE(clock->IsRunning());

  app.OnMinimize();
  EXPECT_TRUE(clock->Stopped());
  app.OnRestore();
  EXPECT_TRUE(clock->IsRunning());

  // The same call as above, now with no script on the stage, to show that minimising alone does
  // not stop the clock.
  stage->SetScript(nullptr);
  app.OnMinimize();
  EXPECT_TRUE(clock->IsRunning()) << "without a script minimising leaves the clock running";
  stage->SetScript(&script);
}

// Closing a window in the background: the script's quit states run at once
// instead of waiting for the focus to come back.
TEST_F(FrameworkInput, ACloseInTheBackgroundRunsTheQuitStatesOnARunningClock) {
  GameTime* clock = stage->GetClock();
  app.SetScript(&script);
  // Runs the same check for both ways into the background. The close event has started the clock
  // again by the end of the first round, so the second begins with it running.
  for (void (Framework::*away)() : {&Framework::OnInputBlur, &Framework::OnMinimize}) {
    (app.*away)();
    ASSERT_TRUE(clock->Stopped());
    SDL_Event close{};
    close.type = SDL_QUIT;
    // The event only sends the script to its quit state, 90; the application is not yet quitting
    // when the call returns.
    EXPECT_FALSE(app.OnWindowEvent(close));
    EXPECT_EQ(script.GetNextState(), 90);
    EXPECT_TRUE(clock->IsRunning());
    EXPECT_FALSE(Application::IsQuitting()) << "the script ends the run";
  }
  // The application outlives the script in this fixture, so it must not keep the pointer.
  app.SetScript(nullptr);
}

TEST(FrameworkWindow, AMinimisedWindowIsNamedByItsCaption) {
  TestApp app;
  app.SetTitle(u"Tanglor 3", u"images/interface/mygame.png");
  char* caption = nullptr;
  char* iconName = nullptr;
  // SDL hands out its own strings here; they are not to be freed.
  SDL_WM_GetCaption(&caption, &iconName);
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(iconName, nullptr);
  EXPECT_STREQ(caption, "Tanglor 3");
  // The icon name is the text a minimised window goes by, so it has to be the title and not the
  // image path given with it.
  EXPECT_STREQ(iconName, "Tanglor 3");
}

// A pointer the framework owns, outside every cast.
class Pointer : public PointerMember {
 public:
  Pointer(int x, int y) : PointerMember(nullptr, x, y, 4, 4, 1, {0, 0, 0, 255}) {}
};

// Opens up the framework's cursor member, so a test can put a pointer at a known place without any
// configuration.
class PointerApp : public TestApp {
 public:
  void SetPointer(int x, int y) { _cursor = new Pointer(x, y); }
};

// A pad has no position of its own: its clicks are sent as (0, 0) and its motion as an offset, and
// both must be worked out from where the pointer is drawn.
TEST(FrameworkPointer, PadClickLandsOnTheDrawnPointerAndPadMotionIsRelativeToIt) {
  PointerApp app;
  auto stage = app.MakeStage();
  auto* target = new PictureMember(stage->GetCast(), 20, 30, 40, 40, 5, {9, 9, 9, 255});
  target->AllowInput(true);
  app.SetPointer(30, 40);
  // The point (0, 0) lies outside the target, which starts at (20, 30), so a hit proves that the
  // pointer's place was used.
  app.OnLButtonDown(0, 0);
  // The press takes effect only when the stage runs its next pass.
  stage->DoIt();
  EXPECT_EQ(stage->GetCast()->GetTrackObj(), target) << "the press landed at (30, 40)";
  app.OnLButtonUp(0, 0);
  stage->DoIt();

  PointerApp corner;
  corner.SetPointer(1020, 5);
  // Pad values are thousandths: 1020 + 9000 / 1000 = 1029. The result is not held within the
  // screen.
  EXPECT_EQ(corner.JoystickXToMouseX(9000), 1029);
  // The vertical axis runs the other way: 5 - 9 = -4.
  EXPECT_EQ(corner.JoystickYToMouseY(9000), -4);
  // -1999 / 1000 gives -1, hence 1019; rounding down would give 1018.
  EXPECT_EQ(corner.JoystickXToMouseX(-1999), 1019) << "thousandths truncate toward zero";
}

// Swallows every pointer move left of x = 50.
class Fence : public CastMemberImage {
 public:
  bool MasterMouseRestrict(int x, int y) override { return x < 50; }
};

TEST_F(FrameworkInput, TheMouseRestrictMemberMaySwallowMoves) {
  auto* fence = new Fence;  // joins the main stage's cast, which deletes it
  app.SetMouseRestrictMember(fence);
  app.OnMouseMove(10, 10, 0, 0, false, false, false, false);
  stage->DoIt();
  // The move to x = 10 lies left of the fence, so the stage never learns of it; the one to x = 60
  // passes.
  EXPECT_NE(stage->GetLastMouseX(), 10);
  app.OnMouseMove(60, 10, 0, 0, false, false, false, false);
  stage->DoIt();
  EXPECT_EQ(stage->GetLastMouseX(), 60);
  // The cast deletes the fence along with the stage, while the application lives on, so the
  // application must drop it first.
  app.SetMouseRestrictMember(nullptr);
}

// ---------------------------------------------------------------- the drawn pointer

class CursorApp : public TestApp {
 public:
  ~CursorApp() override { DropPointer(); }
  // May be called twice, as happens when a test drops the pointer itself: the second delete meets
  // a null pointer.
  void DropPointer() {
    delete _cursor;
    _cursor = nullptr;
  }
};

// A picture whose top-left pixel is the see-through colour of a pointer.
void SavePicture(const char* path, int w, int h, sktest::Rgba colour) {
  SDL_Surface* s = sktest::MakeSurface32(w, h, false);
  sktest::FillAll(s, colour);
  // Painted after the fill, which would otherwise cover it.
  sktest::Paint(s, 0, 0, {255, 0, 255, 255});
  SDL_SaveBMP(s, path);
  SDL_FreeSurface(s);
}

// The arrow section is sound, while the other two hold a word for a number, a delay below zero and
// half a pair. The test follows the pointer from there to the screen and from one cast to another.
TEST(FrameworkCursor, PointerFromConfigurationFollowsTheMouseAcrossCasts) {
  SavePicture("arrow.bmp", 8, 8, {250, 0, 0, 255});
  SavePicture("hand.bmp", 8, 8, {0, 250, 0, 255});
  SavePicture("wait.bmp", 8, 8, {0, 0, 250, 255});
  sktest::WriteText("cursors.cfg",
                    "[background]\ncursorsuseperpixelalpha=1\n"
                    "[arrowcursor]\nimg=arrow.bmp\nframes=1\nhotspot=2,3\n"
                    "[handcursor]\nimg=hand.bmp\nframes=two\n"
                    "[waitcursor]\nimg=wait.bmp\nframes=1\nloopdelay=-40\nhotspot=3\n");
  CursorApp app;
  auto stage = app.MakeStage();
  Debug::_AllowDebugDotText = true;  // the stand-in's options may have closed the log
  // Remembers the log's length, so that only the lines written by CreateCursors are searched.
  const size_t mark = sktest::LogText().size();
  {
    ConfigFile cfg(u"cursors.cfg");
    app.CreateCursors(&cfg, stage->GetCast());
  }
  // What a section gives that cannot be used is named; the pointer is made all the same.
  const std::string said = sktest::LogText().substr(mark);
  for (const char* line : {"cursors.cfg [handcursor] frames=two is not a number in 0..1024: 0 is used",
                           "cursors.cfg [waitcursor] loopdelay=-40 is out of 0..60000: 0 is used",
                           "cursors.cfg [waitcursor] hotspot=3 is not a pair x,y: 0,0 is used"})
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  CastMember* cursor = app.GetCursorMember();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->GetName(), u"cursor");
  EXPECT_EQ(stage->GetCast()->GetCursor(), cursor);

  // With the hot spot at (2, 3) the picture's corner lands at (48, 57), and its 8 x 8 pixels cover
  // x 48 to 55 and y 57 to 64.
  app.OnMouseMove(50, 60, 0, 0, false, false, false, false);
  stage->DoIt();
  stage->Render();
  SDL_Surface* screen = stage->GetSurface();
  EXPECT_EQ(sktest::PixelAt(screen, 50, 60), (sktest::Rgba{250, 0, 0, 255})) << "the hot spot sits on the pointer";
  EXPECT_EQ(sktest::PixelAt(screen, 53, 62), (sktest::Rgba{250, 0, 0, 255}));
  // One pixel left of the picture; the hot spot's offset is what decides this.
  EXPECT_NE(sktest::PixelAt(screen, 47, 60), (sktest::Rgba{250, 0, 0, 255}));

  // The pointer follows the cast the stage shows; a cast that goes lets it go.
  {
    Cast other(stage.get(), stage->GetFadeCanvas());
    stage->SetCast(&other);
    stage->DoIt();
    app.ShowCursor();
    EXPECT_EQ(other.GetCursor(), cursor);
    EXPECT_EQ(stage->GetCast(), &other);
    // Taken off the stage before the block ends and destroys the cast.
    stage->SetCast(nullptr);
  }
  EXPECT_EQ(cursor->GetCast(), nullptr);
  // With no cast to live in, showing and hiding the pointer must still work.
  app.ShowCursor();
  app.HideCursor();
  EXPECT_FALSE(app.CursorVisible());
  // The stage is destroyed before the application, so the pointer is dropped while both are still
  // there.
  app.DropPointer();
}

// ---------------------------------------------------------------- image drops

class Drops : public ImageDropOwner {
 public:
  // Keeps path and code of every delivery, so that a second one would show.
  bool OnNewImage(std::u16string path, int code) override {
    got.push_back({path, code});
    return true;
  }
  std::vector<std::pair<std::u16string, int>> got;
};

TEST_F(FrameworkInput, ImageDropIsDeliveredOnceAndAnUnmarkedOneIsDropped) {
  Drops owner;
  owner.GetImageDrop();
  const std::string drop = sktest::WorkDir() + "/mapdrop.cfg";
  sktest::WriteText(drop, "[obj]\nobj=C:\\tools\\TarnwickRunnable\\images\\pic.png\ncode=7\n");

  // At player level the file is neither delivered nor deleted; it is still there once the level is
  // raised.
  app.DoIt();
  EXPECT_TRUE(owner.got.empty()) << "only at Super User level";
  EXPECT_TRUE(sktest::PathExists(drop));

  app.SetAccessLevel(Framework::kSuperUser);
  // An application-data copy of the same name must not stand in for the drop.
  sktest::WriteText(File::GetAppDataFolderAsString() + "mapdrop.cfg", "[obj]\nobj=xTarnwickRunnable/stale\ncode=1\n");
  app.DoIt();
  ASSERT_EQ(owner.got.size(), 1u);
  // Everything up to the marker folder and the separator after it is cut off, which leaves a path
  // relative to the game.
  EXPECT_EQ(owner.got[0].first, u"images\\pic.png");
  EXPECT_EQ(owner.got[0].second, 7);
  EXPECT_FALSE(sktest::PathExists(drop)) << "the file that was read is deleted";
  app.DoIt();
  EXPECT_EQ(owner.got.size(), 1u) << "a drop is delivered once";

  // Has no marker folder in its path: the file is used up all the same, but the owner hears
  // nothing.
  sktest::WriteText(drop, "[obj]\nobj=C:\\images\\pic.png\ncode=3\n");
  app.DoIt();
  EXPECT_EQ(owner.got.size(), 1u) << "a text without its marker is dropped";
  EXPECT_FALSE(sktest::PathExists(drop));
  // Removes the decoy, which would otherwise stay behind for later tests.
  std::remove((File::GetAppDataFolderAsString() + "mapdrop.cfg").c_str());
}

TEST_F(FrameworkInput, SecondaryStagesAreListedOnce) {
  auto nested = app.MakeStage(false);
  app.RegisterSecondaryAnimationManager(nested.get(), true);
  // Registered twice on purpose: a second entry would make the stage step twice per pass and spoil
  // the count below.
  app.RegisterSecondaryAnimationManager(nested.get(), true);
  auto* host = new PictureMember(stage->GetCast(), 0, 0, 40, 40, 5, {1, 1, 1, 255});
  nested->SetHostMember(host);
  EXPECT_TRUE(app.AnimAllowedToRun(nested.get()));
  host->Hide();
  // A nested stage may run only while the member that hosts it is visible.
  EXPECT_FALSE(app.AnimAllowedToRun(nested.get()));
  host->Show();
  for (int i = 0; i < 6; ++i) app.DoIt();
  // The nested stage waits until its host's stage has run four frames, then
  // steps once per pass (passes 5 and 6), however often it was registered.
  EXPECT_EQ(nested->GetFrameCount(), 2);
  // A single removal is enough after two registrations: the next pass leaves the frame count at 2.
  app.RegisterSecondaryAnimationManager(nested.get(), false);
  app.DoIt();
  EXPECT_EQ(nested->GetFrameCount(), 2);
  nested->SetHostMember(nullptr);
}

// The mixer keeps its channel count after closing but frees its channel
// table: a volume change then (a second framework in one process, or one
// after shut-down) must not reach the mixer's channels.
TEST(FrameworkVolume, VolumesSetWithoutAnOpenDeviceAreKeptForTheNextSounds) {
  TestApp app;
  // Opened and closed again to reach the state in question: a mixer that has had channels but has
  // none now.
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  Audio::Close();
  EXPECT_EQ(app.SetVolumeSounds(40), 0) << "no device, no channels";
  app.SetVolumeMusic(50);
  // The setter returns the volume it replaces, so the 50 set without a device was kept.
  EXPECT_EQ(app.SetVolumeMusic(60), 50);

  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  // The reopened channels start at full volume, which is the old value returned here.
  EXPECT_EQ(app.SetVolumeSounds(64), MIX_MAX_VOLUME) << "an open device answers the channels' old volume";
  // A volume of -1 only asks and changes nothing.
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  Sound::ResetVolume(1);
  EXPECT_EQ(Mix_Volume(1, -1), 64) << "the system volume follows";
  Audio::Close();
  // The system volume is shared by the whole process, so it is put back for the tests that follow.
  Sound::SetSystemVolume(MIX_MAX_VOLUME);
}

}  // namespace
