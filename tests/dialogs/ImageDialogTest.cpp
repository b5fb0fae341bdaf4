/*
 * Tests dialogs that take their size and background from a picture, and the pop-up variant that
 * scales itself in. The fixtures build a dialog but leave it unshown, so a test can still add
 * buttons or swap the picture. After showing it, a test steps the clock and compares pixels, scale
 * or logged events. In the picture tests the dialog's own handler and the outside listener write
 * to one log, which makes their order visible.
 */
#include <gtest/gtest.h>

#include "stagekit2/dialogs/CastMemberDialogImage.h"
#include "stagekit2/dialogs/CastMemberPopupDialog.h"
#include "tests/dialogs/DialogKit.h"

namespace {

using dialogkit::Lines;

// Makes InitButton callable from a test and logs the dialog's own click handler. The override does
// not call the base, yet the outside listener is still expected to hear the click.
template <typename Base>
class Declaring : public Base {
 public:
  Declaring(Cast* cast, dialogkit::ListenerLog* own, DialogListener* outside)
      : Base(cast, 4, outside), _own(own) {}
  void Declare(Image* image, int x, int y, int id, int exitCode) { this->InitButton(image, Pt(x, y), id, exitCode); }
  void DialogButtonClicked(int, int itemId, int how) override {
    _own->Add("own clicked " + std::to_string(itemId) + " " + std::to_string(how));
  }

