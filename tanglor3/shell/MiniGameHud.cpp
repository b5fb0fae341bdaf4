// The HUD every game screen shares (cfg/common.cfg): its objects bound by
// name, its buttons answered and switched together, the count-up clock of
// free play and the countdown of a quest, the score, total, counter and
// hint texts, the screen's fade-in, and the flashlight overlay.
#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyCMI.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr int kMaxHints = PlayerStats::kMostHints;
// Seconds that a hint adds to the count-up clock in free play. It works as a cost, since elapsed
// time grows: 95 seconds become 155, and the clock jumps from 1:35 to 2:35.
constexpr int kHintBonusSeconds = 60;
constexpr int kHoverBoxMs = 500;
// Texts are drawn once with these so that later values fit their image.
constexpr const char16_t* kWideSample = u"WWWWWWWWWWWWWWWWWW";
constexpr const char16_t* kNumberSample = u"00000000000";
// The string line0 shows beside the hint count while no game lends it out.
constexpr const char16_t* kHintLabel = u"Phrase9";
constexpr float kSmallScale = 0.8f;

namespace minigamehud {
// The countdown's text pulses as it starts.
constexpr double kPulseScale = 2.0;
constexpr int kPulseTimes = 2;
constexpr int kPulseMs = 500;
}  // namespace minigamehud

constexpr double kCounterPulseScale = 2.5;

namespace minigamehud {
// The flashlight: dark tiles over the screen, uncovered this far inside the spot's edges.
constexpr int kTileColumns = 20;
constexpr int kTileRows = 10;
constexpr int kTilePriority = 2;
// Shrinks the hole on all four sides. A spot 200 wide at x 300 uncovers tiles between 345 and 455,
// so the dark tiles reach in under the picture's edge.
constexpr int kSpotInset = 45;
constexpr unsigned int kRevealMs = 5000;
}  // namespace minigamehud

// Layouts may lack some of these buttons, and their pointers then stay null. The check here lets
// callers switch a whole set without testing each one.
void Enable(CastMemberButton* button, bool on) {
  if (button) button->SetEnabled(on);
}

void Click() { Sound::Play(u"AU_BUTTON_CLICK"); }

// Drawn once wide enough for later values, then showing text.
void Presize(CastMemberTextImage* text, const char16_t* sample, const std::u16string& shown) {
  text->SetText(sample, false);
  text->SetText(shown, false);
}

// Minutes are not folded into hours and seconds are padded to two digits: 125 gives 2:05 and 3600
// gives 60:00.
std::u16string MinutesSeconds(int seconds) { return Text::Format(u"%d:%02d", seconds / 60, seconds % 60); }

// An opaque dark rectangle of its own.
Image* DarkTile(int w, int h) {
  // Each tile gets a sheet with a single frame in its exact size, because neighbouring tiles can
  // differ by a pixel. The surface is filled before RebuildAllFrames, so the frames are built from
  // the dark pixels.
  auto* sheet = new ImageResource(1, 1, w, h, Canvas::kOwnPixelFormat, false);
  if (SDL_Surface* s = sheet->GetSurface()) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
  sheet->RebuildAllFrames();
  return new Image(sheet, 0, 0, true, false);
}

}  // namespace

// ---------------------------------------------------------------- binding

