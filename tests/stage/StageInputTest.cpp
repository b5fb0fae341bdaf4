// The stage's input side: queues, warps, hover timing, keys and nested-stage coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/stage/Event.h"
#include "stagekit2/stage/InputCatcher.h"
#include "stagekit2/stage/Script.h"
#include "stagekit2/stage/StageHost.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"

namespace {

// Feeds mouse, pad and key events to a stage and reads, as short text lines, what its cast's input
// catcher was told. Mouse events are queued and reach the catcher in the next DoIt, so a test
// calls Frame before it looks, while keys are delivered within the KeyDown call itself. The
// catcher and the script both return false for a key, and both get to hear it. Frame does not
// render here, so the nested-stage test calls Render on its own.
class Catcher : public InputCatcher {
 public:
  void MouseDown(int x, int y, int, bool) override { log.push_back("down " + At(x, y)); }
  void MouseUp(int x, int y, int, bool) override { log.push_back("up " + At(x, y)); }
  void MouseMove(int x, int y, bool) override { log.push_back("move " + At(x, y)); }
  void MouseHover(int x, int y, bool) override { log.push_back("hover " + At(x, y)); }
  void MouseHoverEnded(int, int, bool) override { log.push_back("hover-ended"); }
  void JoystickButtonDown(int, int, int, bool) override { log.push_back("pad"); }
  bool KeyDown(SDLKey, SDLMod, char16_t ch, bool alnum) override {
    log.push_back("key " + std::to_string(ch) + (alnum ? " alnum" : ""));
    return false;
  }
  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  std::vector<std::string> log;
};

class KeyScript : public Script {
 public:
  KeyScript() : Script(nullptr) {}
  bool KeyDown(SDLKey, SDLMod, char16_t, bool) override {
    ++keys;
    return false;
  }
  int keys = 0;
};

using Lines = std::vector<std::string>;

struct StageInput : ::testing::Test {
  StageInput() {
    ticks.Set(5000);
    stage->GetCast()->SetInputCatcher(&catcher);
    stage->SetScript(&script);
  }
  // The script is declared after the stage and so is destroyed first; it is taken off here, while
  // both still live, so that the stage does not keep a pointer to a dead script.
  ~StageInput() override { stage->SetScript(nullptr); }
  void Frame(unsigned int ms = 20) {
    ticks.Advance(ms);
    stage->DoIt();
  }
  SteppedTicks ticks;
  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  Catcher catcher;
  KeyScript script;
};

TEST_F(StageInput, EventsWaitForTheNextFrameAndAWarpHoldsForTwoFrames) {
  stage->MouseDown(5, 6, 1);
  EXPECT_TRUE(catcher.log.empty());
  Frame();
  EXPECT_EQ(catcher.log, Lines{"down 5,6"});

  stage->MouseWarped(100, 100);
  for (int frame = 0; frame < 3; ++frame) {
    stage->MouseUp(7, 8, 1);
    stage->MouseMove(9, 10);
    Frame();
  }
  // The warp changes only the first release after it, reported at 100,100 instead of 7,8. The move
  // queued behind that release keeps its own 9,10, and the two later rounds come through
  // unchanged.
  EXPECT_EQ(catcher.log, (Lines{"down 5,6", "up 100,100", "move 9,10", "up 7,8", "move 9,10", "up 7,8", "move 9,10"}));
}

TEST_F(StageInput, MasterInputOffQueuesNothingButKeysStillReachTheScript) {
  stage->SetMasterInput(false);
  // The answer is true although the press is dropped, so the return value does not tell a caller
  // that the event was queued.
  EXPECT_TRUE(stage->MouseDown(5, 5, 1));
  Frame();
  EXPECT_TRUE(catcher.log.empty());
  stage->KeyDown(SDLK_a, KMOD_NONE, u'a');
  EXPECT_TRUE(catcher.log.empty());
  EXPECT_EQ(script.keys, 1);
}

TEST_F(StageInput, HoverComesOnceAfterASecondWithoutMouseEvents) {
  new PictureMember(stage->GetCast(), 0, 0, 50, 50, 5, {1, 1, 1, 255});
  stage->MouseMove(10, 10);
  Frame();
  // The second is counted from the frame that handled the move, not from the call 20 ms before it:
  // at 999 ms there is no hover, at 1000 ms there is one, and 2000 ms more add no second line.
  Frame(999);
  EXPECT_FALSE(stage->Hovering());
  Frame(1);
  Frame(2000);
  EXPECT_EQ(std::count(catcher.log.begin(), catcher.log.end(), "hover 10,10"), 1);
  stage->MouseMove(12, 12);
  Frame();
  EXPECT_TRUE(stage->Hovering()) << "a move within the hovered member keeps the hover";
  stage->MouseDown(12, 12, 1);
  Frame();
  EXPECT_FALSE(stage->Hovering());
  EXPECT_EQ(catcher.log.back(), "hover-ended");
}

TEST_F(StageInput, InputWithoutFocusIsDropped) {
  app.focus = false;
  stage->MouseDown(5, 5, 1);
  Frame();
  EXPECT_TRUE(catcher.log.empty());
  app.focus = true;
  stage->MouseDown(5, 5, 1);
  Frame();
  // One line, not two: the press made without focus was not kept until the focus came back.
  EXPECT_EQ(catcher.log, Lines{"down 5,5"});
}

TEST_F(StageInput, KeysAreTranslatedAndEscapeWithAModifierIsDropped) {
  // Num lock and caps lock do not count as modifiers for escape, but shift does, and then neither
  // the script nor the catcher hears the key. Characters are logged as numbers, so u'7' reads 55.
  // Shift takes the alnum mark from 7, with num lock or without; control leaves it.
  struct Case {
    SDLKey key;
    int mod;
    char16_t unicode;
    bool reaches;
    std::string heard;
  } cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, 27, true, "key 27"},
      {SDLK_ESCAPE, KMOD_LSHIFT, 27, false, ""},
      {SDLK_ESCAPE, KMOD_NUM, 27, true, "key 27"},
      {SDLK_ESCAPE, KMOD_NUM | KMOD_CAPS, 27, true, "key 27"},
      {SDLK_e, KMOD_NONE, 233, true, "key 127"},
      {SDLK_7, KMOD_LSHIFT, u'7', true, "key 55"},
      {SDLK_7, KMOD_LSHIFT | KMOD_NUM, u'7', true, "key 55"},
      {SDLK_7, KMOD_LCTRL, u'7', true, "key 55 alnum"},
      {SDLK_7, KMOD_NONE, u'7', true, "key 55 alnum"},
      {SDLK_SPACE, KMOD_NONE, u' ', true, "key 32 alnum"},
      {SDLK_MINUS, KMOD_NONE, u'-', true, "key 45"},
  };
  for (const Case& c : cases) {
    catcher.log.clear();
    script.keys = 0;
    stage->KeyDown(c.key, static_cast<SDLMod>(c.mod), c.unicode);
    EXPECT_EQ(script.keys, c.reaches ? 1 : 0) << c.key << " mod " << c.mod;
    EXPECT_EQ(catcher.log, c.reaches ? Lines{c.heard} : Lines{}) << c.key << " mod " << c.mod;
  }
}

