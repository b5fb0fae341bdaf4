/*
 * Plays the pointer over buttons on a small stage and checks the frame shown, the events reported
 * and the extras: blinking, buddies, hover boxes, state animations and text. Frame 0 is the normal
 * look, 1 pressed, 2 hovered and 3 disabled. ButtonLog turns callbacks into strings in one list,
 * so a test can compare their order, also across two buttons. Frame and Run let the stage work
 * before a result is read; ShownFrame reads it from the pixels, GetFrame from the button itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberButtonText.h"
#include "stagekit2/stage/ButtonListener.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "tests/members/MemberKit.h"

using imagekit::FrameColour;
using sktest::Rgba;

namespace {

class ButtonLog : public ButtonListener {
 public:
  // The mouse button's number is dropped; the log tells events apart by kind and id.
  void ButtonClicked(int id, int button) override { events.push_back("click " + std::to_string(id)); }
  void OnButtonOver(int id, bool inside) override {
    events.push_back((inside ? "over " : "out ") + std::to_string(id));
  }
  void OnMouseUp(int id) override { events.push_back("up " + std::to_string(id)); }
  std::vector<std::string> events;
};
using Events = std::vector<std::string>;

// A button of four 20 x 20 frames at (20, 20), id 7.
struct ButtonTest : memberkit::MemberStage {
  ButtonTest() {
    // The button takes over the sheet it is made over.
    button = new CastMemberButton(cast, 7, 20, 20, 5, imagekit::MakeSheet(4, 1, 20, 20));
    button->SetButtonListener(&log);
  }
  // The frame the stage shows at the button.
  int ShownFrame(CastMemberButton* b) {
    // A frame is run first so that the pixels match the button's present state. The middle of the
    // 20 x 20 picture is then compared with each frame's colour, and -1 means that none of them is
    // on the screen.
    Frame();
    for (int f = 0; f < 4; ++f)
      if (At(b->GetX() + 10, b->GetY() + 10) == FrameColour(f, 0)) return f;
    return -1;
  }
  ButtonLog log;
  CastMemberButton* button;
};

TEST_F(ButtonTest, HoverPressAndClickFromThePointer) {
  EXPECT_EQ(button->GetClassMemberType(), 2);
  EXPECT_EQ(ShownFrame(button), 0);
  Mouse(SDL_MOUSEMOTION, 30, 30);
  EXPECT_EQ(ShownFrame(button), 2);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  EXPECT_EQ(ShownFrame(button), 1);
  // Let go one pixel from where it went down: still on the button, so it counts as a click. Frame
  // 0 follows although the pointer rests there; the hover look does not return by itself.
  Mouse(SDL_MOUSEBUTTONUP, 31, 31);
  EXPECT_EQ(ShownFrame(button), 0);
  Mouse(SDL_MOUSEMOTION, 100, 100);
  EXPECT_EQ(ShownFrame(button), 0);
  EXPECT_EQ(log.events, (Events{"over 7", "click 7", "up 7", "out 7"}));

  // Pressed, dragged off and released elsewhere: pressed while on it, no click.
  log.events.clear();
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  EXPECT_EQ(ShownFrame(button), 1);
  Mouse(SDL_MOUSEMOTION, 100, 100);
  EXPECT_EQ(ShownFrame(button), 0);
  // Coming back with the mouse button still held gives the pressed frame, not the hover one.
  Mouse(SDL_MOUSEMOTION, 35, 35);
  EXPECT_EQ(ShownFrame(button), 1);
  Mouse(SDL_MOUSEMOTION, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  Frame();
  // Only clicks are counted, since the over and out events of the drag are in the log as well.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "click 7"), 0);
}

TEST_F(ButtonTest, DisabledButtonsShowFrameThreeAndIgnoreThePointer) {
  button->SetEnabled(false);
  EXPECT_FALSE(button->GetEnabled());
  EXPECT_EQ(ShownFrame(button), 3);
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Click(30, 30);
  EXPECT_EQ(ShownFrame(button), 3);
  EXPECT_TRUE(log.events.empty());
  button->SetEnabled(true);
  EXPECT_EQ(ShownFrame(button), 0);
  button->SetEnabled(true);  // already enabled: frame 0 all the same
  EXPECT_EQ(ShownFrame(button), 0);
}

TEST_F(ButtonTest, BlinksThePressedOrHoverFrameAndEndsOnTheNormalOne) {
  for (bool hover : {false, true}) {
    button->SetBlinkHover(hover);
    button->Blink(3, 250);
    EXPECT_EQ(button->GetBlinkPeriod(), 250);
    std::vector<int> frames;
    for (int t = 0; t < 2000; t += 10) {
      Frame();
      // Only changes are kept, so the list shows the order of the frames whatever time each one
      // lasted. Three blinks give three lit frames, each followed by frame 0.
      if (frames.empty() || frames.back() != button->GetFrame()) frames.push_back(button->GetFrame());
    }
    const int lit = hover ? 2 : 1;
    EXPECT_EQ(frames, (std::vector<int>{0, lit, 0, lit, 0, lit, 0})) << hover;
  }
  // Blinking for ever until the blink state is changed from outside.
  button->Blink(-1);
  int changes = 0;
  // The step at the loop's end reads the frame after the comparison, so each pass compares with
  // the frame just before it.
  for (int t = 0, last = button->GetFrame(); t < 5000; t += 10, last = button->GetFrame()) {
    Frame();
    changes += button->GetFrame() != last;
  }
  // The run of three blinks above changes frame six times; 18 changes show that this one does not
  // run out.
  EXPECT_GE(changes, 18);
  button->ChangeBlinkState(0);
  // Stopping freezes whichever frame is up, lit or not, so the test takes the present one instead
  // of expecting 0.
  const int stopped = button->GetFrame();
  for (int t = 0; t < 1000; t += 10) {
    Frame();
    EXPECT_EQ(button->GetFrame(), stopped);
  }
}

TEST_F(ButtonTest, BuddiesHearEveryEventFirstEvenWhenEachIsTheOthersBuddy) {
  auto* buddy = new CastMemberButton(cast, 9, 100, 20, 5, imagekit::MakeSheet(4, 1, 20, 20));
  buddy->SetButtonListener(&log);  // one log: the order of the two is seen
  button->SetButtonBuddy(buddy);
  EXPECT_EQ(buddy->GetBuddyOf(), button);
  // Forwarding has to end after one round: each event below appears once per button, the buddy's
  // first.
  buddy->SetButtonBuddy(button);  // a ring: each forwards to the other

  Mouse(SDL_MOUSEMOTION, 30, 30);
  EXPECT_EQ(ShownFrame(buddy), 2);
  Click(30, 30);
  EXPECT_EQ(log.events, (Events{"over 9", "over 7", "click 9", "click 7", "up 9", "up 7"}));
  button->SetEnabled(false);
  EXPECT_EQ(ShownFrame(buddy), 3);
  button->SetEnabled(true);
  button->Blink(1, 100);
  Run(50);
  EXPECT_EQ(buddy->GetFrame(), 1);
  Run(300);
  EXPECT_EQ(buddy->GetFrame(), 0);

  // A disabled buddy hears nothing, and the button reports all the same.
  log.events.clear();
  // The ring is opened before the buddy is disabled. SetEnabled is passed on to a buddy, so
  // otherwise the button would be switched off too and its click would be missing.
  buddy->SetButtonBuddy(nullptr);
  buddy->SetEnabled(false);
  button->Clicked(nullptr, 1);
  EXPECT_EQ(log.events, (Events{"click 7"}));
}

TEST_F(ButtonTest, HoverBoxRisesIntoPlaceAfterThePointerRests) {
  auto* box = new CastMemberImage(cast, 0, 0, 1, Sheet(2, 1, 10, 10), 0, 0);
  box->Hide();
  // The box's place is the button's 20, 20 plus 30, 5, which is 50, 25, and it shows frame 1. It
  // sets out 50 pixels lower, at 75, and takes 200 ms for the way.
  button->SetHoverBox(box, 30, 5, 1, 200);
  Mouse(SDL_MOUSEMOTION, 30, 30);
  // The wait is 300 ms: nothing at 290, visible at 310. The later run of 250 reaches 560, past the
  // 500 at which the box has arrived.
  Run(290);
  EXPECT_FALSE(box->IsVisible());
  Run(20);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->GetFrame(), 1);
  EXPECT_GT(box->GetY(), 25);  // on its way up from 50 pixels below its place
  EXPECT_LE(box->GetY(), 75);
  EXPECT_LT(box->GetAlpha(), 255);
  Run(250);
  EXPECT_EQ(box->GetX(), 50);
  EXPECT_EQ(box->GetY(), 25);
  EXPECT_EQ(box->GetAlpha(), 255);

  // Leaving: it sinks and fades away.
  Mouse(SDL_MOUSEMOTION, 100, 100);
  Run(300);
  EXPECT_EQ(box->GetY(), 75);
  EXPECT_FALSE(box->IsVisible());

  // Leaving before 300 ms: no box.
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Run(200);
  Mouse(SDL_MOUSEMOTION, 100, 100);
  // Together with the 200 ms before, this goes well past the wait, so a box that was merely late
  // would show up here.
  Run(400);
  EXPECT_FALSE(box->IsVisible());
}

TEST_F(ButtonTest, SuperButtonsHandTheirStatesToTheirAnimation) {
  // Each state has an alpha of its own, so the button's alpha tells which one ran: 100 normal, 200
  // pressed, 300 hover, 400 clicked, 500 disabled, 600 enabled again.
  auto config = Config("super.cfg",
                       "[State100]\nAlpha=255\n[State200]\nAlpha=200\n[State300]\nAlpha=150\n"
                       "[State400]\nAlpha=100\n[State500]\nAlpha=50\n[State600]\nAlpha=250\n");
  Resources::RegisterCfg(config.get(), u"CFG_SUPER");
  button->SetSuperButton(u"CFG_SUPER");
  EXPECT_TRUE(button->IsSuperButton());
  Mouse(SDL_MOUSEMOTION, 30, 30);
  Run(30);
  EXPECT_EQ(button->GetAlpha(), 150);
  EXPECT_EQ(button->GetFrame(), 2);  // the frames change as well
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  Run(30);
  EXPECT_EQ(button->GetAlpha(), 200);
  Mouse(SDL_MOUSEBUTTONUP, 30, 30);
  Run(30);
  EXPECT_EQ(button->GetAlpha(), 255);  // released: normal
  button->Clicked(nullptr, 1);
  EXPECT_EQ(button->GetAlpha(), 100);  // a click's state runs at once
  button->SetEnabled(false);
  EXPECT_EQ(button->GetAlpha(), 50);
  button->SetEnabled(true);
  EXPECT_EQ(button->GetAlpha(), 250);
  // The map was given a plain pointer to the local config, so the entry has to go before the
  // config does.
  Resources::GetCfgsMap().erase(u"CFG_SUPER");
}

// ---------------------------------------------------------------- text buttons

struct ButtonTextTest : memberkit::MemberStage {
  ButtonTextTest() { Resources::RegisterFont(font.get(), u"FONT_BTN"); }
  // The font is the fixture's own, and the map outlives it; the name must not be left pointing to
  // a font that is gone.
  ~ButtonTextTest() override { Resources::GetFontsMap().erase(u"FONT_BTN"); }
  // Four grey frames of 40 x 24 in a picture file.
  std::string Picture() {
    // Four frames of 40 make the 160 pixels of width. The grey counts neither as red nor as blue
    // ink, so only text and shadow are found.
    SDL_Surface* s = sktest::MakeSurface32(160, 24, false);
    sktest::FillAll(s, Rgba{90, 90, 90, 255});
    const std::string path = sktest::WorkDir() + "/button.bmp";
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }
  // Red ink within frame f of the button's sheet.
  SDL_Rect InkOfFrame(CastMemberButtonText* b, int f, bool (*pred)(const Rgba&)) {
    // The predicate picks the colour looked for. The frame is set and drawn first, and a width of
    // 0 means that there is no such ink.
    b->SetFrame(f, 0);
    Frame();
    return StageInk(pred);
  }
};

TEST_F(ButtonTextTest, TextIsDrawnOnEveryFrameWithItsOwnColourAndShadow) {
  auto config = Config("buttons.cfg", "[ok]\nid=4\ntext=OK\npos=10,30\npriority=3\nfont=FONT_BTN\nimg=" + Picture() +
                                          "\ntextcol0=255,0,0\ntextcol1=255,0,0\ntextcol2=255,0,0\n"
                                          "textcol3=0,0,255\nshadowoffset2=2,2\nshadowcol2=0,0,255\n");
  auto* b = new CastMemberButtonText(cast, config.get(), u"ok");
  EXPECT_EQ(b->GetClassMemberType(), 13);
  EXPECT_EQ(b->GetID(), 4);
  EXPECT_EQ(b->GetX(), 10);
  EXPECT_EQ(b->GetPriority(), 3);
  EXPECT_EQ(b->GetW(), 40);
  EXPECT_EQ(b->GetFrame(), 0);
  // The button stands at x 10 and is 40 wide, so centred text has its middle at 30, give or take 2
  // pixels.
  const SDL_Rect plain = InkOfFrame(b, 0, textkit::Reddish);
  EXPECT_GT(plain.w, 0);
  // Centred on the frame.
  EXPECT_NEAR(plain.x + plain.w / 2.0, 30, 2);
  EXPECT_EQ(InkOfFrame(b, 1, textkit::Bluish).w, 0);  // no shadow
  // The text of frame 2 is red, so blue here can only be its shadow; in frame 3 the text itself is
  // blue.
  EXPECT_GT(InkOfFrame(b, 2, textkit::Bluish).w, 0);  // the shadow of frame 2
  EXPECT_GT(InkOfFrame(b, 3, textkit::Bluish).w, 0);  // blue text
  EXPECT_EQ(InkOfFrame(b, 3, textkit::Reddish).w, 0);

  // New text draws the frames anew.
  b->SetText(u"");
  // The old letters must be gone from the sheet, not just have new ones drawn over them.
  EXPECT_EQ(InkOfFrame(b, 0, textkit::Reddish).w, 0);
  b->SetText(u"Go");
  EXPECT_GT(InkOfFrame(b, 0, textkit::Reddish).w, 0);
}

TEST_F(ButtonTextTest, NumbersPastTheIntRangeStopAtItsLimits) {
  auto config = Config("hugenumbers.cfg", "[b]\ntext=OK\nfont=FONT_BTN\nid=1e20\npriority=-1e20\nimg=" + Picture() +
                                              "\ntextcol0=255,0,0\ntextalpha0=1e30\n");
  auto* b = new CastMemberButtonText(cast, config.get(), u"b");
  EXPECT_EQ(b->GetID(), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
  // written directly.
  EXPECT_EQ(b->GetPriority(), -2147483647 - 1);
  EXPECT_GT(InkOfFrame(b, 0, textkit::Reddish).w, 0);  // an alpha past the range is fully opaque
}

TEST_F(ButtonTextTest, AMissingPictureLeavesTheButtonWithoutImage) {
  auto config = Config("nopicture.cfg", "[b]\ntext=OK\nfont=FONT_BTN\nimg=no-such-button.png\n");
  auto* b = new CastMemberButtonText(cast, config.get(), u"b");
  EXPECT_EQ(b->GetImage(), nullptr);
  EXPECT_EQ(b->GetText(), u"OK");
  // With no image to draw and no listener set, the button must still get through its frames and a
  // click.
  Run(20);
  Click(5, 5);
}

}  // namespace
