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

// The flight is shorter than the fade, so the reveal that PieceGone times to the landing comes at
// 750 ms, with 250 ms of fading still to run.
constexpr int kLetterFlightMs = 750;
constexpr int kLetterFadeMs = 1000;

namespace tanglorgamepieces {
constexpr int kTileMs = 750;
constexpr int kCheckMs = 500;
}  // namespace tanglorgamepieces

constexpr int kStarFadeMs = 500;
constexpr int kQuarterJumpMs = 750;
constexpr int kQuarterTries = 100;
constexpr int kQuarterX = 400;
constexpr int kQuarterY = 300;

// Numbers the quarters 0 to 3: x from 400 on adds 1, y from 300 on adds 2. A centre at (400, 299)
// is in quarter 1, one at (399, 300) in quarter 2.
int Quarter(const Pt& centre) { return (centre.x < kQuarterX ? 0 : 1) + (centre.y < kQuarterY ? 0 : 2); }

}  // namespace

// Asking has a side effect: when the drag is granted because a star is the first pick, that star
// is marked used and set turning. With allDrag or afterDrag the answer comes earlier and leaves
// the star untouched. A star itself is never dragged.
bool TanglorGame::CanDrag(TanglorPiece* piece) {
  if (!piece || piece->star != 0) return false;
  if (options.allDrag != 0 || options.afterDrag != 0) return true;
  if (!firstPick || firstPick->star == 0) return false;
  firstPick->starUsed = 1;
  firstPick->Rotate(-10, 15);
  return true;
}

// Walks the addresses of both picks, so the members themselves are cleared and not copies of them.
void TanglorGame::DropSelection() {
  for (TanglorPiece** pick : {&firstPick, &secondPick}) {
    if (*pick) (*pick)->Deselect();
    *pick = nullptr;
  }
}

void TanglorGame::ResetIdle() {
  // The watch counts in whole seconds while Now() gives milliseconds. The resume mark is read back
  // only after the press is recorded.
  watch.Pressed(static_cast<int>(myScript->Now() / 1000));
  Clocks().resumeMark = watch.LastClick();
}

// wordSlot packs word and position: 2003 gives word 1 and position 3, the fourth letter of w2.
void TanglorGame::RevealLetter(TanglorPiece* piece) {
  const int word = piece->wordSlot / 1000 - 1;
  const int position = piece->wordSlot % 1000;
  const std::u16string& full = word == 0 ? options.w1 : options.w2;
  CastMemberTextImage* text = word == 0 ? Hud().line0 : Hud().line1;
  if (!text || position < 0 || position >= static_cast<int>(full.size())) return;
  std::u16string shown = text->GetText();
  // A line whose length differs from the word starts again as underscores, which keeps the index
  // below in range. At equal length the letters shown earlier stay.
  if (shown.size() != full.size()) shown.assign(full.size(), u'_');
  shown[position] = full[position];
  text->SetText(shown, false);
}

