/*
 * Runs the racking puzzle from its options to the win, and holds the take back and the hint.
 * StartPlay reads and clamps the options, then NewPuzzle builds boards until one succeeds or the
 * attempts run out. The set-up leaves an order on the balls it shot or dealt, with rest and
 * previous places, and stepCounter marks where the hint stands in that order. removalStep counts
 * the groups taken in flat play, which the space key gives back. DoIt handles the hover requests
 * gathered since its last pass.
 */
#include "tanglor3/unbuilt/RackEmGame.h"

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/RackEmPiece.h"

namespace {

// On a win the blank balls drop into the pocket below the table.
constexpr unsigned int kWinGlideMs = 1000;
// Balls the hint has taken off the flat board wait out of sight.
constexpr int kParkX = 800;
constexpr int kParkY = 800;

}  // namespace

RackEmGame::RackEmGame(MyScript* script) : MiniGame(script) {
  SetName(u"RackEm Game");
  LoadImageGroup(u"RackEm");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"RackEm", nullptr, 0);
  inputLocked = false;
}

RackEmGame::~RackEmGame() {
  destroying = 1;
  RemoveAllMembers();
}

int RackEmGame::OnScreen(int priority) const {
  return gameScreen ? gameScreen->GetYourPriority(priority) : priority;
}

void RackEmGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  ReadOptions();
}

void RackEmGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const char16_t* key, int def) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, def);
  };
  balls = number(u"balls", 15);
  border = number(u"border", 0);
  each = number(u"each", 3);
  style = number(u"style", 1);
  skewLong = number(u"skewLong", 0);
  length = number(u"length", 3);
  flatland = number(u"flatland", 0);
  lockCenter = number(u"lockCenter", 1);
  // Must come before the two values below, which are worked out from the clamped length and balls.
  ClampOptions();
  // One shot for each ball of a line but one, which stays pinned: 15 kinds in lines of 3 give 2 *
  // 15 = 30 shots, and style 2, with two lines a kind, 60.
  shotCount = (length - 1) * balls * (style == 2 ? 2 : 1);
  // Groups of each kind on a flat board: lengths 2, 3, 4 and 5 give 4, 3, 2 and 1. FlatBuild also
  // reads it to tell whether the middle row stays empty.
  rowsCode = length == 3 ? 3 : length == 4 ? 2 : length == 5 ? 1 : 4;
  ShowTitle();
}

void RackEmGame::ClampOptions() {
  auto clamp = [this](int& value, int low, int high, const char16_t* key) {
    const int wanted = value;
    value = std::clamp(value, low, high);
    if (value != wanted)
      DebugVar2(0, u"%ls: %ls %d becomes %d (%ls mode)", puzzleSection.c_str(), key, wanted, value,
                flatland ? u"flat" : u"pushing");
  };
  if (flatland) {
    // Groups are chosen five balls at most, and the columns must fit the board.
    clamp(length, 2, kFlatMaxLength, u"length");
    clamp(balls, 1, kFlatMaxBalls, u"balls");
  } else {
    // A line of one ball never touches another of its kind; the sheet holds 36 kinds.
    clamp(length, 2, kCols, u"length");
    clamp(balls, 1, kKinds, u"balls");
    clamp(each, 1, kCols * kRows, u"each");
  }
}

void RackEmGame::StartPlay() {
  ReadOptions();
  NewPuzzle();
}

void RackEmGame::NewPuzzle() {
  BeginPuzzle();
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(Text::Format(u"Puzzle - %d", puzzleNumber));
  bool built = false;
  for (int attempt = 0; attempt < kBoardAttempts && !built; ++attempt) {
    // A failed attempt leaves its balls lying, so the board is emptied before the next one.
    ClearBoard();
    built = BuildBoard();
  }
  if (!built) DebugVar2(0, u"RackEm: no board of %ls in %d attempts; the last one stands", puzzleSection.c_str(),
                        kBoardAttempts);
  // The set-up leaves the number of steps it made. Flat hints start at group 0 and count up;
  // pushing hints start at the last shot, so after 30 shots at 29, and count down.
  stepCounter = IsFlat() ? 0 : stepCounter - 1;
  ScheduleSolvedCheck(kSolvedCheckMs);
}

void RackEmGame::LogDebugStatus() { LogStatus(u""); }

void RackEmGame::PuzzleSolved() {
  RecordWin();
  playing = false;
  for (RackEmPiece* ball : Balls())
    if (ball->kind == RackEmPiece::kBlank)
      ball->MoveTo(kPocketX, kPocketY, kWinGlideMs, Pt(kPocketX, 0), TT_LINEAR, 1.0f, 100);
  miniScript->ChangeState(kAfterSolved, kWinLeaveMs);
  // The lock also silences the hover effects, the take back and the hint while the win runs out.
  inputLocked = true;
}

