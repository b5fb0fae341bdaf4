// The racking board's set-up. Pushing mode: a line of `length` equal balls
// per kind (or `each` scattered balls), then single balls shot along straight
// lines to slots away from their kind, each shot recorded so that the hint can
// walk it back. Flat mode: rows of blank balls dealt their kinds as the
// plates are, a play-through run backwards.
#include <functional>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Cast.h"
#include "tanglor3/minigames/PlatesDeal.h"
#include "tanglor3/shell/TakeOff.h"
#include "tanglor3/unbuilt/RackEmGame.h"
#include "tanglor3/unbuilt/RackEmPiece.h"

namespace {

// Lines run right, down-right, down or down-left from their first ball.
constexpr int kLineDirections[4][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
// A flat board of groups of five deals two groups of most kinds, one of
// every fifth, 27 in all.
constexpr int kFiveGroupsDealt = 27;
constexpr int kMiddleRow = 4;

}  // namespace

// The answer is a copy, so callers may change the slots while they go through it.
std::vector<RackEmPiece*> RackEmGame::Balls() const {
  std::vector<RackEmPiece*> all;
  for (const auto& column : slots)
    for (const Slot& slot : column)
      if (slot.ball) all.push_back(slot.ball);
  return all;
}

bool RackEmGame::TouchesKind(int col, int row, int kind, const RackEmPiece* except) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      // BallAt gives null off the board, so slots on the edge need no test of their own.
      const RackEmPiece* ball = BallAt(col + dx, row + dy);
      if (ball && ball != except && ball->kind == kind) return true;
    }
  return false;
}

bool RackEmGame::OpenFor(int col, int row, int kind) const {
  return OnBoard(col, row) && !slots[col][row].ball && !TouchesKind(col, row, kind, nullptr);
}

// The slot must be empty, as a ball already there would drop out of the slots unseen. The rest
// place set here is provisional; BuildBoard writes it again after the scramble.
RackEmPiece* RackEmGame::PutBall(int col, int row, int kind) {
  auto* ball = new RackEmPiece(this, u"RackEmBalls", kind);
  ball->ShowKind(kind);
  ball->col = ball->restCol = col;
  ball->row = ball->restRow = row;
  slots[col][row].ball = ball;
  ball->PlaceOnSlot();
  ball->Show();
  return ball;
}

void RackEmGame::MoveBall(RackEmPiece* ball, int col, int row) {
  // The old slot is emptied first, so a move onto the ball's own slot still leaves it entered. The
  // target is taken to be free.
  slots[ball->col][ball->row].ball = nullptr;
  slots[col][row].ball = ball;
  ball->col = col;
  ball->row = row;
  ball->PlaceOnSlot();
}

// Arrows and ghosts are made once per slot and then reused: later boards find them there and
// merely hide them again.
void RackEmGame::MakeSlotMembers() {
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      Slot& slot = slots[c][r];
      if (!slot.arrow) {
        slot.arrow = new RackEmPiece(this, u"RackEmArrow", RackEmPiece::kArrow);
        slot.arrow->SetPriority(OnScreen(kArrowPriority), true);
        slot.arrow->col = c;
        slot.arrow->row = r;
        slot.arrow->PlaceOnSlot();
      }
      if (!slot.ghost) {
        slot.ghost = new CastMemberImage(cast, SlotX(c), SlotY(r), OnScreen(kGhostPriority), u"RackEmBalls", 0, 0);
        slot.ghost->AllowMouseMoves(false);
        slot.ghost->DeleteOnRemovedFromCast(true);
      }
      slot.arrow->Hide();
      slot.ghost->SetAlpha(kGhostAlpha);
      slot.ghost->Hide();
    }
}

void RackEmGame::ClearBoard() {
  for (auto& column : slots)
    for (Slot& slot : column) {
      TakeOff(slot.ball);
      slot.ball = nullptr;
      if (slot.arrow) slot.arrow->Hide();
      if (slot.ghost) slot.ghost->Hide();
    }
  // The selection and the hover requests may point at balls just taken off, and DoIt would
  // otherwise still act on them.
  selection.clear();
  hoverIn = hoverOut = nullptr;
}

void RackEmGame::RemoveAllMembers() {
  ClearBoard();
  for (auto& column : slots)
    for (Slot& slot : column) {
      TakeOff(slot.arrow);
      TakeOff(slot.ghost);
      // With the pointers null, MakeSlotMembers would build the members afresh.
      slot.arrow = nullptr;
      slot.ghost = nullptr;
    }
}

