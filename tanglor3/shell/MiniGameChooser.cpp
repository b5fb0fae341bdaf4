// A game's level chooser: the stage veiled, the panel dropping in below the
// HUD's top bar, a level chosen (or the chooser button pressed again, or the
// Close button below the panel), the panel leaving.
#include <initializer_list>

#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"

namespace {

namespace minigamechooser {
constexpr int kVeilPriority = 3010;
constexpr int kVeilAlpha = 232;
}  // namespace minigamechooser

// Just behind the veil: dimmed with the game's screen.
constexpr int kBehindVeilPriority = minigamechooser::kVeilPriority + 1;
constexpr int kPanelPriority = 3000;
constexpr int kDropDownPriority = 3001;
constexpr int kPanelX = 260;
constexpr int kDropDownX = 230;
// Above the screen, where the panel waits and goes back to.
constexpr int kAboveY = -500;
// Just below the HUD's top bar: the panel's rim shows whole.
constexpr int kDropY = 60;
constexpr unsigned int kSlideMs = 1000;
// The Close button in the drop-down's margin below the panel (380 high).
constexpr int kCloseX = 450;
constexpr int kCloseBelowTop = 383;
constexpr int kClosePriority = 2990;

// The chooser's Close button: a click closes the chooser as the HUD's
// chooser button does, the puzzle going on as it was.
class ChooserClose : public CastMemberButton {
 public:
  ChooserClose(MiniGame* game, MemberCast* cast)
      : CastMemberButton(cast, u"IMG_CHOOSER_CLOSE", 0, kCloseX, kAboveY, kClosePriority), _game(game) {
    SetName(u"ChooserClose");
  }
  bool Clicked(Receiver* receiver, int button) override {
    CastMemberButton::Clicked(receiver, button);
    if (_game->IsChooserOpen() && !_game->GetChooser()->IsBusy()) _game->LevelSelected(-1);
    return false;
  }

 private:
  MiniGame* _game;
};

}  // namespace

void MiniGame::OpenChooseLevel() {
  chooserOpen = true;
  inputLocked = true;
  playing = false;
  EnableButtons(false);
  if (hud.chooseLevelButton) hud.chooseLevelButton->SetEnabled(true);

  if (!chooserVeil)
    chooserVeil = new CastMemberImage(cast, new Image(u"images/interface/Black.png", nullptr), 0, 0,
                                      minigamechooser::kVeilPriority, true);
  chooserVeil->SetAlpha(0);
  chooserVeil->Show();
  chooserVeil->FadeIn(minigamechooser::kVeilAlpha, kSlideMs, nullptr);
  VeilHudBelowTheBar(true);

  delete chooser;
  chooser = new ChooseLevel(this, playerStats, files.descConfig);
  if (SmartScreen* panel = chooser->GetPanel()) {
    panel->SetAllPriority(kPanelPriority, 0);
    panel->SetAllScreenRelPri(kPanelPriority);
    panel->Move(kPanelX, kAboveY, true);
    panel->MoveTo(kPanelX, chooserOffset + kDropY, kSlideMs);
  }
  if (hud.chooseLevelDropDown) {
    hud.chooseLevelDropDown->LockPriority(kDropDownPriority);
    hud.chooseLevelDropDown->Move(kDropDownX, kAboveY, true);
    hud.chooseLevelDropDown->MoveTo(kDropDownX, chooserOffset + kDropY, kSlideMs);
    hud.chooseLevelDropDown->Show();
  }
  if (!chooserClose) chooserClose = new ChooserClose(this, cast);
  chooserClose->LockPriority(kClosePriority);
  chooserClose->Move(kCloseX, kAboveY + kCloseBelowTop, true);
  chooserClose->MoveTo(kCloseX, chooserOffset + kDropY + kCloseBelowTop, kSlideMs);
  chooserClose->Show();
  chooser->Open(myScript->GetFlow().gameId);
}

void MiniGame::LevelSelected(int level) {
  Sound::Play(u"AU_BUTTON_CLICK");
  SmartScreen* panel = chooser ? chooser->GetPanel() : nullptr;
  if (hud.chooseLevelDropDown) hud.chooseLevelDropDown->MoveTo(kDropDownX, kAboveY, kSlideMs);
  if (chooserClose) chooserClose->MoveTo(kCloseX, kAboveY + kCloseBelowTop, kSlideMs);
  if (panel) panel->MoveTo(kPanelX, kAboveY, kSlideMs);
  if (chooserVeil) chooserVeil->FadeHide(kSlideMs, nullptr);
  if (level != -1) myScript->ChooseNextPuzzle(level);
  if (panel) panel->ChangeState(level == -1 ? ChooseLevel::kClosedResume : ChooseLevel::kClosed, kSlideMs);
}

void MiniGame::VeilHudBelowTheBar(bool veiled) {
  if (!veiled) {
    for (const auto& [member, priority] : veiledHud) member->LockPriority(priority);
    veiledHud.clear();
    return;
  }
  if (!veiledHud.empty()) return;
  for (CastMember* member :
       std::initializer_list<CastMember*>{hud.theTitle, hud.line1, hud.nextButton, hud.prevButton}) {
    if (!member) continue;
    veiledHud.emplace_back(member, member->GetPriority());
    member->LockPriority(kBehindVeilPriority);
  }
}

void MiniGame::EndChooseLevel() {
  VeilHudBelowTheBar(false);
  chooserOpen = false;
  inputLocked = false;
  EnableButtons(true);
  help.keepMusic = true;
  myScript->NextPuzzle();
}

void MiniGame::EndChooseLevelResume() {
  VeilHudBelowTheBar(false);
  chooserOpen = false;
  inputLocked = false;
  playing = true;
  EnableButtons(true);
}
