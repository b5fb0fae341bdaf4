#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/members/CastMemberTextInput.h"
#include "stagekit2/platform/Clipboard.h"
#include "stagekit2/stage/KeyListener.h"
#include "tests/members/MemberKit.h"

namespace {

class KeyLog : public KeyListener {
 public:
  void OnEnterKey(CastMember*, std::u16string text) override { events.push_back(u"enter " + text); }
  void OnKeyDown(CastMember*, SDLKey key, SDLMod, char16_t, bool, std::u16string text) override {
    events.push_back(u"key " + text);
    keys.push_back(key);
  }
  std::vector<std::u16string> events;
  std::vector<int> keys;
};

class ClosedClipboard : public Platform::ClipboardBackend {
 public:
  bool Put(const std::string&) override { return false; }
  bool Take(std::string&) override { return false; }
};

// An input 150 pixels wide for at most 10 characters at (10, 40).
struct TextInputTest : memberkit::MemberStage {
  TextInputTest() {
    Platform::SetClipboardText(u"");
    input = new CastMemberTextInput();
    input->Init(font.get(), 150, 10);
    input->Move(10, 40, true);
    input->SetKeyListener(&log);
  }
  int Width(const std::u16string& text) { return StringUtils::TextDim(text, font.get()).w; }
  // A key straight to the input, for its answer.
  bool Press(CastMemberTextInput* in, SDLKey key, int mod = KMOD_NONE, char16_t ch = 0, bool alnum = false) {
    return in->KeyDown(key, static_cast<SDLMod>(mod), ch, alnum);
  }

  CastMemberTextInput* input;
  KeyLog log;
};

TEST_F(TextInputTest, TypedKeysGoInAtTheCaretWhichFollows) {
  EXPECT_EQ(input->GetClassMemberType(), 10);
  EXPECT_TRUE(input->HasFocus());
  Type(u"ab1");
  EXPECT_EQ(input->GetText(), u"ab1");
  EXPECT_EQ(input->GetShownText(), u"ab1");
  EXPECT_EQ(input->GetCaretIndex(), 3);
  CastMemberTextImage* caret = input->GetCaret();
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->GetX(), 10 + Width(u"ab1") - 3);
  EXPECT_EQ(caret->GetY(), 42);
  input->SetPriority(5, false);
  EXPECT_EQ(caret->GetPriority(), 4);

  Key(SDLK_LEFT);
  Key(SDLK_LEFT);
  Type(u"X");
  EXPECT_EQ(input->GetText(), u"aXb1");
  Key(SDLK_BACKSPACE);
  Key(SDLK_DELETE);
  EXPECT_EQ(input->GetText(), u"a1");
  Key(SDLK_RIGHT);
  Key(SDLK_RIGHT);  // already at the end
  EXPECT_EQ(input->GetCaretIndex(), 2);
  Key(SDLK_HOME);  // changes nothing, and still reaches the listener
  EXPECT_EQ(log.events.back(), u"key a1");

  // Return reaches the listener twice: first as Enter, then as a key.
  log.events.clear();
  Key(SDLK_RETURN, KMOD_NONE, u'\r');
  EXPECT_EQ(log.events, (std::vector<std::u16string>{u"enter a1", u"key a1"}));

  // The keypad: digits with Num Lock, caret moves and forward delete without.
  input->Clear();
  Key(SDLK_KP4, KMOD_NUM, u'4');
  Key(SDLK_KP6, KMOD_NUM, u'6');
  EXPECT_EQ(input->GetText(), u"46");
  EXPECT_EQ(log.keys.back(), SDLK_6);
  Key(SDLK_KP4);
  EXPECT_EQ(input->GetCaretIndex(), 1);
  Key(SDLK_KP_PERIOD, KMOD_NUM);
  EXPECT_EQ(input->GetText(), u"4");
}