bool RackEmGame::BuildBoard() {
  // Comes first, since LayLine shows the ghosts through the slots' pointers.
  MakeSlotMembers();
  // A border of 1 lays 44 blank balls round the edge of the 15 x 9 board; lines and shots must
  // then find their room inside.
  if (border > 0)
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r)
        if (c < border || r < border || c >= kCols - border || r >= kRows - border) PutBall(c, r, RackEmPiece::kBlank);
  // Both ways of building number their steps from stepCounter, so it must start at 0.
  stepCounter = 0;
  removalStep = 0;
  bool built = false;
  if (IsFlat()) {
    built = FlatBuild();
  } else {
    built = PlaceBalls();
    for (int shot = 0; built && shot < shotCount; ++shot) built = ScrambleShot();
  }
  // The rest place is where play starts, so it is noted after the last shot; where a shot ball
  // came from stays in its prevCol and prevRow.
  for (RackEmPiece* ball : Balls()) {
    ball->restCol = ball->col;
    ball->restRow = ball->row;
  }
  return built;
}

// ---------------------------------------------------------------- pushing mode

int RackEmGame::LineKind(int kind, int i) const { return style == 3 ? (kind + i - 1) % kKinds + 1 : kind; }

// Style 0 scatters single balls, style 2 lays two lines a kind and the others one, which matches
// the doubled shot count in ReadOptions. The first kind that finds no room ends the attempt.
bool RackEmGame::PlaceBalls() {
  const int lines = style == 2 ? 2 : 1;
  for (int kind = 1; kind <= balls; ++kind) {
    if (style == 0) {
      if (!ScatterKind(kind)) return false;
      continue;
    }
    for (int n = 0; n < lines; ++n)
      if (!LayLine(kind)) return false;
  }
  return true;
}

// Balls already laid count in the next OpenFor, so no two of the kind end up side by side.
bool RackEmGame::ScatterKind(int kind) {
  for (int i = 0; i < each; ++i) {
    // The draws below would never end on a board with no slot left for the kind.
    bool room = false;
    for (int c = 0; c < kCols && !room; ++c)
      for (int r = 0; r < kRows && !room; ++r) room = OpenFor(c, r, kind);
    if (!room) return false;
    int c = 0;
    int r = 0;
    do {
      c = RuntimeRandom::Next() % kCols;
      r = RuntimeRandom::Next() % kRows;
    } while (!OpenFor(c, r, kind));
    PutBall(c, r, kind);
  }
  return true;
}

// Counts all the places where the line fits, draws one, and walks the same order again to reach
// it, so that every place is equally likely. The whole line is tested before its first ball is
// laid; otherwise its own balls would rule out the next ones.
bool RackEmGame::LayLine(int kind) {
  auto fits = [this, kind](int c, int r, const int* d) {
    for (int i = 0; i < length; ++i)
      if (!OpenFor(c + d[0] * i, r + d[1] * i, LineKind(kind, i))) return false;
    return true;
  };
  int count = 0;
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      for (const auto& d : kLineDirections) count += fits(c, r, d);
  if (count == 0) return false;
  int lineSkip = RuntimeRandom::Next() % count;
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      for (const auto& d : kLineDirections) {
        // The count drops at fitting places alone, as the first test cuts the second short: with
        // lineSkip 2, the first two that fit are passed over and the third is taken.
        if (!fits(c, r, d) || lineSkip-- > 0) continue;
        // The pinned ball is never shot, so it keeps its place in the line while the others are
        // sent away.
        const int pinnedAt = lockCenter ? 1 : RuntimeRandom::Next() % 3;
        for (int i = 0; i < length; ++i) {
          // In style 3 a line of kind 35 runs 35, 36, 1, as the count wraps after the last kind.
          const int k = LineKind(kind, i);
          RackEmPiece* ball = PutBall(c + d[0] * i, r + d[1] * i, k);
          ball->centre = i == 1;
          ball->pinned = i == pinnedAt;
          // The ghost belongs to the slot, not the ball, so it goes on marking the place after the
          // ball has been shot away.
          CastMemberImage* ghost = slots[ball->col][ball->row].ghost;
          ghost->SetFrame(k, 0);
          ghost->Show();
        }
        return true;
      }
  return false;
}

