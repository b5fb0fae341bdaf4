/*
 * Shows the game options as check boxes and sliders, and lets a change take effect while the
 * dialog is still open. The constructor builds the controls from the configuration and the current
 * options. DialogItemSet then passes each change to the game options, the sound or the screen, and
 * remembers what a check box held before its first change. OK flushes the changed options, while
 * Esc puts the remembered check box values back. Pressing a slider can start a preview, which
 * letting go or a button click ends.
 */
#include "stagekit2/dialogs/OptionsDialog.h"

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/dialogs/ConfigFileMenu.h"
#include "stagekit2/dialogs/ControlBackground.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/HighDetailDialog.h"
#include "stagekit2/dialogs/MainMenuScript.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/AppServices.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"

namespace {

constexpr int kFullVolume = 128;
// The sample loops until the slider is let go.
constexpr int kSampleLoops = 999999;

// Both conversions round down, so a round trip can lose a step: volume 100 becomes 78 percent, and
// 78 percent becomes volume 99. The ends are exact: 128 is 100 percent and back.
int Percent(int volume) { return volume * 100 / kFullVolume; }
int Volume(int percent) { return percent * kFullVolume / 100; }

}  // namespace

OptionsDialog::OptionsDialog(MainMenuScript* script, ConfigFileGame* gameConfig, ConfigFile* optionsConfig,
                             ConfigFile* highDetailConfig, Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogResizable(optionsConfig, cast, dialogId, listener),
      _optionsConfig(optionsConfig),
      _gameConfig(gameConfig),
      _highDetailConfig(highDetailConfig),
      _screen(RunningApp::Screen()),
      _sound(RunningApp::Sound()),
      _homeCast(cast),
      _script(script) {
  SetName(u"OptionsDialog");
  // In the saved values -1 means not changed yet; 0 and 1 are the state to return to.
  _savedGameOptions.fill(-1);
  // Returning here leaves the dialog without controls, which is why the handlers below test
  // _gameConfig before they use it.
  if (!optionsConfig || !gameConfig) {
    DebugVar2(-1, u"The options dialog has no configuration or no game options: it shows nothing");
    return;
  }
  _fullScreenBox.Load(optionsConfig, u"fullscreen");
  _okButton.Load(optionsConfig, u"okbutton");
  _useDifficulty = ConfigRange::Whole(optionsConfig, u"difficulty", u"use", 0);
  _useHighDetail = ConfigRange::Whole(optionsConfig, u"highdetail", u"use", 0);
  // Remembers whether the button's section loaded, because the button is added further down, after
  // the high-detail box.
  bool moreInfoLoaded = false;
  if (_useHighDetail != 0) {
    _highDetailBox.Load(optionsConfig, u"highdetail");
    moreInfoLoaded = _moreInfoButton.Load(optionsConfig, u"moreinfo");
  }
  _okButton.AddTo(this, kOkId, 1);

  AddSlider(_soundsSlider, u"soundsslider", kSoundsSliderId, Percent(gameConfig->_soundsVol));
  if (ConfigRange::Whole(optionsConfig, u"soundsslider", u"soundcontrolsmusic", 0) == 1) _soundControlsMusic = 1;
  AddSlider(_musicSlider, u"musicslider", kMusicSliderId, Percent(gameConfig->_musicVol));
  // Difficulty goes in as it is stored; only the two volumes are converted to percent.
  if (_useDifficulty != 0) AddSlider(_difficultySlider, u"difficultyslider", kDifficultySliderId, gameConfig->_difficulty);

  AddLabel(_optionsLabel, u"optionslabel");
  AddLabel(_musicLabel, u"musiclabel");
  if (_useDifficulty != 0) AddLabel(_difficultyLabel, u"difficultylabel");
  AddLabel(_soundsLabel, u"soundslabel");

  if (_useHighDetail != 0) {
    _highDetailBox.AddTo(this, kHighDetailId, gameConfig->_highDetail, true);
    if (moreInfoLoaded) _moreInfoButton.AddTo(this, kMoreInfoId, 0);
  }

  // By default the box shows the stage's real mode and not the stored option: with full screen
  // stored but the stage in a window, it starts unticked. Without a stage the stored value stands.
  bool fullScreen = gameConfig->_fullScreen;
  AppStages* stages = RunningApp::Stages();
  AnimationManager* stage = stages ? stages->GetAnimationManager() : nullptr;
  if (ConfigRange::Whole(optionsConfig, u"fullscreen", u"reflectreality", 1) == 1 && stage)
    fullScreen = stage->IsFullScreen();
  const bool immediate = ConfigRange::Whole(optionsConfig, u"fullscreen", u"immediateaction", 1) == 1;
  _fullScreenBox.AddTo(this, kFullScreenId, fullScreen, immediate);

  // The sections count from 1, the boxes and options from 0: n = 3 fills box 2 with the id
  // kFirstGameOptionId + 2. A skipped option leaves a gap, so the ids of the others never shift.
  for (int n = 1; n <= kGameOptionCount; ++n) {
    if (ConfigRange::Whole(optionsConfig, Debug::SPN(u"GameOptions", n), u"use", 0) == 0) continue;
    ControlCheckBox& box = _gameOptionBoxes[static_cast<size_t>(n - 1)];
    box.Load(optionsConfig, Debug::SPN(u"GameOption", n));
    box.AddTo(this, kFirstGameOptionId + n - 1, gameConfig->_gameOptions[n - 1], true);
  }
}

// A slider is optional: when neither key names a left image, nothing is loaded or added.
// "leftimagename" wins over "leftimage".
bool OptionsDialog::AddSlider(ControlSlider& slider, const std::u16string& section, int id, int value) {
  std::u16string track = ConfigRange::Text(_optionsConfig, section, u"leftimagename", u"");
  if (track.empty()) track = static_cast<std::u16string>(ConfigRange::Text(_optionsConfig, section, u"leftimage", u""));
  if (track.empty() || !slider.Load(_optionsConfig, section)) return false;
  slider.AddTo(this, id, value);
  if (Image* knob = slider.GetKnobImage()) knob->UseTransparency(true, false);
  return true;
}

void OptionsDialog::AddLabel(ControlLabel& label, const std::u16string& section) {
  if (label.Load(_optionsConfig, section)) label.AddTo(this);
}

void OptionsDialog::Init(ConfigFile* config, const std::u16string& section) {
  CastMemberDialogResizable::Init(config, section);
  // Looked up after the base has done its Init; a layout without a version item is accepted.
  if (DialogItem* version = GetItemByID(kVersionId)) version->SetText(u"ver " + Debug::GetProductVersion());
}

// ---------------------------------------------------------------- changes

void OptionsDialog::ClickSound() { Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1); }

