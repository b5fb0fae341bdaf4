// Play on the racking board: the arrows of a picked ball, the walk along
// one, the groups of the flat board with their take-backs, the free balls
// and the solved test.
#include <algorithm>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/PlatesDeal.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/TakeOff.h"
#include "tanglor3/unbuilt/RackEmGame.h"
#include "tanglor3/unbuilt/RackEmPiece.h"

namespace {

// A ball let go, or unselected, takes this long back to its slot.
constexpr unsigned int kGlideBackMs = 300;
// Equals kWalkStepMs of the ball, so one glide ends just as the next step is due. Change both
// together, or the ball pauses between slots or is cut short in mid-hop.
constexpr unsigned int kWalkGlideMs = 200;
constexpr int kWalkHopHeight = 25;
constexpr int kArrivedCheckMs = 500;
constexpr int kGroupCheckMs = 10;
// Blank balls dropped in fly this long, over a rise above their midpoint.
constexpr unsigned int kDropFlightMs = 500;
constexpr int kDropRise = 100;
constexpr unsigned int kSendAwayMs = 500;

int Sign(int v) { return (v > 0) - (v < 0); }

// Right 0 degrees, then counter-clockwise in steps of 45 (up is 90).
float ArrowAngle(int dx, int dy) {
  // Indexed by dx + 1, then dy + 1, with rows counted downwards: up is (0, -1), which reads
  // kAngles[1][0] = 90. The centre entry only fills the table, since ShowArrows skips (0, 0).
  static constexpr float kAngles[3][3] = {{135.0f, 180.0f, 225.0f}, {90.0f, 0.0f, 270.0f}, {45.0f, 0.0f, 315.0f}};
  return kAngles[dx + 1][dy + 1];
}

}  // namespace

// Arrows must be sorted out first: their kind is -1, so the colour test below would drop them
// along with the blanks.
void RackEmGame::PieceClicked(RackEmPiece* piece) {
  if (piece->kind == RackEmPiece::kArrow) {
    ArrowClicked(piece);
    return;
  }
  if (!piece->IsColoured()) return;
  if (IsFlat())
    FlatClick(piece);
  else
    PushClick(piece);
}

void RackEmGame::BallHovered(RackEmPiece* ball, bool inside) {
  // On the flat board a ball that RecountFree left without a free side gives no hover, neither
  // entering nor leaving.
  if (IsFlat() && ball->freeSides == 0) return;
  (inside ? hoverIn : hoverOut) = ball;
}

// ---------------------------------------------------------------- arrows

void RackEmGame::ShowArrows(RackEmPiece* ball, bool preview) {
  // Walks outwards from the ball in each of the eight directions, turning on the arrow that
  // already lies in every empty slot it passes.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      for (int d = 1; d <= kArrowReach; ++d) {
        const int c = ball->col + dx * d;
        const int r = ball->row + dy * d;
        // Ends the whole ray, not just this slot: a ball cannot be sent past another ball or over
        // the edge.
        if (!OnBoard(c, r) || BallAt(c, r)) break;
        RackEmPiece* arrow = slots[c][r].arrow;
        const float angle = ArrowAngle(dx, dy);
        // Gives 0 to 8 with 4 unused: up (0, -1) is 1, right (1, 0) is 5. ArrowClicked hands this
        // number to HideArrows to keep a single ray.
        arrow->direction = dx + 3 * dy + 4;
        arrow->SetRotation(angle);
        arrow->MirrorVertical(angle >= 135.0f && angle <= 270.0f);
        // A slot that touches the ball's kind wins over the preview look, and only this frame lets
        // ArrowClicked start a walk.
        arrow->SetFrame(TouchesKind(c, r, ball->kind, ball) ? kTargetArrow : preview ? kPreviewArrow : kPlainArrow, 0);
        arrow->Show();
      }
    }
}

// A negative direction hides every arrow; otherwise the arrows of that one ray stay as they are.
void RackEmGame::HideArrows(int keptDirection) {
  for (auto& column : slots)
    for (Slot& slot : column)
      if (slot.arrow && (keptDirection < 0 || slot.arrow->direction != keptDirection)) slot.arrow->Hide();
}

void RackEmGame::StopBalls() {
  for (RackEmPiece* ball : Balls()) {
    // IsWalking covers the hint's return shake but not kHintShake, hence the separate test. Balls
    // taken off the flat board are left to their flight.
    if (ball->IsWalking() || ball->GetState() == RackEmPiece::kHintShake || (IsFlat() && ball->finished)) continue;
    // Hops and wobbles schedule themselves again and again, so the state has to be cleared before
    // the glide, or the next round would replace it.
    ball->ChangeState(0);
    ball->GlideToSlot(kGlideBackMs);
  }
}

void RackEmGame::HopKind(int kind) {
  for (RackEmPiece* ball : Balls())
    if (ball->kind == kind && !(IsFlat() && ball->finished)) ball->ChangeState(RackEmPiece::kHop);
}

// ---------------------------------------------------------------- pushing mode

