// What every game screen is given: the HUD's buttons switched together, the
// hint count, the countdown's text, the game options, help scenes, music,
// the puzzle's section, the screen's fade and the flashlight.
#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/Framework.h"
#include "stagekit2/core/Resources.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Music.h"
#include "tanglor3/shell/ConfigValues.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr int kMaxHints = 999;
constexpr int kMusicFadeMs = 2000;
constexpr int kNoHelpMs = 10;
// Help scenes of these topics lie behind the pieces; the others in front.
constexpr int kBehindPriority = -10;
constexpr int kFrontPriority = 5;
// The flashlight's spot uncovers tiles this far inside its edges.
constexpr int kSpotInset = 45;
constexpr int kTimerBonusFadeMs = 500;

// Null while there is no application object, so callers check the result.
ConfigFileGame* GameOptions() {
  Framework* app = Framework::GetApp();
  return app ? app->GetGameOptions() : nullptr;
}

// A button that is null is skipped, so callers need not check which ones a screen has.
void Enable(CastMemberButton* button, bool on) {
  if (button) button->SetEnabled(on);
}

}  // namespace

// The menu button has to be switched before SetHints runs, because SetHints reads its state to
// decide whether the hint button may be on.
void MiniGame::EnableButtons(bool on) {
  for (CastMemberButton* button : {menuButton, helpButton, pauseButton, restartButton, chooseLevelButton, nextButton,
                                   prevButton})
    Enable(button, on);
  Enable(skipButton, on && !skipDisabled);
  // Comes after the loop, which has just switched the previous button on: at the lowest picture
  // there is nothing to go back to.
  if (basePicture == lowPic) Enable(prevButton, false);
  // Passing the unchanged count makes SetHints work out the hint button again.
  if (on)
    SetHints(hints);
  else
    Enable(hintButton, false);
}

void MiniGame::SetHints(int n) {
  // Out of range counts are pulled in: -1 becomes 0 and 1000 becomes 999.
  hints = std::clamp(n, 0, kMaxHints);
  if (hintCounter) hintCounter->SetText(Text::Format(u"%d", hints), false);
  if (menuButton && menuButton->GetEnabled()) {
    // While hintLocked is set the hint button keeps whatever state it has; with the menu button
    // off or absent it goes off regardless.
    if (!hintLocked) Enable(hintButton, hints > 0 && hintsAllowed);
  } else {
    Enable(hintButton, false);
  }
  if (playerStats) playerStats->curHints = hints;
}

void MiniGame::SetTimeLeft(int seconds) {
  if (!countdownEnabled) return;
  timeLeft = seconds;
  // 75 seconds read as 1:15.
  if (line1) line1->SetText(Text::Format(u"%d:%02d", timeLeft / 60, timeLeft % 60), false);
}

void MiniGame::FadeOutTimerBonus() {
  if (timerBonus) timerBonus->FadeOut(0, kTimerBonusFadeMs, nullptr);
}

// Gives 1 for on, 0 for off or no options, and -1 for an index out of range. Callers compare with
// 1, so the other two both count as off.
int MiniGame::GetGameOption(int i) {
  if (i < 0 || i >= ConfigFileGame::kGameOptionCount) return -1;
  ConfigFileGame* options = GameOptions();
  return options && options->_gameOptions[i] ? 1 : 0;
}

// ---------------------------------------------------------------- help scenes

void MiniGame::ShowHelp(int topic, int nextState, bool shared) {
  if (!forceHelp) {
    ConfigFileGame* options = GameOptions();
    // Without forceHelp a scene plays only in a quest, with option 8 on and _inDevelopment not 3.
    const bool helpsOff = GetGameOption(8) != 1 || (options && options->_inDevelopment == 3) || !questMode;
    if (helpsOff) {
      // The game must still move on, so nextState is entered after a short wait as if the help
      // were over.
      miniScript->ChangeState(nextState, kNoHelpMs);
      if (!buttonsKeptOff) EnableButtons(true);
      return;
    }
  }
  // forceHelp serves for one scene only.
  forceHelp = false;
  if (ConfigFile* help = Resources::GetCfg(u"CFG_HELP")) help->AllowFlushes(false);
  // An earlier scene is closed before helpScene is overwritten, or its pointer would be lost.
  EndHelp(false);
  EnableButtons(false);
  // The scene is given kHelpFinished as its state, so the state wanted after it is kept here.
  helpNextState = nextState;
  const int priority = topic == 999 || topic == 998 ? kBehindPriority : kFrontPriority;
  ConfigFile* texts = nullptr;
  std::u16string section;
  if (shared) {
    texts = ismConfig;
    section = u"shared";
  } else if (!ism.empty()) {
    texts = ismConfig;
    // The puzzle's own section, even when the saying on screen was drawn at random.
    section = secondSayingSection;
  }
  helpScene = new CutScene(cast, u"CFG_HELP", miniScript, topic, kHelpFinished, priority, texts, section);
}

