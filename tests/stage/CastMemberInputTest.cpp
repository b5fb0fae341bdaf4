/*
 * Checks how a CastMember turns pointer input into clicks, drops, tracked presses and tooltip
 * fades. Tests build pieces in a fixture's cast, push events that are routed to them at once, and
 * then read the outcome from the cast, the recorders and the pieces themselves. Two clocks run
 * independently: ticks measures how long a press is held, while now drives the animation frames
 * that glides and fades need. A test must therefore step the one its subject depends on.
 */
#include <gtest/gtest.h>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/stage/CueTypes.h"
#include "stagekit2/stage/DraggingListener.h"
#include "stagekit2/stage/HoverTooltip.h"
#include "tests/stage/StageDouble.h"
#include "tests/support/SteppedTicks.h"

namespace {

// Remembers what the release turned into.
class RecordingPiece : public CastMember {
 public:
  using CastMember::CastMember;
  bool Dragged(Receiver* r) override {
    // Counted before the base call and whatever the receiver is, so a refused drop with a null
    // receiver still counts as one.
    ++drops;
    CastMember::Dragged(r);
    // The base class's result is dropped; the piece accepts exactly when there is a receiver.
    return r != nullptr;
  }
  bool Clicked(Receiver* r, int button) override {
    ++clicks;
    return CastMember::Clicked(r, button);
  }
  void OnMouseEnter(int, int) override { trail.push_back('+'); }
  void OnMouseExit(int, int) override { trail.push_back('-'); }
  int drops = 0;
  int clicks = 0;
  std::string trail;
};

class Target : public Receiver {
 public:
  bool ReceiverAccepts(CastMember*, bool) override { return accept; }
  bool accept = true;
};

class DragRecorder : public DraggingListener {
 public:
  void StartDragging(CastMember*) override { ++starts; }
  // Keeps the refused flag of each ended drag in order, so the size of ends also shows how often
  // the end was reported.
  void EndDragging(CastMember*, bool refused) override { ends.push_back(refused); }
  int starts = 0;
  std::vector<bool> ends;
};

// Presses, drags and releases reach the member as SDL mouse events pushed
// onto the queue and routed by the stand-in cast; the press time comes from a
// clock the test steps.
class InputTest : public ::testing::Test {
 protected:
  // The event queue used by Push needs SDL initialised, so this runs once before the first test of
  // the suite.
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  InputTest() : cast(&stage) {}

  // With drag set, a press starts a drag that may still end as a click; with drag off, the press
  // is only tracked. Other tests rely on the 50 x 50 size for their coordinates.
  std::unique_ptr<RecordingPiece, LeaveAndDelete> MakePiece(int x, int y, int priority, bool drag, bool clicks) {
    std::unique_ptr<RecordingPiece, LeaveAndDelete> p(new RecordingPiece(&cast, x, y, priority));
    p->SetDimensions(50, 50);
    p->AllowInput(true);
    p->AllowDragging(drag);
    p->AllowClicks(clicks);
    // All pieces of a test share one recorder, so cue counts add up across them.
    p->SetCueListener(&cues);
    return p;
  }

  void Push(Uint8 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      // The event fields are unsigned 16-bit, so coordinates must not be negative: -1 would arrive
      // as 65535.
      e.motion.x = static_cast<Uint16>(x);
      e.motion.y = static_cast<Uint16>(y);
      e.motion.state = SDL_BUTTON(1);
    } else {
      e.button.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<Uint16>(x);
      e.button.y = static_cast<Uint16>(y);
    }
    // A failed assertion here leaves only Push, not the calling test. The event is routed before
    // Push returns, so callers can check state right away.
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    Pump();
  }
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) cast.Route(e);
  }
  // Press at one point, drag to another after ms, release there.
  void PressDragRelease(int x0, int y0, int x1, int y1, unsigned int ms) {
    Push(SDL_MOUSEBUTTONDOWN, x0, y0);
    // Time passes between press and release, so ms is exactly how long the button was held.
    ticks.Advance(ms);
    Push(SDL_MOUSEMOTION, x1, y1);
    Push(SDL_MOUSEBUTTONUP, x1, y1);
  }
  void Frames(unsigned int ms) {
    // Steps are 10 ms and round up: Frames(25) runs three frames and adds 30 ms. now carries over
    // between calls, so the cast's time never goes back within a test.
    for (unsigned int t = 0; t < ms; t += 10) cast.Animate(now += 10);
  }

  SteppedTicks ticks;
  // Declared before cast, which holds its address, so the stage is built first and destroyed last.
  FakeStage stage;
  FakeCast cast;
  CueRecorder cues;
  unsigned int now = 0;
};