void RackEmGame::PushClick(RackEmPiece* ball) {
  HideArrows();
  StopBalls();
  Sound::Play(u"AU_CLOCK_8");
  // Has to be read before the selection is cleared. A second click on the picked ball thus only
  // puts it down.
  const bool wasSelected = !selection.empty() && selection.front() == ball;
  selection.clear();
  if (wasSelected) return;
  selection.push_back(ball);
  ShowArrows(ball, false);
  HopKind(ball->kind);
}

void RackEmGame::ArrowClicked(RackEmPiece* arrow) {
  if (arrow->GetFrame() != kTargetArrow) return;
  // The ray being walked stays in view; WalkStep hides its arrows one by one and Arrived hides
  // what is left beyond the target.
  HideArrows(arrow->direction);
  // Hovering can show target arrows too, with no ball picked; such a click starts no walk.
  if (selection.empty()) return;
  RackEmPiece* ball = selection.front();
  playing = true;
  // Nothing else moves while the ball walks.
  inputLocked = true;
  ball->targetCol = arrow->col;
  ball->targetRow = arrow->row;
  ball->ChangeState(RackEmPiece::kWalk);
  Sound::Play(u"AU_RACKEM_1");
}

// Moves the ball one slot and returns true while the walk goes on, which makes DoState schedule
// the next step. From (3, 4) to (5, 2) it steps to (4, 3) and (5, 2), and the third call finds the
// ball arrived.
bool RackEmGame::WalkStep(RackEmPiece* ball) {
  if (ball->col == ball->targetCol && ball->row == ball->targetRow) {
    Arrived(ball);
    return false;
  }
  const int c = ball->col + Sign(ball->targetCol - ball->col);
  const int r = ball->row + Sign(ball->targetRow - ball->row);
  if (!OnBoard(c, r) || slots[c][r].ball) {
    // A walk never runs over another ball: it ends where it stands.
    DebugVar2(0, u"RackEm: a ball walking to %d, %d stops at %d, %d", ball->targetCol, ball->targetRow, ball->col,
              ball->row);
    ball->targetCol = ball->col;
    ball->targetRow = ball->row;
    Arrived(ball);
    return false;
  }
  const int fromX = ball->GetX();
  const int fromY = ball->GetY();
  // The slot table, col and row change at once while the picture is still gliding, so the board
  // always shows the ball at the slot it is heading for.
  slots[ball->col][ball->row].ball = nullptr;
  slots[c][r].ball = ball;
  slots[c][r].arrow->Hide();
  ball->col = c;
  ball->row = r;
  const int toX = SlotX(c);
  const int toY = SlotY(r);
  // The hop peaks above the higher end: from y 200 to y 240 the middle point is at 200 - 25 = 175.
  ball->MoveTo(toX, toY, kWalkGlideMs, Pt((fromX + toX) / 2, std::min(fromY, toY) - kWalkHopHeight), TT_LINEAR, 1.0f,
               100);
  return true;
}

void RackEmGame::Arrived(RackEmPiece* ball) {
  if (IsFlat()) return;
  ball->pinned = true;
  ball->finished = true;
  Sound::Play(u"AU_RACKEM_2");
  HideArrows();
  // Comes before StopBalls, which would otherwise still see this ball as walking and skip it.
  ball->ChangeState(0);
  StopBalls();
  selection.clear();
  hoverIn = hoverOut = nullptr;
  // The input lock set by ArrowClicked stays on until CheckSolved works it out anew.
  ScheduleSolvedCheck(kArrivedCheckMs);
}

// ---------------------------------------------------------------- flat mode

void RackEmGame::ClearSelection() {
  for (RackEmPiece* ball : selection) {
    ball->ChangeState(0);
    ball->GlideToSlot(kGlideBackMs);
  }
  selection.clear();
}

void RackEmGame::FlatClick(RackEmPiece* ball) {
  if (ball->finished) return;
  // Stops the wobbles of the selected balls too; when the group grows, the loop at the end lifts
  // them all again, so that they start together.
  StopBalls();
  playing = true;
  if (std::find(selection.begin(), selection.end(), ball) != selection.end()) {
    ClearSelection();
    return;
  }
  // A selection holds one kind only, so its first ball speaks for all. Another kind starts a new
  // selection.
  if (selection.empty() || selection.front()->kind != ball->kind) {
    ClearSelection();
    selection.push_back(ball);
    ball->Lift();
    return;
  }
  // The clicked ball is not in the selection yet: with a length of 3, two selected balls and this
  // one make the group.
  if (static_cast<int>(selection.size()) >= length - 1) {
    TakeGroup(ball);
    return;
  }
  selection.push_back(ball);
  for (RackEmPiece* selected : selection) selected->Lift();
}

void RackEmGame::TakeGroup(RackEmPiece* ball) {
  std::vector<RackEmPiece*> group{ball};
  group.insert(group.end(), selection.begin(), selection.end());
  ++removalStep;
  for (RackEmPiece* taken : group) {
    // Set at once, not when the flight ends, so the check that follows shortly already counts
    // these balls as gone. The shared step number marks them as one group.
    taken->finished = true;
    taken->takenStep = removalStep;
    taken->ChangeState(RackEmPiece::kLeaving);
  }
  selection.clear();
  ScheduleSolvedCheck(kGroupCheckMs);
}

