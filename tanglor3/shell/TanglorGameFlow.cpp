// The main puzzle's way out of play: a won board sends what is left away in
// a fixed order, then (in a quest) unveils its picture and opens the results;
// help 2 interrupts the first match of the early puzzles; a countdown that
// runs out brightens the stage and, in grid layout, clicks the pairs away
// for the player; a restart asked for during a pause runs as play resumes.
#include <algorithm>
#include <set>
#include <vector>

#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorGameNumbers.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

// The quest's farewell state of MyScript that it does not handle: whatever
// it had pending is dropped.
constexpr int kScriptIdle = 99999;

constexpr int kLeaveStart = 20;
constexpr int kAfterSingles = 50;
constexpr int kAfterExtras = 50;
constexpr int kAfterBoard = 20;
constexpr int kSpecialStep = 15;

namespace tanglorgameflow {
constexpr int kGlideMs = 500;
}  // namespace tanglorgameflow

constexpr int kUnveilMs = 1000;
constexpr int kUnveilWaitMs = 2000;
constexpr int kResultsWaitMs = 1500;
constexpr int kFirstRowMs = 500;
constexpr int kTileFlightMs = 750;
constexpr int kMarkedBlinks = 35;
constexpr int kTimeUpFadeMs = 500;
constexpr int kTimeUpFlashlightMs = 1000;
constexpr int kTimeUpGridMs = 100;
constexpr int kAutoSolveMs = 1500;
constexpr int kWordsX = 104;
constexpr int kWord0Y = 78;
constexpr int kWord1Y = 105;
constexpr int kGloamBlinks = 10;
constexpr int kFifthTargetBlinks = 50;

}  // namespace

bool TanglorGame::DoFlowState(int state) {
  switch (state) {
    case kFirstMatchHint:
      if (play.matchesMade == 0 && questMode && GameOptionOn(GameOption::kAutoHints)) ShowHint(1);
      return true;
    case kHelpTwo: {
      // A click since it was asked for: the help waits for a quiet moment again.
      if (watch.HelpTwoDueMs() > myScript->Now()) return true;
      watch.AskHelpTwoAt(0);
      playing = false;
      // The board takes no press under the help.
      inputLocked = true;
      const int topic = HelpState().helpTopic2;
      HelpState().helpTopic2 = 0;
      ShowHelp(topic, kHelpTwoDone, false);
      return true;
    }
    case kHelpTwoDone:
      playing = true;
      inputLocked = false;
      if (questMode && GameOptionOn(GameOption::kAutoHints)) {
        // The first puzzles point out what else there is to take.
        for (int kind : {kCoinKind, kLetterKind, kTileKind}) {
          const bool marked = puzzleNumber == 1 ? kind != kTileKind : puzzleNumber == 2 && kind == kTileKind;
          if (!marked) continue;
          for (TanglorPiece* piece : specials[kind])
            if (piece && piece->leaving == 0) piece->Attention(kMarkedBlinks, 0);
        }
      }
      return true;
    case kWon:
      if (!questMode) {
        AfterSolved();
        return true;
      }
      ClearTheBelt();
      miniScript->ChangeState(kUnveil, kUnveilWaitMs);
      return true;
    case kUnveil:
      if (options.gridLock == 0) screen.LiftGrey(kUnveilMs);
      miniScript->ChangeState(kResults, kResultsWaitMs);
      return true;
    case kResults:
      OpenResults();
      miniScript->ChangeState(kFirstRow, kFirstRowMs);
      return true;
    case kLeaveAfterTiles:
    case kLeaveAtOnce:
      LeaveGame();
      return true;
    case kFirstRow:
      resultsPanel.Rewind();
      ShowNextResultsRow();
      return true;
    case kTimeUpSolve:
      if (options.gridLock == 0) return true;
      play.timeUpLock = true;
      if (AutoSolveStep()) {
        miniScript->ChangeState(kTimeUpSolve, kAutoSolveMs);
        miniScript->ChangeStateLock(true);
      }
      return true;
    default:
      return false;
  }
}

// The last of state 362: the words stand beside the targets or tiles; in a
// quest the first puzzles point the way (a hint, the gloams and the fifth
// target's pair blinking).
void TanglorGame::PointTheWayInQuest() {
  if (options.gloamGame != 0 || options.puzzleTiles != 0) {
    // Without its word a text would still show what the HUD gave it (the
    // hint count's label) over the targets' panel.
    auto place = [](CastMemberTextImage* text, const std::u16string& word, int y) {
      if (!text) return;
      if (word.empty()) text->SetText(u"", false);
      text->CenterAt(kWordsX, y, false);
    };
    place(Hud().line0, options.w1, kWord0Y);
    place(Hud().line1, options.w2, kWord1Y);
    LabelTheHintCount();
  }
  if (!questMode || !GameOptionOn(GameOption::kAutoHints)) return;
  if (options.Style() == GameStyle::kPairs && puzzleNumber != 2) ShowHint(1);
  if (puzzleNumber != 2) return;
  for (TanglorPiece* gloam : specials[kGloamKind])
    if (gloam) gloam->Attention(kGloamBlinks, 0);
  if (TanglorPiece* fifth = gloamTargets[kGloamTargets - 1])
    for (int layer : {0, 1})
      if (TanglorPiece* copy = boardPieces[layer][fifth->objectId]) copy->Attention(kFifthTargetBlinks, 0);
}

