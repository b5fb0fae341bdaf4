#pragma once
// The main menu's layout ("cfg/mainmenu/mainmenu.cfg", registered by the
// menu as "CFG_MAINMENU"), read once into typed fields: the background and
// its music, the fade times, the styles of the player's name and of two free
// texts, one record per menu button, the menu animations, the digit-group
// separator and the rating titles (handed to the application).
//
// The theme is the file's parent, so every key the layout lacks comes from
// the theme; the theme's [theme] "background" and "music" name the keys of
// [background] that give the picture and the music.
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/dialogs/MenuScreenButton.h"
#include "stagekit2/dialogs/MenuTextStyle.h"

class Image;

class ConfigFileMenu : public ConfigFile {
 public:
  static constexpr int kMaxStartButtons = 50;

  // theme may be null: the [theme] keys then read as absent.
  ConfigFileMenu(const std::u16string& path, ConfigFile* theme);
  ~ConfigFileMenu() override;

  // A button record with the defaults of a start button.
  static std::unique_ptr<MenuScreenButton> InitMenuScreenButton();
  // The digit-group separator of the last layout read ("," before any).
  static std::u16string GetNumSeparator();

  // Null when the layout names no registered picture.
  std::unique_ptr<Image> backgroundImage;
  int fadeTime = 0;
  std::u16string musicName;
  // Played while an options slider is dragged.
  std::u16string sliderSound;
  bool useLocation = false;
  int musicFadeInTime = 500;
  double musicStartPosition = 0.0;
  MenuTextStyle welcomeStyle;
  MenuTextStyle altText1;
  MenuTextStyle altText2;
  // Never null; without a picture the menu leaves the button out.
  std::unique_ptr<MenuScreenButton> playerButton;
  std::unique_ptr<MenuScreenButton> optionsButton;
  std::unique_ptr<MenuScreenButton> rulesButton;
  std::unique_ptr<MenuScreenButton> quitButton;
  int numAnimations = 0;
  // The names of the animation configurations, one per menu animation.
  std::vector<std::u16string> animationConfigs;
  int numStartButtons = 0;
  std::vector<std::unique_ptr<MenuScreenButton>> startButtons;

 private:
  void ReadBackground(ConfigFile* theme);
  void ReadButtons();
  void ReadAnimations();
  void ReadRatingTitles();
};