 private:
  // Not owned: the log must outlive any click the dialog can still receive.
  dialogkit::ListenerLog* _own;
};

struct ImageDialogs : dialogkit::DialogStage {
  ImageDialogs() {
    dialog = new Declaring<CastMemberDialogImage>(cast, &log, &log);
    dialog->InitBackground(Sheet(1, 200, 120), false);
  }
  void ShowAt(int x, int y) {
    dialog->Show(0, 0, x, y, false, 0);
    PastPressLock();
  }
  Declaring<CastMemberDialogImage>* dialog;
  dialogkit::ListenerLog log;
};

// The limit is 1024 x 768 even on this 640 x 480 stage, and it cuts the dialog's size only: the
// canvas keeps the picture's 1200 x 900.
TEST_F(ImageDialogs, SizedByItsPictureLimitedToTheLargestStage) {
  EXPECT_EQ(dialog->GetClassMemberType(), 7);
  dialog->InitBackground(Sheet(1, 1200, 900), false);
  ShowAt(0, 0);
  EXPECT_EQ(dialog->GetW(), 1024);
  EXPECT_EQ(dialog->GetH(), 768);
  ASSERT_NE(dialog->GetCanvas(), nullptr);
  EXPECT_EQ(dialog->GetCanvas()->GetW(), 1200);
  EXPECT_EQ(dialog->GetCanvas()->GetH(), 900);
  EXPECT_EQ(At(100, 100), dialogkit::FrameColour(0)) << "the picture is the background";
}

TEST_F(ImageDialogs, WithoutAPictureItHasNoSizeAndNoBackground) {
  dialog->InitBackground(nullptr, false);
  ShowAt(10, 10);
  EXPECT_EQ(dialog->GetW(), 0);
  EXPECT_EQ(dialog->GetH(), 0);
  EXPECT_EQ(cast->GetDialog(), dialog);
  // Drawing a frame must also work with no background at all.
  Frame();
}

TEST_F(ImageDialogs, DeclaredButtonsCloseByExitCodeAndReportTheMouseButton) {
  dialog->Declare(Sheet(4, 40, 20), 10, 10, 3, 0);
  dialog->Declare(Sheet(4, 40, 20), 60, 10, 1, 1);
  dialog->Declare(nullptr, 110, 10, 2, 2);
  ShowAt(100, 100);
  EXPECT_EQ(dialog->GetButtons().size(), 2u) << "a declared button without a picture is skipped";
  ASSERT_NE(dialog->GetEnterKeyItem(), nullptr);
  EXPECT_EQ(dialog->GetEnterKeyItem()->GetID(), 1);
  // The dialog stands at 100,100 and the first button at 10,10 inside it, so 115,115 falls on that
  // button.
  Click(115, 115);
  EXPECT_EQ(log.lines, (Lines{"own clicked 3 1", "clicked 3 1"})) << "exit code 0 stays open";
  EXPECT_EQ(cast->GetDialog(), dialog);
  log.lines.clear();
  Click(165, 115);
  // Exit code 1 closes the dialog, and the detaching is reported before the click that caused it.
  EXPECT_EQ(log.lines, (Lines{"detached", "own clicked 1 1", "clicked 1 1"}));
}

TEST_F(ImageDialogs, AnImmediateCheckBoxIsNotReportedAgainOnClosing) {
  dialog->Declare(Sheet(4, 40, 20), 60, 10, 1, 1);
  dialog->AddCheckBox(u"now", 10, 50, 4, false, 4, white, font.get(), true, Sheet(4, 12, 12), 0);
  dialog->AddCheckBox(u"later", 10, 80, 5, false, 4, white, font.get(), false, Sheet(4, 12, 12), 0);
  ShowAt(100, 100);
  Click(115, 155);
  EXPECT_EQ(log.lines, (Lines{"set 4 0 1"}));
  log.lines.clear();
  Key(SDLK_RETURN);
  // Closing reports the state of box 5 but leaves out box 4, which was reported when clicked. For
  // Enter the own handler gets 0 and the outside listener 1.
  EXPECT_EQ(log.lines, (Lines{"set 5 0 0", "detached", "own clicked 1 0", "clicked 1 1"}));
}

// A second showing is enough: buttons added twice would make the count 2. The 100 ms run outlasts
// the 50 ms fade, after which the cast has no dialog and needs to be set again.
TEST_F(ImageDialogs, ShownAgainItsDeclaredButtonsDoNotPileUp) {
  dialog->Declare(Sheet(4, 40, 20), 60, 10, 1, 1);
  dialog->SetFadeOutTime(50);
  for (int round = 0; round < 2; ++round) {
    dialog->SetCast(cast);
    ShowAt(100, 100);
    EXPECT_EQ(dialog->GetButtons().size(), 1u);
    Key(SDLK_RETURN);
    Run(100);
    EXPECT_EQ(cast->GetDialog(), nullptr);
  }
  dialog->SetCast(cast);
}

// ---------------------------------------------------------------- pop-up

struct Popups : dialogkit::DialogStage {
  Popups() {
    popup = new CastMemberPopupDialog(cast, 5, &log);
    popup->InitBackground(Sheet(1, 100, 60), false);
  }
  CastMemberPopupDialog* popup;
  dialogkit::ListenerLog log;
};

TEST_F(Popups, GrowsPastFullSizeAndSettles) {
  popup->Show(0, 0, 200, 200, false);
  EXPECT_FLOAT_EQ(popup->GetScaleX(), 0.1f);
  Frame(1);
  // The point 250,230 is the middle of the 100 x 60 picture placed at 200,200.
  EXPECT_NE(At(250, 230), dialogkit::FrameColour(0)) << "not drawn below 0.3";
  Frame(1);
  // Steps of 1 ms let the reading fall close to the peak.
  Run(200, 1);
  EXPECT_NEAR(popup->GetScaleX(), 1.1f, 0.02f);
  Run(150, 1);
  Frame(1);
  EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.0f);
  EXPECT_TRUE(popup->ScaleIsFullSize());
  Frame();
  EXPECT_EQ(At(250, 230), dialogkit::FrameColour(0));
}

TEST_F(Popups, HoldsAtThePeak) {
  popup->InitScaleToOnShow(0.1f, 1.2f, 100, 400, 100, 1);
  popup->Show(0, 0, 200, 200, false);
  // The phases add up from 100 ms growing, 400 holding and 100 settling: 120 ms is just past the
  // growth, 500 the end of the hold, and 650 past the whole course.
  Run(120, 1);
  EXPECT_NEAR(popup->GetScaleX(), 1.2f, 0.02f);
  Run(380, 10);
  EXPECT_NEAR(popup->GetScaleX(), 1.2f, 0.02f) << "held for 400 ms";
  Run(150, 10);
  EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.0f);
}

TEST_F(Popups, IgnoresPressesUntilFullSize) {
  popup->Show(0, 0, 200, 200, false);
  Run(50, 1);
  // Called directly instead of through the stage's queue, so the refusal can be read from the
  // return value.
  EXPECT_FALSE(popup->MouseDown(250, 230, 1));
}

}  // namespace
