/*
 * Runs a group of pieces through its leader: members pass presses, drags and releases up to it,
 * and its moves lay the members out again from their shape offsets. A press measures where the
 * group is held and frees its cells, drags keep that hold, and a release hands the final position
 * to the engine. MouseDrag does nothing until a press has set grabbed. A flight or snap home then
 * runs on timed states: grow, shrink, and last the placing of the group in its home cells.
 */
#include "tanglor3/minigames/TilePiece.h"

#include <algorithm>
#include <climits>

#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/TileEngine.h"
#include "tanglor3/minigames/ShakeAround.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

namespace tilepiece {

// One half of the settling pulse. A snap therefore settles 50 + 200 + 200 = 450 ms after it
// starts, a flight home after 500 + 200 + 200 = 900 ms.
constexpr unsigned int kPulseMs = 200;
constexpr float kPulseScale = 1.2f;
constexpr unsigned int kWinMs = 1500;
constexpr int kWinTurn = 720;
constexpr unsigned int kFadeMs = 3000;
constexpr unsigned int kShakeMs = 50;

}  // namespace tilepiece

constexpr unsigned int kScaleMs = 300;
constexpr unsigned int kFlyHomeMs = 500;
constexpr unsigned int kSnapHomeMs = 50;
// A group's guide is blitted this far in, its cells this much closer.
constexpr int kGuideInset = 3;
constexpr unsigned int kDriftEndMs = 1000;
// A drift runs from beyond the left edge to here, the group's middle at this height.
constexpr int kDriftFromX = -150;
// From -150 to 810 is 960 pixels, covered in kDriftMs (12 s): 80 pixels a second.
constexpr int kDriftToX = 810;
constexpr int kDriftY = 550;
// Group centres are measured over positions clamped to this.
constexpr int kCentreClamp = 999;
// Outlines frame the piece by this much beyond its scaled size.
constexpr int kOuterMargin = 6;
constexpr int kInnerMargin = 4;

// An outline image framing w x h at (x, y), scaled from its top-left corner.
void Frame(CastMemberImage* outline, int x, int y, int w, int h, bool show) {
  if (!outline) return;
  Image* image = outline->GetImage();
  // A missing or empty image counts as 1 x 1, which keeps the divisions below defined.
  const int fw = image && image->GetW() > 0 ? image->GetW() : 1;
  const int fh = image && image->GetH() > 0 ? image->GetH() : 1;
  const float sx = static_cast<float>(std::max(w, 1)) / fw, sy = static_cast<float>(std::max(h, 1)) / fh;
  // The scale is touched only when it changes. An image 20 wide framing a width of 46 gets a
  // factor of 2.3.
  if (outline->GetScaleX() != sx || outline->GetScaleY() != sy) outline->SetScale(sx, sy);
  outline->Move(x, y, false);
  outline->Show(show);
}

}  // namespace

TilePiece::TilePiece(MemberCast* cast, TileEngine* owner, Image* image, int priority)
    : CastMemberImage(cast, image, 0, 0, priority, true), engine(owner) {
  SetName(u"TilePiece");
  Reset();
}

TilePiece::TilePiece(MemberCast* cast, TileEngine* owner, const std::u16string& key, int priority)
    : CastMemberImage(cast, key, 0, 0, priority, false), engine(owner) {
  SetName(u"TilePiece");
  Reset();
}

TilePiece::~TilePiece() = default;

// Outlines, colour block, twin and members are only forgotten here, not taken off the stage;
// ReleaseImages does that. The home and base cells keep their values.
void TilePiece::Reset() {
  currentColumn = currentRow = -1;
  group = 0;
  leader = nullptr;
  isMember = fixed = grabbed = dragging = checkAfterPlace = snappedHome = inMove = 0;
  grabbedMember = nullptr;
  placement = kLoose;
  waitSlot = kWaitingToCome;
  // Not a real display size: a first SetScalePercent(100) differs from 1 and so still takes
  // effect.
  scalePercent = 1;
  twin = nullptr;
  outline1 = outline2 = colourBlock = nullptr;
  members.clear();
  DeleteOnRemovedFromCast(true);
}

