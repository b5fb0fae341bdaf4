/*
 * Checks what the name-entry dialog accepts, how it explains a refusal, and how the delete
 * confirmation words its question. Some tests construct an entry, ask it directly whether it may
 * close and give it back through the cast's SafeDelete. Others show it and send keys while a
 * stepped clock runs, which is how the timed messages and key clicks are reached. Settings go
 * through the shared config objects, so a write matters only to what reads it afterwards.
 */
#include <gtest/gtest.h>

#include "stagekit2/dialogs/DeleteNameDialog.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/EnterNameDialog.h"
#include "tests/dialogs/PlayerDialogKit.h"

namespace {

using playerkit::PlayerDialogStage;

// How often the log says a key click was asked for (no sound is registered).
size_t KeyClicks() {
  // The count covers the whole log text, so a test takes one count before the key and compares the
  // next with it.
  const std::string log = sktest::LogText();
  size_t count = 0;
  for (size_t at = log.find("Sound not found - AU_KEY_CLICK"); at != std::string::npos;
       at = log.find("Sound not found - AU_KEY_CLICK", at + 1))
    ++count;
  return count;
}

struct EnterName : PlayerDialogStage {
  // KeyClicks and the refusal tests search the log, so it has to be on before a test body runs.
  EnterName() { Debug::_AllowDebugDotText = true; }
  std::string Message(EnterNameDialog* entry) { return Text::Narrow(entry->GetMessageItem()->GetText()); }
  dialogkit::ListenerLog heard;
};

// The configured limit is clamped at both ends: 20 becomes 12, 0 and -3 become 1, and 7 passes
// unchanged. The name item's own maximum and the hint must follow the clamped number, not the
// configured one.
TEST_F(EnterName, TheLimitIsOneToTwelveAndTheHintSaysIt) {
  struct Case {
    const char16_t* limit;
    int expected;
  } cases[] = {{u"20", 12}, {u"0", 1}, {u"-3", 1}, {u"7", 7}};
  for (const Case& c : cases) {
    // Written before the constructor runs, because the item and the hint are checked right after
    // construction, without showing the dialog.
    EnterNameConfig()->Write(u"textinput", u"limit", c.limit);
    auto* entry = new EnterNameDialog(EnterNameConfig(), cast, 2, u"", {}, nullptr);
    EXPECT_EQ(entry->GetNameLimit(), c.expected) << Text::Narrow(c.limit);
    EXPECT_EQ(entry->GetNameItem()->GetMaxChars(), c.expected);
    EXPECT_EQ(Text::Narrow(entry->GetHintText()), "Up to " + std::to_string(c.expected) + " letters");
    // The hint is built, but the message line starts empty.
    EXPECT_EQ(Message(entry), "");
    cast->SafeDelete(entry);
  }
}

// Of "a-b.c 1_Z" the hyphen and the dot are dropped, which leaves 7 characters. From "xyz" the x
// then fills the eighth place, and y and z find no room.
TEST_F(EnterName, TypedNamesTakeLettersDigitsBlanksAndUnderscoresUpToTheLimit) {
  EnterNameConfig()->Write(u"textinput", u"limit", u"8");
  EnterNameDialog* entry = ShownEntry({});
  Type("a-b.c 1_Z");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abc 1_Z");
  Type("xyz");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abc 1_Zx") << "8 characters at most";
  // Upper case applies to letters typed from now on: q arrives as Q, while the "abc" already there
  // stays small.
  entry->SetUppercaseOnly(true);
  Key(SDLK_BACKSPACE, KMOD_NONE, 8);
  Type("q");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abc 1_ZQ");
}

// A letter past the limit is not dropped unseen: the hint says how long a
// name may be, for the two seconds of a refusal's message. A key the name
// refuses for what it is, or any letter below the limit, says nothing.
TEST_F(EnterName, ALetterPastTheLimitShowsTheLimit) {
  EnterNameConfig()->Write(u"textinput", u"limit", u"4");
  EnterNameDialog* entry = ShownEntry({});
  Type("abcd-");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abcd");
  EXPECT_EQ(Message(entry), "") << "a refused hyphen is no letter too many";
  Type("e");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abcd");
  EXPECT_EQ(Message(entry), "Up to 4 letters");
  EXPECT_NE(sktest::LogText().find("The name entry is full: Up to 4 letters"), std::string::npos);
  Run(2100);
  // An expired message is a single blank, while one never shown is the empty string, so the two
  // states can be told apart here.
  EXPECT_EQ(Message(entry), " ");
  // Deleting the d makes room again, so x is taken and no new hint replaces the blank.
  Key(SDLK_BACKSPACE, KMOD_NONE, 8);
  Type("x");
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "abcx");
  EXPECT_EQ(Message(entry), " ");
}