// A host member drawn at x 100 at twice its size.
class Host : public PictureMember {
 public:
  using PictureMember::PictureMember;
  int GetScaledX() override { return 100; }
  int GetScaledY() override { return 50; }
  float GetScaleX() override { return 2.0f; }
  float GetScaleY() override { return 2.0f; }
};

TEST_F(StageInput, NestedStageCoordinatesAreTheHostsLocalOnes) {
  auto* host = new Host(stage->GetCast(), 0, 0, 10, 10, 5, {1, 1, 1, 255});
  auto nested = app.MakeStage(false);
  nested->SetHostMember(host);
  // The host's position is subtracted, then its scale divided out: (300 - 100) / 2 = 100 and (70 -
  // 50) / 2 = 10. For 301 the result 100.5 is cut to 100. A stage without a host leaves the value
  // alone.
  EXPECT_EQ(nested->TranslateX(300), 100);
  EXPECT_EQ(nested->TranslateX(301), 100);
  EXPECT_EQ(nested->TranslateY(70), 10);
  EXPECT_EQ(stage->TranslateX(301), 301);
}

// A member showing a nested stage: it carries the pointer 1 right and 2 down,
// lets no press and no pad event in, and counts the nested stage's frames.
class HostingMember : public PictureMember, public StageHost {
 public:
  using PictureMember::PictureMember;
  void TransmogrifyCoordinates(int& x, int& y) override {
    x += 1;
    y += 2;
  }
  bool MouseEventFilter(Event* event) override { return event->GetType() != Event::kMouseDown; }
  bool JoystickEventFilter(Event*) override { return false; }
  void SceneRendered() override { ++scenes; }
  int scenes = 0;
};

TEST_F(StageInput, ANestedStageAsksTheMemberThatShowsIt) {
  auto* host = new HostingMember(stage->GetCast(), 0, 0, 10, 10, 5, {1, 1, 1, 255});
  auto nested = app.MakeStage(false);
  nested->SetHostMember(host);
  Catcher inner;
  nested->GetCast()->SetInputCatcher(&inner);
  auto bothFrames = [&] {
    Frame();
    stage->Render();
    nested->DoIt();
    nested->Render();
  };
  for (int i = 0; i < 3; ++i) bothFrames();
  EXPECT_EQ(host->scenes, 0) << "the host's stage has not run four frames yet";

  // Of these three only the release gets past the host's filters. It is heard in the fourth round,
  // the nested stage's first real frame, moved by the host from 20,30 to 21,32, and the stage
  // remembers the moved x.
  nested->MouseDown(20, 30, 1);
  nested->MouseUp(20, 30, 1);
  nested->JoystickButtonDown(0, 1);
  bothFrames();
  EXPECT_EQ(inner.log, Lines{"up 21,32"}) << "the press and the pad event were refused unseen";
  EXPECT_EQ(nested->GetLastMouseX(), 21);
  EXPECT_EQ(host->scenes, 1);
  bothFrames();
  EXPECT_EQ(host->scenes, 2);
}

}  // namespace