void MiniGame::Engage(ScreenObject* object) {
  // Binds one layout object to its HUD pointer by name and sets its starting look for free play or
  // a quest. An object without a picture is skipped. Names with special handling are tested first,
  // and what is left goes to EngageText if it is a text.
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  auto* text = dynamic_cast<CastMemberTextImage*>(member);
  auto* button = dynamic_cast<CastMemberButton*>(member);

  // The buttons the HUD answers, when the layout makes them buttons.
  struct Slot {
    const char16_t* name;
    CastMemberButton* HudMembers::*member;
  };
  static const Slot kButtons[] = {{u"restart", &HudMembers::restartButton}, {u"help", &HudMembers::helpButton},
                                  {u"pause", &HudMembers::pauseButton},     {u"menu", &HudMembers::menuButton},
                                  {u"hint", &HudMembers::hintButton},       {u"skip", &HudMembers::skipButton}};
  // A listed name ends the search even when the object is no button. Its pointer then stays unset,
  // and the null checks elsewhere treat the button as absent.
  for (const Slot& slot : kButtons) {
    if (name != slot.name) continue;
    if (object->_objectType == kSmartButton && button) {
      hud.*slot.member = button;
      button->AllHot();
    }
    return;
  }

  if (name == u"chooseLevel") {
    hud.chooseLevelButton = button;
    member->Show();
    member->SetScale(kSmallScale, 0);
    member->AllHot();
    // Hidden in a quest after being set up like any other, so the pointer stays bound and
    // EnableButtons can still switch it.
    if (questMode) member->Hide();
  } else if (name == u"chooseLevelDropDown") {
    hud.chooseLevelDropDown = member;
    member->Hide();
  } else if (name == u"statusLight") {
    hud.statusLight = member;
    member->Show();
    member->SetScale(kSmallScale, 0);
    member->SetFrame(1, 0);
    member->SetHitTestable(false);
    if (questMode) member->Hide();
  } else if (name == u"next" || name == u"prev") {
    (name == u"next" ? hud.nextButton : hud.prevButton) = button;
    // The arrows show in free play for games whose nextPrev is not 0. A quest hides them whatever
    // nextPrev says.
    if (!questMode && files.nextPrev != 0)
      member->Show();
    else
      member->Hide();
    if (name == u"prev") member->MirrorHorizontal(true);
  } else if (name == u"flare" || name == u"timerBonus") {
    (name == u"flare" ? hud.flare : hud.timerBonus) = member;
    member->Hide();
  } else if (name == u"fullTop") {
    hud.fullTop = member;
  } else if (name == u"gloamTopArea") {
    hud.gloamTopArea = member;
    member->Hide();
  } else if (name == u"coinTop") {
    hud.coinTop = member;
    member->StopLooping(playerStats ? playerStats->posHints : 0);
  } else if (name == u"lowTextBox") {
    hud.lowTextBox = member;
    member->Hide();
  } else if (name == u"more") {
    hud.moreButton = member;
    member->Hide();
  } else if (name == u"okButton") {
    // The game's own config can place the button through okPos in its globals section; 512, 383 is
    // the default. The point is the button's centre, not its corner.
    const Pt at = ConfigRange::Position(gameConfig, u"globals", u"okPos", Pt(512, 383));
    hud.okButton = member;
    member->CenterAt(at.x, at.y, false);
    member->Hide();
  } else if (name == u"hoverText") {
    // Reads the button pointers as they stand now, so the layout must list hoverText after the
    // buttons it describes.
    BindHoverBoxes(object);
  } else if (text) {
    EngageText(name, text);
  }
}

// Sets up the HUD's texts. The member pointer is stored first in each branch, because the setters
// called after it (SetHints, ShowElapsed, StartTimer, SetScore, SetCounter) write through that
// pointer and do nothing visible while it is null.
void MiniGame::EngageText(const std::u16string& name, CastMemberTextImage* text) {
  if (name == u"line0") {
    hud.line0 = text;
    Presize(text, kWideSample, u"");
    text->SetText(Resources::GetString(kHintLabel), false);
  } else if (name == u"line1") {
    hud.line1 = text;
    Presize(text, kWideSample, u"");
  } else if (name == u"skipWhy") {
    hud.skipWhy = text;
    // Over the board, whatever lies under it.
    text->SetDropShadow(1, 1, Color(0, 0, 0, 255), 255);
    text->Hide();
  } else if (name == u"theTitle") {
    hud.theTitle = text;
    Presize(text, kWideSample, u"");
    text->Hide();
  } else if (name == u"hintCounter") {
    hud.hintCounter = text;
    text->Show();
    Presize(text, kNumberSample, u"");
    // The player's saved count wins over the one in clocks. SetHints also decides whether the hint
    // button is enabled, and that depends on the menu button's state at this moment.
    SetHints(playerStats ? playerStats->curHints : clocks.hints);
  } else if (name == u"counter") {
    hud.counter = text;
    text->Show();
    Presize(text, kNumberSample, u"");
    text->SetBlinkByScaling(kCounterPulseScale);
    // ShowElapsed writes to scoreTotal, not to this counter. The counter's own 0 comes from
    // StartTimer on the next line.
    if (!questMode) ShowElapsed(0);
    StartTimer(0);
    text->SetOrigin();
    text->Hide();
  } else if (name == u"score") {
    hud.score = text;
    text->Show();
    Presize(text, kNumberSample, u"");
    SetScore(0);
    // SetScore does nothing outside a quest, so free play is given an empty text here instead of a
    // score.
    if (!questMode) text->SetText(u"", false);
  } else if (name == u"scoreTotal") {
    hud.scoreTotal = text;
    text->Show();
    Presize(text, kNumberSample, u"");
    // One text serves two purposes: the played time as minutes and seconds in free play, the
    // running total of points in a quest.
    if (!questMode)
      ShowElapsed(0);
    else
      SetCounter(playerStats ? playerStats->curScore : 0);
  } else if (name == u"description" || name == u"descriptionFull") {
    // Both descriptions share this styling and differ in the pointer they fill and the value given
    // to Justify.
    const bool full = name == u"descriptionFull";
    (full ? hud.descriptionFull : hud.description) = text;
    text->Justify(full ? 1 : 2, false);
    text->SetWrap(true);
    text->SetUseAtAsLineBreak(true);
    text->SetBump(-4);
    Color black(0, 0, 0, 255);
    text->SetColor(black, false);
    text->SetDropShadow(1, 1, Color(255, 255, 255, 255), 128);
    text->Hide();
  }
}

