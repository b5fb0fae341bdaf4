// Help while the player looks: the hint that finds the pair showing most of
// itself (one object measured per frame by its clickable pixels), the
// automatic hint and the hint button's flashing after idle time in a quest,
// a box piece of the boxes style going back after a long wait, and the extra
// pairs laid during play.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>
#include <climits>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kPixelStep = 6;
constexpr int kQuietBlinks = 5;
constexpr int kAutoHintSlack = 3;
constexpr int kSelectedWaitSeconds = 5;
constexpr int kFlashesPerSearch = 2;
constexpr int kFlashMoveSeconds = 10;
constexpr int kHintButtonBlinks = 3;
constexpr int kHintButtonBlinkMs = 250;
constexpr int kBoxWaitSeconds = 10;
constexpr int kBoxReturnMoveSeconds = 6;
constexpr int kBoxReturnMatchesLeft = 8;
constexpr int kExtraFadeMs = 500;

}  // namespace

void TanglorGame::ResetPlayWatch() {
  EndMistakeBurst(play);
  gloamWave = 0;
  feedCalls = 0;
  watch.Reset(static_cast<int>(myScript->Now() / 1000));
  boxFilledMs.fill(0);
}

void TanglorGame::DoIt() {
  MiniGame::DoIt();
  if (!myScript) return;
  AskHelpTwo();
  const int now = static_cast<int>(myScript->Now() / 1000);
  // A long gap between frames was a pause: the player was not idle.
  if (!watch.Frame(now)) return;
  AutoHint(now);
  ReturnBoxPiece(now);
  if (watch.Search().Running()) HintSearchStep();
}

void TanglorGame::PutOffHelpTwo() { watch.PutOffHelpTwo(myScript->Now(), kHelpTwoQuietMs); }

void TanglorGame::AskHelpTwo() {
  if (!watch.HelpTwoWaits() || myScript->Now() < watch.HelpTwoDueMs()) return;
  if (play.puzzleOver || play.endLocked || play.timeUpLock) {
    watch.AskHelpTwoAt(0);
    return;
  }
  // The script keeps one state waiting: the help is asked for once nothing
  // else is. The due time stands until the help shows, so a match made
  // meanwhile asks for nothing more, and an ask that another state displaced
  // is made again.
  if (miniScript->GetNextState() != -1) return;
  miniScript->ChangeState(kHelpTwo, 1);
}

void TanglorGame::AutoHint(int now) {
  if (!questMode || !playing || play.puzzleOver || GetPauseState() != 0) return;
  if (options.Style() != GameStyle::kPairs && puzzleNumber >= 10) return;
  if (options.gridLock != 0 || options.useFlashLight != 0) return;
  const bool matched = play.matchesMade > 0;
  int limit;
  if (matched)
    limit = options.autoHintSeconds / 2 + (puzzleNumber < 6 ? puzzleNumber : (play.strengthUsed + 60) / 10);
  else
    limit = watch.AutoHints() < 4 ? options.autoHintSeconds / 5 + watch.AutoHints() : options.autoHintSeconds;
  if (watch.IdleFor(now) <= limit + kAutoHintSlack) return;
  if (!GameOptionOn(GameOption::kAutoHints) || Clocks().hints < 2) return;
  if (firstPick && (watch.SinceClick(now) < kSelectedWaitSeconds || firstPick->star != 0)) return;
  if (!Rules().hintsAllowed && (matched || watch.AutoHints() > 3)) return;
  const int left = GetMatchesLeft();
  if ((left < 10 && 30 * left < GetLapsLeft()) || options.gloamGame != 0) return;
  if (left > 15) {
    ShowHint(1);
    if (!matched) watch.CountAutoHint();
    watch.Restart(now);
    return;
  }
  if (!watch.Flash(kFlashesPerSearch)) return;
  Sound::Play(u"HINT_FLASH", 2, nullptr, -1, 1);
  if (Hud().hintButton) Hud().hintButton->Blink(kHintButtonBlinks, kHintButtonBlinkMs);
  watch.PutOff(kFlashMoveSeconds);
}

