/*
 * Drives CastMemberDialog on a test stage with simulated mouse, keys and frame time, and checks
 * where it stands, what it draws and what it reports. Each test builds the dialog's items first,
 * then shows it, then sends input. Listener calls are collected as text lines in one log, so a
 * comparison covers their order as well as their content. Time advances only through Frame and
 * Run, which is why the tests can expect exact milliseconds.
 */
#include <gtest/gtest.h>

#include "stagekit2/core/SDL_VideoWrapper.h"
#include "stagekit2/platform/Clipboard.h"
#include "tests/dialogs/DialogKit.h"
#include "tests/support/TestSupport.h"

namespace {

using dialogkit::Lines;

// A dialog that is also a listener of its own events.
class SelfListening : public CastMemberDialog {
 public:
  // The base gets no outside listener at first, so a test decides when one joins.
  SelfListening(Cast* cast, dialogkit::ListenerLog* log) : CastMemberDialog(cast, 3, nullptr), _log(log) {}
  void DialogButtonClicked(int, int itemId, int how) override {
    // The "own" prefix tells the dialog's own call from the outside listener's, as both write to
    // the same log.
    _log->Add("own clicked " + std::to_string(itemId) + " " + std::to_string(how));
  }

 private:
  dialogkit::ListenerLog* _log;
};

// Gives every test a fresh dialog with id 7 that is built but not yet shown, so items can still be
// added. Both button images are 60 by 20, and the sizes and positions expected below follow from
// that.
struct Dialogs : dialogkit::DialogStage {
  Dialogs() {
    dialog = new CastMemberDialog(cast, 7, &log);
    dialog->InitTextFont(font.get(), white, 0, black);
    ok = Sheet(4, 60, 20);
    cancel = Sheet(4, 60, 20);
    dialog->SetButtonImages(ok, cancel);
  }
  // The dialog goes to 50, 50, the base of the stage coordinates used below. The buttons value is
  // a choice and not a count: 1 gives OK and Cancel, 2 a single button.
  void Show(int buttons, int timeout = 0) {
    dialog->Show(buttons, timeout, 50, 50, false);
    PastPressLock();
  }
  void ClickItem(DialogItem* item) {
    // Item positions are relative to the dialog while clicks are in stage coordinates; 5 pixels in
    // lands inside the item.
    Click(dialog->GetX() + item->GetX() + 5, dialog->GetY() + item->GetY() + 5);
  }
  CastMemberDialog* dialog;
  dialogkit::ListenerLog log;
  Image* ok;
  Image* cancel;
};

// ---------------------------------------------------------------- sizing

TEST_F(Dialogs, StandardButtonsRunRightToLeftAlongTheBottom) {
  dialog->AddLine(0, 0, 100, 2, white, 30);
  Show(1);
  // The line asks for only 120, less than the row of buttons needs: two of 60 and three gaps of 7
  // make 141. The same gap shows in the positions, as Cancel at 66 and OK at -1 are 67 apart.
  EXPECT_EQ(dialog->GetW(), 141) << "100 + 20, then at least two buttons and their gaps";
  ASSERT_TRUE(dialog->GetCancelItem() && dialog->GetOKItem());
  EXPECT_EQ(dialog->GetCancelItem()->GetID(), 2);
  EXPECT_EQ(dialog->GetCancelItem()->GetX(), 66);
  EXPECT_EQ(dialog->GetOKItem()->GetX(), -1);
  EXPECT_EQ(dialog->GetOKItem()->GetY(), dialog->GetH() - 20);
  // The standard pair does not answer Enter or Esc by itself; a test that wants this sets the
  // items.
  EXPECT_EQ(dialog->GetEnterKeyItem(), nullptr);
  EXPECT_EQ(dialog->GetEscKeyItem(), nullptr);
}

TEST_F(Dialogs, ItemsReachingFarGiveAWidthOf1044) {
  dialog->AddLine(0, 0, 2000, 2, white, 10);
  Show(0);
  EXPECT_EQ(dialog->GetW(), 1044);
  // The dialog is not moved to make up for its width, even though it now reaches past the right
  // edge of the 640 wide stage.
  EXPECT_EQ(dialog->GetX(), 50);
}

TEST_F(Dialogs, OneButtonIsBothOKAndTheEscItem) {
  Show(2);
  DialogItem* only = dialog->GetCancelItem();
  ASSERT_NE(only, nullptr);
  // The single button is returned as the Cancel item but has id 1, which is OK's id, so closing
  // with it reports 1.
  EXPECT_EQ(only->GetID(), 1);
  EXPECT_EQ(only->GetExit(), 1);
  EXPECT_EQ(dialog->GetEscKeyItem(), only);
  EXPECT_EQ(dialog->GetButtons().size(), 1u);
}

TEST_F(Dialogs, AShortTextSitsAtMinusOne) {
  DialogItem* text = dialog->AddText(u"Hi", 12);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetX(), -1);
  EXPECT_EQ(text->GetY(), 12);
}

