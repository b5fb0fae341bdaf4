// Composition from an input method reaching a text item: what the red member
// over the item shows, what the item receives, which keys the application
// gets, all driven through the test's own back end on a real stage.
#include "stagekit2/core/ImeHandler.h"

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>

#include "stagekit2/core/Application.h"
#include "stagekit2/core/Font.h"
#include "stagekit2/core/ImeTextItem.h"
#include "stagekit2/core/InputMethod.h"
#include "stagekit2/stage/ImeCompositionText.h"
#include "tests/core/TestInputMethod.h"
#include "tests/stage/StageKit.h"
#include "tests/support/SteppedTicks.h"

namespace {

// Keeps its text in a public member so a test can look at it or reset it directly. The fixed
// position 20, 30 is where the handler has to place its member. The cast is borrowed from the
// stage.
class TextItem : public ImeTextItem {
 public:
  TextItem(Cast* cast, std::u16string text) : cast(cast), text(std::move(text)) {}
  int GetScreenX() override { return 20; }
  int GetScreenY() override { return 30; }
  std::u16string GetText() override { return text; }
  void SetText(const std::u16string& t) override { text = t; }
  Cast* GetCast() override { return cast; }
  Cast* cast;
  std::u16string text;
};

class ImeInput : public imetest::TestInputMethod {
 protected:
  // The base class goes first, because the handler claims the input-method module when it is
  // created. TTF_Init has to precede the font.
  void SetUp() override {
    TestInputMethod::SetUp();
    ASSERT_EQ(TTF_Init(), 0);
    font = std::make_unique<Font>(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    stage = app.MakeStage();
    handler = std::make_unique<ImeHandler>();
  }
  // The font has to be closed before TTF_Quit. A test may already have reset the stage or the
  // handler itself; a second reset does nothing.
  void TearDown() override {
    handler.reset();
    stage.reset();
    font.reset();
    TTF_Quit();
    TestInputMethod::TearDown();
  }
  // Queues one event and lets the main loop take it.
  void Check(uint32_t type, const char16_t* text = nullptr, int position = 0) {
    // ImeCheck takes one event, so the queue must be empty beforehand for it to be this one. A
    // failed assertion here leaves only this helper, not the test that called it.
    ASSERT_EQ(InputMethod_PostEvent(type, text, position), 0);
    handler->ImeCheck();
  }
  // The dash tells a missing member from one that shows an empty text.
  std::u16string Shown() { return handler->GetCastMemberText() ? handler->GetCastMemberText()->GetText() : u"-"; }
  void Frame() {
    ticks.Advance(20);
    stage->DoIt();
    stage->Render();
  }

  SteppedTicks ticks;
  TestApp app;
  std::unique_ptr<Font> font;
  std::unique_ptr<AnimationManager> stage;
  std::unique_ptr<ImeHandler> handler;
};

TEST_F(ImeInput, ACompositionShowsInRedOverTheItemAndItsResultJoinsTheItem) {
  ASSERT_TRUE(handler->IsAvailable());
  TextItem item(stage->GetCast(), u"Ann");
  ASSERT_EQ(handler->StartInput(&item, font.get()), 1);
  ImeCompositionText* member = handler->GetCastMemberText();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetX(), 20);
  EXPECT_EQ(member->GetY(), 30);
  EXPECT_EQ(member->GetPriority(), -10);
  EXPECT_TRUE(member->IsVisible());

  Check(IM_OPENED);
  EXPECT_TRUE(handler->IsOpen());
  Color caret(0, 0, 0);
  handler->GetCaretColor(&caret);
  EXPECT_EQ(caret, Color(255, 0, 0, 255));
  // The position is in bytes, two for a character, so 6 is the end of the three characters.
  Check(IM_COMPOSITION, u"bel", 6);
  EXPECT_EQ(Shown(), u"bel");
  EXPECT_EQ(handler->GetShownLength(), 3);
  Frame();
  int red = 0;
  // Counts nearly pure red pixels in a band one text line high and 60 wide from the item's
  // position. The limits leave some room for blended letter edges.
  for (int y = 30; y < 30 + font->LineSkip(); ++y)
    for (int x = 20; x < 80; ++x) {
      const sktest::Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
      red += c.r > 200 && c.g < 60 && c.b < 60;
    }
  EXPECT_GT(red, 10) << "the composition is drawn in red at the item";