// State 366 in a quest: the belt's parts make way and the picture starts to show.
void TanglorGame::ClearTheBelt() {
  if (options.Style() == GameStyle::kBoxes && treadMill)
    for (int k = 0; k < TreadMill::kBoxes; ++k)
      if (Box* box = treadMill->GetBox(k)) {
        box->Detach();
        box->ChangeState(Box::kSink, 1);
      }
  screen.MoveTreadsAside(TanglorGameNumbers::kTreadsAside, tanglorgameflow::kGlideMs);
  for (CastMemberImage* member : {static_cast<CastMemberImage*>(Hud().counter), screen.CounterBox()})
    if (member) member->MoveToRel(0, TanglorGameNumbers::kCountersDown, tanglorgameflow::kGlideMs);
  GlideCountdownAway(tanglorgameflow::kGlideMs);
  if (options.gridLock == 0) screen.LiftTint(kUnveilMs);
}

int TanglorGame::SendRemainingAway() {
  int n = kLeaveStart;
  std::set<TanglorPiece*> sent;
  auto away = [&](TanglorPiece* piece, int step) {
    if (!piece || piece->leaving != 0 || sent.count(piece) != 0) return false;
    // The belt takes its riders away itself; a box lets go of its piece first.
    if (piece->onSlice != 0) return false;
    if (piece->boxIndex >= 0 && treadMill)
      if (Box* box = treadMill->GetBox(piece->boxIndex); box && box->GetPiece() == piece) box->Detach();
    sent.insert(piece);
    piece->ChangeState(TanglorPiece::kWonLeave, 15 * n + 15);
    n += step;
    return true;
  };
  auto boardPass = [&](bool singles, int gap) {
    bool any = false;
    for (int object = 0; object < kObjects; ++object) {
      for (int layer = 0; layer < kLayers; ++layer) {
        TanglorPiece* piece = boardPieces[layer][object];
        if (!piece || (piece->single != 0) != singles) continue;
        if (away(piece, 1)) {
          any = true;
          objectRole[object] = kGone;
        }
      }
    }
    if (any) n += gap;
  };
  boardPass(true, kAfterSingles);
  bool extras = false;
  for (TanglorPiece* piece : specials[kExtraKind]) extras = away(piece, 1) || extras;
  if (extras) n += kAfterExtras;
  boardPass(false, kAfterBoard);
  for (TanglorPiece* piece : specials[kCoinKind]) away(piece, kSpecialStep);
  for (TanglorPiece* piece : specials[kGloamKind]) away(piece, 0);
  for (TanglorPiece* piece : specials[kStarKind]) away(piece, 1);
  for (TanglorPiece* piece : specials[kTileKind]) away(piece, kSpecialStep);
  // Letter by letter along the words, the second word's first.
  std::vector<TanglorPiece*> letters;
  for (TanglorPiece* piece : specials[kLetterKind])
    if (piece) letters.push_back(piece);
  std::stable_sort(letters.begin(), letters.end(), [](const TanglorPiece* a, const TanglorPiece* b) {
    const int pa = a->wordSlot % 1000, pb = b->wordSlot % 1000;
    return pa != pb ? pa < pb : a->wordSlot / 1000 > b->wordSlot / 1000;
  });
  for (TanglorPiece* piece : letters) away(piece, kSpecialStep);
  return n;
}

bool TanglorGame::AutoSolveStep() {
  const int wanted = options.noMatch != 0 ? kSingle : kPaired;
  for (int object = 0; object < kObjects; ++object) {
    if (GetRole(object) != wanted) continue;
    TanglorPiece* first = boardPieces[0][object];
    TanglorPiece* second = boardPieces[1][object];
    objectRole[object] = kGone;
    if (!first && !second) continue;
    for (TanglorPiece* piece : {first, second})
      if (piece) PieceClicked(piece, 1);
    return true;
  }
  return false;
}

void TanglorGame::TimesUp() {
  DebugVar2(0, u"TanglorGame: time is up on puzzle %d", puzzleNumber);
  MiniGame::TimesUp();
  DropSelection();
  BrightenStage();
  if (options.useFlashLight != 0) {
    RevealFlashlight();
    miniScript->ChangeState(kTimeUpSolve, kTimeUpFlashlightMs);
  } else if (options.gridLock != 0) {
    miniScript->ChangeState(kTimeUpSolve, kTimeUpGridMs);
  }
}

void TanglorGame::BrightenStage() {
  // A penalty pause may have dimmed the stage; the farewell keeps its own fade.
  if (myScript->IsFarewellStarted()) return;
  if (AnimationManager* stage = MainStage()) stage->FadeTo(255, kTimeUpFadeMs, nullptr, false);
  myScript->ChangeState(kScriptIdle);
}

void TanglorGame::Resume() {
  MiniGame::Resume();
  watch.Restart(static_cast<int>(myScript->Now() / 1000));
  PutOffHelpTwo();
  if (myScript->TakeRestartRequest()) Restart();
}