// ---------------------------------------------------------------- groups

void TilePiece::Attach(TilePiece* member) {
  // A null member or a full group leaves everything unchanged. Nothing checks for duplicates, and
  // the member's own members, isMember flag and base cell stay as they are, so the caller has to
  // see to those.
  if (!member || static_cast<int>(members.size()) >= kMaxMembers) return;
  members.push_back(member);
  member->leader = this;
  member->SetGroupColour(group);
  member->AllowInput(true);
  if (!engine->host->TileEditor()) member->AllowTracking(true);
}

// Recurses through the members, so the whole group leaves its cells. Only the leader becomes the
// engine's selected piece.
void TilePiece::PickUp() {
  LiftPriority();
  if (!leader) engine->selectedPiece = this;
  // A piece already off the board has column -1, for which Cell gives null, so picking it up twice
  // frees no cell.
  if (TileCell* cell = engine->Cell(currentColumn, currentRow)) {
    cell->occupant = nullptr;
    cell->state = TileCell::kOpen;
  }
  currentColumn = currentRow = -1;
  for (TilePiece* member : members) member->PickUp();
}

void TilePiece::PlaceGroup(int col, int row) {
  // A copy is walked, so a PutDown that changes the member list cannot upset the loop.
  const std::vector<TilePiece*> team = members;
  PutDown(this, col, row);
  for (TilePiece* member : team) {
    // The member's cell follows from the shape, not from its position on screen: on square cells,
    // with the leader's base at (0, 0) placed in (5, 3), a member based at (1, 0) goes to (6, 3).
    const Pt at = engine->ShapeTarget(baseColumn, baseRow, member->baseColumn, member->baseRow, col, row);
    PutDown(member, at.x, at.y);
  }
}

void TilePiece::PutDown(TilePiece* piece, int col, int row) { engine->PlacePiece(piece, col, row, 3); }

// Lower numbers lie further forward, so the piece covers its inner outline (+1), which covers the
// outer one (+2).
void TilePiece::SetGroupPriority(int priority) {
  LockPriority(priority);
  if (outline1) outline1->LockPriority(priority + 2);
  if (outline2) outline2->LockPriority(priority + 1);
  if (colourBlock) colourBlock->LockPriority(priority + 2);
  for (TilePiece* member : members) member->SetGroupPriority(priority);
}

void TilePiece::SetGroupColour(int g) {
  group = g;
  // The outlines take the group's frame only on pieces that have a colour block; elsewhere they
  // keep the frame they had.
  if (colourBlock) {
    if (outline1) outline1->SetFrame(g, 0);
    if (outline2) outline2->SetFrame(g, 0);
  }
  for (TilePiece* member : members) member->SetGroupColour(g);
}

void TilePiece::SetColourFrame(int g) {
  // Negative groups become 0, while the frame wraps after ten: group 12 stays 12 but shows frame
  // 2. Members are not touched.
  group = std::max(g, 0);
  Show();
  SetFrame(group % 10, 0);
}

void TilePiece::SetGroupAlpha(int alpha) {
  SetAlpha(alpha);
  // The twin fades along because it may be the one on show in the piece's place.
  if (twin) twin->SetAlpha(alpha);
  for (TilePiece* member : members) member->SetGroupAlpha(alpha);
}

void TilePiece::SetScalePercent(int percent) {
  // Repeating the same percentage does not restart the scaling. The value is remembered on the
  // leader alone; members are just scaled.
  if (percent == scalePercent) return;
  scalePercent = percent;
  const float target = percent / 100.0f;
  ScaleTo(target, kScaleMs, nullptr);
  for (TilePiece* member : members) member->ScaleTo(target, kScaleMs, nullptr);
}

void TilePiece::HideGroup() {
  Hide();
  if (twin) twin->Hide();
  for (CastMemberImage* image : {outline1, outline2, colourBlock})
    if (image) image->Hide();
  for (TilePiece* member : members) member->HideGroup();
}