  Check(IM_RESULT, u"belle", 10);
  EXPECT_EQ(item.text, u"Annbelle");
  EXPECT_EQ(Shown(), u"");
  EXPECT_EQ(handler->GetShownLength(), 0);
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);

  Check(IM_COMPOSITION, u"s", 2);
  EXPECT_EQ(handler->EndInput(&item), 1) << "what is shown is committed";
  EXPECT_EQ(item.text, u"Annbelles");
  EXPECT_EQ(handler->GetCastMemberText(), nullptr);
  EXPECT_EQ(stage->GetCast()->Size(), 0);
  Frame();  // the cast deletes the member at the end of its frame
}

// The room left is twelve less the item's length: with ten characters, abcde is shown as ab and
// vwxyz is added as vw. A cursor inside the composition hides what is before it: position 4 is two
// characters, so cde remains.
TEST_F(ImeInput, WhatIsShownAndAddedKeepsTheItemWithinTwelveCharacters) {
  struct Case {
    std::u16string before;
    std::u16string composing;
    int position;
    std::u16string shown;
    std::u16string result;
    std::u16string after;
  } cases[] = {
      {u"0123456789", u"abcde", 10, u"ab", u"vwxyz", u"0123456789vw"},
      {u"012345678901", u"abcde", 10, u"", u"vwxyz", u"012345678901"},
      {u"", u"abcde", 4, u"cde", u"", u""},       // the part after the cursor
      {u"", u"abcde", 0, u"abcde", u"q", u"q"},   // cursor at the start: all of it
      {u"", u"ab", 40, u"ab", u"q", u"q"},        // a position past its text reads to its end
      {u"", u"", 0, u"", u"", u""},               // a cancelled composition clears what was shown
  };
  for (const Case& c : cases) {
    TextItem item(stage->GetCast(), c.before);
    ASSERT_EQ(handler->StartInput(&item, font.get()), 1);
    // Sent before the case's own event, so the check also proves that a composition replaces the
    // one before it instead of joining it.
    Check(IM_COMPOSITION, u"zz", 4);
    Check(IM_COMPOSITION, c.composing.c_str(), c.position);
    EXPECT_EQ(Shown(), c.shown) << c.before.size() << " + " << c.composing.size() << " at " << c.position;
    EXPECT_EQ(handler->GetShownLength(), static_cast<int>(c.shown.size()));
    if (!c.result.empty()) {
      Check(IM_RESULT, c.result.c_str(), 2);
      EXPECT_EQ(item.text, c.after);
      item.text = c.before;
    }
    // Needed on each pass: the handler refuses a second item while it holds one, and this item is
    // about to go out of scope.
    handler->EndInput(&item);
  }
}

// A result of 1 lets the application have the key, 0 keeps it back. What counts is whether the
// input method is open; Return is held back only if something is shown as well.
TEST_F(ImeInput, KeysWaitWhileTheInputMethodComposes) {
  TextItem item(stage->GetCast(), u"");
  EXPECT_EQ(handler->OnKeyDown(SDLK_a, KMOD_NONE, u'a'), 1) << "no item: every key is delivered";
  handler->StartInput(&item, font.get());
  EXPECT_EQ(handler->OnKeyDown(SDLK_a, KMOD_NONE, u'a'), 1) << "closed: delivered";
  Check(IM_OPENED);
  EXPECT_EQ(handler->OnKeyDown(SDLK_a, KMOD_NONE, u'a'), 0);
  EXPECT_EQ(handler->OnKeyUp(SDLK_a, KMOD_NONE, u'a'), 0);
  EXPECT_EQ(handler->OnKeyDown(SDLK_RETURN, KMOD_NONE, 13), 1) << "nothing shown: Return reaches the dialog";
  Check(IM_COMPOSITION, u"ka", 4);
  EXPECT_EQ(handler->OnKeyDown(SDLK_RETURN, KMOD_NONE, 13), 0);
  Check(IM_CLOSED);
  EXPECT_FALSE(handler->IsOpen());
  EXPECT_EQ(handler->OnKeyDown(SDLK_a, KMOD_NONE, u'a'), 1);
  // A closed handler leaves the caller's color as it was, so the caret argument has to be filled
  // in beforehand.
  Color caret(1, 2, 3);
  handler->GetCaretColor(&caret);
  EXPECT_EQ(caret, Color(1, 2, 3));
  handler->EndInput(&item);
}