// Compares differences of KeyClicks around one refused key. The entry is already open when
// playclick is set to 0, so the setting has to take effect without building the dialog again.
TEST_F(EnterName, EveryKeyClicksWithPlayclickAlsoOnesTheInputRefuses) {
  EnterNameDialog* entry = ShownEntry({});
  size_t before = KeyClicks();
  Type("-");
  EXPECT_EQ(KeyClicks(), before + 1) << "a refused hyphen still clicks";
  EXPECT_EQ(Text::Narrow(entry->GetNameItem()->GetText()), "");
  EnterNameConfig()->Write(u"sound", u"playclick", u"0");
  before = KeyClicks();
  Type("-");
  EXPECT_EQ(KeyClicks(), before) << "without playclick only typed characters click";
}

// Names are compared whole and without regard to case: "ann" meets "Ann", but " Bo " does not meet
// "Bob". Three blanks count as empty. The unstorable letters are those whose low byte breaks a
// file name: 0x042F ends in 0x2F, the slash, and 0x0100 ends in 0x00, the terminator. 0x00EB fits
// in one byte and passes.
TEST_F(EnterName, ClosingChecksTheNameAndShowsWhyForTwoSeconds) {
  struct Case {
    const char16_t* name;
    const char* message;  // empty: accepted
  } cases[] = {
      {u"", "Empty"}, {u"   ", "Empty"}, {u"ann", "Taken"}, {u"ADD A PLAYER", "Taken"}, {u" Bo ", ""}, {u"Cy", ""},
      // Letters a file name would keep as "/", or as its end: no file could
      // hold the player's progress.
      {u"\u042Fna", "Unstorable"}, {u"Ann\u0100", "Unstorable"}, {u"Zo\u00EB", ""},
  };
  for (const Case& c : cases) {
    // A new entry for each case, so that no message is left over from the case before.
    auto* entry = new EnterNameDialog(EnterNameConfig(), cast, 2, u"", {u"Add a player", u"Ann", u"Bob"}, nullptr);
    entry->SetTextInputString(c.name);
    // The expected answer is derived from the table: an empty message means the dialog may close.
    EXPECT_EQ(entry->ValidateCloseDialog(1), *c.message == 0) << Text::Narrow(c.name);
    EXPECT_EQ(Message(entry), c.message) << Text::Narrow(c.name);
    cast->SafeDelete(entry);
  }
}

TEST_F(EnterName, ARefusedOkKeepsTheDialogAndBlanksTheMessageAfterTwoSeconds) {
  EnterNameDialog* entry = ShownEntry({u"Ann"}, false, &heard);
  Type("ann");
  Key(SDLK_RETURN, KMOD_NONE, 13);
  EXPECT_EQ(Message(entry), "Taken");
  EXPECT_EQ(cast->GetDialog(), entry);
  EXPECT_TRUE(heard.lines.empty()) << "a refused Enter reports nothing";
  EXPECT_NE(sktest::LogText().find("The name entry refuses \"ann\": Taken"), std::string::npos) << "and logs why";
  // The two waits bracket the two seconds: the message still stands after 1900 ms and is gone
  // after 2100 ms.
  Run(1900);
  EXPECT_EQ(Message(entry), "Taken");
  Run(200);
  EXPECT_EQ(Message(entry), " ");
  // Turns "ann" into "ani", which no longer matches the taken name, so the same Enter key now
  // closes and is reported.
  Key(SDLK_BACKSPACE, KMOD_NONE, 8);
  Type("i");
  Key(SDLK_RETURN, KMOD_NONE, 13);
  ASSERT_FALSE(heard.lines.empty());
  EXPECT_EQ(heard.lines.back(), "clicked 1 1");
  EXPECT_EQ(Text::Narrow(entry->GetTextInputString()), "ani");
}