// Measures the spread of the top-left corners and shifts by the leader's distance from their
// middle. With width 40 and corners at 100 (leader), 140 and 180, the middle is 140; for x = 400
// the result is 400 - 20 - 40 = 340, which puts the middle piece at 380 .. 420.
int TilePiece::GroupCentreX(int x) {
  const int own = std::clamp(GetX(), -kCentreClamp, kCentreClamp);
  int low = own, high = own;
  for (TilePiece* member : members) {
    const int mx = std::clamp(member->GetX(), -kCentreClamp, kCentreClamp);
    low = std::min(low, mx);
    high = std::max(high, mx);
  }
  return x - GetW() / 2 + (own - (low + high) / 2);
}

// The same calculation as GroupCentreX, with heights and y positions.
int TilePiece::GroupCentreY(int y) {
  const int own = std::clamp(GetY(), -kCentreClamp, kCentreClamp);
  int low = own, high = own;
  for (TilePiece* member : members) {
    const int my = std::clamp(member->GetY(), -kCentreClamp, kCentreClamp);
    low = std::min(low, my);
    high = std::max(high, my);
  }
  return y - GetH() / 2 + (own - (low + high) / 2);
}

// A snapshot that has to be taken again when the shape or scale changes. A leader at 100 and a
// member at 140, both 40 wide, give a box of 100 .. 180 and a centre offset of 40.
void TilePiece::ComputeBounds() {
  boundsLeft = GetX();
  boundsTop = GetY();
  boundsRight = GetX() + GetW();
  boundsBottom = GetY() + GetH();
  for (TilePiece* member : members) {
    boundsLeft = std::min(boundsLeft, member->GetX());
    boundsTop = std::min(boundsTop, member->GetY());
    boundsRight = std::max(boundsRight, member->GetX() + member->GetW());
    boundsBottom = std::max(boundsBottom, member->GetY() + member->GetH());
  }
  centreOffsetX = (boundsLeft + boundsRight) / 2 - GetX();
  centreOffsetY = (boundsTop + boundsBottom) / 2 - GetY();
}

void TilePiece::MoveHome(unsigned int ms) {
  MoveTo(engine->CellX(homeColumn, homeRow), engine->CellY(homeColumn, homeRow), ms);
}

void TilePiece::FlyHome() {
  // Leaves the group free to be grabbed while it flies, unlike SnapHome.
  snappedHome = 0;
  MoveHome(kFlyHomeMs);
  ChangeState(kPulseGrow, kFlyHomeMs);
}

void TilePiece::SnapHome() {
  // OnMouseDown refuses presses while this is set, so the group cannot be pulled away before it
  // settles.
  snappedHome = 1;
  MoveHome(kSnapHomeMs);
  ChangeState(kPulseGrow, kSnapHomeMs);
  // Makes kSettle report to the host once the group has been placed.
  checkAfterPlace = 1;
}

// The leader tries first, then the members in list order; the first success ends the search.
bool TilePiece::TrySnapGroup() {
  TilePiece* top = TopLeader();
  if (engine->TrySnapAround(top)) return true;
  // A join changes the member list: walk a copy.
  const std::vector<TilePiece*> team = top->members;
  for (TilePiece* member : team)
    if (engine->TrySnapAround(member)) return true;
  return false;
}

void TilePiece::Dump() {
  DebugVar2(0, u"Dump All %d, %d, %d, %d, %d, %d, %d", GetX(), GetY(), group, GetPriority(), GetAlpha(),
            IsVisible() ? 1 : 0, leader ? leader->GetObjectId() : 0);
  for (TilePiece* member : members) member->Dump();
}

// Each member gives up its own images before it is taken off, as Reset marks pieces for deletion
// on removal. Pointers to members must not be used afterwards. The piece itself stays for the
// caller to remove.
void TilePiece::ReleaseImages() {
  for (TilePiece* member : members) {
    member->ReleaseImages();
    TakeOff(member);
  }
  members.clear();
  RemoveOutlines();
  TakeOff(colourBlock);
  colourBlock = nullptr;
  TakeOff(twin);
  twin = nullptr;
}

