// The main menu's layout file read into its fields: start-button counts,
// the fixed buttons, the theme's keys and fallbacks, animations and the
// rating titles handed to the application.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "stagekit2/core/Font.h"
#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/stage/Image.h"
#include "tests/dialogs/MainMenuKit.h"

using mainmenukit::Layout;

namespace {

// Turns layout text into a parsed menu. The files are real ones on disk, and the base fixture
// supplies the registered pictures and font that the layouts name.
class MenuLayoutTest : public mainmenukit::MenuRun {
 protected:
  // The layout text read with an optional theme of its own.
  std::unique_ptr<ConfigFileMenu> Read(const std::string& layout, const std::string& theme = "") {
    // A fresh file name for each call keeps one read from meeting the text of another.
    static int serial = 0;
    const std::string name = "cfg/layout-" + std::to_string(++serial);
    sktest::WriteText(name + ".cfg", layout);
    // The theme of the previous call is destroyed here, so a menu read with it should be finished
    // with before Read is called again.
    themeFile.reset();
    if (!theme.empty()) {
      sktest::WriteText(name + "-theme.cfg", theme);
      themeFile = std::make_unique<ConfigFile>(Text::Widen(name + "-theme.cfg"), false, false, false, false);
    }
    // The menu gets a plain pointer to the theme, null when no theme text was given; the fixture
    // keeps ownership.
    return std::make_unique<ConfigFileMenu>(Text::Widen(name + ".cfg"), themeFile.get());
  }