void RackEmGame::DoIt() {
  // The base fades the screen in; its clocks stay still, as the count-up
  // clock is never started here.
  MiniGame::DoIt();
  if (selection.empty() && !inputLocked) {
    // The ball left is dealt with before the ball entered; the other way round, HideArrows and
    // StopBalls would wipe out the new ball's preview.
    if (hoverOut) {
      HideArrows();
      StopBalls();
    }
    if (hoverIn) {
      if (!IsFlat()) ShowArrows(hoverIn, true);
      HopKind(hoverIn->kind);
    }
  }
  // Requests are dropped even when a selection or the lock kept them from being served, so that
  // none is acted on late.
  hoverIn = nullptr;
  hoverOut = nullptr;
}

void RackEmGame::ButtonClicked(int id, int button) { CountAction(); }

void RackEmGame::Park(RackEmPiece* ball) {
  if (!ball) return;
  ball->MoveTo(kParkX, kParkY, 0);
  ball->Move(kParkX, kParkY, true);
}

bool RackEmGame::OnKey(SDLKey key, SDLMod mod) {
  // The base sees every key first; h then counts as used even if HintStep turns it down because
  // input is locked.
  const bool used = MiniGame::OnKey(key, mod);
  if (key == SDLK_h && GetPauseState() == 0 && !IsChooserOpen()) {
    HintStep();
    return true;
  }
  return used;
}

// ---------------------------------------------------------------- take back and the hint

void RackEmGame::OnSpaceKey() {
  if (!IsFlat() || inputLocked) return;
  ClearSelection();
  // A ball never taken has takenStep 0, so with no step to undo the loop's test would no longer
  // pass it over.
  if (removalStep <= 0) return;
  for (RackEmPiece* ball : Balls()) {
    // With removalStep at 3, the balls stamped 3 come back and the count falls to 2, ready for the
    // group before.
    if (ball->takenStep < removalStep) continue;
    ball->ChangeState(0);
    ball->SetPriority(OnScreen(kBallPriority), true);
    ball->PlaceOnSlot();
    ball->finished = false;
    ball->takenStep = 0;
  }
  --removalStep;
  ScheduleSolvedCheck(kHintCheckMs);
}

void RackEmGame::LayOutHintBoard() {
  // The list is read from the slots, so it has to be made before they are emptied.
  const std::vector<RackEmPiece*> all = Balls();
  for (auto& column : slots)
    for (Slot& slot : column) slot.ball = nullptr;
  for (RackEmPiece* ball : selection) ball->ChangeState(0);
  selection.clear();
  // Every ball of the set-up is in the slots' lists again at the place the
  // set-up had it after the step: the player's own moves are undone.
  for (RackEmPiece* ball : all) {
    ball->ChangeState(0);
    ball->takenStep = 0;
    ball->SetPriority(OnScreen(kBallPriority), true);
    if (IsFlat()) {
      ball->col = ball->restCol;
      ball->row = ball->restRow;
      slots[ball->col][ball->row].ball = ball;
      // With stepCounter at 2, groups 0 and 1 are already off. They are parked out of sight but
      // keep their slot entry, so Balls still finds them for the next hint.
      ball->finished = ball->order >= 0 && ball->order < stepCounter;
      if (ball->finished) {
        Park(ball);
      } else {
        ball->PlaceOnSlot();
      }
      continue;
    }
    // Shots after the current step count as undone: with stepCounter at 27, balls 28 and 29 stand
    // where they were shot from, and ball 27 still waits at its rest place. The prevCol test keeps
    // out balls that no shot has moved.
    const bool shotLater = ball->order > stepCounter && ball->prevCol >= 0;
    ball->col = shotLater ? ball->prevCol : ball->restCol;
    ball->row = shotLater ? ball->prevRow : ball->restRow;
    slots[ball->col][ball->row].ball = ball;
    ball->finished = shotLater;
    ball->PlaceOnSlot();
  }
}

void RackEmGame::HintStep() {
  if (inputLocked) return;
  HideArrows();
  LayOutHintBoard();
  for (RackEmPiece* ball : Balls()) {
    // Once the pushing hint has run past shot 0 the counter is negative, and the first test keeps
    // balls without an order from matching it.
    if (ball->order < 0 || ball->order != stepCounter) continue;
    ball->wobbles = RackEmPiece::kHintWobbles;
    ball->finished = true;
    ball->ChangeState(IsFlat() ? RackEmPiece::kHintShake : RackEmPiece::kHintReturnShake);
  }
  stepCounter += IsFlat() ? 1 : -1;
  // LayOutHintBoard has cleared each takenStep, so the space key has nothing left to give back.
  removalStep = 0;
  ScheduleSolvedCheck(kHintCheckMs);
}