void TilePiece::SetOutlines(CastMemberImage* outer, CastMemberImage* inner) {
  outline1 = outer;
  outline2 = inner;
  for (CastMemberImage* outline : {outer, inner}) {
    if (!outline) continue;
    // Frame places an outline by its top-left corner, so scaling round the centre would shift it
    // off the piece.
    outline->SetScaleOriginCentered(false);
    outline->DeleteOnRemovedFromCast(true);
  }
  const int w = GetW(), h = GetH();
  // First framing, from the unscaled size: 5 pixels on each side for the outer one, 2 before and 3
  // after for the inner. The next Move replaces it with the margins of LayOutOutlines.
  Frame(outline1, GetX() - 5, GetY() - 5, w + 10, h + 10, IsVisible());
  Frame(outline2, GetX() - 2, GetY() - 2, w + 5, h + 5, IsVisible());
}

void TilePiece::RemoveOutlines() {
  TakeOff(outline1);
  TakeOff(outline2);
  outline1 = outline2 = nullptr;
}

// ---------------------------------------------------------------- moves

void TilePiece::Move(int x, int y, bool notify) {
  const Pt at = LimitMove(x, y);
  const int grid = engine->moveGrid;
  // The remainder takes the position's sign, as the division truncates.
  const int gx = grid != 0 ? at.x - at.x % grid : at.x;
  const int gy = grid != 0 ? at.y - at.y % grid : at.y;
  CastMemberImage::Move(gx, gy, notify);
  LayOutOutlines();
  inMove = 1;
  // The leader picks the size before the members are laid out, since their spacing depends on the
  // scale. Members get the limited but unsnapped position and snap to the grid in their own Move.
  if (!isMember) ChooseScale(at.x, at.y);
  LayOutMembers(at.x, at.y);
  inMove = 0;
}

void TilePiece::LayOutOutlines() {
  if (!outline1 && !outline2) return;
  // A fixed piece shows no outlines.
  const bool show = fixed == 0 && IsVisible();
  const int sx = GetScaledX(), sy = GetScaledY(), sw = GetScaledWidth(), sh = GetScaledHeight();
  Frame(outline1, sx - kOuterMargin / 2, sy - kOuterMargin / 2, sw + kOuterMargin, sh + kOuterMargin, show);
  Frame(outline2, sx - kInnerMargin / 2, sy - kInnerMargin / 2, sw + kInnerMargin, sh + kInnerMargin, show);
}

void TilePiece::LayOutMembers(int x, int y) {
  const double spacing = MemberSpacing(x);
  // The step is cut to whole pixels before it is multiplied: a cell of 40 at scale 0.33 steps by
  // 13, so on square cells a member three columns away stands at 39. This keeps the gaps even.
  const int c = static_cast<int>(engine->cellWidth * spacing);
  const int r = static_cast<int>(engine->cellHeight * spacing);
  for (TilePiece* member : members) {
    const Pt at = engine->ShapeOffset(member->baseColumn - baseColumn, member->baseRow - baseRow, baseRow, c, r);
    member->Move(x + at.x, y + at.y, true);
  }
}

void TilePiece::NormalizeShape() {
  for (TilePiece* member : members) {
    const int dr = member->baseRow - baseRow;
    int dc = member->baseColumn - baseColumn;
    // Leader (2, 3) and member (4, 4) on offset rows: the differences are (2, 1), and the odd
    // leader row takes one off, giving (1, 1). Both forms lie three half-tiles apart.
    if (engine->offsetRows && TileEngine::OddRow(dr)) dc -= baseRow % 2;
    member->baseColumn = dc;
    member->baseRow = dr;
  }
  // Zeroed last, because the loop above measures from the leader's base cell.
  baseColumn = baseRow = 0;
}

