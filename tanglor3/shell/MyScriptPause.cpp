// Pause and resume, the stage dimmed behind a pause, the popups and menu
// dialogs and what their buttons do, leaving a game for the menu, the
// library's options and rules dialogs as the game shows them, and the keys.
#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/dialogs/OptionsDialog.h"
#include "stagekit2/dialogs/RulesDialog.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberCursor.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"

namespace {

// The dialogs the flow listens to.
enum FlowDialog {
  kPauseMenu = 100,
  kPausedPopup = 101,
  kLeaveQuestion = 102,
  kRestartQuestion = 103,
  kGameMenuDialog = 999,
};
// The buttons of the questions over a puzzle in play.
enum QuestionItem {
  kItemYes = 1,
  kItemNo = 2,
};
// The pause menu's items (named apart from the library's states, which
// the script's own scope would find first).
enum PauseItem {
  kItemToMenu = 1,
  kItemOptions = 2,
  kItemRules = 3,
  kItemResume = 4,
  kItemQuit = 5,
  kItemRestart = 6,
};
constexpr int kRulesNextItem = 3;
constexpr int kPopupPriority = -10;
constexpr int kPopupAlpha = 223;
constexpr int kPopupShowExtra = 200;
constexpr int kResumeFadeMs = 500;
constexpr int kRadioGroup = 2;
// The dimming: from full strength down to 18 over 948 ms, then left alone.
constexpr int kDimFloor = 18;
constexpr int kDimMs = 948;
constexpr int kDimEndMs = 1448;
constexpr SDLKey kEscape = SDLK_ESCAPE;

}  // namespace

bool MyScript::LoadDialogConfigs() {
  const bool first = !dialogsFetched;
  if (!menuDialogConfig) menuDialogConfig = Resources::GetCfg(u"CFG_MENUDIALOG");
  if (!radioConfig) radioConfig = Resources::GetCfg(u"CFG_RADIO");
  if (!popupConfig) popupConfig = Resources::GetCfg(u"CFG_POPUP");
  dialogsFetched = true;
  return first;
}

// ---------------------------------------------------------------- pause and resume

void MyScript::Pause() {
  flow.pauseState = FlowState::kPaused;
  if (currentGame) currentGame->HideHoverLabel();
  if (Cast* cast = GetCast()) cast->PauseVelocity();
  if (AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr) stage->SetFadePriority(2);
  Music::Pause();
}

void MyScript::Resume() {
  flow.pauseState = FlowState::kRunning;
  flow.boardInSight = false;
  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  if (GameTime* clock = stage ? stage->GetClock() : nullptr) clock->Start();
  if (Cast* cast = GetCast()) cast->UnpauseVelocity();
  Music::Resume();
  Channel::ResumeAll();
  if (currentGame) currentGame->Resume();
  if (stage) stage->FadeTo(255, kResumeFadeMs, this, false);
}

void MyScript::UserPress(int x, int y) {
  if (HurryOpening()) return;
  if (currentGame) {
    currentGame->PlayerPressed();
    return;
  }
  // The words on a locked entry last until the next press; an arrow that
  // is off hears no press of its own, so it is told here.
  if (menu.instructions) menu.instructions->Hide();
  if (!menuInteractive || GetMenuCast()->GetDialog()) return;
  for (CastMemberButton* arrow : {menu.next, menu.prev})
    if (arrow && arrow->IsVisible() && !arrow->GetEnabled() && arrow->Contains(x, y)) SayLocked(0);
}

void MyScript::CloseDialogs() {
  if (Cast* cast = GetCast(); cast && cast->GetDialog()) cast->ForceDialogsDispose(true);
}

namespace {

// A pause may begin: no cut scene plays and no piece of the game is held.
bool MayPause(Framework* app, MiniGame* game) {
  if (app && app->IsCutScenePlaying()) return false;
  return game && game->pieceHeld == 0;
}

}  // namespace

void MyScript::PauseGame() {
  if (!MayPause(App(), currentGame)) return;
  if (CastMemberButton* menuButton = currentGame->GetMenuButton(); menuButton && !menuButton->GetEnabled()) return;
  CloseDialogs();
  if (flow.pauseState != FlowState::kRunning || !dialogsFetched || !currentGame) return;
  Pause();
  flow.pauseState = FlowState::kBehindDialog;
  ChangeState(kLeaveGame);
}

// ---------------------------------------------------------------- questions over a puzzle

bool MyScript::QuestionMayShow() {
  if (!MayPause(App(), currentGame)) return false;
  if (CastMemberButton* menuButton = currentGame->GetMenuButton(); menuButton && !menuButton->GetEnabled())
    return false;
  Cast* cast = GetCast();
  if (cast && cast->GetDialog()) return false;
  return flow.pauseState == FlowState::kRunning;
}