void MiniGame::BindHoverBoxes(ScreenObject* object) {
  CastMemberImage* box = object->_member;
  hud.hoverText = box;
  // Frame k of the picture names button k; the buttons on the right of a
  // layout show their box to their left.
  const struct {
    CastMemberButton* button;
    bool toTheLeft;
  } order[] = {{hud.menuButton, false}, {hud.skipButton, true},    {hud.hintButton, false}, {hud.nextButton, false},
               {hud.prevButton, false}, {hud.restartButton, true}, {hud.pauseButton, true}, {hud.helpButton, false}};
  const int frame = box->GetW();
  // The position in the table is the frame number, so the order must match the picture's frames. A
  // missing button is skipped without shifting the others: with no skip button, hint still gets
  // frame 2.
  for (int k = 0; k < static_cast<int>(std::size(order)); ++k) {
    if (!order[k].button) continue;
    // For a box shown to the left, the offset is reduced by one frame's width: an _x of 10 with
    // frames 120 wide gives -110.
    order[k].button->SetHoverBox(box, object->_x - (order[k].toTheLeft ? frame : 0), object->_y, k, kHoverBoxMs);
  }
  box->Hide();
}

// ---------------------------------------------------------------- the buttons

bool MiniGame::Notify(ScreenObject* object, int value, int kind, int action) {
  // Answers a HUD object's message; true means it was dealt with here, false leaves it to the
  // caller. Members are compared by pointer, so just the objects bound in Engage are recognised.
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return false;
  // Tested before the chooserOpen guard below, so that the same button can close the chooser
  // again. LevelSelected(-1) closes it without choosing a level.
  if (member == hud.chooseLevelButton) {
    Click();
    if (chooserOpen)
      LevelSelected(-1);
    else
      OpenChooseLevel();
    return true;
  }
  // While the chooser is open, messages from the other HUD objects are swallowed and reported as
  // handled.
  if (chooserOpen) return true;

  if (member == hud.helpButton) {
    myScript->ShowGameRules(files.rulesIdx);
    myScript->SetPauseState(FlowState::kBehindDialog);
  } else if (member == hud.pauseButton) {
    // The stage clock stops and the pause state changes only if the popup really came up;
    // otherwise the game would stand still with nothing on screen to resume it.
    if (myScript->ShowPausedPopup()) {
      if (AnimationManager* stage = MainStage()) stage->GetClock()->Stop();
      myScript->SetPauseState(FlowState::kPausePopup);
    }
  } else if (member == hud.nextButton || member == hud.prevButton) {
    myScript->QueueClick();
    // Stepping wraps round within lowPic to highPic: with 1 to 5, next on 5 goes to 1. The new
    // picture is stored for the player before Restart, and keepMusic lets the current tune play on
    // through the next PlayMusic.
    if (member == hud.nextButton)
      files.basePicture = files.basePicture + 1 > files.highPic ? files.lowPic : files.basePicture + 1;
    else
      files.basePicture = files.basePicture - 1 < files.lowPic ? files.highPic : files.basePicture - 1;
    if (playerStats) playerStats->SetBase(files.basePicture);
    help.keepMusic = true;
    Restart();
  } else if (member == hud.restartButton) {
    myScript->AskToRestart();
  } else if (member == hud.skipButton) {
    myScript->QueueClick();
    Skip();
  } else if (member == hud.moreButton) {
    Click();
    ShowLongSaying();
  } else if (member == hud.hintButton) {
    Click();
    ShowHint(value);
    // In free play a hint costs time on the count-up clock; in a quest, where StartClock leaves
    // countUpOn alone, this step does not apply.
    if (clocks.countUpOn) {
      playing = true;
      ShowElapsed(clocks.elapsed + kHintBonusSeconds);
    }
    ++clocks.hintsUsed;
    // SetHints both shows the lower count and disables the hint button when it reaches 0. With
    // freeHints the count stays as it was, though hintsUsed still grows.
    if (!rules.freeHints) SetHints(clocks.hints - 1);
  } else if (member == hud.menuButton) {
    // A state change of the menu button is no press: it is taken as handled without a click sound
    // or the question about leaving.
    if (kind == kSmartStateChanged) return true;
    Click();
    if (myScript->GetState() != MyScript::kLeaveGame) myScript->AskToLeave();
  } else {
    return false;
  }
  return true;
}

