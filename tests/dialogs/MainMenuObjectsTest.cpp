// The members the menu builds from its layout: buttons with their ids,
// names, shadows and pictures, the player's name and the free texts, the
// rating text when a game shows it, and the menu animations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/dialogs/Control.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tests/dialogs/MainMenuKit.h"

using mainmenukit::Layout;
using mainmenukit::RecordingMenu;

namespace {

// Each test writes its layout before it asks for a menu, because the menu builds its members from
// that layout. Text written later would not reach the members already built.
class MenuObjectsTest : public mainmenukit::MenuRun {
 protected:
  // The alpha is forced to 255, so a comparison with a FrameColour tells only whether the colour
  // matches and not how opaque the stage's surface is.
  sktest::Rgba At(int x, int y) {
    sktest::Rgba c = sktest::PixelAt(stage->GetSurface(), x, y);
    c.a = 255;
    return c;
  }
};

TEST_F(MenuObjectsTest, ButtonsCarryTheirIdsNamesShadowsAndPictures) {
  // The second start button names a picture nobody registered. Its slot stays empty instead of
  // closing up, so the third button keeps index 2, the name "startButton 2" and id 3: ids count
  // from 1, indexes and names from 0.
  WriteLayout(Layout("[background]\nnumstartbuttons=3\n[startbutton2]\nimg=IMG_NOT_THERE\n"
                     "[startbutton3]\nimg=IMG_START\npos=40,60\nshadow=3,4\n"));
  RecordingMenu& m = ReadyMenu();
  CastMemberButton* first = m.GetStartButton(0);
  CastMemberButton* third = m.GetStartButton(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(m.GetStartButton(1), nullptr) << "a start button without a picture is left out";
  EXPECT_EQ(first->GetID(), 1);
  EXPECT_EQ(third->GetID(), 3);
  EXPECT_EQ(first->GetName(), u"startButton 0");
  EXPECT_EQ(third->GetName(), u"startButton 2");
  EXPECT_EQ(third->GetShadowPos(), Pt(3, 4));
  // The section above gives only the shadow's offset, 3,4; black and the alpha of 64 are expected
  // without being named there.
  EXPECT_EQ(third->GetShadowColor(), Color(0, 0, 0, 255));
  EXPECT_EQ(third->GetShadowAlpha(), 64);

  struct Fixed {
    CastMemberButton* button;
    int id;
    const char16_t* name;
  };
  for (const Fixed& f : {Fixed{m.GetRulesButton(), 53, u"RulesButton"}, Fixed{m.GetOptionsButton(), 52, u"OptionsButton"},
                         Fixed{m.GetQuitButton(), 51, u"QuitButton"}, Fixed{m.GetPlayerButton(), 55, u"PlayerButton"}}) {
    // ASSERT leaves the test here, before a null button is dereferenced below; the id in the
    // message tells which of the four is missing.
    ASSERT_NE(f.button, nullptr) << f.id;
    EXPECT_EQ(f.button->GetID(), f.id);
    EXPECT_EQ(f.button->GetName(), f.name);
    EXPECT_EQ(f.button->GetButtonListener(), &m);
    EXPECT_TRUE(m.GetMenuCast()->Contains(f.button));
  }
  EXPECT_EQ(m.GetQuitButton()->GetAlpha(), 200);
  // What the player sees: each button's normal frame where the layout puts it.
  EXPECT_EQ(At(first->GetX() + 5, first->GetY() + 5), imagekit::FrameColour(0, 0));
  EXPECT_EQ(At(third->GetX() + 30, third->GetY() + 15), imagekit::FrameColour(0, 0));
}

TEST_F(MenuObjectsTest, TextsShowTheWelcomeAndTheFreeTextsAndNoRatingUnlessAsked) {
  WriteLayout(Layout("[welcome]\nrotation=15\n"));
  RecordingMenu& m = ReadyMenu();
  ASSERT_NE(m.GetPlayerNameText(), nullptr);
  EXPECT_EQ(m.GetPlayerNameText()->GetText(), u"Welcome Ann");
  EXPECT_EQ(m.GetPlayerNameText()->GetName(), u"PlayerNameCastMember");
  EXPECT_EQ(m.GetPlayerNameText()->GetJustification(), 2);
  EXPECT_FLOAT_EQ(m.GetPlayerNameText()->GetRotation(), 15.0f);
  // Free texts are numbered from 1, unlike the start buttons, which GetStartButton counts from 0.
  ASSERT_NE(m.GetAltText(1), nullptr);
  EXPECT_EQ(m.GetAltText(1)->GetText(), u"Free one");
  EXPECT_EQ(m.GetAltText(1)->GetName(), u"AltText1CastMember");
  // The 15 degrees belong to [welcome] alone; a free text must not pick them up.
  EXPECT_FLOAT_EQ(m.GetAltText(1)->GetRotation(), 0.0f);
  EXPECT_EQ(m.GetAltText(2), nullptr) << "a free text without text is not made";
  EXPECT_EQ(m.GetRatingText(), nullptr);

  // The count is taken once the menu is ready. A second build that added its members again would
  // make the Cast larger.
  const int members = m.GetMenuCast()->Size();
  m.CreateMenuObjects();
  EXPECT_EQ(m.GetMenuCast()->Size(), members) << "built once";
}

// Without a font for the name there is no name text, and every start click
// counts as one with a player.
TEST_F(MenuObjectsTest, WithoutAWelcomeFontThereIsNoNameAndAPlayerCountsAsChosen) {
  WriteLayout(Layout("[welcome]\nfont=FONT_NOT_THERE\n"));
  RecordingMenu& m = ReadyMenu();
  EXPECT_EQ(m.GetPlayerNameText(), nullptr);
  // With no text member to read, the answer is true. A name text that exists but is empty, or
  // holds only the welcome, gives false instead.
  EXPECT_TRUE(m.PlayerIsSelected());
}

TEST_F(MenuObjectsTest, TheRatingShowsWhenAGameAsksForIt) {
  struct Case {
    const char* rating;
    bool visible;
    const char16_t* text;
  };
  // A rating of -1 shows as a single blank, yet the member stays visible. The last case is the
  // reverse: the text is built in full but hidden.
  for (const Case& c : {Case{"1620", true, u"Rating 1620"}, Case{"-1", true, u" "}, Case{"1700", false, u"Rating 1700"}}) {
    SCOPED_TRACE(c.rating);
    // The rating has to be in the players file before the menu is made, since the text is built
    // from it; each case therefore starts a new menu.
    app.playersFile->Write(u"info", u"curplayerrating", Text::Widen(c.rating));
    menu.reset();
    MakeMenu().ShowRating(true, c.visible);
    // The pictures are loaded in the first pass only; later passes find the loader still there and
    // go straight on.
    if (!loader) LoadMenuImages();
    ASSERT_TRUE(RunUntil(MainMenuScript::kWaiting));
    CastMemberTextImage* rating = menu->GetRatingText();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetText(), c.text);
    EXPECT_EQ(rating->GetName(), u"PlayerRatingCastMember");
    EXPECT_EQ(rating->GetY(), 20) << "placed by [rating]";
    EXPECT_EQ(rating->IsVisible(), c.visible);
    EXPECT_EQ(app.GetPlayerRating(), std::atoi(c.rating)) << "the application learns it, -1 too";
  }
}

TEST_F(MenuObjectsTest, AnimationsStartFromTheirConfigurationsAndAnEmptyNameIsSkipped) {
  // [Init] places the animation at 5,6 and FirstState=1 leads to [State1], which sets the alpha to
  // 128. [Init2] is a second starting place, used at the end of the test.
  sktest::WriteText("cfg/anim.cfg", "[Init]\nImage=IMG_SMALL\nMove=5,6\nFirstState=1\n[Init2]\nMove=50,60\n[State1]\nAlpha=128\n");
  Resources::RegisterCfgName(u"CFG_ANIM", u"cfg/anim.cfg");
  WriteLayout(Layout("[animations]\nnum=3\nanim1config=CFG_ANIM\nanim2config=\nanim3config=CFG_ANIM\n"));
  RecordingMenu& m = ReadyMenu();
  // Three slots with the middle one empty give two animations. They lie at indexes 0 and 1 but
  // keep their slot numbers in their names, 0 and 2.
  ASSERT_EQ(m.GetMenuAnimations().size(), 2u);
  EXPECT_EQ(m.GetMenuAnimations()[0]->GetName(), u"anAnimation 0");
  EXPECT_EQ(m.GetMenuAnimations()[1]->GetName(), u"anAnimation 2");
  for (CastMemberImage* animation : m.GetMenuAnimations()) {
    EXPECT_TRUE(m.GetMenuCast()->Contains(animation));
    EXPECT_EQ(Pt(animation->GetX(), animation->GetY()), Pt(5, 6));
    EXPECT_EQ(animation->GetAlpha(), 128) << "its first state ran";
  }
  // The log counts slots from 1, so its animation 2 is the slot that would have been named
  // "anAnimation 1".
  EXPECT_NE(sktest::LogText().find("Menu animation 2 names no animation configuration: skipped"), std::string::npos);

  // A second call adds to the list and replaces nothing: 2 + 2 = 4. Its argument picks [Init2], so
  // the newest entry, index 3, stands at 50,60.
  m.CreateMenuAnimations(2);
  ASSERT_EQ(m.GetMenuAnimations().size(), 4u);
  EXPECT_EQ(Pt(m.GetMenuAnimations()[3]->GetX(), m.GetMenuAnimations()[3]->GetY()), Pt(50, 60));
}

TEST_F(MenuObjectsTest, ExtrasMakeButtonsOfTheirButtonControlsAndKeepTheRest) {
  // The keys are written b, a, c but taken as a, b, c, so the button comes before the label. The
  // section behind c says Button with a capital B, which counts as no kind of control.
  WriteLayout(Layout("[extras]\nb=extralabel\na=extrabutton\nc=nothing\n"
                     "[extrabutton]\ntype=button\nimg=IMG_SMALL\nid=60\npos=5,90\n"
                     "[extralabel]\ntype=label\nstr=Hi\n[nothing]\ntype=Button\n"));
  RecordingMenu& m = ReadyMenu();
  ASSERT_EQ(m.GetExtraControls().size(), 2u) << "in the keys' order, without the section of no kind";
  EXPECT_EQ(m.GetExtraControls()[0]->GetKind(), CK_BUTTON);
  EXPECT_EQ(m.GetExtraControls()[1]->GetKind(), CK_LABEL);
  // Only the button control becomes a button member; the label stays in the list of extra
  // controls.
  ASSERT_EQ(m.GetExtraButtons().size(), 1u);
  CastMemberButton* extra = m.GetExtraButtons()[0];
  EXPECT_EQ(extra->GetID(), 60);
  EXPECT_EQ(extra->GetName(), u"menu extra button");
  EXPECT_EQ(Pt(extra->GetX(), extra->GetY()), Pt(5, 90));
  EXPECT_EQ(extra->GetPriority(), 10) << "the rules button's priority";
  EXPECT_EQ(extra->GetButtonListener(), &m);
  EXPECT_TRUE(m.GetMenuCast()->Contains(extra));
  // The button stands at 5,90, so 15,100 is a point 10 pixels inside it both ways.
  EXPECT_EQ(At(15, 100), imagekit::FrameColour(0, 0));
  EXPECT_NE(sktest::LogText().find("Menu extra c names no control section (nothing): skipped"), std::string::npos);
}

}  // namespace