void TilePiece::TurnShape(int n, bool lattice) {
  for (int k = 0; k < n; ++k) {
    // TurnOffset turns about (0, 0), so the leader has to be there first. On square cells a member
    // at (2, 1) then goes to (-1, 2), (-2, -1) and (1, -2).
    if (baseColumn != 0 || baseRow != 0) NormalizeShape();
    for (TilePiece* member : members) TileEngine::TurnOffset(member->baseColumn, member->baseRow, lattice);
  }
  if (n <= 0) return;
  ShapeTurned();
  MouseDrag(pointerX, pointerY);
  // Pressing the held member again measures the grab from its new centre. Without this the next
  // drag would hold the group by the spot that member has left.
  if (grabbedMember) grabbedMember->OnMouseDown(0, 0, 1);
  MouseDrag(pointerX, pointerY);
}

// The grab offset grows with the scale, so a held leader is dragged again to stay under the
// pointer. Other pieces are moved in place, which refreshes outlines and member spacing.
void TilePiece::OnScale() {
  if (grabbed && !leader)
    MouseDrag(pointerX, pointerY);
  else
    Move(GetX(), GetY(), true);
}

// ---------------------------------------------------------------- input

bool TilePiece::PreventInput() { return !IsVisible() || !AllowInput() || CheckInputOverride(); }

// Reverses the measurement made in OnMouseDown. With width 40 and a grab of 40, a pointer at 200
// puts the leader at 200 - (20 + 40) = 140 at factor 1, and at 160 at factor 0.5.
Pt TilePiece::DragPosition(int x, int y) {
  const double s = GrabFactor(x);
  return Pt(static_cast<int>(x - (GetW() / 2 + grabX * s)), static_cast<int>(y - (GetH() / 2 + grabY * s)));
}

void TilePiece::OnMouseDown(int x, int y, int button) {
  TileHost* host = engine->host;
  if (host->TilesLocked() || snappedHome || host->TileEditor()) return;
  // Set on a member too, since its own MouseDrag and OnMouseUp test it before passing the event
  // on.
  grabbed = 1;
  if (leader) {
    leader->grabbedMember = this;
    // The member hands over its centre, not the pressed point, so the group is held by the middle
    // of that member.
    leader->OnMouseDown(GetX() + GetW() / 2, GetY() + GetH() / 2, button);
    return;
  }
  PressStarted();
  // Only a press handed up by a member uses the given point. A leader pressed directly is held by
  // its own centre, with a grab of 0, wherever it was touched.
  const int refX = grabbedMember ? x : GetX() + GetW() / 2;
  const int refY = grabbedMember ? y : GetY() + GetH() / 2;
  pointerX = refX;
  pointerY = refY;
  savedX = GetX();
  savedY = GetY();
  const double s = GrabFactor(refX);
  // Where the group stands squeezed together every point of it is its centre.
  grabX = s > 0 ? static_cast<int>((refX - GetW() / 2 - GetX()) / s) : 0;
  grabY = s > 0 ? static_cast<int>((refY - GetH() / 2 - GetY()) / s) : 0;
  PickUp();
}

bool TilePiece::MouseDrag(int x, int y) {
  // A drag without a press, or in the editor, moves nothing but still returns true.
  if (!grabbed || engine->host->TileEditor()) return true;
  if (leader) return leader->MouseDrag(x, y);
  dragging = 1;
  // A drift or flight in progress gives way to the hand.
  ResetVelocity();
  pointerX = x;
  pointerY = y;
  const Pt at = DragPosition(x, y);
  Move(at.x, at.y, true);
  return true;
}

void TilePiece::OnMouseUp(int x, int y, int button) {
  const bool editor = engine->host->TileEditor();
  // The editor has no grabs, yet its releases must still reach Released.
  if (!grabbed && !editor) return;
  if (leader) {
    grabbed = 0;
    leader->OnMouseUp(x, y, button);
    return;
  }
  dragging = 0;
  // Pending states are cancelled before the drop, which may itself start a flight or snap home;
  // cancelling later would stop that one.
  ChangeState(0);
  grabbed = 0;
  grabbedMember = nullptr;
  PressEnded();
  if (!editor) {
    // A cancelled press drops the piece where the hand last was.
    if (x == kCancelX) x = pointerX, y = pointerY;
    const Pt at = DragPosition(x, y);
    Move(at.x, at.y, true);
    // The drop is judged at the pointer's position, before LimitMove and the move grid have
    // altered it.
    Drop(at.x, at.y);
  }
  Released(button);
}