  std::unique_ptr<ConfigFile> themeFile;
};

// Only what every layout must say, and no buttons.
const std::string kBare = "[background]\nimg=IMG_BACK\nfadetime=1\nslidersound=S\nnumstartbuttons=0\n[animations]\nnum=0\n";

// One row of the table: the two texts to read and the checks to run on the result. The name labels
// a failure.
struct LayoutCase {
  const char* name;
  std::string layout;
  std::string theme;
  std::function<void(ConfigFileMenu&)> check;
};

TEST_F(MenuLayoutTest, ReadsEverySectionAsTheLayoutAndItsThemeSayIt) {
  // Only 10 pixels wide, so that a background's width tells which of the two pictures was chosen.
  Register(u"IMG_OTHER", 10, 10, 1);
  // Registered under the very name that is looked up when a button section has no img key, so that
  // this lookup yields a picture.
  Register(u"NoImg", 20, 20, 4);
  Resources::RegisterFont(new Font(mainmenukit::kSans, 10), u"FONT_THEME");
  const LayoutCase cases[] = {
      {"the layout as written", Layout("[unicode]\nnumseparator=.\n[animations]\nnum=2\nanim1config=CFG_A\nanim2config=CFG_B\n"),
       "",
       [](ConfigFileMenu& m) {
         // A failed ASSERT leaves only this lambda, so the remaining rows of the table still run.
         ASSERT_NE(m.backgroundImage, nullptr);
         EXPECT_EQ(m.backgroundImage->GetW(), TestApp::kW);
         EXPECT_EQ(m.fadeTime, 200);
         // The layout has no key for this, so 500 is the default.
         EXPECT_EQ(m.musicFadeInTime, 500);
         EXPECT_EQ(m.sliderSound, u"AU_SLIDER");
         EXPECT_EQ(m.numStartButtons, 2);
         ASSERT_EQ(m.startButtons.size(), 2u);
         // The records count from 0 and the sections from 1: index 1 holds [startbutton2] at
         // 90,30.
         EXPECT_EQ(m.startButtons[1]->pos, Pt(90, 30));
         EXPECT_EQ(m.startButtons[1]->alpha, 255) << "a start button's default";
         // The quit button is the one fixed button written with an alpha other than 255, which
         // shows that the value is read and not assumed.
         EXPECT_EQ(m.quitButton->alpha, 200);
         EXPECT_EQ(m.rulesButton->pos, Pt(90, 70));
         EXPECT_NE(m.welcomeStyle.font, nullptr);
         EXPECT_EQ(m.welcomeStyle.width, 160);
         EXPECT_EQ(m.welcomeStyle.shadowAlpha, 64);
         EXPECT_EQ(m.altText1.text, u"Free one");
         EXPECT_EQ(m.altText1.justify, 2) << "a free text's default";
         EXPECT_EQ(m.altText1.priority, 10);
         // The appended num=2 overrides the num=0 that stands earlier in the layout.
         EXPECT_EQ(m.animationConfigs, (std::vector<std::u16string>{u"CFG_A", u"CFG_B"}));
         EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u".");
       }},
      {"60 start buttons read as 50", Layout("[background]\nnumstartbuttons=60\n"), "",
       [](ConfigFileMenu& m) {
         EXPECT_EQ(m.numStartButtons, 50);
         EXPECT_EQ(m.startButtons.size(), 50u);
         // A count above the number of sections still gives a record for each button; index 49
         // exists but has no picture.
         EXPECT_EQ(m.startButtons[49]->image, nullptr) << "[startbutton50] is not in the file";
       }},
      {"no start buttons", Layout("[background]\nnumstartbuttons=0\n"), "",
       [](ConfigFileMenu& m) { EXPECT_TRUE(m.startButtons.empty()); }},
      {"a negative count", Layout("[background]\nnumstartbuttons=-4\n"), "",
       [](ConfigFileMenu& m) {
         // The count is raised to 0, so no list of negative length is attempted.
         EXPECT_EQ(m.numStartButtons, 0);
         EXPECT_TRUE(m.startButtons.empty());
       }},
      {"smartload buttons", Layout("[smartload]\nbuttons=1\n"), "",
       [](ConfigFileMenu& m) {
         // The layout does contain these four sections with pictures and positions. With smartload
         // on they are passed over, and what remains is a record at 0,0 without an image.
         for (auto* record : {m.playerButton.get(), m.optionsButton.get(), m.rulesButton.get(), m.quitButton.get()}) {
           ASSERT_NE(record, nullptr);
           EXPECT_EQ(record->image, nullptr);
           EXPECT_EQ(record->pos, Pt(0, 0));
         }
         EXPECT_NE(m.startButtons[0]->image, nullptr) << "start buttons are still read";
       }},
      {"a player button without img looks up NoImg", kBare + "[playerbutton]\npri=1\nalpha=255\n", "",
       [](ConfigFileMenu& m) { EXPECT_NE(m.playerButton->image, nullptr); }},
      {"a theme naming the background key", Layout("[background]\naltimg=IMG_OTHER\naltmusic=MUS_OTHER\n"),
       "[theme]\nbackground=altimg\nmusic=altmusic\n",
       [](ConfigFileMenu& m) {
         // The theme gives the name of a key, not of a picture: background=altimg sends the reader
         // to altimg in the layout, which names IMG_OTHER. The music goes the same way through
         // altmusic.
         ASSERT_NE(m.backgroundImage, nullptr);
         EXPECT_EQ(m.backgroundImage->GetW(), 10);
         EXPECT_EQ(m.musicName, u"MUS_OTHER");
       }},
      {"a theme without the keys", Layout("[background]\naltimg=IMG_OTHER\nmusic=MUS_MENU\n"), "[other]\nx=1\n",
       [](ConfigFileMenu& m) {
         // A theme that does not choose a key leaves the reader with img and music, as if there
         // were no theme; the altimg in the layout is ignored.
         EXPECT_EQ(m.backgroundImage->GetW(), TestApp::kW);
         EXPECT_EQ(m.musicName, u"MUS_MENU");
       }},
      {"keys missing from the layout come from the theme", kBare,
       "[welcome]\nfont=FONT_THEME\nwidth=77\njustify=3\npri=4\n[quitbutton]\nimg=IMG_OTHER\npri=2\nalpha=9\n",
       [](ConfigFileMenu& m) {
         // The bare layout has neither [welcome] nor [quitbutton], so these values can only have
         // come from the theme.
         EXPECT_EQ(m.welcomeStyle.font, Resources::GetFont(u"FONT_THEME"));
         EXPECT_EQ(m.welcomeStyle.width, 77);
         EXPECT_EQ(m.welcomeStyle.justify, 3);
         ASSERT_NE(m.quitButton->image, nullptr);
         EXPECT_EQ(m.quitButton->alpha, 9);
       }},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop, so the menu is gone before the next Read replaces its theme.
    std::unique_ptr<ConfigFileMenu> menu = Read(c.layout, c.theme);
    c.check(*menu);
  }
  // The base fixture purges FONT_MENU and the registered sheets but does not know this font, which
  // has to go before the fixture shuts the font library down.
  Resources::PurgeFont(u"FONT_THEME");
}

