/*
 * Exercises dialog items directly, without configuration files: how they choose a picture frame,
 * where pins and justification place them, and how they react to clicks, slider moves and pasted
 * text. Items are added to a dialog and then either called straight away or shown, repainted and
 * read back as pixels from the stage. Positions are given within the dialog, so pixel checks add
 * the place where it was shown. A listener log records what the dialog reports, which lets the
 * slider tests tell a change from a refused one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "stagekit2/core/StringUtils.h"
#include "stagekit2/platform/Clipboard.h"
#include "stagekit2/stage/TextSurface.h"
#include "tests/dialogs/DialogKit.h"

namespace {

using dialogkit::FrameColour;

// The dialog is made in the constructor's body, when the log member already exists. The log is
// declared after the dialog pointer, so an initialiser for that pointer would run before the log
// was built.
struct Items : dialogkit::DialogStage {
  Items() { dialog = new CastMemberDialog(cast, 7, &log); }
  // Shown without standard buttons at (x, y), past the cast's press lock.
  void ShowAt(int x, int y) {
    dialog->Show(0, 0, x, y, false);
    PastPressLock();
  }
  CastMemberDialog* dialog;
  dialogkit::ListenerLog log;
};

// The cases are steps of one sequence, not independent: each set-up works on the state the earlier
// ones left. The button pressed in the second case is still pressed in the third, where only the
// pointer has moved away, and the check box stays inactive when it is checked. Adding or
// reordering cases therefore changes what later ones see.
TEST_F(Items, FramesReadBackAsPixels) {
  Image* four = Sheet(4, 20, 12);
  Image* five = Sheet(5, 20, 12);
  DialogItem* button = dialog->AddButton(four, 10, 10, 3, 0);
  DialogItem* box = dialog->AddCheckBox(u"box", 10, 40, 4, false, 4, white, font.get(), false, Sheet(4, 20, 12), 0);
  DialogItem* custom = dialog->AddCustomButton(five, 10, 70, 5, 5, 0);
  ASSERT_TRUE(button && box && custom);
  ShowAt(100, 100);
  struct Case {
    const char* what;
    DialogItem* item;
    std::function<void()> setUp;
    int frame;
  };
  // Aims at the centre of a 20 by 12 frame in stage coordinates: the button at (10, 10) in a
  // dialog shown at (100, 100) is hovered at (120, 116).
  auto hoverOver = [&](DialogItem* item) {
    stage->MouseMove(100 + item->GetX() + 10, 100 + item->GetY() + 6);
  };
  const Case cases[] = {
      {"a button at rest", button, [] {}, 0},
      {"a pressed and hovered button", button, [&] { button->SetState(true); hoverOver(button); }, 2},
      {"a pressed button", button, [&] { stage->MouseMove(0, 0); }, 1},
      {"a button of a dialog that is not the current one", button,
       [&] { cast->AttachDialog(nullptr, false, false); }, 0},
      {"an inactive button", button, [&] { button->SetInactive(true); }, 3},
      {"an inactive, unchecked check box", box, [&] { box->SetInactive(true); }, 1},
      {"an inactive, checked check box", box, [&] { box->SetState(true); }, 3},
      {"an inactive 5-frame custom button", custom, [&] { custom->SetInactive(true); }, 4},
  };
  for (const Case& c : cases) {
    c.setUp();
    // The set-up may change nothing that asks for a repaint, so the item is marked dirty by hand
    // before the dialog is repainted and the pixel read.
    c.item->SetDirty();
    dialog->RepaintAll(nullptr);
    Frame();
    Frame();
    EXPECT_EQ(At(100 + c.item->GetX() + 10, 100 + c.item->GetY() + 6), FrameColour(c.frame)) << c.what;
  }
}

TEST_F(Items, PinsApplyInOrderSoLaterBitsWin) {
  dialog->SetDimensions(200, 100);
  // The item is 20 by 12 in a 200 by 100 dialog. Centring ignores the margins: (200 - 20) / 2
  // gives 90 and (100 - 12) / 2 gives 44. The order is not that of the bit values: 0x40 snaps
  // first, since a later snap would turn the left margin's 7 into 5, and 0x02 comes after 0x10.
  // With 0x08 the y becomes 100 - 12 - 5 - 2 = 81, and x keeps its 3.
  struct Case {
    int pin;
    int x, y;
    int wantX, wantY;
  } cases[] = {
      {0x12, 33, 33, 200 - 20 - 7, 33},  // the right pin overrides the centring
      {0x41, 33, 33, 7, 30},             // snapped to 5, then x at the left margin
      {0x30, 0, 0, 90, 44},
      {0x08, 3, 3, 3, 100 - 12 - 5 - 2},
  };
  for (const auto& c : cases) {
    DialogItem* item = dialog->AddButton(Sheet(4, 20, 12), c.x, c.y, 9, 0);
    item->SetPin(c.pin);
    item->PinAdjust(7, 7, 8, 5, 1, 2);
    EXPECT_EQ(item->GetX(), c.wantX) << c.pin;
    EXPECT_EQ(item->GetY(), c.wantY) << c.pin;
  }
  DialogItem* bare = dialog->AddButton(Sheet(4, 20, 12), 3, 3, 9, 0);
  bare->SetPin(0x0A);
  // Without margins the item touches the edges: 200 - 20 is 180 and 100 - 12 is 88, so the extra 2
  // taken off at the bottom above is dropped as well.
  bare->SetNoMargins(true);
  bare->PinAdjust(7, 7, 8, 5, 1, 2);
  EXPECT_EQ(bare->GetX(), 180);
  EXPECT_EQ(bare->GetY(), 88);
}

TEST_F(Items, RightJustifiedTextDrawsAtTheFarEndOfItsWidth) {
  DialogItem* text = dialog->AddText(u"Wide", 0, 0, 0, white, font.get(), 3, 200);
  ASSERT_NE(text, nullptr);
  // The text's width depends on the font, so it is measured here and the expected offsets are
  // worked out from it.
  const int w = StringUtils::TextDim(u"Wide", font.get()).w;
  EXPECT_EQ(text->GetOffsetX(), 200 - w);
  DialogItem* centred = dialog->AddText(u"Wide", 0, 20, 0, white, font.get(), 2, 200);
  EXPECT_EQ(centred->GetOffsetX(), (200 - w) / 2);
  dialog->AddLine(0, 60, 300, 1, Color(0, 0, 0, 255), 2);  // room for the width
  ShowAt(0, 0);
  // Ink begins right of x + 200 - w, never left of it.
  SDL_Surface* s = stage->GetSurface();
  // Starts beyond the scanned columns, so a text that drew nothing leaves 640 and fails the upper
  // bound below. The scan stops at row 17, before the centred text at y 20 could be counted.
  int left = 640;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 250; ++x)
      if (sktest::PixelAt(s, x, y).r > 128) left = std::min(left, x);
  EXPECT_GE(left, 200 - w);
  // The three pixels of slack allow for blank or faint columns before the first bright pixel of
  // the W.
  EXPECT_LE(left, 200 - w + 3);
}

TEST_F(Items, TextBoxSplitsParagraphsAtEachAt) {
  DialogItem* box = dialog->AddTextBox(u"one@@two", 0, 0, white, font.get(), 0, Dimension(300, 0), 0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTextBoxLineCount(), 3) << "the middle paragraph is a single space";
  // New text is laid out again at once, so the line count can be read without painting. This one
  // has no paragraph mark, so more than one line means it was wrapped at the box's width of 300.
  box->SetText(u"alpha beta gamma delta epsilon zeta eta theta");
  const int lines = box->GetTextBoxLineCount();
  EXPECT_GT(lines, 1);
  // A word wider than the box stands alone instead of emptying the box.
  box->SetText(u"Supercalifragilisticexpialidociously and more");
  DialogItem* narrow = dialog->AddTextBox(u"Supercalifragilisticexpialidociously x", 0, 40, white, font.get(), 0,
                                          Dimension(40, 0), 0, 0);
  // The long word takes the first line although it is wider than 40, and the x that follows takes
  // the second.
  EXPECT_EQ(narrow->GetTextBoxLineCount(), 2);
}

TEST_F(Items, ATextBoxWhoseLayoutFailedDrawsNothing) {
  // A text box without a font makes no line surface: no lines, and painting must not read one.
  DialogItem box(dialog, DIK_TEXTBOX, 0, 0, 0, 0, 100, false, 40, 2);
  box.SetTextProperties(u"words", nullptr, white, 0);
  EXPECT_EQ(box.GetTextBoxLineCount(), 0);
  auto canvas = std::make_unique<Canvas>(sktest::MakeSurface32(50, 50, false));
  // Paint still returns true when there is nothing to draw.
  EXPECT_TRUE(box.Paint(canvas.get(), 0, 0, true));
}

TEST_F(Items, ListBoxClicksCountRowsOnlyOnceTheyHaveAHeight) {
  Color highlight(0, 200, 0, 255);
  DialogItem* list = dialog->AddListBox({u"a", u"b", u"c"}, 0, 0, 0, 120, 80, 12, font.get(), white, black, highlight, 16);
  ASSERT_NE(list, nullptr);
  ShowAt(0, 0);
  // Measured apart from the list box, from a rendered L in the same font, so the clicks below are
  // aimed without asking the item for its own row height.
  const int rowH = TextSurface(u"L", font.get(), white, 255, 0).GetH();
  // The row height is measured at the first click, not only by GetListBoxNumLines.
  EXPECT_TRUE(list->Set(&dialog->GetItems(), false, 5, 2 * rowH + 2));
  EXPECT_EQ(list->GetListBoxIndex(), 2);
  EXPECT_EQ(list->GetListBoxSelectedText(), u"c");
  EXPECT_FALSE(list->Set(&dialog->GetItems(), false, 5, 3 * rowH + 2)) << "below the last row";
  EXPECT_EQ(list->GetListBoxIndex(), 2);
  list->SetListBoxIndex(0);
  EXPECT_TRUE(list->Set(&dialog->GetItems(), false, 5, 1)) << "row 0 already selected still reports";
  // This is how many whole rows fit into the box's height of 80, not how many entries the list
  // has.
  EXPECT_EQ(list->GetListBoxNumLines(), 80 / rowH);
  // Without a font there is no row height: a click changes nothing and there are no lines.
  DialogItem bare(dialog, DIK_LISTBOX, 0, 0, 12, 1, 100, 80, black, 0, true);
  EXPECT_EQ(bare.GetListBoxNumLines(), 0);
  EXPECT_FALSE(bare.Set(&dialog->GetItems(), false, 5, 30));
}

TEST_F(Items, SliderFollowsThePointerWithinItsTravel) {
  DialogItem* slider = dialog->AddSlider(Sheet(1, 110, 10), Sheet(1, 110, 10), Sheet(1, 10, 10), 50, true, 0, 0, 0, 11);
  ASSERT_NE(slider, nullptr);
  // The pointer stands for the middle of the knob. A 110 track less a 10 knob leaves 100 pixels of
  // travel, and half the knob is taken off first: 5 gives 0, 55 gives 50 and 105 gives 100.
  EXPECT_EQ(slider->SetSlider(5, 0), 0);
  EXPECT_EQ(slider->SetSlider(105, 0), 100);
  EXPECT_EQ(slider->SetSlider(55, 0), 50);
  EXPECT_EQ(log.lines.back(), "set 11 50 0");
  DialogItem* up = dialog->AddSlider(Sheet(1, 10, 110), nullptr, Sheet(1, 10, 10), 50, false, 0, 0, 0, 12);
  // Vertical values run against y, which grows downwards. A pointer at 0 is above the knob's
  // middle at its highest place, so it is held to the end of the travel.
  EXPECT_EQ(up->SetSlider(0, 0), 100) << "a vertical slider is full at the top";
}

TEST_F(Items, SliderWithoutTravelKeepsItsValue) {
  // Knob as wide as the track (travel 0) and wider than the track less its margin (travel below 0).
  DialogItem* full = dialog->AddSlider(Sheet(1, 20, 10), nullptr, Sheet(1, 20, 10), 30, true, 0, 0, 0, 11);
  DialogItem* over = dialog->AddSlider(Sheet(1, 20, 10), nullptr, Sheet(1, 15, 10), 40, true, 10, 0, 0, 12);
  EXPECT_EQ(full->SetSlider(15, 5), 30);
  EXPECT_EQ(over->SetSlider(15, 5), 40);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Items, PastedTextIsTakenWholeOrRefusedWhole) {
  Color back(30, 30, 30, 255);
  DialogItem* input = dialog->AddTextInput(u"ab", 0, 0, 300, 24, 6, font.get(), white, back, 8, true, 0);
  ASSERT_NE(input, nullptr);
  // The limit is 8 characters and this makes 5, so the four of xyzw would reach 9 and are refused
  // as a whole, not cut to fit.
  EXPECT_TRUE(input->InsertText(u"cd1"));
  EXPECT_EQ(input->GetText(), u"abcd1");
  EXPECT_FALSE(input->InsertText(u"x-y")) << "a hyphen is not alphanumeric";
  EXPECT_FALSE(input->InsertText(u"xyzw")) << "past the most characters";
  // There is still room for one more character, so it is the accented letter itself that is turned
  // away: only plain letters and digits count as alphanumeric.
  EXPECT_FALSE(input->InsertText(std::u16string(1, char16_t(0xE9))));
  EXPECT_EQ(input->GetText(), u"abcd1");
  // The switch affects what is inserted from now on; the lower-case letters already there stay as
  // they are.
  input->SetUppercaseOnly(true);
  EXPECT_TRUE(input->InsertText(u"q"));
  EXPECT_EQ(input->GetText(), u"abcd1Q");
}

TEST_F(Items, InputTextNeverGrowsWiderThanItsBox) {
  Color back(30, 30, 30, 255);
  // The character limit of 100 is far above the twenty letters set below, so only the width can
  // shorten the text. Of the box's 60 pixels, 60 - 16 - 10 = 34 are left for it.
  DialogItem* input = dialog->AddTextInput(u"", 0, 0, 60, 24, 6, font.get(), white, back, 100, true, 0);
  input->SetText(u"WWWWWWWWWWWWWWWWWWWW");
  EXPECT_LE(StringUtils::TextDim(input->GetText(), font.get()).w, 60 - 16 - 10);
  const std::u16string full = input->GetText();
  // SetText shortens what does not fit, but an insertion that would be too wide leaves the text as
  // it was.
  input->InsertText(u"W");
  EXPECT_EQ(input->GetText(), full);
}

// A drawn input leaves its text's rectangle as the item's paint rectangle,
// 7 and 3 pixels into its box, as every other drawn text does.
TEST_F(Items, ADrawnInputRecordsWhereItsTextWent) {
  Color back(30, 30, 30, 255);
  DialogItem* input = dialog->AddTextInput(u"Ann", 20, 30, 200, 24, 6, font.get(), white, back, 20, true, 0);
  ShowAt(100, 100);
  input->SetDirty();
  // The rectangle is recorded while drawing, so the input has to be painted before it is read.
  dialog->RepaintAll(nullptr);
  Frame();
  const Dimension text = StringUtils::TextDim(u"Ann", font.get());
  const Rectangle& painted = input->GetPaintRect();
  // The offset is 7 although the dialog stands at (100, 100), so the paint rectangle is held in
  // the dialog's coordinates, not the stage's.
  EXPECT_EQ(painted.x - input->GetX(), 7);
  EXPECT_EQ(painted.y - input->GetY(), 3);
  EXPECT_EQ(painted.w, text.w + 2);
  EXPECT_EQ(painted.h, text.h + 2);
}

// Each constructor names its item, so a log tells the item kinds apart.
TEST_F(Items, EachConstructorGivesItsOwnDebugName) {
  Color back(30, 30, 30, 255);
  DialogItem bare;
  // An item made by the default constructor is spelled with a space, the added ones without, so a
  // log search for one spelling misses the other.
  EXPECT_EQ(bare.GetName(), u"Dialog Item 0");
  EXPECT_EQ(dialog->AddButton(Sheet(4, 20, 12), 0, 0, 3, 0)->GetName(), u"DialogItem 1");
  EXPECT_EQ(dialog->AddText(u"Hi", 0, 0, 9, white, font.get())->GetName(), u"DialogItem 2");
  EXPECT_EQ(dialog->AddTextInput(u"", 0, 0, 60, 24, 6, font.get(), white, back, 10, true, 0)->GetName(),
            u"DialogItem 3");
}

TEST_F(Items, ChecksWithoutAPictureOrAnIdGiveNothing) {
  EXPECT_EQ(dialog->AddCheckBox(u"box", 0, 0, 4, false, 4, white, font.get(), false, nullptr, 0), nullptr);
  EXPECT_EQ(dialog->AddRadioButton(u"one", 0, 0, 5, 1, true, false), nullptr) << "no default radio picture";
  EXPECT_EQ(dialog->AddIcon(1), nullptr) << "no icon picture";
  EXPECT_EQ(dialog->AddCheckBox(u"box", 0, 0, 4, false, 4, white, nullptr, false, Sheet(4, 10, 10), 0), nullptr);
  // An id that no item has is ignored when setting and reads as unchecked. The empty list at the
  // end shows that the refused items above were not left in the dialog either.
  dialog->SetCheckBox(99, true);
  EXPECT_FALSE(dialog->GetCheckBox(99));
  EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(Items, RadioGroupKeepsOneChecked) {
  Image* picture = Sheet(4, 12, 12);
  // The default picture and the text font must be set first, because these calls name neither and
  // a radio without a picture is not made.
  dialog->SetDefaultRadioImage(picture);
  dialog->InitTextFont(font.get(), white, 0, black);
  DialogItem* a = dialog->AddRadioButton(u"a", 0, 0, 5, 1, true, false);
  DialogItem* b = dialog->AddRadioButton(u"b", 0, 20, 5, 2, false, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(dialog->GetActiveRadioItemSubID(5), 1);
  // Checking one radio clears the others with the same id, here 5, so nobody has to switch off the
  // first by hand. The sub id tells them apart.
  dialog->UpdateRadioButton(5, 2, true);
  EXPECT_EQ(dialog->GetActiveRadioItemSubID(5), 2);
  EXPECT_FALSE(a->GetState());
  EXPECT_EQ(dialog->GetRadioSetting(0), 2);
}

TEST_F(Items, CopyAndPasteGoThroughTheClipboard) {
  Color back(30, 30, 30, 255);
  DialogItem* input = dialog->AddTextInput(u"Hello", 0, 0, 300, 24, 6, font.get(), white, back, 20, true, 0);
  EXPECT_TRUE(input->SetClipboardText(input->GetText()));
  // Read once through the platform and once through the item, so a copy the item merely kept to
  // itself would not pass.
  EXPECT_EQ(Platform::GetClipboardText(), u"Hello");
  EXPECT_EQ(input->GetClipboardText(), u"Hello");
}

}  // namespace