void TilePiece::Drop(int x, int y) { engine->DropPiece(this, x, y); }

void TilePiece::Released(int button) { engine->PieceReleased(this, button); }

// ---------------------------------------------------------------- states

void TilePiece::StartShake(int again) {
  // The place is noted once and each step shakes round it, so the piece does not wander. A press
  // writes to the same two fields.
  savedX = GetX();
  savedY = GetY();
  ChangeState(again, tilepiece::kShakeMs);
}

void TilePiece::ShakeStep(int again, bool verticalFirst) {
  ShakeAround(this, savedX, savedY, verticalFirst, tilepiece::kShakeMs);
  // A state that passes itself as again repeats until another ChangeState replaces it.
  ChangeState(again, tilepiece::kShakeMs);
}

void TilePiece::DoState(int state) {
  switch (state) {
    case kSpinAway:
      for (TilePiece* piece : members) {
        piece->ChangeState(0);
        piece->MoveTo(-100, -100, tilepiece::kWinMs);
        piece->RotateTo(tilepiece::kWinTurn, tilepiece::kWinMs, nullptr);
      }
      ChangeState(0);
      MoveTo(-100, -100, tilepiece::kWinMs);
      RotateTo(tilepiece::kWinTurn, tilepiece::kWinMs, nullptr);
      break;
    case kFadeAway:
      for (TilePiece* piece : members) piece->FadeOut(0, tilepiece::kFadeMs, nullptr);
      FadeOut(0, tilepiece::kFadeMs, nullptr);
      break;
    case kShakeStart:
      StartShake(kShake);
      break;
    case kShake:
      ShakeStep(kShake, true);
      break;
    case kDrift: {
      // Measured before the jump to the left edge, so that the group's middle, not its leader,
      // travels at kDriftY.
      const int y = GroupCentreY(kDriftY);
      Move(kDriftFromX, y, true);
      MoveTo(kDriftToX, y, kDriftMs);
      ChangeState(kDriftEnd, kDriftMs);
      break;
    }
    case kDriftEnd:
      // A group in the hand is not put back in the waiting line. Left alone, it waits again 13 s
      // after the drift began.
      if (!dragging) ChangeState(kWaitAgain, kDriftEndMs);
      break;
    case kWaitAgain:
      if (!dragging) waitSlot = kWaitingToCome;
      break;
    case kPulseGrow:
      ScaleTo(tilepiece::kPulseScale, tilepiece::kPulseMs, nullptr);
      ChangeState(kPulseShrink, tilepiece::kPulseMs);
      break;
    case kPulseShrink:
      ScaleTo(1.0f, tilepiece::kPulseMs, nullptr);
      ChangeState(kSettle, tilepiece::kPulseMs);
      break;
    case kSettle:
      // The group has to be in its cells before the host is told, as the host's answer may depend
      // on what has settled.
      PlaceGroup(homeColumn, homeRow);
      if (checkAfterPlace) engine->host->SettledAfterDrop();
      break;
    default:
      break;
  }
}

// Cells are drawn kGuideInset closer than on the board: with cells 40 wide the leader starts at x
// + 3, a member one column on at x + 3 + 37 = x + 40, the next at x + 77. Pieces without an image
// are left out.
void TilePiece::PaintGroupGuide(Canvas* canvas, int x, int y) {
  if (!canvas) return;
  const int cw = engine->cellWidth, ch = engine->cellHeight;
  if (Image* own = GetImage()) own->Blit(canvas, x + kGuideInset, y + kGuideInset);
  for (TilePiece* member : members)
    if (Image* image = member->GetImage())
      image->Blit(canvas, x + kGuideInset + (cw - kGuideInset) * (member->baseColumn - baseColumn),
                  y + kGuideInset + (ch - kGuideInset) * (member->baseRow - baseRow));
}