TEST_F(TextInputTest, FiltersCapitalsAndTheMaximumLength) {
  input->Init(font.get(), 150, 5);
  input->SetAllowedSymbols(u"-");
  EXPECT_TRUE(Press(input, SDLK_MINUS, KMOD_NONE, u'-'));
  EXPECT_TRUE(Press(input, SDLK_EXCLAIM, KMOD_LSHIFT, u'!'));  // refused quietly: no character to insert
  EXPECT_EQ(input->GetText(), u"-");
  EXPECT_EQ(log.events.size(), 2u);

  input->SetUppercaseOnly(true);
  Type(u"abc");
  EXPECT_EQ(input->GetText(), u"-ABC");
  EXPECT_TRUE(Press(input, SDLK_d, KMOD_NONE, u'd', true));
  EXPECT_FALSE(Press(input, SDLK_e, KMOD_NONE, u'e', true));  // would make 6 of at most 5
  EXPECT_EQ(input->GetText(), u"-ABCD");
  input->Init(font.get(), 150, 10);
  EXPECT_EQ(input->GetText(), u"-ABCD");  // Init keeps the text, the caret goes to its start
  EXPECT_EQ(input->GetCaretIndex(), 0);

  // Characters above 255 stay as they are: only ASCII letters have capitals here.
  input->Clear();
  input->SetAllowedSymbols(u"\u00e9\u0444");
  EXPECT_TRUE(Press(input, SDLK_UNKNOWN, KMOD_NONE, u'\u0444'));
  EXPECT_TRUE(Press(input, SDLK_UNKNOWN, KMOD_NONE, u'\u00e9'));
  EXPECT_EQ(input->GetText(), u"\u0444\u00e9");
}

TEST_F(TextInputTest, CopyAndPasteThroughTheClipboard) {
  input->SetUppercaseOnly(true);
  Platform::SetClipboardText(u"paste");
  Key(SDLK_v, KMOD_LCTRL, 0x16);
  EXPECT_EQ(input->GetText(), u"PASTE");
  input->SetAllowedSymbols(u"");
  Platform::SetClipboardText(u"a.b");
  EXPECT_FALSE(Press(input, SDLK_v, KMOD_LCTRL, 0x16));  // "." is not allowed: refused whole
  EXPECT_EQ(input->GetText(), u"PASTE");
  Platform::SetClipboardText(u"xy");
  EXPECT_TRUE(Press(input, SDLK_INSERT, KMOD_LSHIFT));
  EXPECT_EQ(input->GetText(), u"PASTEXY");

  // Ctrl+C copies what is shown, Ctrl+Insert the whole text.
  Key(SDLK_c, KMOD_LCTRL, 0x03);
  EXPECT_EQ(Platform::GetClipboardText(), u"PASTEXY");
  Platform::SetClipboardText(u"");
  Key(SDLK_INSERT, KMOD_RCTRL);
  EXPECT_EQ(Platform::GetClipboardText(), u"PASTEXY");

  // Nothing to paste is no failure; a clipboard that cannot be opened refuses
  // copies, and the text stays as it was.
  log.events.clear();
  Platform::SetClipboardText(u"");
  EXPECT_TRUE(Press(input, SDLK_v, KMOD_LCTRL, 0x16));
  ClosedClipboard closed;
  Platform::SetClipboardBackend(&closed);
  EXPECT_TRUE(Press(input, SDLK_INSERT, KMOD_LSHIFT));
  EXPECT_FALSE(Press(input, SDLK_c, KMOD_LCTRL, 0x03));
  EXPECT_FALSE(Press(input, SDLK_INSERT, KMOD_LCTRL));
  Platform::SetClipboardBackend(nullptr);
  EXPECT_EQ(input->GetText(), u"PASTEXY");
  EXPECT_EQ(log.events, (std::vector<std::u16string>{u"key PASTEXY", u"key PASTEXY"}));
}

TEST_F(TextInputTest, TheTextKeepsToTheWidthOrScrollsWithTheCaret) {
  const int w = Width(u"WWWW");
  input->Init(font.get(), w, 40);
  Type(u"WWWWWW");
  EXPECT_LT(Width(input->GetText()), w);  // a non-scrollable text never outgrows its member
  EXPECT_EQ(input->GetText(), input->GetShownText());

  input->Clear();
  input->SetScrollable(true);
  Type(u"WWWWWWWW");
  EXPECT_EQ(input->GetText(), u"WWWWWWWW");
  EXPECT_LE(Width(input->GetShownText()), w);
  EXPECT_GT(input->GetScrollOffset(), 0);
  // Ctrl+C and Ctrl+Insert differ now: the shown part against the whole.
  Key(SDLK_c, KMOD_LCTRL, 0x03);
  EXPECT_EQ(Platform::GetClipboardText(), input->GetShownText());
  Key(SDLK_INSERT, KMOD_LCTRL);
  EXPECT_EQ(Platform::GetClipboardText(), u"WWWWWWWW");

  // Left at the first shown character scrolls back by one.
  const int first = input->GetScrollOffset();
  while (input->GetCaretIndex() > first) Key(SDLK_LEFT);
  Key(SDLK_LEFT);
  EXPECT_EQ(input->GetScrollOffset(), first - 1);

  // A width of 0 shows nothing.
  input->Init(font.get(), 0, 40);
  input->SetText(u"abc");
  EXPECT_EQ(input->GetShownText(), u"");
}