// Switches the shared buttons together. The general loop runs first and the exceptions follow,
// since they overrule it. The menu button must be switched before SetHints, which reads it to
// learn whether the HUD is on.
void MiniGame::EnableButtons(bool on) {
  for (CastMemberButton* button : {hud.menuButton, hud.helpButton, hud.pauseButton, hud.restartButton,
                                   hud.chooseLevelButton, hud.nextButton, hud.prevButton})
    Enable(button, on);
  Enable(hud.skipButton, on && !rules.skipDisabled);
  // On the first picture there is no going back, so prev is switched off again after the loop
  // enabled it.
  if (files.basePicture == files.lowPic) Enable(hud.prevButton, false);
  if (on)
    SetHints(clocks.hints);
  else
    Enable(hud.hintButton, false);
}

// Puts both lines back at their origin, for games that moved them. Line0 also gets its label back,
// while line1 keeps its current text.
void MiniGame::ShowHudLines() {
  for (CastMemberTextImage* text : {hud.line0, hud.line1}) {
    if (!text) continue;
    const Pt home = text->GetOrigin();
    text->Move(home.x, home.y, false);
  }
  if (hud.line0) hud.line0->SetText(Resources::GetString(kHintLabel), false);
}

void MiniGame::SetHints(int n) {
  // Keeps the count between 0 and kMaxHints, so taking a hint from 0 leaves 0. The clamped value
  // is what is shown and stored for the player.
  clocks.hints = std::clamp(n, 0, kMaxHints);
  if (hud.hintCounter) hud.hintCounter->SetText(Text::Format(u"%d", clocks.hints), false);
  // The enabled menu button stands for the HUD being on. If it is missing or off, the hint button
  // goes off whatever the count. With hintLocked set, the button keeps the state it has.
  if (hud.menuButton && hud.menuButton->GetEnabled()) {
    if (!rules.hintLocked) Enable(hud.hintButton, clocks.hints > 0 && rules.hintsAllowed);
  } else {
    Enable(hud.hintButton, false);
  }
  if (playerStats) playerStats->curHints = clocks.hints;
}

// ---------------------------------------------------------------- clocks and texts

void MiniGame::StartClock() {
  if (!questMode) clocks.countUpOn = true;
}

void MiniGame::ShowElapsed(int seconds) {
  clocks.elapsed = seconds;
  if (hud.scoreTotal) hud.scoreTotal->SetText(MinutesSeconds(seconds), false);
}

void MiniGame::SetTimeLeft(int seconds) {
  // Without a countdown the call is ignored, so line1 keeps the task that ShowTask may have put
  // there.
  if (!rules.countdownEnabled) return;
  timeLeft = seconds;
  if (hud.line1) hud.line1->SetText(MinutesSeconds(timeLeft), false);
}

