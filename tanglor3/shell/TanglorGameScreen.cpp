// The main puzzle's screen: its members bound by name (TanglorScreen, the
// results panel and the countdown keep them), and the build states from the
// fade-in to the opened doors, with the banners that may come first.
#include <algorithm>

#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGame.h"

#include <optional>
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kDown = 50;
constexpr int kDoorTravel = 540;

namespace tanglorgamescreen {
constexpr int kDoorsMs = 1500;
constexpr int kGlideMs = 500;
}  // namespace tanglorgamescreen

constexpr float kCounterScale = 3.0f;
constexpr int kBannerX = 512;
constexpr int kBannerY = 215;
constexpr int kBannerRise = 50;

}  // namespace

// ---------------------------------------------------------------- binding

void TanglorGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  auto* text = dynamic_cast<CastMemberTextImage*>(member);
  // Each part takes its own names: the screen's, the results panel's, the
  // countdown's (the lap counter, its plate, the lights).
  if (!screen.Bind(name, member, text) && !resultsPanel.Bind(name, member, text)) BindCountdown(name, member, text);
}

bool TanglorGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (kind == kSmartStateChanged) return true;
  // Only a click acts: the pointer passing over a button is not one.
  return kind == kSmartClicked && ResultsClicked(object ? object->_member : nullptr);
}

// ---------------------------------------------------------------- the build states

void TanglorGame::DoState(int state) {
  if (DoPlayState(state) || DoBuildState(state)) return;
  switch (state) {
    case kLost:
      RestartPuzzle();
      break;
    case kBannerIn:
    case kBannerSettle:
    case kBannerSwell:
    case kBannerAway:
      BannerState(screen.Banner(), state - kBannerIn);
      break;
    case kBonusIn:
    case kBonusSettle:
    case kBonusSwell:
    case kBonusAway:
      BannerState(screen.BonusBanner(), state - kBonusIn + 10);
      break;
    default:
      DoFlowState(state);
      break;
  }
}

bool TanglorGame::DoBuildState(int state) {
  switch (state) {
    case kFadeIn:
      FadeInScreen();
      WaitCountersOnPlates();
      miniScript->ChangeState(kRound, 1);
      return true;
    case kRound:
      StartRound();
      PlayMusic();
      return true;
    case kBuilt:
      playBegun = false;
      HelpState().forceHelp = false;
      EnableButtons(false);
      if (Hud().gloamTopArea) Hud().gloamTopArea->Show();
      miniScript->ChangeState(options.bonusLevel != 0 && screen.BonusBanner() ? kBonusIn : kBanners, 1);
      return true;
    case kBanners:
      miniScript->ChangeState(screen.BannerWaits() ? kBannerIn : kSpecials, 1);
      return true;
    case kSpecials:
      objectCount = CountObjects();
      CreateSpecials();
      if (Hud().counter) Hud().counter->Show();
      ShowLapsCounter();
      miniScript->ChangeState(kLay, 1);
      return true;
    case kLay:
      miniScript->ChangeState(LayNextObject() ? kLay : kLaid, 1);
      return true;
    case kLaid:
      if (options.noMatch != 0) KeepSinglesInReach();
      firstPick = nullptr;
      secondPick = nullptr;
      miniScript->ChangeState(kReveal, 10);
      return true;
    case kReveal:
      Rules().skipDisabled = questMode && !myScript->GetFlow().lossMark ? 1 : 0;
      EnableButtons(true);
      ShowPieces();
      miniScript->ChangeState(kRevealWait, 50);
      return true;
    case kRevealWait:
      miniScript->ChangeState(kDoors, 50);
      return true;
    case kDoors:
      OpenDoors();
      miniScript->ChangeState(kHelps, tanglorgamescreen::kDoorsMs);
      return true;
    case kHelps:
      ShowBuildHelps();
      return true;
    case kPlay:
      BeginPlay();
      return true;
    default:
      return false;
  }
}

void TanglorGame::WaitCountersOnPlates() {
  const std::optional<int> lapsPriority = WaitLapsCounter(kCounterScale, 260, 394);
  if (Hud().counter) {
    // The HUD's counter sits on the belt's counter plate, in front of the frame.
    if (lapsPriority) Hud().counter->LockPriority(*lapsPriority);
    Hud().counter->SetScale(kCounterScale, kCounterScale);
    Hud().counter->CenterAt(749, 394, false);
    Hud().counter->Hide();
  }
}

void TanglorGame::ShowPieces() {
  for (TanglorPiece* piece : AllPieces())
    if (!piece->gloamTarget) piece->Show();
}