TEST_F(Dialogs, CentringKeepsTheDialogOnTheStage) {
  struct Case {
    int w, h, x, y;
  } cases[] = {{100, 60, 270, 210}, {700, 60, 0, 210}, {100, 500, 270, 0}};
  for (const auto& c : cases) {
    dialog->SetDimensions(c.w, c.h);
    dialog->Center();
    EXPECT_EQ(dialog->GetX(), c.x) << c.w;
    EXPECT_EQ(dialog->GetY(), c.y) << c.h;
  }
  // Centred with the offset, y would be 190 + 300 = 490, so it is held at 480 - 100 = 380.
  CastMemberDialog::SetCenterOffset(0, 300);
  dialog->SetDimensions(100, 100);
  dialog->Center();
  EXPECT_EQ(dialog->GetY(), 380) << "the bottom edge on the stage's bottom edge";
  // The offset is static and would shift the dialogs centred by later tests.
  CastMemberDialog::SetCenterOffset(0, 0);
}

// ---------------------------------------------------------------- closing

TEST_F(Dialogs, OKCommitsAndReportsTrimmedTextsCancelRestores) {
  Color back(20, 20, 20, 255);
  DialogItem* box = dialog->AddCheckBox(u"Sound", 10, 10, 4, false, 4, false, Sheet(4, 12, 12));
  // The outer blanks are there to be trimmed: OK has to report "Ann".
  dialog->AddTextInput(u" Ann  ", 10, 40, 200, 24, 6, font.get(), white, back, 12, false, 0);
  dialog->SetFadeOutTime(50);
  Show(1);
  ClickItem(box);
  EXPECT_TRUE(box->GetState());
  ClickItem(dialog->GetOKItem());
  // Values come before the click, so a listener already knows them when it hears that OK was
  // pressed.
  EXPECT_EQ(log.lines, (Lines{"set 4 0 1", "text 6 Ann", "clicked 1 0"}));
  EXPECT_TRUE(box->GetCommittedState());
  Run(100);  // faded out, off the stage, the outside listener forgotten
  EXPECT_EQ(log.lines.back(), "detached");

  log.lines.clear();
  // The finished fade took the dialog off its cast and dropped the listener, so both must be set
  // again before it is shown.
  dialog->SetCast(cast);
  dialog->SetListener(&log);
  Show(1);
  ClickItem(box);
  EXPECT_FALSE(box->GetState());
  ClickItem(dialog->GetCancelItem());
  EXPECT_TRUE(box->GetState()) << "cancel restores the value the last OK committed";
  EXPECT_EQ(log.lines, Lines{"clicked 2 0"}) << "cancel reports no values";
}