// Picks one shot by weight in two passes over the same list: the first adds up the weights, the
// second stops where the running sum passes the draw. Nothing may change on the board between
// them, or the draw would land on another shot. False means that no ball has a shot left.
bool RackEmGame::ScrambleShot() {
  // Every slot a ball may be shot to, with its weight, in the draw's order.
  auto eachShot = [this](const std::function<bool(RackEmPiece*, int, int, int)>& visit) {
    for (RackEmPiece* ball : Balls()) {
      if (!ball->IsColoured() || ball->pinned) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if ((dx == 0 && dy == 0) || !OnBoard(ball->col + dx, ball->row + dy) ||
              BallAt(ball->col + dx, ball->row + dy))
            continue;
          // The slot right beside the ball must be free but is not offered; a shot goes two slots
          // or more.
          for (int d = 2; d <= kShotReach; ++d) {
            const int c = ball->col + dx * d;
            const int r = ball->row + dy * d;
            // A ball or the edge ends this direction, while a slot that touches the ball's kind is
            // just passed over and those beyond it are still tried.
            if (!OnBoard(c, r) || BallAt(c, r)) break;
            if (TouchesKind(c, r, ball->kind, ball)) continue;
            // With skewLong a slot 6 away is three times as likely as one 2 away; without it all
            // weigh the same.
            if (visit(ball, c, r, skewLong ? d : 1)) return;
          }
        }
    }
  };
  int sum = 0;
  eachShot([&sum](RackEmPiece*, int, int, int weight) {
    sum += weight;
    return false;
  });
  if (sum == 0) return false;
  const int pick = RuntimeRandom::Next() % sum;
  int running = 0;
  eachShot([&](RackEmPiece* ball, int c, int r, int weight) {
    running += weight;
    // Weights 2, 3 and 4 add up to 9: draws 0 and 1 take the first shot, 2 to 4 the second and 5
    // to 8 the third.
    if (running <= pick) return false;
    // Noted before MoveBall overwrites the place, as the hint sends the ball back here.
    ball->prevCol = ball->col;
    ball->prevRow = ball->row;
    MoveBall(ball, c, r);
    // A ball is shot once at most, so a single previous place and a single order are enough for
    // the hint.
    ball->pinned = true;
    ball->order = stepCounter++;
    return true;
  });
  return true;
}

// ---------------------------------------------------------------- flat mode

bool RackEmGame::FlatBuild() {
  // Fewer columns are centred: 11 start at column 2 and end at 12. An even rowsCode leaves out the
  // middle row so that the balls divide into groups: 15 columns of 8 rows make 120 balls, or 30
  // groups of four, where 135 would not divide.
  const int first = rowsCode == 1 ? 0 : (kCols - balls) / 2;
  for (int c = first; c < first + balls; ++c)
    for (int r = 0; r < kRows; ++r)
      if (!(rowsCode % 2 == 0 && r == kMiddleRow) && !slots[c][r].ball) PutBall(c, r, RackEmPiece::kBlank);
  std::vector<int> groupsLeft(balls, rowsCode);
  if (rowsCode == 1)
    for (int i = 0; i < balls; ++i) groupsLeft[i] = i % 5 != 4 ? 2 : 1;
  const std::vector<int> kinds = PlatesDeal::ShuffledKinds(kKinds);
  const int groups = rowsCode == 1 ? kFiveGroupsDealt : balls * rowsCode;
  for (int g = 0; g < groups; ++g) {
    // The draw is an index into groupsLeft, which the shuffled list turns into a kind of the
    // sheet, so boards differ in the kinds they show.
    const int k = PlatesDeal::DrawKind(groupsLeft);
    if (k < 0 || !DealGroup(kinds[k], g)) return false;
    // Counted down after the group has been dealt; a failed deal gives up the whole board and
    // NewPuzzle tries again.
    --groupsLeft[k];
    ++stepCounter;
  }
  return true;
}

// Deals one group as if it were being taken off: balls dealt earlier count as gone, so each group
// is chosen among balls that are open once the groups before it have left. That is why the hint
// can remove them in rising order.
bool RackEmGame::DealGroup(int kind, int group) {
  auto gone = [this](int c, int r) {
    const RackEmPiece* ball = BallAt(c, r);
    return !ball || ball->dealt;
  };
  std::vector<RackEmPiece*> candidates;
  for (RackEmPiece* ball : Balls()) {
    // Openness depends on the left and right neighbours in the row alone, and a place off the
    // board counts as gone. All candidates are found before the pick, so a ball freed by this
    // group cannot belong to it.
    ball->candidate = !ball->dealt && PlatesDeal::OpenSides(gone(ball->col - 1, ball->row), gone(ball->col + 1, ball->row));
    if (ball->candidate) candidates.push_back(ball);
  }
  const std::vector<RackEmPiece*> picked = PlatesDeal::PickGroup(candidates, length);
  if (picked.empty()) return false;
  for (RackEmPiece* ball : picked) {
    ball->candidate = false;
    ball->dealt = true;
    ball->ShowKind(kind);
    // The whole group shares one number, so a single hint step shakes all its balls.
    ball->order = group;
  }
  return true;
}