TEST_F(TextInputTest, AClickPutsTheCaretAndTakesTheFocus) {
  input->SetText(u"Hello");
  auto* other = new CastMemberTextInput();
  other->Init(font.get(), 100, 10);
  other->Move(10, 80, true);
  EXPECT_TRUE(other->HasFocus());
  EXPECT_FALSE(input->HasFocus());
  Type(u"z");
  EXPECT_EQ(other->GetText(), u"z");
  EXPECT_EQ(input->GetText(), u"Hello");

  Click(11, 45);  // on the first character
  EXPECT_TRUE(input->HasFocus());
  EXPECT_FALSE(other->HasFocus());
  EXPECT_EQ(input->GetCaretIndex(), 0);
  Click(10 + Width(u"Hello") + 20, 45);  // right of the text
  EXPECT_EQ(input->GetCaretIndex(), 5);
  Click(10 + Width(u"He") - 2, 45);  // the caret's mark stands 3 pixels left of its place
  EXPECT_EQ(input->GetCaretIndex(), 2);

  // Deleting the input with the focus hands it back.
  other->SetFocus(true);
  cast->SafeDelete(other);
  Frame();
  EXPECT_TRUE(input->HasFocus());
  EXPECT_EQ(CastMemberTextInput::AllInputs().size(), 1u);
}

TEST_F(TextInputTest, TheCaretBlinksWhereTypingGoesAndStaysHiddenOtherwise) {
  CastMemberTextImage* caret = input->GetCaret();
  // Over two seconds: whether the caret was seen, and whether it was missed.
  const auto watch = [&] {
    bool seen = false, missed = false;
    for (int t = 0; t < 2000; t += 10) {
      Frame();
      (caret->IsVisible() ? seen : missed) = true;
    }
    return std::make_pair(seen, missed);
  };
  EXPECT_EQ(watch(), std::make_pair(true, true));
  input->AllowInput(false);
  EXPECT_EQ(watch(), std::make_pair(false, true));
  Type(u"x");
  EXPECT_EQ(input->GetText(), u"");
  input->AllowInput(true);
  EXPECT_EQ(watch(), std::make_pair(true, true));
  Type(u"x");
  EXPECT_EQ(input->GetText(), u"x");
  // A hidden input takes its caret along.
  input->Hide();
  EXPECT_EQ(watch(), std::make_pair(false, true));
  input->Show();
  EXPECT_EQ(watch(), std::make_pair(true, true));
  // Without the focus no caret shows, whatever happens to the input.
  auto* other = new CastMemberTextInput();
  other->Init(font.get(), 80, 5);
  input->Hide();
  input->Show();
  input->AllowInput(true);
  EXPECT_EQ(watch(), std::make_pair(false, true));
}

TEST_F(TextInputTest, TheCaretGoesWithItsInputWhoeverDeletesFirst) {
  // The cast deletes the caret: the input goes on without one.
  CastMemberTextImage* caret = input->GetCaret();
  cast->SafeDelete(caret);
  Frame();
  EXPECT_EQ(input->GetCaret(), nullptr);
  Type(u"ok");
  input->Move(20, 20, true);
  input->SetFocus(true);
  EXPECT_EQ(input->GetText(), u"ok");

  // The input goes first: its caret leaves the cast with it.
  auto* second = new CastMemberTextInput();
  second->Init(font.get(), 80, 5);
  CastMemberTextImage* secondCaret = second->GetCaret();
  EXPECT_TRUE(cast->Contains(secondCaret));
  cast->SafeDelete(second);
  Frame();
  EXPECT_FALSE(cast->Contains(secondCaret));

  // And a third stays for the cast to delete with everything it holds.
  auto* third = new CastMemberTextInput();
  third->Init(font.get(), 80, 5);
}

}  // namespace
