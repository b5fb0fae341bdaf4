/*
 * Drives the application loop with events pushed into SDL's queue and with made-up pads, and
 * checks the result as one list of text. A Recorder registers itself as the application, Execute
 * runs it, and its overrides write down their calls, so a test compares the order of a whole run
 * at once. A pass goes through the queue, the pads, a motion still waiting and then DoIt, where a
 * test steps the clock, pushes more or quits. The registered application and the shadow switches
 * are static, so a test has to leave no object behind and put the switches back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/EventHandler.h"
#include "stagekit2/core/JoystickXInput.h"
#include "tests/core/FakePads.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SteppedTicks.h"

namespace {

// Makes one entry of a name and its numbers, with a bool as 0 or 1 and a character as its code. A
// braced list refuses narrowing, so passing an unsigned int relies on a long of more than 32 bits.
std::string Str(const char* name, std::initializer_list<long> args = {}) {
  std::string s = name;
  for (long a : args) s += " " + std::to_string(a);
  return s;
}

// Writes every handler call it gets into a list; DoIt runs the test's step.
class Recorder : public EventHandler {
 public:
  std::vector<std::string> calls;
  // Gets the number of the pass, counted from 0. A run that no event ends has to be ended from
  // here with Application::Quit.
  std::function<void(int pass)> onDoIt;
  std::function<void()> afterInit;
  bool initResult = true;
  bool filterAll = false;
  int passes = 0;

  bool OnInit(int argc, char** argv) override {
    calls.push_back("Init");
    // A false initResult skips the base class's OnInit altogether. afterInit runs in either case,
    // after the set-up and before the loop's first pass, so it is the place to change a pad
    // between the two.
    const bool ok = initResult && EventHandler::OnInit(argc, argv);
    if (afterInit) afterInit();
    return ok;
  }
  void OnExit() override {
    calls.push_back("Exit");
    EventHandler::OnExit();
  }
  void OnIdle(unsigned int elapsed) override { calls.push_back(Str("Idle", {elapsed})); }
  void DoIt() override {
    calls.push_back("DoIt");
    if (onDoIt) onDoIt(passes);
    ++passes;
  }
  bool FilterEvent(SDL_Event*) override { return filterAll; }
  void OnInputFocus() override { calls.push_back("InputFocus"); }
  void OnInputBlur() override { calls.push_back("InputBlur"); }
  void OnMouseFocus() override { calls.push_back("MouseFocus"); }
  void OnMouseBlur() override { calls.push_back("MouseBlur"); }
  void ResetScreenMode() override { calls.push_back("ResetScreenMode"); }
  void OnMinimize() override { calls.push_back("Minimize"); }
  void OnRestore() override { calls.push_back("Restore"); }
  void OnKeyDown(SDLKey k, SDLMod m, char16_t u) override { calls.push_back(Str("KeyDown", {k, m, u})); }
  void OnKeyUp(SDLKey k, SDLMod m, char16_t u) override { calls.push_back(Str("KeyUp", {k, m, u})); }
  void OnMouseMove(uint16_t x, uint16_t y, int16_t xr, int16_t yr, bool l, bool r, bool m, bool pad) override {
    calls.push_back(Str("Move", {x, y, xr, yr, l, r, m, pad}));
  }
  void OnLButtonDown(uint16_t x, uint16_t y) override { calls.push_back(Str("LDown", {x, y})); }
  void OnLButtonUp(uint16_t x, uint16_t y) override { calls.push_back(Str("LUp", {x, y})); }
  void OnRButtonDown(uint16_t x, uint16_t y) override { calls.push_back(Str("RDown", {x, y})); }
  void OnRButtonUp(uint16_t x, uint16_t y) override { calls.push_back(Str("RUp", {x, y})); }
  void OnMButtonDown(uint16_t x, uint16_t y) override { calls.push_back(Str("MDown", {x, y})); }
  void OnMButtonUp(uint16_t x, uint16_t y) override { calls.push_back(Str("MUp", {x, y})); }
  void OnWheelButtonDown(uint16_t x, uint16_t y) override { calls.push_back(Str("WheelDown", {x, y})); }
  void OnWheelButtonUp(uint16_t x, uint16_t y) override { calls.push_back(Str("WheelUp", {x, y})); }
  void OnJoyAxis(uint8_t w, uint8_t a, int16_t v) override { calls.push_back(Str("JoyAxis", {w, a, v})); }
  void OnJoyButtonDown(uint8_t w, uint8_t b) override { calls.push_back(Str("JoyDown", {w, b})); }
  void OnJoyButtonUp(uint8_t w, uint8_t b) override { calls.push_back(Str("JoyUp", {w, b})); }
  void OnJoyHat(uint8_t w, uint8_t h, uint8_t v) override { calls.push_back(Str("JoyHat", {w, h, v})); }
  void OnJoyBall(uint8_t w, uint8_t b, int16_t x, int16_t y) override { calls.push_back(Str("JoyBall", {w, b, x, y})); }
  void OnJoystickMove(uint8_t p, uint8_t k, uint8_t c, int16_t x, int16_t y) override {
    calls.push_back(Str("PadMove", {p, k, c, x, y}));
  }
  void OnJoystickButtonDown(uint8_t p, uint8_t c) override { calls.push_back(Str("PadDown", {p, c})); }
  void OnJoystickButtonUp(uint8_t p, uint8_t c) override { calls.push_back(Str("PadUp", {p, c})); }
  void OnJoystickTrigger(uint8_t p, uint8_t c, int16_t x, int16_t y) override {
    calls.push_back(Str("Trigger", {p, c, x, y}));
  }
  void OnResize(int w, int h) override { calls.push_back(Str("Resize", {w, h})); }
  void OnExpose() override { calls.push_back("Expose"); }
  void OnUser(uint8_t type, int code, void*, void*) override { calls.push_back(Str("User", {type, code})); }
};

SDL_Event Motion(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, Uint8 buttons = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  e.motion.state = buttons;
  return e;
}
SDL_Event Button(Uint8 type, Uint8 button, uint16_t x = 0, uint16_t y = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event User(Uint8 type, int code) {
  SDL_Event e{};
  e.type = type;
  e.user.code = code;
  return e;
}
SDL_Event Typed(Uint8 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// ASSERT_EQ needs a function without a result, and a failure leaves only Push: the test itself
// goes on, without the event.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

using Calls = std::vector<std::string>;

// Every test starts from SDL's queue emptied and no pads.
class AppTest : public ::testing::Test {
 protected:
  FakePads pads;
  SteppedTicks clock;

  void SetUp() override {
    GamePadBackend::Use(&pads);
    clock.Set(1000);
  }
  void TearDown() override { GamePadBackend::Use(nullptr); }

  std::unique_ptr<Recorder> MakeApp() {
    auto app = std::make_unique<Recorder>();
    SDL_Event drop;
    // Throws away what is waiting in the queue, so a test calls MakeApp first and pushes its
    // events afterwards; those pushed earlier would be lost.
    while (SDL_PollEvent(&drop)) {
    }
    return app;
  }
};

// A burst of motion is one call, its last motion's; a button ends the burst,
// so the press comes where the pointer stands (a touch screen's tap, a busy
// machine's pass); a key does not. The motion left at the pass's end goes
// after the pads.
TEST_F(AppTest, ABurstOfMotionsRoutesItsLastBeforeAButtonAndTheRestAtThePassesEnd) {
  pads.pads[0] = GamePadState{};
  auto app = MakeApp();
  // This motion never goes out: 5 6 replaces it, and the press then sends that one on. The
  // relative step is the last motion's own 4 5, not the sum 5 6.
  Push(Motion(1, 1, 1, 1));
  Push(Motion(5, 6, 4, 5));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
  Push(Motion(7, 7, 2, 1, SDL_BUTTON_LMASK));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 7));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7));
  // 8 8 is replaced by 9 9 across the key, since a key does not send a waiting motion on. KeyDown
  // therefore comes before Move 9 9 in the list, and so does the pad's LDown 0 0.
  Push(Motion(8, 8, 1, 1, SDL_BUTTON_LMASK));
  Push(Typed(SDL_KEYDOWN));
  Push(Motion(9, 9, 1, 1, SDL_BUTTON_LMASK));
  app->afterInit = [&] {
    GamePadState a;
    a.buttons = GamePadButton::kA;
    pads.Set(0, a);
  };
  app->onDoIt = [](int) { Application::Quit(0); };
  EXPECT_EQ(Application::Execute(0, nullptr), 0);
  EXPECT_EQ(app->calls, (Calls{"Init", "Move 5 6 4 5 0 0 0 0", "LDown 5 6", "Move 7 7 2 1 1 0 0 0", "LUp 7 7",
                               "LDown 7 7", "KeyDown 0 0 0", "LDown 0 0", "Move 9 9 1 1 1 0 0 0", "DoIt", "Exit"}));
}

TEST_F(AppTest, IdleCountsFromTheFirstQuietPassAndRestartsAfterAnEvent) {
  auto app = MakeApp();
  // Passes 0 and 1 are quiet: Idle 0, then Idle 16 after one step of the clock. The event pushed
  // in pass 1 is handled in pass 2, which gets no Idle call, and pass 3 counts from 0 again
  // although the clock has moved on. The 3 given to Quit becomes Execute's result.
  app->onDoIt = [&](int pass) {
    clock.Advance(16);
    if (pass == 1) Push(User(SDL_USEREVENT, 7));
    if (pass == 3) Application::Quit(3);
  };
  EXPECT_EQ(Application::Execute(0, nullptr), 3);
  EXPECT_EQ(app->calls, (Calls{"Init", "Idle 0", "DoIt", "Idle 16", "DoIt", "User 24 7", "DoIt", "Idle 0", "DoIt",
                               "Exit"}));
}

TEST_F(AppTest, QuitInTheQueueLeavesLaterEventsButStillPollsThePads) {
  pads.pads[0] = GamePadState{};
  auto app = MakeApp();
  // The loop stops reading at the quit, so the right press stays in the queue. The pads are still
  // polled in that pass, which gives LDown 0 0, but DoIt is not run.
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2));
  Push(Typed(SDL_QUIT));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4));
  app->onDoIt = [](int) { ADD_FAILURE() << "no DoIt in a pass that quits"; };
  // The pad's A button goes down before the first pass polls it.
  app->afterInit = [&] {
    GamePadState a;
    a.buttons = GamePadButton::kA;
    pads.Set(0, a);
  };
  EXPECT_EQ(Application::Execute(0, nullptr), 0);
  EXPECT_EQ(app->calls, (Calls{"Init", "LDown 1 2", "LDown 0 0", "Exit"}));
  EXPECT_TRUE(app->UsedJoystick());
  SDL_Event left;
  ASSERT_EQ(SDL_PollEvent(&left), 1);
  EXPECT_EQ(left.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(left.button.button, SDL_BUTTON_RIGHT);
}

TEST_F(AppTest, ExitStatuses) {
  EXPECT_EQ(Application::GetApplication(), nullptr);
  EXPECT_EQ(Application::Execute(0, nullptr), -3);  // nothing registered

  {
    auto app = MakeApp();
    // A failed set-up returns -4 and still calls OnExit, so OnExit has to cope with a set-up that
    // did not complete.
    app->initResult = false;
    EXPECT_EQ(Application::Execute(0, nullptr), -4);
    EXPECT_EQ(app->calls, (Calls{"Init", "Exit"}));
    EXPECT_EQ(Application::GetQuitCode(), 0);  // -4 is only returned
  }
  EXPECT_EQ(Application::GetApplication(), nullptr);  // a deleted object is forgotten

  {
    // Two live objects make Execute return -2. The newer one is still set up and shut down but
    // never reaches DoIt, and the older one gets no call. The end of the block destroys both,
    // which the next run depends on.
    auto first = MakeApp();
    auto second = MakeApp();
    EXPECT_EQ(Application::GetApplication(), second.get());  // the newer wins
    EXPECT_EQ(Application::Execute(0, nullptr), -2);
    EXPECT_EQ(second->calls, (Calls{"Init", "Exit"}));
    EXPECT_TRUE(first->calls.empty());
  }
  {
    // A fresh object after the others are gone runs normally again.
    auto app = MakeApp();
    app->onDoIt = [](int) { Application::Quit(0); };
    EXPECT_EQ(Application::Execute(0, nullptr), 0);
  }
}

TEST_F(AppTest, RoutingTable) {
  auto app = MakeApp();
  SDL_Event focus = Typed(SDL_ACTIVEEVENT);
  focus.active.gain = 1;
  focus.active.state = SDL_APPMOUSEFOCUS;
  SDL_Event lostAll = Typed(SDL_ACTIVEEVENT);
  // gain stays 0 from the zeroed event, so this is a loss. One event can carry several state bits;
  // each one set here gives its own call, in the order mouse, input, active.
  lostAll.active.state = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
  SDL_Event restored = Typed(SDL_ACTIVEEVENT);
  restored.active.gain = 1;
  restored.active.state = SDL_APPACTIVE | SDL_APPINPUTFOCUS;
  SDL_Event key = Typed(SDL_KEYDOWN);
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.mod = KMOD_LSHIFT;
  key.key.keysym.unicode = 'A';
  SDL_Event keyUp = key;
  keyUp.type = SDL_KEYUP;
  SDL_Event axis = Typed(SDL_JOYAXISMOTION);
  axis.jaxis.which = 1;
  axis.jaxis.axis = 2;
  axis.jaxis.value = -300;
  SDL_Event hat = Typed(SDL_JOYHATMOTION);
  hat.jhat.value = SDL_HAT_UP;
  SDL_Event joyButton = Typed(SDL_JOYBUTTONUP);
  joyButton.jbutton.which = 2;
  joyButton.jbutton.button = 9;
  SDL_Event resize = Typed(SDL_VIDEORESIZE);
  resize.resize.w = 640;
  resize.resize.h = 480;
  // SDL_Event is a union: the index and the code go in through the button view, the two values
  // through motion's xrel and yrel. These lie beyond the button's fields, so neither write
  // disturbs the other.
  auto pad = [](Uint8 type, Uint8 index, Uint8 code, int16_t v1, int16_t v2) {
    SDL_Event e = Button(type, code);
    e.button.which = index;
    e.motion.xrel = v1;
    e.motion.yrel = v2;
    return e;
  };

  // flag: the pad-input flag after the event, starting from the opposite
  // value where the event changes it; -1 where the event leaves it alone.
  const struct {
    SDL_Event event;
    // Empty where no handler is called: button 7, the release of a wheel step, a quit and a system
    // event. Those buttons still clear the flag. A stick's PadMove carries the event's type as its
    // second number, 203 for the left and 204 for the right.
    Calls expected;
    int flag;
  } table[] = {
      {focus, {"MouseFocus"}, -1},
      {lostAll, {"MouseBlur", "InputBlur", "Minimize"}, -1},
      {restored, {"InputFocus", "ResetScreenMode", "Restore"}, -1},
      {key, {Str("KeyDown", {SDLK_a, KMOD_LSHIFT, 'A'})}, 0},
      {keyUp, {Str("KeyUp", {SDLK_a, KMOD_LSHIFT, 'A'})}, 0},
      {Motion(3, 4, -1, 2, SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), {"Move 3 4 -1 2 0 1 1 0"}, -1},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6), {"MDown 5 6"}, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), {"RDown 5 6"}, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 5, 6), {"WheelUp 5 6"}, 0},
      {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 5, 6), {"WheelDown 5 6"}, 0},
      {Button(SDL_MOUSEBUTTONDOWN, 7, 5, 6), {}, 0},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1), {"LUp 1 1"}, 0},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1), {"MUp 1 1"}, 0},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 1, 1), {}, 0},
      {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 1, 1), {}, 0},
      {Button(PadEvent::kMouseDown, 1), {"LDown 0 0"}, 1},
      {Button(PadEvent::kMouseUp, 3), {"RUp 0 0"}, 1},
      {axis, {"JoyAxis 1 2 -300"}, 1},
      {hat, {Str("JoyHat", {0, 0, SDL_HAT_UP})}, 1},
      {joyButton, {"JoyUp 2 9"}, 1},
      {Typed(SDL_QUIT), {}, -1},
      {Typed(SDL_SYSWMEVENT), {}, -1},
      {resize, {"Resize 640 480"}, -1},
      {Typed(SDL_VIDEOEXPOSE), {"Expose"}, -1},
      {pad(PadEvent::kTriggers, 1, 200, 40, 250), {"Trigger 1 200 40 250"}, 1},
      {pad(PadEvent::kButtonDown, 2, 145, 0, 0), {"PadDown 2 145"}, 1},
      {pad(PadEvent::kButtonUp, 3, 144, 0, 0), {"PadUp 3 144"}, 1},
      {pad(PadEvent::kLeftStick, 0, 108, 20000, 5000), {"PadMove 0 203 108 20000 5000"}, 1},
      {pad(PadEvent::kRightStick, 1, 109, 0, 0), {"PadMove 1 204 109 0 0"}, 1},
      // No connected pad 0 to ask for held buttons: nothing is held.
      {pad(PadEvent::kMouseMove, 0, 111, 0, 10000), {"Move 0 0 0 10000 0 0 0 1"}, 1},
      {User(SDL_USEREVENT, 7), {"User 24 7"}, -1},
      {User(0, 1), {"User 0 1"}, -1},
      {User(14, 2), {"User 14 2"}, -1},
      {User(PadEvent::kDpad, 3), {"User 205 3"}, -1},
      {User(255, 4), {"User 255 4"}, -1},
  };
  int row = 0;
  for (auto entry : table) {
    SCOPED_TRACE(row++);
    for (bool before : {false, true}) {
      // Set the flag to a known value through a routed event.
      SDL_Event setter = before ? Button(PadEvent::kButtonDown, 0) : Typed(SDL_KEYUP);
      app->OnEvent(&setter);
      // A row that changes the flag is tried only from the opposite value, where the change can be
      // seen: the hat's row, with 1, runs from false alone. A row with -1 runs from both values
      // and has to keep each.
      if (entry.flag >= 0 && before == static_cast<bool>(entry.flag)) continue;
      app->calls.clear();
      app->OnEvent(&entry.event);
      EXPECT_EQ(app->calls, entry.expected);
      EXPECT_EQ(app->UsedJoystick(), entry.flag < 0 ? before : static_cast<bool>(entry.flag));
    }
  }

  // With FilterEvent answering true, a press that is otherwise routed reaches no handler.
  app->filterAll = true;
  app->calls.clear();
  SDL_Event press = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  app->OnEvent(&press);
  EXPECT_TRUE(app->calls.empty());
}

TEST_F(AppTest, PadsFeedTheLoopAndHeldButtonsComeFromPadZero) {
  pads.pads[0] = GamePadState{};
  auto app = MakeApp();
  app->onDoIt = [&](int pass) {
    // Pressed in pass 0 after that pass has polled the pad, so pass 1 sees the change. A acts as
    // the left button, the right of the D-pad as a step of 10000. Move comes before LDown yet
    // already shows the left button held, because held buttons are read from pad 0's state.
    GamePadState s;
    s.buttons = GamePadButton::kA | GamePadButton::kDpadRight;
    if (pass == 0) pads.Set(0, s);
    if (pass == 1) {
      EXPECT_NE(Application::GetJoystick(0), nullptr);
      EXPECT_EQ(Application::GetJoystick(2), nullptr);  // its reader exists, its pad does not
      Application::Quit(0);
    }
    // The pads have a time of their own; clock never moves here, so both Idle calls say 0. Pad
    // input does not take away a pass's Idle call, as an event in the queue does.
    pads.now += 10;
  };
  EXPECT_EQ(Application::Execute(0, nullptr), 0);
  EXPECT_EQ(app->calls, (Calls{"Init", "Idle 0", "DoIt", "Move 0 0 10000 0 1 0 0 1", "LDown 0 0", "Idle 0", "DoIt",
                               "Exit"}));
  EXPECT_EQ(Application::GetJoystick(0), nullptr);  // readers are gone after the run
}

TEST(MessageHandler, ChildMessagesClimbToTheParent) {
  // Static because the functions of a local struct cannot use the test's automatic variables.
  static const MessageHandler* child = nullptr;
  struct Node : MessageHandler {
    std::vector<std::string>* log;
    std::string name;
    unsigned int handles = ~0u;
    Node(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    // The child may be half destroyed when it leaves: compare, never cast.
    static std::string Who(MessageHandler* c) { return c == child ? "child" : "other"; }
    void OnAddChild(MessageHandler* c) override { log->push_back(name + " add " + Who(c)); }
    void OnRemoveChild(MessageHandler* c) override { log->push_back(name + " remove " + Who(c)); }
    bool OnMessage(unsigned int id, void* a, void* b, void* c, void* d) override {
      if (id == handles) return true;
      // The base class passes an unhandled message on to the parent; the answer is false when
      // nobody up the line takes it.
      return MessageHandler::OnMessage(id, a, b, c, d);
    }
  };
  EXPECT_EQ(MessageHandler::MSGID_AddChild, 0u);
  EXPECT_EQ(MessageHandler::MSGID_RemoveChild, 1u);
  const unsigned int custom = MessageHandler::GetNextMSGID();
  EXPECT_GE(custom, 2u);
  EXPECT_EQ(MessageHandler::GetNextMSGID(), custom + 1);

  std::vector<std::string> log;
  Node p(&log, "p"), q(&log, "q");
  q.handles = custom;
  {
    Node c(&log, "child");
    child = &c;
    c.SetParent(&p);
    // Changing parents takes the child from the old one first: p's remove comes before q's add.
    // The last entry, q's remove, comes when c is destroyed at the end of the block, so p and q
    // are declared outside it to outlive c.
    c.SetParent(&q);
    EXPECT_TRUE(c.HasParent());
    EXPECT_EQ(c.GetParent(), &q);
    EXPECT_TRUE(c.SendMessage(custom, nullptr, nullptr, nullptr, nullptr));  // handled by the parent
    EXPECT_FALSE(c.SendMessage(custom + 1, nullptr, nullptr, nullptr, nullptr));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"p add child", "p remove child", "q add child", "q remove child"}));
}

TEST(Application, DropShadowSwitches) {
  const struct {
    // Dialog shadows need both switches: the third row turns dialogs on with images off and still
    // gets false.
    bool images, dialogs, wantImages, wantDialogs;
  } table[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}, {false, false, false, false}};
  for (const auto& row : table) {
    Application::AllowDropShadows(row.images);
    Application::AllowDialogDropShadows(row.dialogs);
    EXPECT_EQ(Application::DropShadowsAllowed(), row.wantImages);
    EXPECT_EQ(Application::DialogDropShadowsAllowed(), row.wantDialogs);
  }
  // The switches are static and would stay off for the tests that follow.
  Application::AllowDropShadows(true);
  Application::AllowDialogDropShadows(true);
}

TEST(Framework, RegistersItselfAsTheApplication) {
  EXPECT_EQ(Framework::GetApp(), nullptr);
  {
    sktest::StandInFramework app;
    EXPECT_EQ(Framework::GetApp(), &app);
    EXPECT_EQ(Application::GetApplication(), &app);
    EXPECT_EQ(app.GetName(), u"Framework");
  }
  EXPECT_EQ(Framework::GetApp(), nullptr);
  EXPECT_EQ(Application::GetApplication(), nullptr);
  {
    // Core's loop alone is registered too, but serves no layer above it.
    EventHandler bare;
    // A plain EventHandler is the registered application but no Framework, so GetApp and Game
    // answer null for it. Code that uses either has to expect null even while an application
    // object exists.
    EXPECT_EQ(Application::GetApplication(), &bare);
    EXPECT_EQ(Framework::GetApp(), nullptr);
    EXPECT_EQ(RunningApp::Game(), nullptr);
  }
}

}  // namespace
