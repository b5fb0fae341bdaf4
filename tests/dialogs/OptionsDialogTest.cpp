#include <gtest/gtest.h>

#include <cstdio>

#include "stagekit2/core/File.h"
#include "stagekit2/dialogs/DialogItem.h"
#include "stagekit2/dialogs/HighDetailDialog.h"
#include "stagekit2/dialogs/OptionsDialog.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tests/dialogs/PlayerDialogKit.h"
#include "tests/support/SoundFiles.h"

namespace {

using playerkit::PlayerDialogStage;

struct Options : PlayerDialogStage {
  Options() {
    Debug::_AllowDebugDotText = true;
    app.options._soundsVol = 64;
    app.options._musicVol = 64;
    app.options._difficulty = 50;
    app.options._fullScreen = false;
    app.options._highDetail = true;
    for (bool& option : app.options._gameOptions) option = false;
  }
  ~Options() override {
    menu.reset();
    if (audioOpen) {
      Music::Stop();
      Channel::Allocate(0);
      Audio::Close();
      Channel::DeleteGlobals();
      Resources::DestroySounds();
      Resources::DestroyMusic();
    }
  }

  // The menu's options dialog, shown and past the press lock.
  OptionsDialog* Shown() {
    if (!menu) Menu();
    menu->ShowOptions();
    dialog = menu->GetOptionsDialog();
    PastPressLock();
    return dialog;
  }
  DialogItem* Item(int id) { return dialog->GetItemByID(id); }
  // Presses the item in the middle, and lets go after a frame.
  void Press(DialogItem* item) {
    stage->MouseDown(dialog->GetX() + item->GetX() + item->GetFrameWidth() / 2,
                     dialog->GetY() + item->GetY() + item->GetFrameHeight() / 2, 1);
    Frame();
  }
  void Release(DialogItem* item) {
    stage->MouseUp(dialog->GetX() + item->GetX() + item->GetFrameWidth() / 2,
                   dialog->GetY() + item->GetY() + item->GetFrameHeight() / 2, 1);
    Frame();
  }

  // The dummy audio device, the slider sample, a second sound and the preview music.
  void OpenAudio() {
    ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
    ASSERT_TRUE(Channel::Allocate(16));
    audioOpen = true;
    sktest::WriteWav("tone.wav", 200);
    sktest::WriteWav("other.wav", 300);
    Resources::RegisterSound(Sound::LoadSound(u"tone.wav", false), u"AU_T_SLIDER");
    Resources::RegisterSound(Sound::LoadSound(u"other.wav", false), u"AU_T_OTHER");
    Resources::RegisterMusic(Music::LoadMusic(u"tone.wav"), u"MUS_OPTIONS_MUSIC_SLIDER");
    Resources::RegisterMusic(Music::LoadMusic(u"tone.wav"), u"MUS_T_MENU");
    Menu();
    UseSliderSound("AU_T_SLIDER");
  }
  // The menu's layout names the sample (each layout file under a new name:
  // a scrambled copy of an earlier one would be read instead).
  void UseSliderSound(const std::string& name) {
    static int serial = 0;
    const std::string path = sktest::WorkDir() + "/layout" + std::to_string(++serial) + ".cfg";
    sktest::WriteText(path, "[background]\nslidersound=" + name + "\n");
    layout = std::make_unique<ConfigFileMenu>(Text::Widen(path), nullptr);
    menu->UseLayout(layout.get());
  }