TEST_F(InputTest, ClickLimitsAreInclusive) {
  struct Case {
    int dx, dy;
    unsigned int ms;
    bool click;
  };
  // The limits are 10 pixels on either axis and 1000 ms. The misses exceed one limit at a time: 11
  // right, 11 up, or 1001 ms without moving.
  const Case cases[] = {{10, 10, 1000, true}, {-10, 0, 0, true}, {11, 0, 0, false},
                        {0, -11, 0, false},   {0, 0, 1001, false}};
  for (const Case& c : cases) {
    auto p = MakePiece(100, 100, 5, true, true);
    PressDragRelease(120, 120, 120 + c.dx, 120 + c.dy, c.ms);
    EXPECT_EQ(p->clicks, c.click ? 1 : 0) << c.dx << "," << c.dy << " " << c.ms;
    // No receiver is registered, so each miss is a refused drop.
    EXPECT_EQ(p->drops, c.click ? 0 : 1) << c.dx << "," << c.dy << " " << c.ms;
    EXPECT_EQ(cast.dragMember, nullptr);
    // Either way the member is back where it was pressed: within the snap distance.
    EXPECT_EQ(p->GetX(), 100);
    EXPECT_EQ(p->GetPriority(), 5);
  }
}

TEST_F(InputTest, RefusedDropsSnapOrGlideBackAndAcceptedOnesStay) {
  Target target;
  target.accept = false;
  cast.receivers.push_back(&target);
  DragRecorder drags;

  // Within 30 pixels (the larger axis): back at once, priority restored.
  auto near = MakePiece(100, 100, 5, true, false);
  near->SetDraggingListener(&drags);
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  EXPECT_EQ(near->GetPriority(), 0);  // a press brings it to the front
  EXPECT_EQ(drags.starts, 1);
  // The pointer moves 30 right and 10 down; the larger axis is 30, which still counts as within
  // the snap distance.
  Push(SDL_MOUSEMOTION, 140, 120);
  EXPECT_EQ(near->GetRect(), Rectangle(130, 110, 50, 50));
  Push(SDL_MOUSEBUTTONUP, 140, 120);
  EXPECT_EQ(near->GetX(), 100);
  EXPECT_FALSE(near->IsMoving());
  EXPECT_EQ(near->GetPriority(), 5);
  EXPECT_EQ(drags.ends, (std::vector<bool>{true}));

  // Farther: a 300 ms glide back; the priority is back at once and stays.
  auto far = MakePiece(300, 300, 7, true, false);
  Push(SDL_MOUSEBUTTONDOWN, 310, 310);
  // 341 - 310 is 31, one pixel beyond the snap distance.
  Push(SDL_MOUSEMOTION, 341, 310);
  Push(SDL_MOUSEBUTTONUP, 341, 310);
  EXPECT_TRUE(far->IsMoving());
  EXPECT_EQ(far->GetX(), 331);
  EXPECT_EQ(far->GetPriority(), 7);
  // The point lies inside the piece, now at 331 to 380 across, so the press is ignored because of
  // the glide and not because it missed.
  Push(SDL_MOUSEBUTTONDOWN, 340, 310);  // a gliding member ignores presses
  EXPECT_EQ(cast.dragMember, nullptr);
  Frames(290);
  EXPECT_TRUE(far->IsMoving());
  // Two more frames: one lands the piece at 300 ms, the next ends the glide.
  Frames(20);
  EXPECT_EQ(far->GetX(), 300);
  EXPECT_FALSE(far->IsMoving());
  EXPECT_EQ(far->GetPriority(), 7);
  EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 0);

  // Accepted within 30 pixels: stays, keeps the drag priority, one cue.
  target.accept = true;
  auto taken = MakePiece(500, 100, 9, true, false);
  Push(SDL_MOUSEBUTTONDOWN, 510, 110);
  // A move of 20 would snap back if refused, so staying at 520 shows that acceptance takes
  // precedence over the snap.
  Push(SDL_MOUSEMOTION, 530, 110);
  Push(SDL_MOUSEBUTTONUP, 530, 110);
  EXPECT_EQ(taken->GetX(), 520);
  EXPECT_EQ(taken->GetPriority(), 0);
  EXPECT_EQ(taken->GetReceiver(), &target);
  EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 1);
}