void OptionsDialog::DialogItemSet(int, int itemId, int value, bool state) {
  // The values the items are built with are no changes.
  if (IsNeverShown() || !_gameConfig) return;
  // Game option and full-screen changes count only while the dialog has an animation manager; the
  // other items do without this test.
  const bool onStage = GetAnimationManager() != nullptr;
  if (itemId >= kFirstGameOptionId && itemId < kFirstGameOptionId + kGameOptionCount) {
    const int index = itemId - kFirstGameOptionId;
    if (onStage) {
      int& saved = _savedGameOptions[static_cast<size_t>(index)];
      // The box has already flipped, so the old value is the opposite of state. Ticking an empty
      // box saves 0, and later clicks leave that alone, so Esc returns to the value before the
      // first click.
      if (saved == -1) saved = state ? 0 : 1;
      ClickSound();
      _changed = true;
      _gameConfig->SetGameOption(index, state, false);
    }
  } else if (itemId == kFullScreenId) {
    if (onStage) {
      if (_savedFullScreen == -1) _savedFullScreen = state ? 0 : 1;
      ClickSound();
      _changed = true;
      _gameConfig->SetFullScreen(state, false);
    }
  } else if (itemId == kHighDetailId) {
    if (_savedHighDetail == -1) _savedHighDetail = state ? 0 : 1;
    if (_screen) _screen->SetHighDetail(state);
    ClickSound();
    _changed = true;
    _gameConfig->SetHighDetail(state, false);
  } else if (itemId == kSoundsSliderId) {
    // The slider counts in percent: 50 becomes volume 64. The same number goes to the options and
    // to the sound, so the change is heard while the knob moves.
    const int volume = Volume(value);
    _changed = true;
    _gameConfig->SetSoundsVolume(volume, false);
    if (_sound) _sound->SetVolumeSounds(volume);
    if (_soundControlsMusic != 0) {
      _gameConfig->SetMusicVolume(volume, false);
      if (_sound) _sound->SetVolumeMusic(volume);
    }
  } else if (itemId == kMusicSliderId) {
    const int volume = Volume(value);
    if (_sound) _sound->SetVolumeMusic(volume);
    _changed = true;
    _gameConfig->SetMusicVolume(volume, false);
  } else if (itemId == kDifficultySliderId) {
    _changed = true;
    _gameConfig->SetDifficulty(value, false);
    // The knob snaps to the step the game options keep.
    if (DialogItem* slider = _difficultySlider.GetItem()) slider->SetSliderValue(_gameConfig->_difficulty);
  }
  Applied();
}

// Reads _gameConfig unchecked: its caller, DialogItemSet, has returned already when there is none.
void OptionsDialog::Applied() {
  if (!_script) return;
  _script->OptionsChanged();
  _script->SetFullScreen(_gameConfig->_fullScreen);
}