  OptionsDialog* dialog = nullptr;
  std::unique_ptr<ConfigFileMenu> layout;
  bool audioOpen = false;
};

TEST_F(Options, VolumesShowAsPercentAndStoreAsVolumes) {
  struct Case {
    int stored, shown;
  } cases[] = {{64, 50}, {1, 0}, {128, 100}, {0, 0}};
  for (const Case& c : cases) {
    app.options._soundsVol = c.stored;
    auto* options = new OptionsDialog(nullptr, &app.options, OptionsConfig(), HighDetailConfig(), cast, 4, nullptr);
    EXPECT_EQ(options->GetSoundsSliderItem()->GetSliderValue(), c.shown) << c.stored;
    cast->SafeDelete(options);
  }
  Shown();
  dialog->SliderSet(OptionsDialog::kSoundsSliderId, 50);
  EXPECT_EQ(app.options._soundsVol, 64);
  dialog->SliderSet(OptionsDialog::kMusicSliderId, 100);
  EXPECT_EQ(Music::GetVolume(), 128) << "the mixer hears the whole 128";
  EXPECT_EQ(app.options._musicVol, 127) << "the game options keep their limit";
  EXPECT_TRUE(dialog->HasChanged());
  EXPECT_GE(menu->optionsChanged, 2);
}

// The dialog may be dragged by its frame; a drag of a slider's knob (or a
// press of any item) is no drag of the dialog and leaves it where it is.
TEST_F(Options, DraggingAKnobMovesTheKnobAndNotTheDialog) {
  Shown();
  const int x = dialog->GetX(), y = dialog->GetY();
  DialogItem* music = Item(OptionsDialog::kMusicSliderId);
  const int knobY = y + music->GetY() + 5;
  stage->MouseDown(x + music->GetX() + 60, knobY, 1);
  Frame();
  for (int step = 1; step <= 6; ++step) {
    stage->MouseDrag(x + music->GetX() + 60 - step * 20, knobY);
    Frame();
  }
  stage->MouseUp(x + music->GetX() - 60, knobY, 1);
  Run(100);
  EXPECT_EQ(music->GetSliderValue(), 0);
  EXPECT_EQ(app.options._musicVol, 0);
  EXPECT_EQ(dialog->GetX(), x);
  EXPECT_EQ(dialog->GetY(), y);
}

TEST_F(Options, TheSoundsSliderCanSetTheMusicToo) {
  OptionsConfig()->Write(u"soundsslider", u"soundcontrolsmusic", u"1");
  Shown();
  dialog->SliderSet(OptionsDialog::kSoundsSliderId, 25);
  EXPECT_EQ(app.options._soundsVol, 32);
  EXPECT_EQ(app.options._musicVol, 32);
  EXPECT_EQ(Music::GetVolume(), 32);
}

TEST_F(Options, EscPutsBackTheBoxesAndTheScreenModeButNotTheVolumes) {
  std::remove((File::GetAppDataFolderAsString() + "game.cfg").c_str());
  Shown();
  dialog->SetCheckBox(OptionsDialog::kFullScreenId, true);
  dialog->SetCheckBox(OptionsDialog::kFullScreenId, false);
  dialog->SetCheckBox(OptionsDialog::kFullScreenId, true);
  dialog->SetCheckBox(OptionsDialog::kHighDetailId, false);
  dialog->SliderSet(OptionsDialog::kMusicSliderId, 25);
  EXPECT_TRUE(app.options._fullScreen);
  EXPECT_FALSE(app.GetHighDetail());
  menu->screenModes.clear();
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  EXPECT_FALSE(app.options._fullScreen);
  EXPECT_TRUE(app.options._highDetail);
  EXPECT_TRUE(app.GetHighDetail());
  EXPECT_EQ(app.options._musicVol, 32) << "volumes stay";
  // The stored flag alone is not enough: the screen goes back to it too.
  ASSERT_FALSE(menu->screenModes.empty());
  EXPECT_FALSE(menu->screenModes.back());
  EXPECT_FALSE(dialog->HasChanged());
  EXPECT_FALSE(sktest::PathExists(File::GetAppDataFolderAsString() + "game.cfg")) << "Esc writes nothing";
}

TEST_F(Options, AGameOptionBoxIsItemFiftyFivePlusItsNumber) {
  app.options._gameOptions[2] = true;
  Shown();
  DialogItem* box = Item(58);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->GetState()) << "shows gameOption3";
  Press(box);
  Release(box);
  EXPECT_FALSE(app.options._gameOptions[2]);
  EXPECT_EQ(Text::Narrow(static_cast<std::u16string>(app.options.Value(u"game", u"gameOption3", u""))), "0");
  for (int id = 56; id <= 75; ++id) {
    if (id == 58) continue;
    EXPECT_EQ(Item(id), nullptr) << id;
  }
  Key(SDLK_ESCAPE, KMOD_NONE, 27);
  EXPECT_TRUE(app.options._gameOptions[2]) << "Esc puts the option back";
}

TEST_F(Options, OkWritesTheGameOptionsOnlyAfterAChange) {
  const std::string written = File::GetAppDataFolderAsString() + "game.cfg";
  std::remove(written.c_str());
  Shown();
  Key(SDLK_RETURN, KMOD_NONE, 13);
  EXPECT_FALSE(sktest::PathExists(written)) << "nothing changed, nothing written";
  Shown();
  dialog->SliderSet(OptionsDialog::kMusicSliderId, 75);
  Key(SDLK_RETURN, KMOD_NONE, 13);
  EXPECT_FALSE(app.options.IsChanged());
  ConfigFileGame reread(u"game.cfg");
  EXPECT_EQ(reread._musicVol, 96);
}

TEST_F(Options, DifficultyIsLeftOutWithoutUse) {
  Shown();
  ASSERT_NE(Item(OptionsDialog::kDifficultySliderId), nullptr);
  dialog->SliderSet(OptionsDialog::kDifficultySliderId, 60);
  EXPECT_EQ(app.options._difficulty % 25, 0) << "the game options keep steps of 25";
  EXPECT_EQ(Item(OptionsDialog::kDifficultySliderId)->GetSliderValue(), app.options._difficulty)
      << "the knob shows the step";
  menu.reset();
  OptionsConfig()->Write(u"difficulty", u"use", u"0");
  Shown();
  EXPECT_EQ(Item(OptionsDialog::kDifficultySliderId), nullptr);
  for (DialogItem* item : dialog->GetItems()) EXPECT_NE(Text::Narrow(item->GetText()), "Difficulty");
}

TEST_F(Options, TheVersionLineShowsTheProductVersion) {
  const std::u16string before = Debug::GetProductVersion();
  Debug::SetProductVersion(u"3.038");
  Shown();
  Debug::SetProductVersion(before);
  ASSERT_NE(Item(OptionsDialog::kVersionId), nullptr);
  EXPECT_EQ(Text::Narrow(Item(OptionsDialog::kVersionId)->GetText()), "ver 3.038");
}