TEST_F(InputTest, PressLiftsTheMemberByItsAdjustmentAndTheDragKeepsIt) {
  auto p = MakePiece(100, 100, 5, true, false);
  p->SetMouseDownAdjustment(0, -8);
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  // 100 - 8 gives 92; the horizontal position is unchanged.
  EXPECT_EQ(p->GetRect(), Rectangle(100, 92, 50, 50));
  Push(SDL_MOUSEMOTION, 150, 110);
  EXPECT_EQ(p->GetRect(), Rectangle(140, 92, 50, 50)) << "dragged from where the press put it";
  Push(SDL_MOUSEBUTTONUP, 150, 110);  // refused, farther than the snap distance
  // Covers the 300 ms glide and the frame after it that ends the movement.
  Frames(320);
  EXPECT_EQ(p->GetRect(), Rectangle(100, 100, 50, 50)) << "back where it was before the press";
}

TEST_F(InputTest, CancelledDragIsNeverADrop) {
  Target target;
  cast.receivers.push_back(&target);
  DragRecorder drags;
  auto p = MakePiece(100, 100, 5, true, true);
  p->SetDraggingListener(&drags);
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  Push(SDL_MOUSEMOTION, 115, 112);
  // A willing receiver is registered, yet no accepted cue follows, and the listener is told the
  // drag was refused.
  p->CancelDragging();
  EXPECT_EQ(cues.Count(CUE_DROP_ACCEPTED), 0);
  EXPECT_EQ(drags.ends, (std::vector<bool>{true}));
  EXPECT_EQ(p->GetX(), 100);
  EXPECT_FALSE(p->IsDragging());
}

TEST_F(InputTest, TrackedPressFollowsThePointerAndClicksOnRelease) {
  auto p = MakePiece(100, 100, 3, false, false);
  // Without a hot rectangle OnPixel answers true everywhere, so the pointer would never count as
  // having left.
  p->AllHot();  // hit only over its own area
  p->SetPriority(4, false);  // a stale earlier priority must not come back on release
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  EXPECT_EQ(cast.trackMember, p.get());
  EXPECT_EQ(p->GetPriority(), 4);  // tracking does not raise it
  Push(SDL_MOUSEMOTION, 300, 300);
  // A second move outside adds nothing to the trail: only crossings are reported, and the press
  // itself counts as already inside.
  Push(SDL_MOUSEMOTION, 301, 300);
  Push(SDL_MOUSEMOTION, 120, 120);
  EXPECT_EQ(p->trail, "-+");
  // Far beyond the 1000 ms that limits a click on a draggable piece; a tracked press has no such
  // limit.
  ticks.Advance(5000);
  Push(SDL_MOUSEBUTTONUP, 120, 120);  // inside, however late: a click
  EXPECT_EQ(p->clicks, 1);
  EXPECT_EQ(p->GetPriority(), 4);

  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  Push(SDL_MOUSEMOTION, 300, 300);
  Push(SDL_MOUSEBUTTONUP, 300, 300);  // released outside: nothing
  EXPECT_EQ(p->clicks, 1);
  EXPECT_EQ(p->trail, "-+-");
}

TEST_F(InputTest, MembersThatMayNotTakeInputIgnoreIt) {
  auto moving = MakePiece(100, 100, 5, true, true);
  moving->MoveTo(400, 400, 1000);
  // No frame has run, so the piece is still under the pointer; the pending glide alone makes it
  // ignore the press.
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);
  EXPECT_EQ(cast.dragMember, nullptr);

  auto closed = MakePiece(600, 100, 5, true, true);
  closed->AllowInput(false);
  // Called directly instead of through the cast, so the result is the member's own answer.
  EXPECT_FALSE(closed->MouseDown(610, 110, 1));
  EXPECT_FALSE(closed->MouseUp(610, 110, 1));
  EXPECT_FALSE(closed->JoystickButtonDown(610, 110, 1));

  auto holey = MakePiece(800, 100, 5, false, true);
  holey->SetHotRect(0, 0, 10, 10);  // only the top-left corner is solid
  // The hot rectangle is relative to the piece and covers 800 to 809 by 100 to 109; this point is
  // inside the piece but outside that area.
  EXPECT_FALSE(holey->MouseMove(840, 140, true));
  EXPECT_TRUE(holey->MouseMove(805, 105, true));
  EXPECT_TRUE(holey->MouseMove(840, 140, false));  // leaving is always taken
  holey->AllowMouseMoves(false);
  EXPECT_FALSE(holey->MouseMove(805, 105, true));
}