bool OptionsDialog::EscKeyPressed() {
  // Clearing the flag first means a later OK writes nothing unless something changes again.
  _changed = false;
  if (_gameConfig) {
    if (_savedFullScreen != -1) _gameConfig->SetFullScreen(_savedFullScreen != 0, false);
    for (int index = 0; index < kGameOptionCount; ++index) {
      const int saved = _savedGameOptions[static_cast<size_t>(index)];
      if (saved != -1) _gameConfig->SetGameOption(index, saved != 0, false);
    }
    if (_savedHighDetail != -1) {
      if (_screen) _screen->SetHighDetail(_savedHighDetail != 0);
      _gameConfig->SetHighDetail(_savedHighDetail != 0, false);
    }
    // The flag alone is not the screen: the mode follows it back.
    if (_savedFullScreen != -1 && _script) _script->SetFullScreen(_gameConfig->_fullScreen);
  }
  // Forgets the saved values, so that the next change records its own starting point.
  _savedFullScreen = -1;
  _savedHighDetail = -1;
  _savedGameOptions.fill(-1);
  return CastMemberDialog::EscKeyPressed();
}

// ---------------------------------------------------------------- buttons

void OptionsDialog::DialogButtonClicked(int dialogId, int itemId, int) {
  ClickSound();
  // Runs before the dialog id is tested, so a click in the high-detail dialog silences a preview
  // too. A slider without a running preview is left alone.
  for (DialogItem* slider : {_soundsSlider.GetItem(), _musicSlider.GetItem(), _difficultySlider.GetItem()})
    StopPreview(slider);
  // Clicks of the high-detail dialog, which reports here, end here.
  if (dialogId != GetID()) return;
  // The flag makes OK write only when something changed since the last write.
  if (itemId == kOkId && _changed && _gameConfig) {
    _changed = false;
    _gameConfig->Flush();
    DebugVar2(0, u"The changed options are written to %ls", _gameConfig->GetFileName().c_str());
    DebugFlush();
    if (_script) _script->SetFullScreen(_gameConfig->_fullScreen);
  }
  if (itemId == kMoreInfoId) ShowMoreInfo();
}

void OptionsDialog::ShowMoreInfo() {
  if (!_script) return;
  // The last one may still be on a cast: the cast lets it go.
  CastMemberDialog::SafeDelete(_script->GetHighDetailDialog(), _homeCast);
  // Cleared before the new dialog is built, so the script does not keep a pointer to the one just
  // given up.
  _script->SetHighDetailDialog(nullptr);
  DialogListener* self = this;
  // This dialog is the listener, so the new one's clicks arrive in DialogButtonClicked under
  // kHighDetailDialogId and get no further than the click sound.
  auto* info = new HighDetailDialog(_highDetailConfig, _homeCast, kHighDetailDialogId, self);
  _script->SetHighDetailDialog(info);
  info->SetListener(self);
  info->Init(_highDetailConfig, u"dialog");
  ControlBackground* background = info->GetBackgroundControl();
  const Pt at = background ? background->GetPos() : Pt(-1, -1);
  info->Show(0, 0, at.x, at.y, true, 200);
  DebugVar2(0, u"The high-detail dialog shows");
  DebugFlush();
}

// ---------------------------------------------------------------- previews

void OptionsDialog::SliderStart() {
  DialogItem* pressed = GetPressedItem();
  if (!pressed) return;
  if (pressed == _musicSlider.GetItem()) {
    // Music that plays already (the menu's) is the preview.
    if (Music::IsPlaying()) return;
    // Marks the music as started here; StopPreview fades out only music with this mark, never the
    // menu's own.
    _musicPreviewing = true;
    Music::FadeIn(Resources::GetWantedMusic(u"MUS_OPTIONS_MUSIC_SLIDER"), kPreviewFadeInMs, -1, 0.0);
  } else if ((pressed == _soundsSlider.GetItem() && _soundControlsMusic == 0) ||
             pressed == _difficultySlider.GetItem()) {
    // A sounds slider that also sets the music volume does not get here and plays no sample.
    StartSample();
  }
}

void OptionsDialog::StartSample() {
  // The sample's name comes from the menu layout, which the script may not have.
  ConfigFileMenu* layout = _script ? _script->GetMenuLayout() : nullptr;
  const std::u16string name = layout ? layout->sliderSound : std::u16string();
  const int number = Sound::Play(name, kSampleLoops, nullptr, -1, 1);
  // Play answers -1 for a refusal and 0 also for a start it held back: only
  // a channel that plays this very sample is the preview's to stop.
  Channel* channel = number >= 0 ? Channel::GetChannel(number) : nullptr;
  _previewChannel = channel && channel->Plays(Sound::GetSound(name)) ? channel : nullptr;
}

// Depends on the pressed item still being the slider that was let go; with none pressed nothing
// stops.
void OptionsDialog::SliderStop() { StopPreview(GetPressedItem()); }

// May be called repeatedly: the mark or the channel is cleared on the first stop. The sounds and
// difficulty sliders share one channel, so stopping either ends the sample.
void OptionsDialog::StopPreview(DialogItem* slider) {
  if (!slider) return;
  if (slider == _musicSlider.GetItem()) {
    if (!_musicPreviewing) return;
    _musicPreviewing = false;
    Music::FadeOut(kPreviewFadeOutMs);
  } else if (slider == _soundsSlider.GetItem() || slider == _difficultySlider.GetItem()) {
    if (!_previewChannel) return;
    _previewChannel->Stop();
    _previewChannel = nullptr;
  }
}