TEST_F(Options, ValuesGivenWhileBuildingAreNoChanges) {
  auto* options = new OptionsDialog(nullptr, &app.options, OptionsConfig(), HighDetailConfig(), cast, 4, nullptr);
  options->SliderSet(OptionsDialog::kMusicSliderId, 10);
  EXPECT_FALSE(options->HasChanged());
  EXPECT_EQ(app.options._musicVol, 64);
  cast->SafeDelete(options);
}

TEST_F(Options, TheMusicPreviewPlaysOnlyWhileNoMusicPlays) {
  OpenAudio();
  Shown();
  DialogItem* music = Item(OptionsDialog::kMusicSliderId);
  Press(music);
  EXPECT_TRUE(dialog->IsPreviewingMusic());
  EXPECT_TRUE(Music::IsPlaying());
  Release(music);
  EXPECT_FALSE(dialog->IsPreviewingMusic());
  // The preview was still fading in: the mixer starts the fade out at the
  // volume the fade in reached, so from near silence it may be over by the
  // mixer's next round, before this line.
  EXPECT_TRUE(Music::IsFadingOut() || !Music::IsPlaying()) << "the preview fades out when the slider is let go";
  Music::Stop();
  // With the menu's music playing the slider previews nothing and lets it play on.
  Music::Play(Resources::GetMusic(u"MUS_T_MENU"), -1);
  Press(music);
  EXPECT_FALSE(dialog->IsPreviewingMusic());
  Release(music);
  EXPECT_TRUE(Music::IsPlaying());
  EXPECT_FALSE(Music::IsFadingOut());
}

TEST_F(Options, TheSoundsPreviewLoopsUntilTheSliderIsLetGo) {
  OpenAudio();
  Shown();
  DialogItem* sounds = Item(OptionsDialog::kSoundsSliderId);
  Press(sounds);
  Channel* preview = dialog->GetPreviewChannel();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Plays(Sound::GetSound(u"AU_T_SLIDER")));
  Release(sounds);
  EXPECT_EQ(dialog->GetPreviewChannel(), nullptr);
  EXPECT_FALSE(preview->IsPlaying());
}

// Sound::Play answers 0 for a start its limit held back and -1 for one it
// refused; neither channel is the preview's, so letting go stops nothing.
TEST_F(Options, ASampleThatDidNotStartLeavesOtherSoundsAlone) {
  OpenAudio();
  Shown();
  const int other = Sound::Play(u"AU_T_OTHER", 999999, nullptr, -1, 1);
  ASSERT_EQ(other, 0);
  DialogItem* sounds = Item(OptionsDialog::kSoundsSliderId);
  const int x = dialog->GetX() + sounds->GetX() + 5, y = dialog->GetY() + sounds->GetY() + 5;
  // The sample starts right before the press, so the start limit holds the
  // preview's start back and Play answers 0.
  stage->MouseDown(x, y, 1);
  ticks.Advance(10);
  ASSERT_GT(Sound::Play(u"AU_T_SLIDER", nullptr, -1, 1), 0);
  stage->DoIt();
  stage->Render();
  ASSERT_EQ(dialog->GetPressedItem(), sounds);
  EXPECT_EQ(dialog->GetPreviewChannel(), nullptr);
  Release(sounds);
  EXPECT_TRUE(Channel::GetChannel(other)->IsPlaying()) << "channel 0 plays another sound";

  UseSliderSound("AU_T_MISSING");
  Press(sounds);
  EXPECT_EQ(dialog->GetPreviewChannel(), nullptr) << "a refused start has no channel";
  Release(sounds);
  EXPECT_TRUE(Channel::GetChannel(other)->IsPlaying());
}

// A second press of more-info replaces the high-detail dialog that the cast
// still holds: the cast lets the old one go at the end of the frame.
TEST_F(Options, MoreInfoReplacesTheHighDetailDialog) {
  Shown();
  DialogItem* moreInfo = Item(OptionsDialog::kMoreInfoId);
  ASSERT_NE(moreInfo, nullptr);
  Press(moreInfo);
  Release(moreInfo);
  HighDetailDialog* first = menu->GetHighDetailDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(menu->GetMenuCast()->GetDialog(), first);
  EXPECT_EQ(first->GetListener(), static_cast<DialogListener*>(dialog));
  dialog->DialogButtonClicked(4, OptionsDialog::kMoreInfoId, 1);
  HighDetailDialog* second = menu->GetHighDetailDialog();
  EXPECT_NE(second, first);
  Run(100);
  EXPECT_EQ(menu->GetMenuCast()->GetDialog(), second);
  // Its OK reports to the options dialog, which stays open.
  Key(SDLK_RETURN, KMOD_NONE, 13);
  Run(100);
  EXPECT_EQ(menu->GetMenuCast()->GetDialog(), dialog);
  EXPECT_FALSE(app.options.IsChanged());
}

}  // namespace