void TanglorGame::OpenDoors() {
  screen.OpenDoors(kDoorTravel, tanglorgamescreen::kDoorsMs);
  Sound::Play(u"DOOROPEN");
  if (Hud().gloamTopArea && options.gloamGame == 0 && options.puzzleTiles == 0)
    Hud().gloamTopArea->MoveToRelOrig(0, -100, tanglorgamescreen::kDoorsMs);
  if (Hud().counter) Hud().counter->MoveToRel(kDoorTravel, 0, tanglorgamescreen::kDoorsMs);
  GlideLapsCounter(-kDoorTravel, tanglorgamescreen::kDoorsMs);
  // The puzzle's word, which glided down onto the doors, leaves with them:
  // it would stand still over the belt under the helps that come first.
  CastMemberImage* banner = screen.Banner();
  if (banner && banner->IsVisible()) banner->FadeOut(0, tanglorgamescreen::kGlideMs, nullptr);
}

void TanglorGame::ShowBuildHelps() {
  const int replays = playerStats ? playerStats->replays : 0;
  if (HelpState().helpTopic1 != 0 && replays == 0) {
    const int topic = HelpState().helpTopic1;
    HelpState().helpTopic1 = 0;
    ShowHelp(topic, kHelps, false);
  } else if (HelpState().helpTopic2 != 0 && replays == 0 && puzzleNumber > 2) {
    const int topic = HelpState().helpTopic2;
    HelpState().helpTopic2 = 0;
    ShowHelp(topic, kPlay, false);
  } else {
    miniScript->ChangeState(kPlay, 10);
  }
}

void TanglorGame::BeginPlay() {
  // On disk at once: a scripted player waits for it.
  DebugVar2(0, u"TanglorGame: puzzle %d laid, play begins", puzzleNumber);
  DebugFlush();
  playBegun = true;
  // The quest title shows until the puzzle's first letter is taken.
  titleToFade = questMode != 0;
  if (options.useFlashLight != 0) LightFlashlight();
  if (CastMemberImage* banner = screen.Banner()) banner->FadeOut(0, tanglorgamescreen::kGlideMs, nullptr);
  StartTimer(options.noMatch != 0 ? singlesShown : matchTarget);
  ScheduleSolvedCheck(10);
  if (options.gridLock == 0 && options.useFlashLight == 0) {
    // The laying and the doors were no idle time: the player could not click yet.
    watch.BeginPlay(static_cast<int>(myScript->Now() / 1000));
    if (treadMill) treadMill->SetMode(TreadMill::kStarting, 0);
    screen.TreadsHome(tanglorgamescreen::kGlideMs);
    if (CastMemberImage* counterBox = screen.CounterBox()) {
      if (Hud().counter) RiseOnPlate(Hud().counter, counterBox);
      counterBox->Show();
      counterBox->MoveToOrig(tanglorgamescreen::kGlideMs);
    }
    RaiseCountdown(kDown, tanglorgamescreen::kGlideMs);
  }
  if (options.gloamGame != 0) CreateGloamTargets();
  playing = true;
  inputLocked = false;
  PointTheWayInQuest();
}

void TanglorGame::RiseOnPlate(CastMemberTextImage* text, CastMemberImage* plate) {
  text->SetScale(1.0f, 1.0f);
  const int x = plate->GetOrigin().x + (plate->GetW() - text->GetW()) / 2;
  const int y = plate->GetOrigin().y + (plate->GetH() - text->GetH()) / 2;
  text->Move(x, y + kDown, false);
  text->MoveTo(x, y, tanglorgamescreen::kGlideMs);
}

// Steps 0-3 of the word banner, 10-13 of the bonus banner.
void TanglorGame::BannerState(CastMemberImage* member, int step) {
  const bool bonus = step >= 10;
  const int next = bonus ? kBonusIn : kBannerIn;
  if (!member) {
    miniScript->ChangeState(bonus ? kBanners : kSpecials, 1);
    return;
  }
  switch (step % 10) {
    case 0:
      member->SetScale(0.5f, 0.5f);
      member->ScaleTo(1.2f, 1000, nullptr);
      member->CenterAt(kBannerX, kBannerY, false);
      member->FadeShow(1000, 255, nullptr);
      miniScript->ChangeState(next + 1, 1000);
      break;
    case 1:
      member->ScaleTo(1.0f, 100, nullptr);
      miniScript->ChangeState(next + 2, 1500);
      break;
    case 2:
      member->ScaleTo(1.2f, 200, nullptr);
      miniScript->ChangeState(next + 3, 200);
      break;
    default: {
      const int x = member->GetX();
      const int y = member->GetY();
      const int targetY = bonus ? y + 700 : play.starPhase ? 700 : y + 460;
      member->MoveTo(x, targetY, tanglorgamescreen::kGlideMs, Pt(x, y - kBannerRise), TT_LINEAR, 1.0f, 100);
      if (bonus) {
        miniScript->ChangeState(kBanners, tanglorgamescreen::kGlideMs);
      } else {
        screen.BannerShown();
        // Play goes on under the stars' banner, and nothing fades it later:
        // it fades as it glides, or it would stand cut by the screen's
        // bottom edge over the belt until the puzzle ends.
        if (play.starPhase)
          member->FadeOut(0, tanglorgamescreen::kGlideMs, nullptr);
        else
          miniScript->ChangeState(kSpecials, tanglorgamescreen::kGlideMs);
      }
      break;
    }
  }
}