// The special kinds are settled first and return. What remains is decided by side, slice and
// style, and only a piece that passes those tests reaches EndWonPuzzle or the kAfterLeave state.
void TanglorGame::PieceGone(TanglorPiece* piece) {
  if (piece->star != 0) {
    piece->Rotate(-20, 15);
    piece->FadeOut(0, kStarFadeMs, nullptr);
    piece->ChangeState(TanglorPiece::kRemove, kStarFadeMs);
    return;
  }
  if (piece->letter != 0) {
    if (options.gloamGame == 0 && options.puzzleTiles == 0 && Hud().theTitle && titleToFade) {
      Hud().theTitle->FadeOut(0, kLetterFadeMs, nullptr);
      // Cleared so that later letters do not start the title's fade again.
      titleToFade = false;
    }
    CastMemberTextImage* text = piece->wordSlot / 1000 == 1 ? Hud().line0 : Hud().line1;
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
    // The new piece is spawned from the old one, so this must come before RemoveFromTables
    // releases it.
    SpawnPiece(piece, piece->objectId, 0, false, Rules().hintLocked, Rules().hintLocked ? 10 : 4);
    RemoveFromTables(piece);
    return;
  }
  if (piece->tile != 0) {
    // Tiles line up 20 pixels apart and stay in the tables: tile 1 goes to x 820 with priority 10,
    // tile 3 to x 860 with priority 8.
    piece->LockPriority(11 - piece->tile);
    piece->MoveTo(800 + 20 * piece->tile, 55, tanglorgamepieces::kTileMs);
    piece->ScaleTo(0.35f, tanglorgamepieces::kTileMs, nullptr);
    piece->AllowInput(false);
    piece->AllowDragging(false);
    Sound::PlayOneOf(u"AU_PUZZLE_");
    return;
  }
  if (piece->gloamTarget != 0) {
    RemoveFromTables(piece);
    return;
  }
  const bool style2 = options.Style() == GameStyle::kSlices;
  // Side 0 skips these tests except in the slices style. On a slice, a piece goes on if matches
  // are left, it is the last match, or split is set outside the slices style. Off a slice, it goes
  // on only in the slices style, with no matches left or a gloam game.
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
  // From here on piece may be the new whole. onSlice is not copied to it, so the next test reads
  // the whole's own value and not the half's.
  if (piece->doubleHalf != 0) piece = WholeInPlaceOf(piece);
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

// May give null, which WholeInPlaceOf checks for. A collection named NONE means the object's own
// picture.
ImageResource* TanglorGame::CatalogueSheet(int object, bool split) {
  if (options.useCollection != u"NONE")
    return myScript->GetCatalogue().PickCollectionImage(options.useCollection, object, split);
  return myScript->GetObjectImage(object, split);
}

// Callers must go on with the returned piece: the half is released once the whole has its place.
// Without a sheet the half itself comes back unchanged.
TanglorPiece* TanglorGame::WholeInPlaceOf(TanglorPiece* half) {
  // The two halves met at the middle: the whole picture takes over from there.
  ImageResource* sheet = CatalogueSheet(half->objectId, false);
  if (!sheet) return half;
  auto* whole = new TanglorPiece(this, cast, sheet);
  whole->objectId = half->objectId;
  whole->boxIndex = half->boxIndex;
  whole->side = half->side;
  whole->layer = half->layer;
  whole->position = half->position;
  whole->single = half->single;
  whole->extra = half->extra;
  whole->lastMatch = half->lastMatch;
  whole->leaving = 1;
  whole->AllowInput(false);
  whole->LockPriority(3);
  whole->Show();
  whole->CenterAt(512, 250, false);
  // The whole piece holds the half's table place, so letting the half go leaves it listed.
  bool listed = false;
  for (auto& kind : specials)
    for (TanglorPiece*& slot : kind)
      if (slot == half) {
        slot = whole;
        listed = true;
      }
  // The board cell is taken over only if it still holds this half, so another piece there is not
  // overwritten.
  if (!listed && half->layer >= 0 && half->layer < kLayers && half->position >= 0 && half->position < kObjects &&
      boardPieces[half->layer][half->position] == half)
    boardPieces[half->layer][half->position] = whole;
  RemoveFromTables(half);
  return whole;
}

// Returns the piece's new position, not its centre, or (-1, -1) when no jump is granted.
Pt TanglorGame::JumpToOtherQuarter(TanglorPiece* piece) {
  if (!TakeQuarterJump(play, myScript->Now())) return Pt(-1, -1);
  const Pt from(piece->GetX(), piece->GetY());
  piece->RememberBounds();
  const int quarter = Quarter(piece->centre);
  // Bounded: a board inside one quarter keeps the last place tried.
  for (int k = 0; k < kQuarterTries; ++k) {
    const Pt centre = area.RandomPoint(-1);
    piece->CenterAt(centre.x, centre.y, false);
    if (Quarter(centre) != quarter) break;
  }
  const Pt to(piece->GetX(), piece->GetY());
  // CenterAt served only to find the goal. The piece is put back at its start so that MoveTo shows
  // the whole flight.
  piece->Move(from.x, from.y, false);
  piece->MoveTo(to.x, to.y, kQuarterJumpMs);
  return to;
}

void TanglorGame::AfterLeave(TanglorPiece* piece) {
  // In the slices style only the last match asks for the solved check, and no piece drops onto the
  // belt.
  if (options.Style() == GameStyle::kSlices) {
    if (piece->lastMatch != 0) miniScript->ChangeState(kCheckSolved, 10);
    RemoveFromTables(piece);
    return;
  }
  // Once the check has sent the board away, the pieces that leave after it
  // must not put it back in place of the results it asked for.
  const bool checkDue = GetMatchesLeft() == 0 && !sentAway;
  // These layouts bypass the belt, so the check is asked for here and not on landing.
  if (options.gridLock != 0 || options.useFlashLight != 0) {
    if (checkDue) miniScript->ChangeState(kCheckSolved, tanglorgamepieces::kCheckMs);
    RemoveFromTables(piece);
  } else if (GameOptionOn(GameOption::kBeltAnimation) && treadMill) {
    // The last piece asks for the solved check as it lands on the belt.
    piece->checkOnLanding = piece->lastMatch;
    treadMill->DropOnFreeSlice(piece, tanglorgamepieces::kCheckMs);
  } else {
    RemoveFromTables(piece);
    if (checkDue) miniScript->ChangeState(kCheckSolved, tanglorgamepieces::kCheckMs);
  }
  if (options.Style() == GameStyle::kBoxes && treadMill && piece->boxIndex >= 0)
    if (Box* box = treadMill->GetBox(piece->boxIndex)) box->ChangeState(Box::kSinkAndRefill, 10);
}

// Does nothing for null or for a piece already out, so a second call cannot release it again. The
// tables forget the piece before it is released, so none keeps a pointer to it.
void TanglorGame::RemoveFromTables(TanglorPiece* piece) {
  if (!piece || piece->outOfTables != 0) return;
  ForgetInTables(piece);
  ReleasePiece(piece);
}

// Clears pointers without releasing the piece. It also sets outOfTables, so a later
// RemoveFromTables will not release it either: whoever calls this alone keeps that duty.
void TanglorGame::ForgetInTables(TanglorPiece* piece) {
  if (piece->outOfTables != 0) return;
  piece->outOfTables = 1;
  FreeGridCell(piece);
  bool found = false;
  for (auto& kind : specials) {
    auto it = std::find(kind.begin(), kind.end(), piece);
    // The slot is emptied, not erased, so the other pieces keep their indices.
    if (it != kind.end()) {
      *it = nullptr;
      found = true;
    }
  }
  for (auto& slot : gloamTargets)
    if (slot == piece) slot = nullptr;
  for (auto& slot : gloamOverlays)
    if (slot == piece) slot = nullptr;
  // Looked up only for a piece not found among the specials, and cleared only if the cell still
  // holds this very piece.
  if (!found && piece->layer >= 0 && piece->layer < kLayers && piece->position >= 0 && piece->position < kObjects &&
      boardPieces[piece->layer][piece->position] == piece)
    boardPieces[piece->layer][piece->position] = nullptr;
  // Only a swallowed piece whose object still counts as on the belt turns its object to paired.
  // Other roles stay as they are.
  if (options.Style() == GameStyle::kSlices && piece->swallowed != 0 && GetRole(piece->objectId) == kOnBelt)
    objectRole[piece->objectId] = kPaired;
}