void MiniGame::EndHelp(bool notify) {
  if (!helpScene) return;
  CutScene* scene = helpScene;
  // Cleared before Destroy, so a call back into EndHelp finds no scene and returns.
  helpScene = nullptr;
  scene->Destroy(notify);
  scene->SetCast(nullptr);
}

void MiniGame::RestartPuzzle() {
  EndHelp(false);
  myScript->RestartPuzzle();
}

// ---------------------------------------------------------------- music

void MiniGame::PlayMusicFile(const std::u16string& name) {
  // An empty name leaves the present music playing.
  if (name.empty()) return;
  delete music;
  music = Music::LoadMusic(name);
  Music::FadeIn(music, kMusicFadeMs, -1, 0.0);
}

void MiniGame::PlayMusic() {
  if (GetGameOption(1) != 1) return;
  // Skips one start of the music and then clears itself, so the next call plays as usual.
  if (keepMusic) {
    keepMusic = false;
    return;
  }
  // The tens of musicCode choose the game's music and the units the win's: 42 gives 4 here and 2
  // in PlayWinMusic.
  PlayMusicFile(myScript->GetMusicName(musicCode / 10, false));
}

void MiniGame::PlayWinMusic() {
  if (GetGameOption(2) != 1) return;
  PlayMusicFile(myScript->GetMusicName(musicCode % 10, true));
}

// ---------------------------------------------------------------- the puzzle

void MiniGame::LoadPuzzleSection() {
  puzzleNumber = myScript->currentPuzzle;
  if (playerStats) basePicture = playerStats->GetBase();
  puzzleSection = SPN(u"Puzzle", puzzleNumber);
  helpTopic1 = ConfigValues::Int(gameConfig, puzzleSection, u"help1", 0);
  helpTopic2 = ConfigValues::Int(gameConfig, puzzleSection, u"help2", 0);
  if (sayingFollowsPuzzle) sayingNumber = puzzleNumber;
  // With randomIsm at 5, a remainder of 3 picks saying 4; adding one keeps the numbers from
  // starting at 0.
  const int saying = randomIsm != 0 ? RuntimeRandom::Next() % randomIsm + 1 : puzzleNumber;
  sayingSection = SPN(ism, saying);
  secondSayingSection = SPN(ism, puzzleNumber);
  if (!ismConfig) return;
  // A topic set in the game's file wins; otherwise topic 1 is used if the sayings file has a text
  // for it.
  if (helpTopic1 == 0 && !ConfigValues::Text(ismConfig, secondSayingSection, u"h11", u"").empty()) helpTopic1 = 1;
  if (helpTopic2 == 0 && !ConfigValues::Text(ismConfig, secondSayingSection, u"h21", u"").empty()) helpTopic2 = 2;
}

void MiniGame::FadeInScreen() {
  Framework* app = Framework::GetApp();
  if (AnimationManager* stage = app ? app->GetAnimationManager() : nullptr)
    stage->FadeIn(kScreenFadeMs, myScript, false);
}

// ---------------------------------------------------------------- the flashlight

void MiniGame::MoveFlashlight(int x, int y) {
  if (!flashlightSpot) return;
  // With a spot 190 wide at x = 100, the uncovered part runs from 145 to 245. A tile that only
  // touches this edge stays shown.
  const int left = x + kSpotInset;
  const int top = y + kSpotInset;
  const int right = x + flashlightSpot->GetW() - kSpotInset;
  const int bottom = y + flashlightSpot->GetH() - kSpotInset;
  for (CastMemberImage* tile : flashlightTiles) {
    const bool under = tile->GetX() < right && tile->GetX() + tile->GetW() > left && tile->GetY() < bottom &&
                       tile->GetY() + tile->GetH() > top;
    if (under)
      tile->Hide();
    else
      tile->Show();
  }
}
