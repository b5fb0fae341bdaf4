// The rules the menu's rules button opens: the rules dialog on the menu's
// Cast, shown again safely, and its frame as a player sees it.
#include <gtest/gtest.h>

#include <string>

#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/stage/Canvas.h"
#include "tests/dialogs/MainMenuKit.h"

using mainmenukit::RecordingMenu;

namespace {

class MenuRulesTest : public mainmenukit::MenuRun {
 protected:
  MenuRulesTest() {
    sktest::WriteText("cfg/rules.cfg", kRules);
    Resources::RegisterCfgName(u"CFG_RULES", u"cfg/rules.cfg");
    // Keyed by its top-left pixel, as the game's frame is: each tile one colour.
    Resources::RegisterImageResource(imagekit::MakeSheet(3, 3, 8, 8, false), u"IMG_FRAME");
    sheets.push_back(u"IMG_FRAME");
  }
  ~MenuRulesTest() override { CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false); }

  void ClickOn(CastMember* member) {
    ASSERT_NE(member, nullptr);
    const int x = member->GetX() + member->GetW() / 2, y = member->GetY() + member->GetH() / 2;
    stage->MouseDown(x, y, 1);
    Frame();
    stage->MouseUp(x, y, 1);
    Frame();
  }

  // Two pages on a frame of 3 x 3 tiles.
  static constexpr const char* kRules =
      "[dialog]\ncontrols=list\nfont=FONT_MENU\n[list]\na=frame\n"
      "[frame]\ntype=background\nimg=IMG_FRAME\ntilecols=3\ntilerows=3\n"
      "[background]\npages=2\nrulesimg=IMG_SMALL\nrulesimgspos=10,30\n"
      "[title]\npos=10,8\nwidth=100\nfont=FONT_MENU\n[text]\npos=40,30\ndim=70,30\nfont=FONT_MENU\n"
      "[donebutton]\nimg=IMG_SMALL\npos=100,70\nesc=1\n[nextbutton]\nimg=IMG_SMALL\npos=60,70\n"
      "[prevbutton]\nimg=IMG_SMALL\npos=10,70\n"
      "[page1]\ntitle=Match\nrule=Three alike\n[page2]\ntitle=Belt\nrule=Be quick\n";
};

// The fault mended: the rules shown again while the first dialog still
// stands in the Cast hand the first to the Cast, which deletes it at the
// end of a frame (a dialog deleted at once would leave the Cast a freed one).
TEST_F(MenuRulesTest, TheRulesButtonOpensTheRulesAndShowingThemAgainReplacesThemSafely) {
  RecordingMenu& m = ReadyMenu();
  ClickOn(m.GetRulesButton());
  RulesDialog* first = m.GetRulesDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetID(), MainMenuScript::kRulesDialog);
  EXPECT_EQ(m.GetMenuCast()->GetDialog(), first);
  EXPECT_EQ(first->GetPage(), 1);
  ASSERT_NE(first->GetTitleItem(), nullptr);
  EXPECT_EQ(first->GetTitleItem()->GetText(), u"Match");
  for (int i = 0; i < 5; ++i) Frame();

  m.ShowRules(1);
  RulesDialog* second = m.GetRulesDialog();
  ASSERT_NE(second, first);
  EXPECT_FALSE(m.GetMenuCast()->Contains(first));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(m.GetMenuCast()->Contains(second));
  EXPECT_EQ(m.GetMenuCast()->GetDialog(), second);
}

// The rules dialog plays its own click: the menu hears none of its presses
// (it would play the click a second time), and Esc still closes it.
TEST_F(MenuRulesTest, TheRulesCloseWithoutTheMenuPlayingASecondClick) {
  RecordingMenu& m = ReadyMenu();
  m.ShowRules(1);
  RulesDialog* rules = m.GetRulesDialog();
  ASSERT_NE(rules, nullptr);
  for (int i = 0; i < 80; ++i) Frame();  // past the fade-in
  const int before = m.dialogClickSounds;
  ASSERT_TRUE(rules->KeyDown(SDLK_ESCAPE, KMOD_NONE, 0, false));
  for (int i = 0; i < 80; ++i) Frame();  // past the fade-out
  EXPECT_EQ(m.dialogClickSounds, before);
  EXPECT_NE(m.GetMenuCast()->GetDialog(), rules);
}

// With alpha-blended dialog backgrounds (as the game runs) a frame keyed by
// its top-left pixel is opaque where it is drawn and see-through where it
// holds that colour: neither all see-through (the frame copied without its
// alpha) nor showing its key colour (the key not recognised on a sheet whose
// frames get their key only when shown).
TEST_F(MenuRulesTest, AKeyedFrameIsOpaqueExceptWhereItHoldsItsKeyColour) {
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  RecordingMenu& m = ReadyMenu();
  m.ShowRules(1);
  RulesDialog* rules = m.GetRulesDialog();
  ASSERT_NE(rules, nullptr);
  Canvas* canvas = rules->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  const sktest::Rgba corner = sktest::PixelAt(canvas->GetSurface(), 2, 2);
  const sktest::Rgba edge = sktest::PixelAt(canvas->GetSurface(), 10, 2);
  EXPECT_EQ(corner.a, 0) << "the corner tile is all key colour";
  EXPECT_EQ(edge, imagekit::FrameColour(1, 0)) << "the top edge, opaque";
}

}  // namespace
