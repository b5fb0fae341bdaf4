// The main puzzle's screen: its members bound by name, and the build states
// from the fade-in to the opened doors, with the banners that may come first.
#include <algorithm>

#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGame.h"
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

  struct Kept {
    const char16_t* name;
    CastMemberImage* TanglorGame::*slot;
  };
  static const Kept kKept[] = {{u"treadBottom", &TanglorGame::treadBottom}, {u"treadTop", &TanglorGame::treadTop},
                               {u"bottom", &TanglorGame::bottom},           {u"left", &TanglorGame::left},
                               {u"right", &TanglorGame::right},             {u"top", &TanglorGame::top}};
  for (const Kept& kept : kKept)
    if (name == kept.name) {
      this->*kept.slot = member;
      return;
    }

  if (name == u"backLeft" || name == u"backRight") {
    (name == u"backLeft" ? backLeft : backRight) = member;
    member->SetOrigin();
  } else if (name == u"congrats") {
    congrats = text;
    member->Hide();
    if (text) {
      // The quote it shows wraps within the member's width ("@" breaks a line too).
      text->SetWrap(true);
      text->SetUseAtAsLineBreak(true);
      text->SetText(u"", false);
    }
  } else if (name == u"whiteOverlay") {
    whiteOverlay = member;
    member->Show();
    member->Hide();
  } else if (resultsPanel.Bind(name, member, text)) {
    // The results panel's own.
  } else if (laps.Bind(name, member, text, numbers.showCounter)) {
    // The lap counter, its plate or a light: the countdown's own.
  } else if (name == u"counterBox") {
    counterBox = member;
    member->SetOrigin();
    member->MoveRel(0, kDown);
    member->Hide();
  } else if (name == u"leftTread" || name == u"rightTread") {
    (name == u"leftTread" ? leftTread : rightTread) = member;
    member->SetOrigin();
  } else if (name == u"hintLabel") {
    hintLabel = text;
    member->Hide();
  } else if (name == u"bonusLevel") {
    bonusLevel = member;
    member->Hide();
  }
}

bool TanglorGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (kind == kSmartStateChanged) return true;
  // Only a click acts: the pointer passing over a button is not one.
  return kind == kSmartClicked && ResultsClicked(object ? object->_member : nullptr);
}

// ---------------------------------------------------------------- the build states

void TanglorGame::DoState(int state) {
  if (DoPlayState(state)) return;
  switch (state) {
    case kFadeIn:
      FadeInScreen();
      if (Hud().counter) {
        // The HUD's counter sits on the belt's counter plate, in front of the frame.
        if (laps.Counter()) Hud().counter->LockPriority(laps.Counter()->GetPriority());
        Hud().counter->SetScale(kCounterScale, kCounterScale);
        Hud().counter->CenterAt(749, 394, false);
        Hud().counter->Hide();
      }
      if (CastMemberTextImage* text = laps.Counter()) {
        text->SetScale(kCounterScale, kCounterScale);
        text->CenterAt(260, 394, false);
        text->Hide();
      }
      miniScript->ChangeState(kRound, 1);
      break;
    case kRound:
      StartRound();
      PlayMusic();
      break;
    case kBuilt:
      playBegun = false;
      HelpState().forceHelp = false;
      EnableButtons(false);
      if (Hud().gloamTopArea) Hud().gloamTopArea->Show();
      miniScript->ChangeState(options.bonusLevel != 0 && bonusLevel ? kBonusIn : kBanners, 1);
      break;
    case kBanners:
      miniScript->ChangeState(banner && bannerPending ? kBannerIn : kSpecials, 1);
      break;
    case kSpecials:
      objectCount = CountObjects();
      CreateSpecials();
      if (Hud().counter) Hud().counter->Show();
      if (laps.Counter()) laps.Counter()->Show();
      miniScript->ChangeState(kLay, 1);
      break;
    case kLay:
      miniScript->ChangeState(LayNextObject() ? kLay : kLaid, 1);
      break;
    case kLaid:
      if (options.noMatch != 0) KeepSinglesInReach();
      firstPick = nullptr;
      secondPick = nullptr;
      miniScript->ChangeState(kReveal, 10);
      break;
    case kReveal:
      Rules().skipDisabled = questMode && !myScript->GetFlow().lossMark ? 1 : 0;
      EnableButtons(true);
      ShowPieces();
      miniScript->ChangeState(kRevealWait, 50);
      break;
    case kRevealWait:
      miniScript->ChangeState(kDoors, 50);
      break;
    case kDoors:
      OpenDoors();
      miniScript->ChangeState(kHelps, tanglorgamescreen::kDoorsMs);
      break;
    case kHelps:
      ShowBuildHelps();
      break;
    case kPlay:
      BeginPlay();
      break;
    case kLost:
      RestartPuzzle();
      break;
    case kBannerIn:
    case kBannerSettle:
    case kBannerSwell:
    case kBannerAway:
      BannerState(banner, state - kBannerIn);
      break;
    case kBonusIn:
    case kBonusSettle:
    case kBonusSwell:
    case kBonusAway:
      BannerState(bonusLevel, state - kBonusIn + 10);
      break;
    default:
      DoFlowState(state);
      break;
  }
}