bool MyScript::AskOverPuzzle(const char16_t* section, int dialogId) {
  if (!dialogsFetched || !ShowPopup(section, dialogId, false)) return false;
  // No click outside answers it: only its buttons (and Esc, its No) do. It
  // stands opaque over the board in sight.
  PlacePopup(0, -1, -1, true);
  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  if (stage) stage->SetMasterAlpha(255);
  if (App()) App()->ShowCursor();
  Pause();
  // The game's clock holds as under the pause button's popup, but the board
  // stays in sight, undimmed: it is what the player is asked about.
  if (GameTime* clock = stage ? stage->GetClock() : nullptr) clock->Stop();
  flow.pauseState = FlowState::kBehindDialog;
  flow.pauseBegan = Now();
  flow.boardInSight = true;
  // On disk at once: scripted players wait for it.
  DebugVar2(0, u"The question \"%ls\" shows over the puzzle", section);
  DebugFlush();
  return true;
}

void MyScript::AskToLeave() {
  if (!currentGame) return;
  if (!currentGame->PuzzleInPlay()) {
    PauseGame();
    return;
  }
  if (!QuestionMayShow()) return;
  // A question the popups lack (named in the log) leaves the button as it was.
  if (!AskOverPuzzle(u"leavepuzzle", kLeaveQuestion)) PauseGame();
}

void MyScript::AskToRestart() {
  if (!currentGame) return;
  if (!currentGame->PuzzleInPlay()) {
    currentGame->RestartByButton();
    return;
  }
  if (!QuestionMayShow()) return;
  if (AskOverPuzzle(u"restartpuzzle", kRestartQuestion))
    Sound::Play(u"AU_BUTTON_CLICK");
  else
    currentGame->RestartByButton();
}

void MyScript::AnswerQuestion(int dialogId, bool yes) {
  DebugVar2(0, u"The question over the puzzle is answered %ls", yes ? u"Yes" : u"No");
  DebugFlush();
  CloseDialogs();
  Resume();
  if (!yes || !currentGame) return;
  if (dialogId == kLeaveQuestion)
    PauseGame();
  else
    currentGame->RestartByButton();
}

void MyScript::ShowGameRules(int page) {
  if (!MayPause(App(), currentGame)) return;
  CloseDialogs();
  if (flow.pauseState != FlowState::kRunning || !dialogsFetched || !currentGame) return;
  ShowRules(page);
  Pause();
  // Behind a dialog: the pause lasts until the dialog goes, not until the
  // clock runs again (it never stopped).
  flow.pauseState = FlowState::kBehindDialog;
  flow.pauseBegan = Now();
}

// ---------------------------------------------------------------- popups and dialogs

bool MyScript::ShowPausedPopup() {
  Cast* cast = GetCast();
  if ((cast && cast->GetDialog()) || (App() && App()->IsCutScenePlaying())) return false;
  if (flow.pauseState != FlowState::kRunning || !dialogsFetched || !currentGame) return false;
  if (!ShowPopup(u"paused", kPausedPopup, false)) return false;
  PlacePopup(2, -1, -1, false);
  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  if (stage) stage->SetMasterAlpha(255);
  if (App()) App()->ShowCursor();
  Pause();
  return true;
}

bool MyScript::ShowPopup(const std::u16string& section, int dialogId, bool skipInit) {
  if (!popupConfig) return false;
  const std::u16string controls = ConfigRange::Text(popupConfig, section, u"controls", u"missing");
  if (controls == u"missing") {
    // Once per section: a frame's pause asks again and again.
    if (std::find(missingPopups.begin(), missingPopups.end(), section) != missingPopups.end()) return false;
    missingPopups.push_back(section);
    DebugVar2(-1, u"Missing Popup CFG section %ls", section.c_str());
    DialogButtonClicked(dialogId, 0, 0);
    return false;
  }
  auto* dialog = new CastMemberDialogResizable(popupConfig, GetCast(), dialogId, this);
  // The cast owns it: a popup that fades out and leaves is deleted as it goes.
  dialog->DeleteOnRemovedFromCast(true);
  popup.Replace(dialog);
  dialog->AllowDragging(false);
  if (!skipInit) dialog->Init(popupConfig, section);
  return true;
}

void MyScript::PlacePopup(int disposeOnOutsideClick, int, int, bool keepAlpha) {
  CastMemberDialogResizable* dialog = popup.Get();
  if (!dialog) return;
  dialog->AllowNegativePriority(true);
  dialog->LockPriority(kPopupPriority);
  if (disposeOnOutsideClick != 0) dialog->DisposeOnMouseDownOutside();
  dialog->SetFadeInTime(0);
  dialog->Show(0, 0, -1, -1, false, kPopupShowExtra);
  if (!keepAlpha) dialog->SetAlpha(kPopupAlpha);
  dialog->SetDropShadow(0, 0, Color(0, 0, 0, 255), 128);
  dialog->CenterAt(512, 325, true);
}