// Works in two passes: first the open sides of each ball and the number of free balls per kind,
// then the kinds that cannot fill a group. With a length of 3, a kind with two free balls gets
// freeSides 0 on both.
void RackEmGame::RecountFree() {
  std::fill(std::begin(freeCount), std::end(freeCount), 0);
  auto gone = [this](int c, int r) {
    const RackEmPiece* ball = BallAt(c, r);
    // Taken balls keep their slot in the table, so an occupied slot may still count as open.
    return !ball || ball->finished;
  };
  const std::vector<RackEmPiece*> all = Balls();
  for (RackEmPiece* ball : all) {
    ball->freeSides = ball->finished ? 0 : PlatesDeal::OpenSides(gone(ball->col - 1, ball->row), gone(ball->col + 1, ball->row));
    if (ball->freeSides != 0) ++freeCount[ball->kind];
  }
  for (RackEmPiece* ball : all)
    if (freeCount[ball->kind] < length) ball->freeSides = 0;
}

// ---------------------------------------------------------------- solved

bool RackEmGame::IsSolved() const {
  // Blanks never matter. The flat board needs every coloured ball taken; the pushing board needs
  // each one to touch its kind, whether it was moved or not.
  for (RackEmPiece* ball : Balls()) {
    if (!ball->IsColoured()) continue;
    if (IsFlat()) {
      if (!ball->finished) return false;
    } else if (!TouchesKind(ball->col, ball->row, ball->kind, ball)) {
      return false;
    }
  }
  return true;
}

void RackEmGame::CheckSolved() {
  selection.clear();
  // A ball the hint sends back keeps the board to itself until it arrives.
  const std::vector<RackEmPiece*> all = Balls();
  inputLocked = std::any_of(all.begin(), all.end(), [](RackEmPiece* ball) { return ball->IsWalking(); });
  if (IsFlat()) RecountFree();
  if (IsSolved()) {
    PuzzleSolved();
    return;
  }
  if (IsFlat()) return;
  // Arrived hid all arrows, so the preview is brought back for a ball the pointer still rests on.
  // Balls that have made their walk get none.
  for (RackEmPiece* ball : Balls())
    if (ball->hovered && !ball->finished && ball->IsColoured()) {
      ShowArrows(ball, true);
      break;
    }
}

// ---------------------------------------------------------------- helpers

int RackEmGame::DropBlanks(int n, CastMember* from) {
  // Returns how many balls really came down: asked for 5 with 3 slots empty, it stops at 3. The
  // empty slots are gathered anew for each ball.
  int dropped = 0;
  for (; dropped < n; ++dropped) {
    std::vector<Pt> empty;
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r)
        if (!slots[c][r].ball) empty.push_back(Pt(c, r));
    // Also keeps the remainder below from dividing by zero.
    if (empty.empty()) break;
    const Pt at = empty[RuntimeRandom::Next() % empty.size()];
    RackEmPiece* ball = PutBall(at.x, at.y, RackEmPiece::kBlank);
    const int fromX = from ? from->GetX() : ball->GetX(), fromY = from ? from->GetY() : ball->GetY();
    // Read while the ball still lies on its slot, before it is moved to the start of its flight.
    // Without a source it rises and falls in place.
    const int toX = ball->GetX(), toY = ball->GetY();
    ball->Move(fromX, fromY, true);
    ball->MoveTo(toX, toY, kDropFlightMs, Pt((fromX + toX) / 2, (fromY + toY) / 2 - kDropRise), TT_LINEAR, 1.0f, 100);
  }
  return dropped;
}

void RackEmGame::SendAway(RackEmPiece* ball, CastMember* to) {
  if (!ball || !to) return;
  ball->MoveTo(to->GetX(), to->GetY(), kSendAwayMs);
  // Timed to the glide, so the ball is taken off as it reaches the target.
  ball->ChangeState(RackEmPiece::kTakenOff, kSendAwayMs);
}

void RackEmGame::TakeBallOff(RackEmPiece* ball) {
  if (!ball) return;
  // Empties the slot only if it still holds this very ball, not one that has since come to lie
  // there.
  if (OnBoard(ball->col, ball->row) && slots[ball->col][ball->row].ball == ball) slots[ball->col][ball->row].ball = nullptr;
  selection.erase(std::remove(selection.begin(), selection.end(), ball), selection.end());
  if (hoverIn == ball) hoverIn = nullptr;
  if (hoverOut == ball) hoverOut = nullptr;
  ball->finished = true;
  // Last, because a piece is deleted once it leaves its cast: the slot, selection and hover
  // pointers must have let go of it by then.
  TakeOff(ball);
}

void RackEmGame::SetRotation(CastMember* member, float degrees) {
  if (member) member->SetRotation(degrees);
}