class FakeTooltip : public HoverTooltip {
 public:
  explicit FakeTooltip(MemberCast* cast) : member(new CastMember(cast, 0, 0, 1)) { member->SetDimensions(30, 10); }
  CastMember* AsMember() override { return member.get(); }
  void MoveWithOffsets(int x, int y) override { member->Move(x + 5, y + 5, false); }
  int GetFadeAlphaMax() override { return 200; }
  int GetFadeInSpeed() override { return 100; }
  int GetFadeOutSpeed() override { return 100; }
  MemberPtr member;

  // Static, so it outlives the fixture and its cast; the test has to empty it before it ends.
  static inline std::vector<std::unique_ptr<FakeTooltip>> made;
  static inline ConfigFile* givenCfg = nullptr;
  static HoverTooltip* Make(MemberCast* cast, int x, int y, ConfigFile* cfg) {
    givenCfg = cfg;
    made.emplace_back(new FakeTooltip(cast));
    made.back()->member->Move(x, y, false);
    return made.back().get();
  }
};

TEST_F(InputTest, HoverShowsTheTooltipAndItsEndFadesItAway) {
  HoverTooltip::SetMaker(&FakeTooltip::Make);
  auto p = MakePiece(100, 100, 5, false, false);
  p->OnMouseHover(110, 110);
  EXPECT_EQ(p->GetTooltip(), nullptr);  // no configuration, no tooltip

  ConfigFile cfg(u"tooltip.cfg");  // handed on to the tooltip as it is
  p->SetTooltipCfg(&cfg);
  p->OnMouseHover(110, 110);
  ASSERT_NE(p->GetTooltip(), nullptr);
  CastMember* tip = p->GetTooltip()->AsMember();
  // Make places the tooltip without offsets; the later hover goes through MoveWithOffsets and
  // gives 200 + 5.
  EXPECT_EQ(tip->GetX(), 110);
  EXPECT_EQ(FakeTooltip::givenCfg, &cfg);

  p->OnMouseHoverEnded();
  // Both fade speeds are 100, so 150 ms of frames is enough for either fade to finish.
  Frames(150);
  EXPECT_EQ(tip->GetAlpha(), 0);
  EXPECT_FALSE(tip->IsVisible());

  // The tooltip from the first hover is shown again rather than made anew, so tip stays valid.
  p->OnMouseHover(200, 200);
  EXPECT_TRUE(tip->IsVisible());
  EXPECT_EQ(tip->GetX(), 205);
  EXPECT_EQ(tip->GetPriority(), 1);
  Frames(150);
  EXPECT_EQ(tip->GetAlpha(), 200);
  EXPECT_TRUE(tip->IsVisible());

  p->SetTooltipCfg(nullptr);  // frees the tooltip through its cast
  EXPECT_EQ(p->GetTooltip(), nullptr);
  EXPECT_EQ(cast.safeDeleted, (std::vector<CastMember*>{tip}));
  // The maker is shared by all members, so it is reset to keep this fake out of other tests.
  HoverTooltip::SetMaker(nullptr);
  FakeTooltip::made.clear();
}

TEST_F(InputTest, PressesFollowTheSkewedOutline) {
  auto p = MakePiece(100, 100, 5, true, false);
  p->SetDimensions(100, 11);
  p->SetSkew(50, true);  // the top row is the middle half
  Push(SDL_MOUSEBUTTONDOWN, 110, 100);  // top-left corner: outside the trapezoid
  EXPECT_EQ(cast.dragMember, nullptr);
  Push(SDL_MOUSEBUTTONDOWN, 110, 110);  // bottom row: whole width
  EXPECT_EQ(cast.dragMember, p.get());
  // The refused drop returns the piece to its place, so the next press meets the same outline.
  Push(SDL_MOUSEBUTTONUP, 110, 110);
  // The top row is 50 wide and centred, so it starts at 100 + 25; 125 is its first pixel.
  Push(SDL_MOUSEBUTTONDOWN, 125, 100);
  EXPECT_EQ(cast.dragMember, p.get());
  Push(SDL_MOUSEBUTTONUP, 125, 100);
}

}  // namespace