void MyScript::ShowMenuDialog(const std::u16string& section, int dialogId, int x, int y) {
  auto* dialog = new MenuDialog(radioConfig, GetCast(), dialogId, this);
  dialog->DeleteOnRemovedFromCast(true);
  menuDialog.Replace(dialog);
  dialog->Init(radioConfig, section);
  dialog->Show(0, 0, -1, -1, false, kPopupShowExtra);
  dialog->AllowDragging(false);
  if (x != -1) dialog->Move(x, y, true);
  Pause();
  flow.pauseBegan = Now();
  flow.pauseState = FlowState::kBehindDialog;
}

void MyScript::DialogButtonClicked(int dialogId, int item, int mouseButton) {
  dialogWentInFrame = framesRun;
  MainMenuScript::DialogButtonClicked(dialogId, item, mouseButton);
  switch (dialogId) {
    case kPauseMenu:
      PauseMenuChoice(item);
      break;
    case kPausedPopup:
      CloseDialogs();
      Resume();
      break;
    case kLeaveQuestion:
    case kRestartQuestion:
      // Item 0 is a question the popups lack, which never showed.
      if (item == kItemYes || item == kItemNo) AnswerQuestion(dialogId, item == kItemYes);
      break;
    case kGameMenuDialog: {
      // The game hears the choice of the radio group, whatever button closed it.
      const int choice = menuDialog.Get() ? menuDialog.Get()->GetRadioSetting(kRadioGroup) : 0;
      if (currentGame) currentGame->DialogButtonClicked(kGameMenuDialog, choice, mouseButton);
      break;
    }
    default:
      break;
  }
}

void MyScript::PauseMenuChoice(int item) {
  switch (item) {
    case kItemToMenu:
      ChangeState(kLeaveGame);
      break;
    case kItemOptions:
      CloseDialogs();
      ShowOptions();
      break;
    case kItemRules:
      CloseDialogs();
      ShowRules(1);
      if (RulesDialog* rules = GetRulesDialog()) {
        rules->CenterAt(512, 325, true);
        rules->AllowDragging(false);
      }
      break;
    case kItemResume:
      Resume();
      break;
    case kItemQuit:
      Resume();
      ChangeState(kQuit, 500);
      break;
    case kItemRestart:
      Resume();
      if (currentGame) currentGame->Restart();
      break;
    default:
      break;
  }
}

void MyScript::DialogDetached(AttachedDialog* dialog, int dialogId, bool second) {
  dialogWentInFrame = framesRun;
  if (dialogId != kOptionsDialog && dialogId != kRulesDialog && dialogId != kGameMenuDialog) return;
  Resume();
  if (dialogId == kOptionsDialog) OptionsChanged();
}

void MyScript::OptionsChanged() {
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  const int cursor =
      options && options->_gameOptions[GameOption::kArrowPointer] ? CastMemberCursor::kArrow : CastMemberCursor::kHand;
  if (auto* pointer = dynamic_cast<CastMemberCursor*>(GetMenuCast()->GetCursor())) pointer->SetCursor(cursor);
}

void MyScript::ShowOptions() {
  MainMenuScript::ShowOptions();
  Music::Resume();
  if (OptionsDialog* options = GetOptionsDialog()) options->AllowDragging(false);
}

void MyScript::ShowRules(int page) {
  MainMenuScript::ShowRules(1);
  Music::Resume();
  RulesDialog* rules = GetRulesDialog();
  if (!rules) return;
  rules->AllowDragging(false);
  // The dialog opens on page 1: its next button takes it to the page asked
  // for, and no further than its last.
  for (int k = 1; k < page && rules->GetPage() < rules->GetPageCount(); ++k)
    rules->DialogButtonClicked(kRulesDialog, kRulesNextItem, 1);
}

// ---------------------------------------------------------------- the dimming

void MyScript::PauseDimming() {
  AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr;
  GameTime* clock = stage ? stage->GetClock() : nullptr;
  if (!stage || !clock) return;
  if (!clock->Stopped() && flow.pauseState == FlowState::kPaused) {
    CloseDialogs();
    Resume();
    return;
  }
  int t;
  if (flow.pauseState == FlowState::kBehindDialog) {
    if (flow.boardInSight) return;
    t = static_cast<int>(Now() - flow.pauseBegan);
  } else {
    t = clock->TimeSinceStopped();
    if (t == -1) {
      flow.pauseState = FlowState::kPaused;
      return;
    }
  }
  if (t <= kDimMs)
    stage->SetMasterAlpha(kDimFloor + (kDimMs - t) / 4);
  else if (t < kDimEndMs)
    stage->SetMasterAlpha(kDimFloor);
}

// ---------------------------------------------------------------- keys

bool MyScript::DialogUpForKey() {
  Cast* cast = GetCast();
  return (cast && cast->GetDialog()) || dialogWentInFrame == framesRun;
}

bool MyScript::OnKey(SDLKey key, SDLMod mod) {
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  const bool developing = options && options->_inDevelopment != 0;
  if (HurryOpening()) return true;
  if (openingStep <= 2) return false;
  if (key == kEscape) {
    if (!DialogUpForKey()) AskToLeave();
    return true;
  }
  if (!developing) return false;
  return OnDeveloperKey(key);
}