void MiniGame::ShowTask(const std::u16string& task) {
  // In a quest too the task takes the countdown's place under the clock (a
  // quest's task has no countdown there): line0 keeps the hint count's label,
  // and beside the count the task would run on under the HUD's wells.
  CastMemberTextImage* shown = hud.line1;
  if (!shown) return;
  shown->Show();
  shown->SetText(task, false);
  // The sheet holds the whole text; the box alone would cut it at its width.
  if (ImageResource* sheet = shown->GetSheet(); sheet && sheet->GetW() > shown->GetW())
    shown->SetDimensions(sheet->GetW(), shown->GetH());
}

// Stops at 0 instead of going negative: 20 seconds less 30 leaves 0. Time does not run out here;
// RunClocks calls TimesUp on its next tick.
void MiniGame::SubtractTime(int seconds) { SetTimeLeft(std::max(0, timeLeft - seconds)); }

void MiniGame::StartTimer(int n) {
  clocks.timerStart = static_cast<int>(myScript->Now() / 1000);
  clocks.resumeMark = clocks.timerStart;
  clocks.counterValue = std::max(0, n);
  ShowNumber(n);
}

void MiniGame::ShowNumber(int n) {
  if (hud.counter) hud.counter->SetText(Text::Format(u"%d", n), false);
}

void MiniGame::SetScore(int n) {
  // Free play has no score, so the call leaves both value and text alone; callers need not test
  // the mode.
  if (!questMode) return;
  clocks.scoreValue = n;
  if (hud.score) hud.score->SetTextNumber(n, true);
}

void MiniGame::SetCounter(int n) {
  if (!questMode) return;
  clocks.questTotal = n;
  if (hud.scoreTotal) hud.scoreTotal->SetTextNumber(n, true);
}

int MiniGame::GetPauseState() { return myScript->GetFlow().pauseState; }

int MiniGame::RandomBetween(int a, int b) {
  if (a > b) {
    DebugVar2(0, u"RandomBetween %d, %d: the bounds are swapped", a, b);
    // Both bounds can be drawn: 3 and 7 give a span of 5, and a remainder of 4 yields 7. Swapped
    // bounds must be put in order first, since 5 and 4 would make the span 0 and the division
    // fail.
    std::swap(a, b);
  }
  return a + RuntimeRandom::Next() % (b - a + 1);
}

void MiniGame::RunClocks() {
  // Called repeatedly, it advances the clocks in whole seconds. Both clocks share secondMark, the
  // second last counted; a negative mark means the clock has yet to start, and -1 also asks for
  // the start sound.
  const int now = static_cast<int>(myScript->Now() / 1000);
  // A help being read is no time played: Memory, whose longest time is its
  // best, would count the reading (a question over the board holds the game
  // whole). A help that has ended keeps its scene until the next one, so the
  // scene alone does not say a help shows.
  const bool helpShows = helpScene && !helpScene->IsOver();
  if (clocks.countUpOn && playing && !clocks.countUpStopped && !helpShows) {
    if (clocks.secondMark < 0) {
      if (clocks.secondMark == -1) Sound::Play(u"TIMER_START");
      // The mark is set one second ahead, which delays the first tick: started at 100, the mark is
      // 101, and the first second is counted at 102.
      clocks.secondMark = now + 1;
    }
    if (now > clocks.secondMark) {
      ShowElapsed(clocks.elapsed + 1);
      // The mark jumps to the present rather than moving by one, so a gap between calls counts as
      // a single second: from 102 to 110 adds 1, not 8.
      clocks.secondMark = now;
    }
  }
  if (questMode && rules.countdownEnabled && playing && !clocks.timedOut) {
    if (clocks.secondMark < 0) {
      if (clocks.secondMark == -1) Sound::Play(u"TIMER_START");
      clocks.secondMark = now + 1;
      if (timeLeft > 0 && hud.line1) {
        hud.line1->SetBlinkByScaling(minigamehud::kPulseScale);
        hud.line1->Blink(minigamehud::kPulseTimes, minigamehud::kPulseMs);
      }
    }
    if (now > clocks.secondMark) {
      // Time runs out one tick after 0:00 appears: with 1 left, this tick shows 0:00 and the next
      // one calls TimesUp.
      if (timeLeft > 0)
        SetTimeLeft(timeLeft - 1);
      else
        TimesUp();
      clocks.secondMark = now;
    }
  }
}