TEST_F(Dialogs, ItemsPressedLeaveTheDialogWhereItStandsItsBackgroundDragsIt) {
  DialogItem* box = dialog->AddCheckBox(u"Sound", 10, 10, 4, false, 4, false, Sheet(4, 12, 12));
  dialog->AddLine(10, 60, 100, 2);
  Show(1);
  ASSERT_TRUE(dialog->AllowDragging());
  ClickItem(box);
  ClickItem(box);
  Run(400);  // long enough for any glide back
  EXPECT_EQ(dialog->GetX(), 50);
  EXPECT_EQ(dialog->GetY(), 50);

  // A press beside every item takes the dialog along, raised while dragged
  // and back at its own priority once dropped.
  const int priority = dialog->GetPriority();
  // This point is 5, 40 inside the dialog, below the check box and above the line at 60, so it
  // hits only background.
  stage->MouseDown(50 + 5, 50 + 40, 1);
  Frame();
  // The last step is at 95, 110, which is 40 right and 20 down from the press. The dialog moves by
  // the same amount, from 50, 50 to 90, 70.
  for (int step = 1; step <= 4; ++step) {
    stage->MouseDrag(55 + step * 10, 90 + step * 5);
    Frame();
  }
  EXPECT_EQ(dialog->GetX(), 90) << "dragged";
  EXPECT_EQ(cast->GetDragObj(), dialog);
  stage->MouseUp(95, 110, 1);
  Frame();
  EXPECT_EQ(dialog->GetX(), 90) << "released";
  EXPECT_EQ(dialog->GetPriority(), priority);
  // A press and release on the background without a move raises nothing either.
  Click(95, 110);
  EXPECT_EQ(dialog->GetPriority(), priority);
  Run(400);
  EXPECT_EQ(dialog->GetX(), 90);
  EXPECT_EQ(dialog->GetY(), 70);
  ClickItem(box);
  Run(400);
  EXPECT_EQ(dialog->GetX(), 90) << "and stays where it was left";
}

TEST_F(Dialogs, HowAPressIsReported) {
  auto* self = new SelfListening(cast, &log);
  self->InitTextFont(font.get(), white, 0, black);
  self->SetButtonImages(ok, cancel);
  self->SetListener(self);
  // Registering the dialog with itself would report every click to it twice, so the outside
  // listener stays empty.
  EXPECT_EQ(self->GetListener(), nullptr) << "never its own outside listener";
  self->AddClickableText(u"more", 10, 10, white, font.get(), 5);
  DialogItem* enter = self->AddButton(Sheet(4, 30, 20), 10, 40, 8, 0);
  self->SetEnterKeyItem(enter);
  self->Show(1, 0, 20, 20, false);
  PastPressLock();
  // Joins only now, so from here each press has two receivers: the dialog's own method first, then
  // the outside listener.
  self->SetListener(&log);
  Click(20 + 12, 20 + 14);
  EXPECT_EQ(log.lines, (Lines{"own clicked 5 1", "clicked 5 1"})) << "a clickable text reports the mouse button";
  log.lines.clear();
  Key(SDLK_RETURN);
  // The button was added with exit code 0, so the dialog stays open. The last number differs by
  // receiver: 0 for the dialog itself, 1 for the outside listener.
  EXPECT_EQ(log.lines, (Lines{"own clicked 8 0", "clicked 8 1"})) << "Enter without an exit code";
  log.lines.clear();
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(log.lines.empty()) << "no Esc item";
  self->SetEscKeyItem(self->GetCancelItem());
  Key(SDLK_ESCAPE);
  // Without a fade the close detaches at once, before the click is reported, yet the outside
  // listener still gets that click.
  EXPECT_EQ(log.lines, (Lines{"detached", "own clicked 2 0", "clicked 2 1"}));
}

TEST_F(Dialogs, ReleaseOutsideThePressedButtonNeitherClosesNorReports) {
  Show(1);
  DialogItem* okItem = dialog->GetOKItem();
  stage->MouseDown(50 + okItem->GetX() + 5, 50 + okItem->GetY() + 5, 1);
  Frame();
  // A button acts on release, and only if the release is over it too; otherwise it just goes back
  // to unpressed.
  stage->MouseUp(5, 5, 1);
  Frame();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(cast->GetDialog(), dialog);
  EXPECT_FALSE(okItem->GetState());
}