void TanglorGame::ShowPieces() {
  for (TanglorPiece* piece : AllPieces())
    if (!piece->gloamTarget) piece->Show();
}

void TanglorGame::OpenDoors() {
  if (backLeft) backLeft->MoveToRelOrig(-kDoorTravel, 0, tanglorgamescreen::kDoorsMs);
  if (backRight) backRight->MoveToRelOrig(kDoorTravel, 0, tanglorgamescreen::kDoorsMs);
  Sound::Play(u"DOOROPEN");
  if (Hud().gloamTopArea && options.gloamGame == 0 && options.puzzleTiles == 0)
    Hud().gloamTopArea->MoveToRelOrig(0, -100, tanglorgamescreen::kDoorsMs);
  if (Hud().counter) Hud().counter->MoveToRel(kDoorTravel, 0, tanglorgamescreen::kDoorsMs);
  if (laps.Counter()) laps.Counter()->MoveToRel(-kDoorTravel, 0, tanglorgamescreen::kDoorsMs);
  // The puzzle's word, which glided down onto the doors, leaves with them:
  // it would stand still over the belt under the helps that come first.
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
  if (banner) banner->FadeOut(0, tanglorgamescreen::kGlideMs, nullptr);
  StartTimer(options.noMatch != 0 ? singlesShown : matchTarget);
  ScheduleSolvedCheck(10);
  if (options.gridLock == 0 && options.useFlashLight == 0) {
    // The laying and the doors were no idle time: the player could not click yet.
    watch.BeginPlay(static_cast<int>(myScript->Now() / 1000));
    if (treadMill) treadMill->SetMode(TreadMill::kStarting, 0);
    for (CastMemberImage* member : {leftTread, rightTread})
      if (member) member->MoveToOrig(tanglorgamescreen::kGlideMs);
    for (CastMemberImage* light : laps.Lights())
      if (light) light->MoveToOrig(tanglorgamescreen::kGlideMs);
    if (Hud().counter && counterBox) RiseOnPlate(Hud().counter, counterBox);
    CastMemberTextImage* text = laps.Counter();
    if (text && laps.Plate()) {
      RiseOnPlate(text, laps.Plate());
    } else if (text) {
      text->SetScale(1.0f, 1.0f);
      text->Move(text->GetOrigin().x, text->GetOrigin().y + kDown, false);
      text->MoveToOrig(tanglorgamescreen::kGlideMs);
    }
    for (CastMemberImage* plate : {counterBox, laps.Plate()})
      if (plate) {
        plate->Show();
        plate->MoveToOrig(tanglorgamescreen::kGlideMs);
      }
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
        bannerPending = false;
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