// The location is tested as typed but read back trimmed: two blanks pass the check and come back
// as an empty string. This differs from the name, where blanks alone are refused.
TEST_F(EnterName, WithALocationEmptyIsRefusedAndBlanksAreAPlace) {
  auto* entry = new EnterNameDialog(EnterNameConfig(), cast, 2, u"", {}, u"ignored", nullptr);
  ASSERT_NE(entry->GetLocationItem(), nullptr);
  EXPECT_EQ(entry->GetType(), EnterNameDialog::kNameAndLocation);
  entry->SetTextInputString(u"Ann");
  EXPECT_FALSE(entry->ValidateCloseDialog(1));
  EXPECT_EQ(Message(entry), "Nowhere");
  entry->GetLocationItem()->SetText(u"  ");
  EXPECT_TRUE(entry->ValidateCloseDialog(1));
  EXPECT_EQ(Text::Narrow(entry->GetLocationInputString()), "");
  entry->GetLocationItem()->SetText(u" Oslo ");
  EXPECT_EQ(Text::Narrow(entry->GetLocationInputString()), "Oslo");
  // The message of the location form stands lower.
  EXPECT_EQ(entry->GetMessageItem()->GetY(), 150);
  cast->SafeDelete(entry);
}

// With type 1 the entry reports no name although it was built with "Ann", so validation ends in
// "Empty". Back at type 0, ResetName drops the "Bo" set meanwhile and restores the constructor's
// name.
TEST_F(EnterName, AnotherTypeHasNoNameAndRefusesEveryClose) {
  auto* entry = new EnterNameDialog(EnterNameConfig(), cast, 2, u"Ann", {}, nullptr);
  entry->SetType(1);
  EXPECT_EQ(entry->GetTextInputString(), u"");
  EXPECT_FALSE(entry->ValidateCloseDialog(1));
  EXPECT_EQ(Message(entry), "Empty");
  entry->SetType(0);
  entry->SetTextInputString(u"Bo");
  entry->ResetName();
  EXPECT_EQ(entry->GetTextInputString(), u"Ann");
  cast->SafeDelete(entry);
}

TEST_F(EnterName, TheDeleteConfirmationAsksAboutThePlayer) {
  dialogkit::ListenerLog answers;
  auto* confirm = new DeleteNameDialog(PlayAsConfig(), cast, 3, u"Ann", &answers);
  confirm->Init(PlayAsConfig(), u"deletedialog");
  ASSERT_NE(confirm->GetLabel().GetItem(), nullptr);
  EXPECT_EQ(Text::Narrow(confirm->GetLabel().GetItem()->GetText()), "Delete Ann?");
  // These writes come after the first label was checked and serve the second dialog, whose texts
  // are read without a call to Init.
  PlayAsConfig()->Write(u"deletetext2", u"beforename", u"Forget");
  PlayAsConfig()->Write(u"deletetext2", u"aftername", u"for good");
  PlayAsConfig()->Write(u"bodytext", u"str", u"All of {name}'s steps go.");
  auto* other = new DeleteNameDialog(PlayAsConfig(), cast, 3, u" Bo ", nullptr);
  EXPECT_EQ(Text::Narrow(other->GetLabel().GetItem()->GetText()), "Forget Bo for good");
  // The label trims the name, but the body puts it in place of {name} as given, hence the doubled
  // blank before Bo and the one after it.
  EXPECT_EQ(Text::Narrow(other->GetBodyText().GetItem()->GetText()), "All of  Bo 's steps go.");
  cast->SafeDelete(other);

  confirm->Show(0, 0, -1, -1, false, 200);
  PastPressLock();
  DialogItem* yes = confirm->GetItemByID(DeleteNameDialog::kYesId);
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->GetExit(), 1);
  EXPECT_EQ(confirm->GetItemByID(DeleteNameDialog::kNoId)->GetExit(), 2);
  // Escape answers as the No button does: the listener hears item 2, not item 1.
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  ASSERT_FALSE(answers.lines.empty());
  EXPECT_EQ(answers.lines.back(), "clicked 2 1");
}

}  // namespace