TEST_F(Dialogs, EscClosesEvenWhenValidationRefuses) {
  class Refusing : public CastMemberDialog {
   public:
    using CastMemberDialog::CastMemberDialog;
    // Refuses every close, so whatever still closes the dialog has gone around validation.
    bool ValidateCloseDialog(int) override { return false; }
  };
  auto* refusing = new Refusing(cast, 9, &log);
  refusing->SetButtonImages(ok, cancel);
  refusing->Show(2, 0, 10, 10, false);
  PastPressLock();
  DialogItem* button = refusing->GetCancelItem();
  Click(10 + button->GetX() + 5, 10 + button->GetY() + 5);
  EXPECT_EQ(log.lines, Lines{"clicked 1 1"}) << "refused: reported with the mouse button, still open";
  EXPECT_EQ(cast->GetDialog(), refusing);
  // The single button is also the Esc item, so this is the same button as above, now closing
  // without being asked.
  Key(SDLK_ESCAPE);
  EXPECT_EQ(cast->GetDialog(), nullptr);
}

// ---------------------------------------------------------------- keys

TEST_F(Dialogs, TabCyclesTheInputsInTheOrderAdded) {
  Color back(20, 20, 20, 255);
  DialogItem* a = dialog->AddTextInput(u"", 10, 10, 100, 24, 1, font.get(), white, back, 8, true, 0);
  DialogItem* b = dialog->AddTextInput(u"", 10, 40, 100, 24, 2, font.get(), white, back, 8, true, 0);
  DialogItem* c = dialog->AddTextInput(u"", 10, 70, 100, 24, 3, font.get(), white, back, 8, true, 0);
  Show(0);
  // Begins with the input that has the focus right after Show; three Tabs then have to wrap round
  // to it.
  std::vector<DialogItem*> seen{dialog->GetFocusedTextInput()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Key(SDLK_TAB, KMOD_NONE, 9));
    seen.push_back(dialog->GetFocusedTextInput());
  }
  EXPECT_EQ(seen, (std::vector<DialogItem*>{a, b, c, a}));
}

TEST_F(Dialogs, TypedKeysEditTheFocusedInput) {
  Color back(20, 20, 20, 255);
  DialogItem* input = dialog->AddTextInput(u"", 10, 10, 200, 24, 6, font.get(), white, back, 8, true, 0);
  Show(0);
  EXPECT_TRUE(Key(SDLK_BACKSPACE, KMOD_NONE, 8));
  // The key still returned true: an empty input handles Backspace even when there is nothing to
  // remove.
  EXPECT_EQ(input->GetText(), u"") << "backspace in an empty input removes nothing";
  // No character comes with this key, so the digit has to be worked out from the key and the
  // NumLock state.
  Key(SDLK_KP7, KMOD_NUM, 0);
  EXPECT_EQ(input->GetText(), u"7") << "NumLock keypad 7 is the digit";
  Key(SDLK_a, KMOD_NONE, u'a');
  // Ctrl+A arrives with the control character 1, which must not be inserted.
  Key(SDLK_a, KMOD_LCTRL, 1);
  EXPECT_EQ(input->GetText(), u"7a") << "Ctrl+A is no text";
  EXPECT_FALSE(Key(SDLK_MINUS, KMOD_NONE, u'-')) << "refused by an alphanumeric-only input";
  Key(SDLK_BACKSPACE, KMOD_NONE, 8);
  EXPECT_EQ(input->GetText(), u"7");

  EXPECT_TRUE(Key(SDLK_c, KMOD_LCTRL, 3));
  EXPECT_EQ(Platform::GetClipboardText(), u"7");
  Platform::SetClipboardText(u"a-b");
  EXPECT_FALSE(Key(SDLK_v, KMOD_LCTRL, 22)) << "a paste holding a hyphen is refused whole";
  Platform::SetClipboardText(u"xy");
  EXPECT_TRUE(Key(SDLK_INSERT, KMOD_LSHIFT, 0));
  // "7xy" also proves that nothing of the refused "a-b" was inserted, not even its letters.
  EXPECT_EQ(input->GetText(), u"7xy");
}

