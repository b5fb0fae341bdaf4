#pragma once
// The main menu's options: sounds and music volume sliders, an optional
// difficulty slider, full screen, an optional high-detail box with a button
// that explains it, and up to twenty check boxes of the game's own options.
// Every change takes effect at once and goes into the game options in
// memory; OK writes "game.cfg" when something changed, Esc puts back the
// boxes as they were before their first change here (the volumes and the
// difficulty stay). Dragging a slider previews: the options music for the
// music slider (only while no other music plays), a looping sample for the
// sounds and difficulty sliders.
//
// The widgets are members, loaded from named sections of "CFG_OPTIONS" in
// the constructor; the frame and any further controls come from the dialog
// definition (Init).
#include <array>
#include <string>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/dialogs/CastMemberDialogResizable.h"
#include "stagekit2/dialogs/ControlButton.h"
#include "stagekit2/dialogs/ControlCheckBox.h"
#include "stagekit2/dialogs/ControlLabel.h"
#include "stagekit2/dialogs/ControlSlider.h"

class AppScreen;
class AppSound;
class Channel;
class ConfigFile;
class DialogItem;
class MainMenuScript;

class OptionsDialog : public CastMemberDialogResizable {
 public:
  static constexpr int kGameOptionCount = ConfigFileGame::kGameOptionCount;
  enum ItemId {
    kOkId = 1,
    kVersionId = 20,
    kSoundsSliderId = 50,
    kMusicSliderId = 51,
    kHighDetailId = 52,
    kFullScreenId = 53,
    kMoreInfoId = 54,
    kDifficultySliderId = 55,
    // Game option n (1 to 20) is item 55 + n.
    kFirstGameOptionId = 56,
  };
  static constexpr int kHighDetailDialogId = 6;
  static constexpr int kPreviewFadeInMs = 500;
  static constexpr int kPreviewFadeOutMs = 1000;

  // It sets the running application's detail level and volumes (none runs in some tests).
  OptionsDialog(MainMenuScript* script, ConfigFileGame* gameConfig, ConfigFile* optionsConfig,
                ConfigFile* highDetailConfig, Cast* cast, int dialogId, DialogListener* listener);

  // The definition's layout; an item 20 shows the product's version.
  void Init(ConfigFile* config, const std::u16string& section) override;
  bool EscKeyPressed() override;
  void SliderStart() override;
  void SliderStop() override;

  void DialogButtonClicked(int dialogId, int itemId, int how) override;
  void DialogItemSet(int dialogId, int itemId, int value, bool state) override;
  using CastMemberDialogResizable::DialogItemSet;

  bool HasChanged() const { return _changed; }
  bool IsPreviewingMusic() const { return _musicPreviewing; }
  Channel* GetPreviewChannel() const { return _previewChannel; }
  DialogItem* GetSoundsSliderItem() const { return _soundsSlider.GetItem(); }
  DialogItem* GetMusicSliderItem() const { return _musicSlider.GetItem(); }
  DialogItem* GetDifficultySliderItem() const { return _difficultySlider.GetItem(); }

 private:
  // A slider whose track is named ("leftimagename", else "leftimage"); its
  // knob is keyed. The dialog's own ways to add one stay in view beside it.
  using CastMemberDialogResizable::AddSlider;
  bool AddSlider(ControlSlider& slider, const std::u16string& section, int id, int value);
  void AddLabel(ControlLabel& label, const std::u16string& section);
  // The preview of one slider ends.
  void StopPreview(DialogItem* slider);
  void StartSample();
  void ShowMoreInfo();
  // What every change ends with: the game hears of it, the screen takes the stored mode.
  void Applied();
  void ClickSound();

  ConfigFile* _optionsConfig = nullptr;
  ConfigFileGame* _gameConfig = nullptr;
  ConfigFile* _highDetailConfig = nullptr;
  AppScreen* _screen = nullptr;
  AppSound* _sound = nullptr;
  Cast* _homeCast = nullptr;
  ControlCheckBox _fullScreenBox;
  std::array<ControlCheckBox, kGameOptionCount> _gameOptionBoxes;
  int _useHighDetail = 0;
  int _useDifficulty = 0;
  ControlCheckBox _highDetailBox;
  ControlButton _moreInfoButton;
  ControlLabel _musicLabel;
  ControlLabel _difficultyLabel;
  ControlSlider _musicSlider;
  ControlSlider _difficultySlider;
  bool _musicPreviewing = false;
  ControlButton _okButton;
  ControlLabel _optionsLabel;
  MainMenuScript* _script = nullptr;
  bool _changed = false;
  ControlLabel _soundsLabel;
  ControlSlider _soundsSlider;
  Channel* _previewChannel = nullptr;
  int _soundControlsMusic = 0;
  int _savedFullScreen = -1;
  int _savedHighDetail = -1;
  std::array<int, kGameOptionCount> _savedGameOptions;
};
