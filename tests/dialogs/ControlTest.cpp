/*
 * Checks how dialog controls are built from configuration sections: which class the factory picks
 * for a type word, what loading takes from the section, and what adding the control leaves in a
 * dialog. Most of the tests go through one helper that creates, loads and adds a control in that
 * order, then compare the control, its item and the dialog with expected values. Where an effect
 * shows in neither, a test searches the log text for a message instead. The animation tests pass
 * their own clock values, so frames advance without waiting for real time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "stagekit2/dialogs/ControlAnimation.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/ControlCheckBox.h"
#include "stagekit2/dialogs/ControlInput.h"
#include "stagekit2/dialogs/ControlLabel.h"
#include "stagekit2/dialogs/ControlLine.h"
#include "stagekit2/dialogs/ControlListBox.h"
#include "stagekit2/dialogs/ControlRadio.h"
#include "stagekit2/dialogs/ControlRadioSet.h"
#include "stagekit2/dialogs/ControlSlider.h"
#include "stagekit2/dialogs/ControlTextBox.h"
#include "tests/dialogs/ControlKit.h"

namespace {

// The base constructor runs first, so the pictures, font, theme and controls file are in place
// before the dialog is made. gtest builds a new fixture object for each test, which gives each one
// a dialog of its own.
struct Controls : dialogkit::ControlStage {
  Controls() { dialog = new CastMemberDialog(cast, 7, nullptr); }
  // The caller owns the control through the returned pointer, which is null when the factory gave
  // nothing or a class other than Kind. The check inside is an EXPECT because gtest's ASSERT
  // macros need a function that returns void.
  template <typename Kind>
  std::unique_ptr<Kind> Made(const std::u16string& section, bool* loaded = nullptr) {
    Control* control = Control::CreateControlFromConfig(controls.get(), section);
    auto* kind = dynamic_cast<Kind*>(control);
    EXPECT_NE(kind, nullptr) << Text::Narrow(section);
    // The flag goes on before Load and AddTo, so it is already in force while both run.
    if (kind) kind->SetDebugFlag(true);
    // A failed Load is only reported through the flag: AddTo still runs afterwards, and the test
    // of a control without a picture depends on that. A null control counts as not loaded, because
    // the && stops before the call.
    const bool ok = kind && kind->Load(controls.get(), section);
    if (loaded) *loaded = ok;
    if (kind) kind->AddTo(dialog);
    return std::unique_ptr<Kind>(kind);
  }
  CastMemberDialog* dialog;
};

TEST_F(Controls, TheFactoryKnowsTheTypeWordsExactly) {
  EXPECT_EQ(Control::CreateControlFromConfig(controls.get(), u"capital"), nullptr) << "\"Button\" is no button";
  EXPECT_EQ(Control::CreateControlFromConfig(controls.get(), u"zero"), nullptr);
  const std::pair<const char16_t*, int> kinds[] = {{u"button", CK_BUTTON},     {u"label", CK_LABEL},
                                                   {u"input", CK_INPUT},       {u"fades", CK_BACKGROUND},
                                                   {u"line", CK_LINE},         {u"radios", CK_RADIOSET},
                                                   {u"spin", CK_ANIMATION},    {u"checkbox", CK_CHECKBOX},
                                                   {u"radio", CK_RADIO},       {u"slider", CK_SLIDER},
                                                   {u"textbox", CK_TEXTBOX},   {u"listbox", CK_LISTBOX}};
  for (const auto& [section, kind] : kinds) {
    // The control is neither loaded nor added here, so its kind has to be known as soon as the
    // factory returns. The smart pointer deletes it at the end of each pass.
    std::unique_ptr<Control> control(Control::CreateControlFromConfig(controls.get(), section));
    ASSERT_NE(control, nullptr) << Text::Narrow(section);
    EXPECT_EQ(control->GetKind(), kind) << Text::Narrow(section);
  }
}

TEST_F(Controls, ButtonsTakeTheirKeysAndPlace) {
  bool loaded = false;
  auto button = Made<ControlButton>(u"button", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(button->GetItem(), nullptr);
  EXPECT_EQ(button->GetItem()->GetID(), 7);
  EXPECT_EQ(button->GetItem()->GetExit(), 2);
  EXPECT_EQ(button->GetItem()->GetX(), 10);
  // 30 is the width of one IMG_T_BUTTON tile. The sheet has four columns and is 120 wide, so the
  // control reports a frame's size and not the sheet's.
  EXPECT_EQ(button->GetW(), 30);
  EXPECT_EQ(dialog->GetEscKeyItem(), button->GetItem());
}

TEST_F(Controls, AControlWithoutAPictureHasNoItemAndStillAnswers) {
  // Starts as the opposite of the expected result, so the check fails if the helper leaves it
  // untouched.
  bool loaded = true;
  auto button = Made<ControlButton>(u"nopicture", &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(button->GetItem(), nullptr);
  // With no item behind the control, Move must do without one and the size getters fall back to 0.
  // The dialog's list stays empty too, rather than gaining a null entry.
  button->Move(3, 4);
  EXPECT_EQ(button->GetW(), 0);
  EXPECT_EQ(button->GetH(), 0);
  EXPECT_TRUE(dialog->GetItems().empty());
  EXPECT_NE(sktest::LogText().find("button control made no item"), std::string::npos);
}

TEST_F(Controls, LabelsStartFromTheThemeAndLogTheirShadow) {
  bool loaded = false;
  auto label = Made<ControlLabel>(u"label", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(label->GetItem(), nullptr);
  EXPECT_EQ(label->GetItem()->GetText(), u"Hello");
  EXPECT_EQ(label->GetItem()->GetColor(), Color(10, 20, 30, 255)) << "the theme's colour";
  EXPECT_EQ(label->GetItem()->GetColor2(), Color(9, 8, 7, 255)) << "the own shadow colour";
  // The stored shadow colour has alpha 255 while the logged line ends in 2, so the last logged
  // number is not the alpha.
  EXPECT_NE(sktest::LogText().find("Doing Set Color 2 9, 8, 7, 2"), std::string::npos);
  // The flag is still true from the first label, so the false below comes from this load. Without
  // its text key the label holds a single space, not an empty string.
  auto empty = Made<ControlLabel>(u"emptylabel", &loaded);
  EXPECT_FALSE(loaded) << "no \"str\"";
  EXPECT_EQ(empty->GetStr(), u" ");
}

TEST_F(Controls, WithoutAThemeLabelsKeepTheirOwnLook) {
  // The theme must go before the label is made, since loading is what would take the look from it.
  Resources::PurgeCfg(u"CFG_SKIN");
  auto label = Made<ControlLabel>(u"label");
  EXPECT_EQ(label->GetFont(), Resources::GetFont(u"FONT_T")) << "the section's own font";
  ASSERT_NE(label->GetItem(), nullptr);
  EXPECT_EQ(label->GetItem()->GetColor(), Color(255, 255, 255, 255));
  EXPECT_NE(sktest::LogText().find("No theme configuration"), std::string::npos);
  // Puts a theme back under the same name, so the fixture's destructor again finds CFG_SKIN
  // registered when it purges it.
  theme = Fixture("dialogs/skin.cfg");
  Resources::RegisterCfg(theme, u"CFG_SKIN");
}

TEST_F(Controls, InputsAreIdSixUnlessToldOtherwise) {
  auto input = Made<ControlInput>(u"input");
  ASSERT_NE(input->GetItem(), nullptr);
  EXPECT_EQ(input->GetItem()->GetID(), 6);
  EXPECT_EQ(input->GetW(), 120);
  // Nobody asks for the focus here: adding the input to the dialog is enough to give it.
  EXPECT_EQ(dialog->GetFocusedTextInput(), input->GetItem());
}

TEST_F(Controls, BackgroundFadesAndFillColour) {
  auto fades = Made<ControlBackground>(u"fades");
  EXPECT_EQ(fades->GetFadeInTime(), 300);
  EXPECT_EQ(fades->GetFadeOutTime(), 1);
  auto none = Made<ControlBackground>(u"nofades");
  EXPECT_EQ(none->GetFadeInTime(), 1);
  EXPECT_EQ(none->GetFadeOutTime(), 1);
  // The dialog is asked after the second background was added and answers 1, so the 300 of the
  // first one is not what it holds now.
  EXPECT_EQ(dialog->GetFadeInTime(), 1);
  EXPECT_EQ(none->GetFillColor(), Color(2, 5, 9, 255));
  auto keyed = Made<ControlBackground>(u"keyed");
  ASSERT_TRUE(keyed->IsKeyed());
  EXPECT_EQ(keyed->GetFillColor(), Color(255, 0, 255, 255)) << "the top-left pixel, not \"fillcolor\"";
  EXPECT_EQ(keyed->GetW(), 8) << "one tile";
}

TEST_F(Controls, ALineIncludesBothCorners) {
  // Both ends count as pixels, so a size is the difference between the corners plus one: 0 + 1
  // gives the width of 1 and 40 + 1 the height of 41.
  auto line = Made<ControlLine>(u"line");
  EXPECT_EQ(line->GetW(), 1);
  EXPECT_EQ(line->GetH(), 41);
  ASSERT_NE(line->GetItem(), nullptr);
  EXPECT_EQ(line->GetItem()->GetLineHeight(), 41);
}

// The kinds that make one item each: the item is the kind the section asks
// for, where it asks, with the section's id, state and text.
TEST_F(Controls, EachKindMakesItsItemFromItsSection) {
  // One flag serves the three controls below. The helper writes it on each call, so a true left by
  // the check box cannot hide a failed radio or text box.
  bool loaded = false;
  auto box = Made<ControlCheckBox>(u"checkbox", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(box->GetItem(), nullptr);
  EXPECT_EQ(box->GetItem()->GetType(), DIK_CHECKBOX);
  EXPECT_EQ(box->GetItem()->GetID(), 3);
  EXPECT_TRUE(box->GetItem()->GetState());
  EXPECT_EQ(box->GetItem()->GetText(), u"Music");
  EXPECT_EQ(box->GetItem()->GetX(), 10);

  auto radio = Made<ControlRadio>(u"radio", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(radio->GetItem(), nullptr);
  EXPECT_EQ(radio->GetItem()->GetType(), DIK_RADIO);
  EXPECT_EQ(radio->GetItem()->GetSubID(), 2);
  EXPECT_EQ(radio->GetItem()->GetText(), u"Fast");

  auto text = Made<ControlTextBox>(u"textbox", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(text->GetItem(), nullptr);
  EXPECT_EQ(text->GetItem()->GetType(), DIK_TEXTBOX);
  EXPECT_EQ(text->GetItem()->GetTextBoxLineCount(), 2) << "\"@\" starts a paragraph";
  EXPECT_EQ(text->GetW(), 150);
}

// A slider added without a value stands half way.
TEST_F(Controls, ASliderStartsAt50) {
  bool loaded = false;
  auto slider = Made<ControlSlider>(u"slider", &loaded);
  EXPECT_TRUE(loaded);
  ASSERT_NE(slider->GetItem(), nullptr);
  EXPECT_EQ(slider->GetItem()->GetType(), DIK_SLIDER);
  EXPECT_EQ(slider->GetItem()->GetID(), 8);
  EXPECT_EQ(slider->GetItem()->GetSliderValue(), 50);
  EXPECT_EQ(slider->GetW(), 30);
}

// A list box takes the dialog's rows, emptied as it is added, in the box,
// colours and scroll strip of its section.
TEST_F(Controls, AListBoxStartsEmptyInItsBox) {
  // The row is planted so that the empty list checked below shows that adding the control cleared
  // it, not that it was empty from the start.
  dialog->GetListBoxRows() = {u"left over"};
  bool loaded = false;
  auto list = Made<ControlListBox>(u"listbox", &loaded);
  EXPECT_TRUE(loaded);
  DialogItem* item = list->GetItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(dialog->GetListBoxRows().empty());
  EXPECT_EQ(item->GetType(), DIK_LISTBOX);
  EXPECT_EQ(item->GetID(), 10);
  EXPECT_EQ(item->GetBoxSize().w, 120);
  EXPECT_EQ(item->GetBoxSize().h, 60);
  EXPECT_EQ(list->GetW(), 120);
  EXPECT_EQ(list->GetH(), 60);
  EXPECT_EQ(item->GetScrollStripWidth(), 12);
  EXPECT_EQ(item->GetColor(), Color(250, 250, 250, 255));
  EXPECT_EQ(item->GetX(), 20);
  EXPECT_EQ(item->GetY(), 30);
}

TEST_F(Controls, ARadioSetNumbersItsRadiosAndChecksTheChosenOne) {
  auto set = Made<ControlRadioSet>(u"radios");
  // Stops the test here if the count is wrong, because the checks below index the first two radios
  // directly.
  ASSERT_EQ(set->GetRadioItems().size(), 3u);
  std::vector<int> subIds;
  for (DialogItem* radio : set->GetRadioItems()) subIds.push_back(radio->GetSubID());
  EXPECT_EQ(subIds, (std::vector<int>{10, 11, 12}));
  // The 4 is the id the radios share, and the answer is the sub id of the checked one: 11 is the
  // second of 10, 11 and 12, which is why the first must be off.
  EXPECT_EQ(dialog->GetActiveRadioItemSubID(4), 11);
  EXPECT_FALSE(set->GetRadioItems()[0]->GetState());
  EXPECT_GT(set->GetRadioItems()[1]->GetY(), set->GetRadioItems()[0]->GetY());
}

// Frames are recorded after each step, so the lists begin with the frame after the starting one. A
// forward run of two rounds over four frames gives 1, 2, 3, 0 twice, while the backward one steps
// 3, 2, 1, 0 and ends on 3. An empty list means the animation was not running to begin with.
TEST_F(Controls, AnimationsStepTheirFramesAndStop) {
  struct Case {
    const char16_t* section;
    std::vector<int> frames;
    bool stops;
  } cases[] = {
      {u"spin", {1, 2, 3, 0, 1, 2, 3, 0}, true},
      {u"spinback", {3, 2, 1, 0, 3}, true},
      {u"spinforever", {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, false},
      {u"spinnever", {}, true},
  };
  for (const Case& c : cases) {
    auto spin = Made<ControlAnimation>(c.section);
    ASSERT_NE(spin->GetItem(), nullptr);
    std::vector<int> seen;
    // Up to three steps beyond the expected list are allowed. An animation that should stop after
    // 8 frames but runs on is cut off at 11 and fails the comparison, instead of looping for ever.
    for (unsigned int now = dialog->GetCurTime(); seen.size() < c.frames.size() + 3; now += 100) {
      if (!spin->IsRunning()) break;
      spin->Animate(now);
      seen.push_back(spin->GetCurrentFrame());
      // An endless animation has no end to wait for, so it is left once the expected frames are in
      // and must still be running then.
      if (seen.size() == c.frames.size() && !c.stops) break;
    }
    EXPECT_EQ(seen, c.frames) << Text::Narrow(c.section);
    EXPECT_EQ(spin->IsRunning(), !c.stops) << Text::Narrow(c.section);
  }
}

// The sound belongs to the step away from frame 1, whichever way it goes: forwards it comes as 2
// appears, backwards as 0 appears. Arriving at frame 1 is silent, as the false beside each 1
// shows.
TEST_F(Controls, AnAnimationSoundsOnlyWhenItLeavesFrame1) {
  // The sound is not registered: each play asks for it and the log says so.
  struct Case {
    const char16_t* section;
    std::vector<int> frames;
    std::vector<bool> sounded;
  } cases[] = {
      {u"spinsound", {1, 2, 3, 0, 1, 2, 3, 0}, {false, true, false, false, false, true, false, false}},
      {u"spinsoundback", {3, 2, 1, 0, 3}, {false, false, false, true, false}},
  };
  // Counts the plays logged so far. The log keeps growing over the test, so one count means little
  // and the loop below compares the counts around a step.
  auto plays = [] {
    const std::string log = sktest::LogText();
    int n = 0;
    for (size_t at = log.find("Sound not found - AU_T_TICK"); at != std::string::npos;
         at = log.find("Sound not found - AU_T_TICK", at + 1))
      ++n;
    return n;
  };
  for (const Case& c : cases) {
    auto spin = Made<ControlAnimation>(c.section);
    ASSERT_NE(spin->GetItem(), nullptr);
    std::vector<int> frames;
    std::vector<bool> sounded;
    // This loop has no frame limit, so only sections whose animation ends by itself belong in the
    // table.
    for (unsigned int now = dialog->GetCurTime(); spin->IsRunning(); now += 100) {
      const int before = plays();
      spin->Animate(now);
      frames.push_back(spin->GetCurrentFrame());
      sounded.push_back(plays() > before);
    }
    EXPECT_EQ(frames, c.frames) << Text::Narrow(c.section);
    EXPECT_EQ(sounded, c.sounded) << Text::Narrow(c.section);
  }
}

TEST_F(Controls, TheBaseControlAddsNothing) {
  Control bare;
  bare.SetDebugFlag(true);
  bare.AddTo(dialog);
  EXPECT_NE(sktest::LogText().find("Control::AddTo virtual function called"), std::string::npos);
  EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(Controls, DialogsBuildTheirControlsFromASection) {
  // The returned count covers entries, not controls: three are read, yet two controls exist,
  // because one entry makes none.
  EXPECT_EQ(dialog->AddControlsFromConfig(controls.get(), u"list"), 3);
  ASSERT_EQ(dialog->GetControls().size(), 2u) << "\"0\" makes no control";
  EXPECT_EQ(dialog->GetControls()[0]->GetKind(), CK_LABEL) << "sorted by key";
  EXPECT_EQ(dialog->GetControls()[1]->GetKind(), CK_BUTTON);
  EXPECT_EQ(dialog->GetEscKeyItem(), dialog->GetControls()[1]->GetItem());
}

}  // namespace