TEST_F(Dialogs, KeysReachOnlyTheCurrentDialog) {
  Color back(20, 20, 20, 255);
  DialogItem* input = dialog->AddTextInput(u"", 10, 10, 200, 24, 6, font.get(), white, back, 8, false, 0);
  Show(0);
  // Empties the cast's dialog slot. The key is then handed straight to the dialog, which has to
  // refuse it itself.
  cast->AttachDialog(nullptr, false, false);
  EXPECT_FALSE(dialog->KeyDown(SDLK_a, KMOD_NONE, u'a', true));
  EXPECT_EQ(input->GetText(), u"");
}

// ---------------------------------------------------------------- time

TEST_F(Dialogs, TimeoutsCountFromShow) {
  // A time-out below one second is raised to one second: 500 is reported at about 1010 ms, like
  // 3000 at about 3010. Checking 30 ms before and 10 ms after that moment pins it down.
  struct Case {
    int timeout;
    unsigned int reportedBy;
  } cases[] = {{3000, 3010}, {500, 1010}};
  for (const auto& c : cases) {
    auto* timed = new CastMemberDialog(cast, 8, &log);
    log.lines.clear();
    timed->Show(0, c.timeout, 0, 0, false);
    Run(c.reportedBy - 30);
    EXPECT_TRUE(log.lines.empty()) << c.timeout;
    Run(40);
    EXPECT_EQ(log.lines, (Lines{"timesup", "detached"})) << c.timeout;
    cast->SafeDelete(timed);
  }
  auto* untimed = new CastMemberDialog(cast, 8, &log);
  log.lines.clear();
  // A time-out of 0 means no limit, so nothing may be reported however long the dialog stays.
  untimed->Show(0, 0, 0, 0, false);
  Run(8000, 100);
  EXPECT_TRUE(log.lines.empty());
}

// A press while the dialog fades out does nothing, inside it or beside it,
// and the dialog says so, once for each press.
TEST_F(Dialogs, APressWhileTheDialogFadesIsRefusedAndSaid) {
  DialogItem* box = dialog->AddCheckBox(u"Sound", 10, 10, 4, false, 4, false, Sheet(4, 12, 12));
  // Long enough for both presses below to fall within the fade.
  dialog->SetFadeOutTime(300);
  Show(1);
  ClickItem(dialog->GetOKItem());
  Frame();
  ASSERT_TRUE(dialog->Fading());
  const size_t logMark = sktest::LogText().size();
  ClickItem(box);
  EXPECT_FALSE(box->GetState()) << "the box took a press as the dialog faded";
  Click(600, 400);
  const std::string said = sktest::LogText().substr(logMark);
  // The log gives the press in stage coordinates, so this repeats the sum in ClickItem.
  const std::string at =
      std::to_string(dialog->GetX() + box->GetX() + 5) + " " + std::to_string(dialog->GetY() + box->GetY() + 5);
  for (const std::string& line : {"The dialog refuses a press at " + at + ": it is fading",
                                  std::string("The dialog refuses a press outside it: it is fading")})
    EXPECT_NE(said.find(line), std::string::npos) << said;
  size_t lines = 0;
  for (size_t from = said.find("refuses a press"); from != std::string::npos;
       from = said.find("refuses a press", from + 1))
    ++lines;
  // Counting the phrase shows that neither press is logged twice.
  EXPECT_EQ(lines, 2u) << said;
}

