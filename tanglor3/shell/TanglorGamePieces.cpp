// What a piece asks of its game: whether a press may become a drag, what a
// click picks, where a leaving piece goes when its flight ends, and its way
// out of the game's tables.
#include "tanglor3/shell/TanglorGame.h"

#include <algorithm>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/Box.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"

namespace {

constexpr int kLetterFlightMs = 750;
constexpr int kLetterFadeMs = 1000;
constexpr int kTileMs = 750;
constexpr int kStarFadeMs = 500;
constexpr int kCheckMs = 500;

}  // namespace

bool TanglorGame::CanDrag(TanglorPiece* piece) {
  if (!piece || piece->star != 0) return false;
  if (options.allDrag != 0 || options.afterDrag != 0) return true;
  if (!firstPick || firstPick->star == 0) return false;
  firstPick->starUsed = 1;
  firstPick->Rotate(-10, 15);
  return true;
}

void TanglorGame::DropSelection() {
  for (TanglorPiece** pick : {&firstPick, &secondPick}) {
    if (*pick) (*pick)->Deselect();
    *pick = nullptr;
  }
}

void TanglorGame::ResetIdle() {
  lastClickTime = static_cast<int>(myScript->Now() / 1000);
  resumeMark = lastClickTime;
}

void TanglorGame::RevealLetter(TanglorPiece* piece) {
  const int word = piece->wordSlot / 1000 - 1;
  const int position = piece->wordSlot % 1000;
  const std::u16string& full = word == 0 ? options.w1 : options.w2;
  CastMemberTextImage* text = word == 0 ? line0 : line1;
  if (!text || position < 0 || position >= static_cast<int>(full.size())) return;
  std::u16string shown = text->GetText();
  if (shown.size() != full.size()) shown.assign(full.size(), u'_');
  shown[position] = full[position];
  text->SetText(shown, false);
}

void TanglorGame::PieceGone(TanglorPiece* piece) {
  if (piece->star != 0) {
    piece->Rotate(-20, 15);
    piece->FadeOut(0, kStarFadeMs, nullptr);
    piece->ChangeState(TanglorPiece::kRemove, kStarFadeMs);
    return;
  }
  if (piece->letter != 0) {
    static bool titleFaded = false;
    if (options.gloamGame == 0 && options.puzzleTiles == 0 && theTitle && !titleFaded) {
      theTitle->FadeOut(0, kLetterFadeMs, nullptr);
      titleFaded = true;
    }
    CastMemberTextImage* text = piece->wordSlot / 1000 == 1 ? line0 : line1;
    if (text) {
      const Rectangle& r = text->GetRect();
      piece->MoveToCenterAt(r.x + r.w / 2, r.y + r.h / 2, kLetterFlightMs);
    }
    piece->ScaleTo(0.2f, kLetterFlightMs, nullptr);
    piece->FadeOut(0, kLetterFadeMs, nullptr);
    piece->ChangeState(TanglorPiece::kRevealLetter, kLetterFlightMs);
    Sound::PlayOneOf(u"AU_LETTER_");
    return;
  }
  if (piece->coin != 0) {
    SpawnPiece(piece, piece->objectId, 0, false, hintLocked, hintLocked ? 10 : 4);
    RemoveFromTables(piece);
    return;
  }
  if (piece->tile != 0) {
    piece->LockPriority(11 - piece->tile);
    piece->MoveTo(800 + 20 * piece->tile, 55, kTileMs);
    piece->ScaleTo(0.35f, kTileMs, nullptr);
    piece->AllowInput(false);
    piece->AllowDragging(false);
    Sound::PlayOneOf(u"AU_PUZZLE_");
    return;
  }
  if (piece->gloamTarget != 0) {
    RemoveFromTables(piece);
    return;
  }
  const bool style2 = options.gameStyle == 2;
  if (!(piece->side == 0 && !style2)) {
    if (piece->onSlice != 0) {
      const bool goesOn = (options.split != 0 && !style2) || GetMatchesLeft() > 0 || piece->lastMatch != 0;
      if (!goesOn) {
        RemoveFromTables(piece);
        return;
      }
    } else if (!style2 || !(GetMatchesLeft() == 0 || options.gloamGame != 0)) {
      RemoveFromTables(piece);
      return;
    }
  }
  if (piece->onSlice != 0 && (piece->side != 0 || style2)) {
    RemoveFromTables(piece);
    return;
  }
  if (piece->lastMatch != 0) {
    EndWonPuzzle(piece);
    return;
  }
  piece->ChangeState(TanglorPiece::kAfterLeave, 10);
}

void TanglorGame::AfterLeave(TanglorPiece* piece) {
  if (options.gameStyle == 2) {
    if (piece->lastMatch != 0) miniScript->ChangeState(kCheckSolved, 10);
    RemoveFromTables(piece);
    return;
  }
  if (options.gridLock != 0 || options.useFlashLight != 0) {
    if (GetMatchesLeft() == 0) miniScript->ChangeState(kCheckSolved, kCheckMs);
    RemoveFromTables(piece);
  } else if (GetGameOption(5) == 1 && treadMill) {
    // The last piece asks for the solved check as it lands on the belt.
    piece->checkOnLanding = piece->lastMatch;
    treadMill->DropOnFreeSlice(piece, kCheckMs);
  } else {
    RemoveFromTables(piece);
    if (GetMatchesLeft() == 0) miniScript->ChangeState(kCheckSolved, kCheckMs);
  }
  if (options.gameStyle == 1 && treadMill && piece->boxIndex >= 0)
    if (Box* box = treadMill->GetBox(piece->boxIndex)) box->ChangeState(Box::kSinkAndRefill, 10);
}

void TanglorGame::RemoveFromTables(TanglorPiece* piece) {
  if (!piece || piece->outOfTables != 0) return;
  ForgetInTables(piece);
  ReleasePiece(piece);
}

void TanglorGame::ForgetInTables(TanglorPiece* piece) {
  if (piece->outOfTables != 0) return;
  piece->outOfTables = 1;
  bool found = false;
  for (auto& kind : specials) {
    auto it = std::find(kind.begin(), kind.end(), piece);
    if (it != kind.end()) {
      *it = nullptr;
      found = true;
    }
  }
  for (auto& slot : gloamTargets)
    if (slot == piece) slot = nullptr;
  for (auto& slot : gloamOverlays)
    if (slot == piece) slot = nullptr;
  if (!found && piece->layer >= 0 && piece->layer < kLayers && piece->position >= 0 && piece->position < kObjects &&
      boardPieces[piece->layer][piece->position] == piece)
    boardPieces[piece->layer][piece->position] = nullptr;
  if (options.gameStyle == 2 && piece->swallowed != 0 && GetRole(piece->objectId) == kOnBelt)
    objectRole[piece->objectId] = kPaired;
}