TEST_F(ImeInput, EventsAreTakenOnePerPassAndOpeningOrAResultDropsTheRest) {
  TextItem item(stage->GetCast(), u"");
  handler->StartInput(&item, font.get());
  InputMethod_PostEvent(IM_COMPOSITION, u"a", 2);
  InputMethod_PostEvent(IM_COMPOSITION, u"ab", 4);
  handler->ImeCheck();
  EXPECT_EQ(Shown(), u"a");
  handler->ImeCheck();
  EXPECT_EQ(Shown(), u"ab");
  handler->ImeCheck();  // nothing queued
  EXPECT_EQ(Shown(), u"ab");

  // Compared as a difference, since resets may have been counted before this point.
  const int resets = imetest::Calls().reset;
  InputMethod_PostEvent(IM_OPENED, nullptr, 0);
  InputMethod_PostEvent(IM_COMPOSITION, u"lost", 8);
  handler->ImeCheck();
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);
  EXPECT_EQ(imetest::Calls().reset, resets + 1) << "the composition under way is cancelled";
  InputMethod_PostEvent(IM_RESULT, u"r", 2);
  InputMethod_PostEvent(IM_COMPOSITION, u"lost", 8);
  // The result is applied before the rest is dropped: r joins the item and the composition behind
  // it is gone.
  handler->ImeCheck();
  EXPECT_EQ(InputMethod_GetEventNumber(), 0);
  EXPECT_EQ(item.text, u"r");
  handler->EndInput(&item);
}

TEST_F(ImeInput, OneItemAtATimeAndOneHandlerWithTheModule) {
  TextItem first(stage->GetCast(), u""), second(stage->GetCast(), u"");
  ASSERT_EQ(handler->StartInput(&first, font.get()), 1);
  EXPECT_EQ(handler->StartInput(&second, font.get()), 0);
  EXPECT_EQ(handler->EndInput(&second), 0);
  EXPECT_EQ(handler->EndInput(&first), 1);
  EXPECT_EQ(handler->EndInput(&first), 0);

  ImeHandler another;
  EXPECT_FALSE(another.IsAvailable()) << "the module is already started";
  EXPECT_EQ(another.StartInput(&second, font.get()), 0);

  // Without a usable back end no handler is available and items work without it.
  InputMethod_Quit();
  // The quit above frees the module, so the refusal below comes from the lack of a back end and
  // not from the module being taken.
  Platform::UseInputMethodBackends(nullptr);
  ImeHandler none;
  EXPECT_FALSE(none.IsAvailable());
  EXPECT_EQ(none.StartInput(&first, font.get()), 0);
}

TEST_F(ImeInput, AHandlerOutlivingItsCastForgetsTheMemberAndLeavesTheApplicationSlot) {
  TextItem item(stage->GetCast(), u"");
  handler->StartInput(&item, font.get());
  Application::SetIme(handler.get());
  // The opposite order to TearDown. The handler has to drop its member pointer when the cast goes,
  // or it would be left pointing at a deleted object. Its destructor then empties the
  // application's slot.
  stage.reset();  // the cast deletes its members with it
  EXPECT_EQ(handler->GetCastMemberText(), nullptr);
  handler.reset();
  EXPECT_EQ(Application::GetIme(), nullptr);
}

}  // namespace