// The first fade-in counts from construction: a dialog built 300 ms before
// it shows, with a 1 s fade, opens a third of the way in; one shown at once
// starts from nothing.
TEST_F(Dialogs, TheFirstFadeInCountsFromConstruction) {
  auto* late = new CastMemberDialog(cast, 8, &log);
  late->SetFadeInTime(1000);
  Run(300);
  late->Show(0, 0, 0, 0, false);
  Frame();
  // 310 is the 300 ms waited plus one 10 ms frame, giving an alpha of 79. The tolerance of 8 is
  // worth about 31 ms of fade.
  EXPECT_NEAR(late->GetAlpha(), 255 * 310 / 1000, 8);
  cast->SafeDelete(late);
  Frame();

  auto* prompt = new CastMemberDialog(cast, 8, &log);
  prompt->SetFadeInTime(1000);
  prompt->Show(0, 0, 0, 0, false);
  Frame();
  // Only the one frame counts here, which gives an alpha of 2.
  EXPECT_NEAR(prompt->GetAlpha(), 255 * 10 / 1000, 8);
  cast->SafeDelete(prompt);
}

TEST_F(Dialogs, APressBesideTheDialogBlinksItsEnterButtonThreeTimes) {
  DialogItem* enter = dialog->AddButton(Sheet(4, 30, 20), 10, 10, 8, 1);
  dialog->SetEnterKeyItem(enter);
  Show(0);
  Run(1200);
  stage->MouseDown(600, 400, 1);
  std::vector<int> onAt;
  bool was = false;
  for (int t = 0; t < 900; t += 10) {
    Frame(10);
    // Notes only the moment the highlight comes on, so each blink is counted once however many
    // frames it lasts.
    if (enter->GetHover() && !was) onAt.push_back(t);
    was = enter->GetHover();
  }
  stage->MouseUp(600, 400, 1);
  ASSERT_EQ(onAt.size(), 3u);
  EXPECT_EQ(onAt[1] - onAt[0], 260);
  EXPECT_EQ(onAt[2] - onAt[1], 260);
  EXPECT_EQ(dialog->GetState(), 1) << "back to waiting";
  EXPECT_FALSE(enter->GetHover());
}

TEST_F(Dialogs, APressBesideADialogWithoutEnterItemDimsIt) {
  Show(0);
  Run(1200);
  stage->MouseDown(600, 400, 1);
  int lowest = 255;
  for (int t = 0; t < 400; t += 10) {
    Frame(10);
    // The dimming passes by itself, so the lowest alpha is kept from frame to frame; the final
    // value alone would show nothing.
    lowest = std::min(lowest, dialog->GetAlpha());
  }
  EXPECT_EQ(lowest, 255 - 64);
  EXPECT_EQ(dialog->GetAlpha(), 255);
}

TEST_F(Dialogs, APressBesideADisposableDialogClosesItAsEsc) {
  dialog->DisposeOnMouseDownOutside();
  Show(2);
  stage->MouseDown(600, 400, 1);
  Frame();
  EXPECT_EQ(cast->GetDialog(), nullptr);
  // No release is needed. The order is the one Esc gives, detached first and then the click, and
  // the id is that of the single button.
  EXPECT_EQ(log.lines, (Lines{"detached", "clicked 1 1"}));
}

TEST_F(Dialogs, AFocusedInputBlinksItsCaretEvery500ms) {
  Color back(20, 20, 20, 255);
  Color bright(250, 250, 250, 255);
  dialog->AddTextInput(u"", 10, 10, 200, 24, 6, font.get(), bright, back, 8, true, 0);
  Show(0);
  // The dialog's 50 plus the input's 10, then the offset of the caret in an empty input; 12 is
  // half of the input's height.
  const int caretX = 50 + 10 + 2 + 5 + 1, caretY = 50 + 10 + 12;
  std::vector<bool> shown;
  for (int i = 0; i < 6; ++i) {
    Run(250);
    shown.push_back(At(caretX, caretY).r > 200);
  }
  // Samples are 250 ms apart, so 1, 3 and 5 lie at 500, 1000 and 1500 ms. With a change every 500
  // ms, neighbours among them must differ.
  EXPECT_NE(shown[1], shown[3]);
  EXPECT_NE(shown[3], shown[5]);
}