// The appended music key wins over the empty one earlier in the same section.
TEST_F(MenuLayoutTest, WithoutAThemeTheBackgroundAndMusicComeFromImgAndMusic) {
  std::unique_ptr<ConfigFileMenu> menu = Read(Layout("[background]\nmusic=MUS_MENU\n"));
  ASSERT_NE(menu->backgroundImage, nullptr);
  EXPECT_EQ(menu->musicName, u"MUS_MENU");
}

// A required key that is missing is logged and reads as 0; an unregistered
// picture gives no image.
TEST_F(MenuLayoutTest, MissingRequiredKeysReadAsZeroAndUnknownPicturesAsNone) {
  std::unique_ptr<ConfigFileMenu> menu = Read("[background]\nimg=IMG_NOT_THERE\n");
  EXPECT_EQ(menu->backgroundImage, nullptr);
  EXPECT_EQ(menu->fadeTime, 0);
  EXPECT_EQ(menu->numStartButtons, 0);
  EXPECT_EQ(menu->numAnimations, 0);
  // The record itself exists although its section is missing; only its image is null.
  EXPECT_EQ(menu->rulesButton->image, nullptr);
  EXPECT_EQ(menu->welcomeStyle.font, nullptr);
  EXPECT_NE(sktest::LogText().find("[background]fadetime - Default Used - NoDefault"), std::string::npos);
}

// Titles go to the application, so the menu returned by Read is not kept. Title 1 has no range and
// is skipped, which moves title 2 up to the second place. Title 3 does not exist, and reading
// stops there.
TEST_F(MenuLayoutTest, RatingTitlesWithoutARangeAreSkippedAndTheFirstEmptyTitleEndsTheList) {
  Read(Layout("[ratingTitles]\ntitle0=Novice\ntitlerange0=0,1000\ntitle1=Lost\ntitle2=Weaver\n"
              "titlerange2=1000,2000\ntitle4=After the gap\ntitlerange4=2000,3000\n"));
  PlayerTitles& titles = app.GetPlayerTitles();
  ASSERT_EQ(titles.Count(), 2);
  EXPECT_EQ(app.GetPlayerTitle(0, 0), u"Novice");
  // The ranges are half open: 999 still belongs to 0,1000, and 1000 already belongs to 1000,2000.
  EXPECT_EQ(app.GetPlayerTitle(999, 0), u"Novice");
  EXPECT_EQ(app.GetPlayerTitle(1000, 0), u"Weaver") << "low <= rating < high";
  EXPECT_EQ(app.GetPlayerTitleRange(1500, 0), Pt(1000, 2000));
  // 2500 would lie in the range 2000,3000 of title 4, so -1 shows that this title was not taken
  // in.
  EXPECT_EQ(app.GetTitleIndexWithRating(2500, 0), -1) << "title 4 follows a gap and is never read";

  // The second read must leave the two titles of the first in place: the list ends at the empty
  // title 0, before title 1 is reached, and nothing is cleared.
  Read(Layout("[ratingTitles]\ntitle0=\ntitle1=Unread\ntitlerange1=0,10\n"));
  EXPECT_EQ(titles.Count(), 2) << "an empty title 0 adds nothing";
}

}  // namespace
