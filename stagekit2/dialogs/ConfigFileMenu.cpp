/*
 * Reads a whole menu layout while the object is being constructed, so the fields are filled once
 * the constructor returns. The constructor runs one reader per group of sections, and these go
 * through ConfigRange with a default for most keys. Two results leave the object: the digit-group
 * separator sits in one static string shared by all layouts, and the rating titles go to the
 * running application.
 */
#include "stagekit2/dialogs/ConfigFileMenu.h"

#include <algorithm>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/PlayerTitles.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"

namespace {

std::u16string& NumSeparator() {
  // Built on first use with ",", so the separator can be asked for before any layout has been
  // read.
  static std::u16string separator = u",";
  return separator;
}

constexpr MenuTextStyle::Defaults kWelcomeDefaults{ConfigFile::kNoDefault, ConfigFile::kNoDefault,
                                                    ConfigFile::kNoDefault, ConfigFile::kNoDefault};
constexpr MenuTextStyle::Defaults kFreeTextDefaults{u"100", u"2", u"", u"10"};
constexpr MenuScreenButton::Defaults kPlayerButtonDefaults{u"NoImg", ConfigFile::kNoDefault, ConfigFile::kNoDefault};
constexpr MenuScreenButton::Defaults kFixedButtonDefaults{ConfigFile::kNoDefault, ConfigFile::kNoDefault,
                                                          ConfigFile::kNoDefault};
constexpr MenuScreenButton::Defaults kStartButtonDefaults{ConfigFile::kNoDefault, u"1", u"255"};

// The theme's own [theme] key, not the layout's; without a theme, absent.
std::u16string ThemeKey(ConfigFile* theme, const char16_t* key, const char16_t* fallback) {
  return ConfigRange::Text(theme, u"theme", key, fallback);
}

}  // namespace

ConfigFileMenu::ConfigFileMenu(const std::u16string& path, ConfigFile* theme)
    : ConfigFile(path, theme, false, false, false, false) {
  SetName(u"ConfigFileMenu");
  useLocation = ConfigRange::NonZero(this, u"location", u"uselocation", false);
  ReadBackground(theme);
  welcomeStyle.Read(*this, u"welcome", kWelcomeDefaults, false);
  altText1.Read(*this, u"alttext1", kFreeTextDefaults, true);
  altText2.Read(*this, u"alttext2", kFreeTextDefaults, true);
  ReadButtons();
  ReadAnimations();
  NumSeparator() = ConfigRange::Text(this, u"unicode", u"numseparator", u",");
  ReadRatingTitles();
}

ConfigFileMenu::~ConfigFileMenu() = default;

std::unique_ptr<MenuScreenButton> ConfigFileMenu::InitMenuScreenButton() { return std::make_unique<MenuScreenButton>(); }

std::u16string ConfigFileMenu::GetNumSeparator() { return NumSeparator(); }

// Picture and music are found in two steps: the theme gives a key name, and that key is then read
// from [background]. A theme whose "background" is "night" makes the picture come from the key
// "night"; without a theme it comes from "img".
void ConfigFileMenu::ReadBackground(ConfigFile* theme) {
  const std::u16string imageKey = ThemeKey(theme, u"background", u"img");
  const std::u16string image = ConfigRange::Text(this, u"background", imageKey, kNoDefault);
  backgroundImage.reset(Resources::NewImage(image));
  // A layout with no picture name, or an empty one, is accepted silently; only a name that gives
  // no picture is reported.
  if (!backgroundImage && image != kNoDefault && !image.empty())
    ConfigRange::Say(this, u"background", imageKey, image, u"names no picture: the menu shows no background");
  musicName = ConfigRange::Text(this, u"background", ThemeKey(theme, u"music", u"music"), u"");
  musicFadeInTime = ConfigRange::Whole(this, u"background", u"musicfadeintime", 500);
  musicStartPosition = ConfigRange::Number(this, u"background", u"musicstartposition", 0.0);
  fadeTime = ConfigRange::Whole(this, u"background", u"fadetime", kNoDefault);
  sliderSound = ConfigRange::Text(this, u"background", u"slidersound", kNoDefault);
}

void ConfigFileMenu::ReadButtons() {
  // The four records are made before the "smartload" test, so the pointers are set even when their
  // sections are not read.
  playerButton = InitMenuScreenButton();
  optionsButton = InitMenuScreenButton();
  rulesButton = InitMenuScreenButton();
  quitButton = InitMenuScreenButton();
  // A layout that places its own buttons leaves the four fixed ones empty.
  if (!ConfigRange::NonZero(this, u"smartload", u"buttons", false)) {
    playerButton->Read(*this, u"playerbutton", kPlayerButtonDefaults);
    optionsButton->Read(*this, u"optionsbutton", kFixedButtonDefaults);
    rulesButton->Read(*this, u"rulesbutton", kFixedButtonDefaults);
    quitButton->Read(*this, u"quitbutton", kFixedButtonDefaults);
  }
  // Caps the count, so 80 reads startbutton1 to startbutton50. A count of zero or below skips the
  // loop.
  numStartButtons = std::min(ConfigRange::Whole(this, u"background", u"numstartbuttons", kNoDefault), kMaxStartButtons);
  for (int i = 1; i <= numStartButtons; ++i) {
    std::unique_ptr<MenuScreenButton> button = InitMenuScreenButton();
    button->Read(*this, Text::Format(u"startbutton%d", i), kStartButtonDefaults);
    // Sections count from 1 but the vector from 0: startbutton1 is startButtons[0].
    startButtons.push_back(std::move(button));
  }
  // Taken from the vector so that count and contents agree; a configured -3 ends as 0.
  numStartButtons = static_cast<int>(startButtons.size());
}

void ConfigFileMenu::ReadAnimations() {
  // A menu runs a few animations; each is a configuration and a stage of members.
  constexpr int kMostAnimations = 64;
  numAnimations = ConfigRange::Keep(this, u"animations", u"num",
                                    static_cast<double>(ConfigRange::Number(this, u"animations", u"num", kNoDefault)),
                                    0, 0, kMostAnimations);
  // A missing name is still pushed, as kNoDefault, which keeps the places fixed: anim3config is at
  // index 2 whether or not anim2config exists.
  for (int i = 1; i <= numAnimations; ++i)
    animationConfigs.push_back(ConfigRange::Text(this, u"animations", Text::Format(u"anim%dconfig", i), kNoDefault));
}

void ConfigFileMenu::ReadRatingTitles() {
  // May be null; the titles are then read but handed to nobody.
  AppGame* app = RunningApp::Game();
  // Titles count from 0, unlike buttons and animations, and there is no stored count: the first
  // missing or empty title ends the list. With title0, title1 and title3 present, title3 is not
  // reached.
  for (int i = 0;; ++i) {
    const std::u16string title = ConfigRange::Text(this, u"ratingTitles", Text::Format(u"title%d", i), u"");
    if (title.empty()) break;
    const Pt range = ConfigRange::Position(this, u"ratingTitles", Text::Format(u"titlerange%d", i), Pt(-1, -1));
    // -1 is also the default for a missing range. Such a title is skipped, but the ones after it
    // are still read.
    if (range.x == -1 || range.y == -1) continue;
    if (app) app->GetPlayerTitles().Add(title, range);
  }
}