// ---------------------------------------------------------------- faults

TEST_F(Dialogs, ShownAgainAfterItsFadeTheButtonsDoNotPileUp) {
  dialog->SetFadeOutTime(100);
  for (int round = 0; round < 3; ++round) {
    dialog->SetCast(cast);
    Show(1);
    // Buttons left from earlier rounds would make this 4 and then 6.
    EXPECT_EQ(dialog->GetButtons().size(), 2u) << round;
    EXPECT_EQ(dialog->GetItems().size(), 2u) << round;
    Key(SDLK_ESCAPE);  // no Esc item: nothing
    ClickItem(dialog->GetCancelItem());
    Run(200);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetCast(), nullptr);
  }
  // After the last fade no cast holds the dialog, so the test has to delete it.
  delete dialog;
}

TEST_F(Dialogs, DeletingADialogTheCastStillHoldsLeavesNothingBehind) {
  Show(1);
  ASSERT_EQ(cast->GetDialog(), dialog);
  cast->SafeDelete(dialog);
  EXPECT_EQ(cast->GetDialog(), nullptr);
  // Frames after the deletion would run into any pointer the cast or stage had kept.
  Frame();
  Frame();

  // Fading out after a close, deleted by its owner before the fade's cue.
  auto* fading = new CastMemberDialog(cast, 8, &log);
  fading->SetButtonImages(ok, cancel);
  fading->SetFadeOutTime(300);
  fading->Show(2, 0, 10, 10, false);
  PastPressLock();
  Key(SDLK_ESCAPE);
  ASSERT_EQ(cast->GetDialog(), fading) << "a fading modal dialog keeps its slot until the cue";
  log.lines.clear();
  cast->Remove(fading, true, false);  // only the slot holds it now
  delete fading;
  EXPECT_EQ(cast->GetDialog(), nullptr);
  EXPECT_TRUE(log.lines.empty()) << "no Detach, no listener";
  // Runs past the 300 ms fade, so a cue still aimed at the deleted dialog would come due here.
  Run(400);
}

TEST_F(Dialogs, AScaledFadedDialogKeepsItsUnfadedSurface) {
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  auto* scaled = new CastMemberDialog(cast, 8, &log);
  scaled->InitBorders(Color(200, 200, 200, 255), Color(200, 200, 200, 255), 10);
  scaled->AddLine(0, 0, 100, 100, Color(200, 200, 200, 255), 100);
  scaled->Show(0, 0, 100, 100, false);
  scaled->SetScale(2.0f, 0.0f);
  scaled->SetAlpha(128);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    scaled->Repaint();
    Frame();
    // Grey 200 at alpha 128 is about 100 over black. Fading the faded result again would give 50,
    // 25 and 12 in the next frames, so the first and fourth readings would differ.
    seen.push_back(At(scaled->GetScaledX() + 5, scaled->GetScaledY() + 5).r);
  }
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
  EXPECT_GT(seen[0], 60);
  EXPECT_EQ(seen[0], seen[3]) << "faded once per frame, not again and again";
}

TEST_F(Dialogs, ADeletedScaledDialogGivesBackItsSurfaces) {
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  auto showScaledAndDelete = [&] {
    auto* scaled = new CastMemberDialog(cast, 8, &log);
    scaled->InitBorders(Color(200, 200, 200, 255), Color(200, 200, 200, 255), 10);
    scaled->AddLine(0, 0, 100, 100, Color(200, 200, 200, 255), 100);
    scaled->Show(0, 0, 100, 100, false);
    scaled->SetScale(2.0f, 0.0f);
    scaled->Repaint();
    Frame();
    cast->SafeDelete(scaled);
    Frame();
  };
  showScaledAndDelete();  // the first frames make the stage's own surfaces
  const int surfaces = SDL_VideoWrapper::GetClassUseCount();
  showScaledAndDelete();
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
  // The second round creates and deletes a dialog just like the first, so a surface it failed to
  // release would raise the count.
  EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces);
}

}  // namespace