void MiniGame::FadeInScreen() {
  if (AnimationManager* stage = MainStage()) stage->FadeIn(kScreenFadeMs, myScript, false);
}

// ---------------------------------------------------------------- the flashlight

void MiniGame::MakeFlashlight(const std::u16string& spotImage) {
  // The overlay is built once and reused by later puzzles; a second call keeps the first spot,
  // even if given another image name.
  if (flashlight.spot) return;
  Framework* app = Framework::GetApp();
  const int w = app ? app->GetAppWidth() : MyFramework::kScreenW;
  const int h = app ? app->GetAppHeight() : MyFramework::kScreenH;
  for (int row = 0; row < minigamehud::kTileRows; ++row) {
    for (int column = 0; column < minigamehud::kTileColumns; ++column) {
      const int x = column * w / minigamehud::kTileColumns;
      const int y = row * h / minigamehud::kTileRows;
      // Sizes come from the next tile's edge, not from a fixed width, so rounding leaves no gaps.
      // With a height of 768, row 0 runs from 0 to 76 and row 1 from 76 to 153, making them 76 and
      // 77 high.
      const int right = (column + 1) * w / minigamehud::kTileColumns;
      const int bottom = (row + 1) * h / minigamehud::kTileRows;
      flashlight.tiles.push_back(
          new CastMemberImage(cast, DarkTile(right - x, bottom - y), x, y, minigamehud::kTilePriority, true));
    }
  }
  flashlight.revealed = false;
  flashlight.spot = new MyCMI(cast, this, spotImage);
  MoveFlashlight(flashlight.spot->GetX(), flashlight.spot->GetY());
}

void MiniGame::MoveFlashlight(int x, int y) {
  if (!flashlight.spot) return;
  const int left = x + minigamehud::kSpotInset;
  const int top = y + minigamehud::kSpotInset;
  const int right = x + flashlight.spot->GetW() - minigamehud::kSpotInset;
  const int bottom = y + flashlight.spot->GetH() - minigamehud::kSpotInset;
  for (CastMemberImage* tile : flashlight.tiles) {
    // A tile is hidden whole as soon as it overlaps the inset spot. Merely touching does not
    // count: with the right edge at 455, a tile starting at x 455 stays dark.
    const bool under = tile->GetX() < right && tile->GetX() + tile->GetW() > left && tile->GetY() < bottom &&
                       tile->GetY() + tile->GetH() > top;
    if (under)
      tile->Hide();
    else
      tile->Show();
  }
}

// Places the spot with its centre at x, y and keeps the whole overlay hidden, so the board is seen
// undimmed until LightFlashlight.
void MiniGame::PrepareFlashlight(const std::u16string& spotImage, int x, int y) {
  MakeFlashlight(spotImage);
  if (!flashlight.spot) return;
  flashlight.revealed = false;
  flashlight.spot->Move(x - flashlight.spot->GetW() / 2, y - flashlight.spot->GetH() / 2, false);
  flashlight.spot->Hide();
  for (CastMemberImage* tile : flashlight.tiles) tile->Hide();
}

void MiniGame::LightFlashlight() {
  if (!flashlight.spot) return;
  flashlight.revealed = false;
  flashlight.spot->Show();
  // A reveal of an earlier puzzle left the tiles faded out.
  for (CastMemberImage* tile : flashlight.tiles) tile->SetAlpha(255);
  // Moving the spot to where it already stands brings the dark tiles back, except those under it.
  MoveFlashlight(flashlight.spot->GetX(), flashlight.spot->GetY());
}

void MiniGame::RevealFlashlight() {
  if (!flashlight.spot) return;
  flashlight.revealed = true;
  flashlight.spot->Hide();
  for (CastMemberImage* tile : flashlight.tiles) {
    // Tiles under the spot were hidden, so all are shown first and the darkness fades evenly.
    // LightFlashlight restores their alpha for the next puzzle.
    tile->Show();
    tile->FadeOut(0, minigamehud::kRevealMs, nullptr);
  }
}