void TanglorGame::ReturnBoxPiece(int now) {
  if (options.Style() != GameStyle::kBoxes || !playing || play.puzzleOver || !treadMill || options.allDrag != 0) return;
  if (GetMatchesLeft() <= kBoxReturnMatchesLeft || GetPauseState() != 0 || watch.IdleFor(now) <= kBoxWaitSeconds)
    return;
  int oldest = -1;
  for (int k = 0; k < TreadMill::kBoxes; ++k) {
    Box* box = treadMill->GetBox(k);
    TanglorPiece* held = box ? box->GetPiece() : nullptr;
    if (!held || held->leaving != 0) continue;
    if (oldest < 0 || boxFilledMs[k] < boxFilledMs[oldest]) oldest = k;
  }
  if (oldest < 0) return;
  Box* box = treadMill->GetBox(oldest);
  TanglorPiece* held = box->GetPiece();
  DebugVar2(0, u"TanglorGame: the piece of box %d goes back to the board", oldest + 1);
  objectRole[held->objectId] = kPaired;
  box->Detach();
  held->ChangeState(TanglorPiece::kBackToBoard, 1);
  box->ChangeState(Box::kSinkAndRefill, 10);
  watch.PutOff(kBoxReturnMoveSeconds);
}

// ---------------------------------------------------------------- the hint

void TanglorGame::ShowHint(int value) {
  if ((options.gridLock != 0 || options.useFlashLight != 0) && !InDevelopment()) return;
  if (options.doubleOn != 0) {
    // Doubles remember their first object: its four copies blink.
    if (const int object = watch.TakeDouble(); object >= 0)
      for (int layer = 0; layer < kLayers; ++layer)
        if (TanglorPiece* piece = boardPieces[layer][object]) piece->ShowHint(watch.Look());
    return;
  }
  if (options.smallTop != 0 || (options.threes != 0 && options.maxMatch == 0)) return;
  DropSelection();
  watch.StartSearch(value, static_cast<int>(myScript->Now() / 1000));
  // Only pieces that may be clicked count as seen.
  for (TanglorPiece* piece : AllPieces())
    piece->AllowInput(piece->leaving == 0 && piece->side != TanglorPiece::kTreadSide && piece->onSlice == 0 &&
                      piece->gloamTarget == 0);
}

void TanglorGame::HintSearchStep() {
  const bool belt = options.OnTheBelt();
  const int copies = options.threes != 0 ? 3 : 2;
  // The copy riding the belt is not the player's to find.
  const int measured = belt ? copies - 1 : copies;
  const std::optional<HintSearch::Found> found = watch.Search().Step(kObjects, [&](int object) {
    for (int layer = 0; layer < copies; ++layer)
      if (!boardPieces[layer][object] || boardPieces[layer][object]->leaving != 0) return -1;
    int least = INT_MAX;
    for (int layer = 0; layer < measured; ++layer)
      least = std::min(least, boardPieces[layer][object]->PixelsClickable(kPixelStep));
    return least;
  });
  if (!found || found->object < 0) return;
  for (int layer = 0; layer < measured; ++layer)
    if (TanglorPiece* piece = boardPieces[layer][found->object]) {
      if (found->quiet)
        piece->Attention(kQuietBlinks, 1);
      else
        piece->ShowHint(watch.Look());
    }
}

// ---------------------------------------------------------------- one more pair

void TanglorGame::AddExtraPair() {
  // The grid holds one piece a cell: a pair finds its two or is not laid.
  if (options.gridLock != 0 && area.FreeCells() < 2) {
    DebugVar2(0, u"TanglorGame: the grid has no two free cells; no pair is added");
    return;
  }
  std::vector<int> free;
  const int limit = std::min(objectCount, kObjects);
  for (int object = 0; object < limit; ++object)
    if (objectRole[object] == kUnused) free.push_back(object);
  const bool fresh = !free.empty();
  if (!fresh && limit <= 0) return;
  const int object = fresh ? free[RuntimeRandom::Next() % free.size()] : static_cast<int>(RuntimeRandom::Next() % limit);
  if (fresh) objectRole[object] = kPaired;
  // An object in use keeps its table places: these copies are listed apart.
  const int extra = fresh ? 0 : 1;
  TanglorPiece* a = CreatePiece(object, 0, extra);
  TanglorPiece* b = CreatePiece(object, 1, extra);
  for (TanglorPiece* piece : {a, b}) {
    if (!piece) continue;
    if (extra != 0) specials[kExtraKind].push_back(piece);
    piece->FadeShow(kExtraFadeMs, 255, nullptr);
  }
  if (a && b && options.allDrag == 0) KeepApart(a, b);
}
