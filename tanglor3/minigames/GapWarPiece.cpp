/*
 * Carries the tiles through colouring, turning, dragging and the win animation, with one class
 * serving as both tile and edge part. A part passes mouse events up to its tile, while a tile's
 * Move lays out its parts and a part's Move pulls its tile along; the moving flag keeps these two
 * from calling each other without end. Turning keeps two counts: offset follows the colours, turns
 * follows the composed turn image and goes back to 0 when that image is redrawn. Drag turns and
 * flagged landings end in the game's CheckSolved, clicks in its TileClicked.
 */
#include "tanglor3/minigames/GapWarPiece.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/GapWarGame.h"
#include "tanglor3/minigames/ShakeAround.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

// New pieces start far outside the screen, so nothing shows in a wrong place before the first
// Move.
constexpr int kParkedAt = -10000;
constexpr unsigned int kSeamFadeMs = 100;
constexpr int kHighlightLoopMs = 150;
constexpr int kPressPriority = 3333;
constexpr double kDegreesPerRadian = 57.2958;

}  // namespace

GapWarPiece::GapWarPiece(MemberCast* cast, GapWarGame* owner, int pieceKind)
    : CastMemberImage(cast, owner->ImageA(), kParkedAt, kParkedAt, kTilePriority, false),
      game(owner),
      kind(pieceKind) {
  SetName(pieceKind == kTile ? u"GapWarTile" : u"GapWarPart");
  // Removal from the cast also deletes the piece, so a pointer to it must be dropped at that
  // moment, as ReleaseImages does.
  DeleteOnRemovedFromCast(true);
}

GapWarPiece::~GapWarPiece() = default;

// ---------------------------------------------------------------- colours

void GapWarPiece::AddPart(int partColour) {
  // Parts are added in edge order, since partCount doubles as the next edge number; a fifth part,
  // or a part of a part, is ignored.
  if (kind != kTile || partCount >= kEdges) return;
  auto* part = new GapWarPiece(GetMemberCast(), game, kPart);
  part->edge = partCount;
  part->owner = this;
  part->AllowInput(true);
  part->AllowTracking(true);
  part->colour = partColour;
  // Edge and colour must be set by now, because UpdateFrame returns at once while edge is still
  // -1.
  part->UpdateFrame(true);
  part->Show();
  parts[partCount++] = part;
}

void GapWarPiece::SetEdgeColor(int value) {
  // With 6 colours, 5 stays 5, 7 and -1 become 0, and kBlank (10) passes although it lies outside
  // the range.
  colour = value != kBlank && (value < 0 || value >= game->MaxColors()) ? 0 : value;
  // Blanking takes away the right to turn, but a later real colour does not give it back.
  if (colour == kBlank && owner) owner->SetRotatable(false);
  Show();
  UpdateFrame(false);
}

void GapWarPiece::UpdateFrame(bool quiet) {
  if (edge < 0 || edge >= kEdges) return;
  // Each colour has a left and a right frame side by side, in an upper and a lower row: colour 3
  // on edge 2 gives (6, 1), on edge 1 it gives (7, 0).
  SetFrame(2 * colour + edge % 2, edge / 2);
  // A tile owns seams for edges 2 and 3 alone; for the upper edges Seam returns null, as those
  // seams belong to the neighbours above.
  CastMemberImage* seam = owner ? owner->Seam(edge) : nullptr;
  if (seam && !quiet) seam->FadeHide(kSeamFadeMs, nullptr);
}

void GapWarPiece::CycleColour() {
  // Runs 0 to 6 and round again; a blank edge also goes to 0, since 11 is above 6.
  colour = colour + 1 > 6 ? 0 : colour + 1;
  UpdateFrame(true);
}

// Writes the colours directly instead of through SetEdgeColor, so a blank edge moved here leaves
// the rotatable flag alone. All four colours are read before the first is written, or the cycle
// would copy an overwritten one.
void GapWarPiece::RotateColours(int n) {
  if (kind != kTile || partCount < kEdges) return;
  for (int k = 0; k < n; ++k) {
    const int c0 = parts[0]->colour, c1 = parts[1]->colour, c2 = parts[2]->colour, c3 = parts[3]->colour;
    parts[0]->colour = c2;
    parts[2]->colour = c3;
    parts[3]->colour = c1;
    parts[1]->colour = c0;
  }
  offset = (offset + n) % 4;
  if (n != 0)
    for (GapWarPiece* part : parts) part->UpdateFrame(false);
}

// Moves the colours on by one quarter and puts the parts back in place of the turn image. The
// caller has already raised turns; here it only wraps from 4 to 0. Going through SetEdgeColor
// shows the parts and fades their seams.
void GapWarPiece::TurnStep() {
  if (kind != kTile || partCount < kEdges) return;
  const int c0 = parts[0]->colour, c1 = parts[1]->colour, c2 = parts[2]->colour, c3 = parts[3]->colour;
  parts[0]->SetEdgeColor(c2);
  parts[2]->SetEdgeColor(c3);
  parts[3]->SetEdgeColor(c1);
  parts[1]->SetEdgeColor(c0);
  offset = (offset + 1) % 4;
  if (turns == 4) turns = 0;
  if (turnImage) {
    turnImage->SetRotation(static_cast<float>((4 - turns) * 90));
    turnImage->Hide();
  }
}

// Animates the picture alone; colours and offset stay as they are until TurnStep. From turns 0 the
// image starts at 360 and is sent to -270 clockwise, which is 90 degrees on.
void GapWarPiece::StartTurn() {
  for (GapWarPiece* part : parts)
    if (part) part->Hide();
  if (turnImage) {
    // Clockwise on the screen is a negative angle.
    turnImage->SetRotation(static_cast<float>(360 - turns * 90));
    turnImage->Show();
  }
  ++turns;
  // RotateTo takes its angle clockwise: a quarter turn on from where it stands.
  if (turnImage) turnImage->RotateTo(static_cast<float>(turns * 90 - 360), kTurnMs, nullptr);
  // Wrapped after the target is worked out: the fourth turn aims at 4 * 90 - 360 = 0, while
  // wrapping first would make it -360.
  if (turns > 3) turns = 0;
}

// Paints the parts' present look into the image, part 3 at (PartWidth, PartHeight). The colours
// then already include earlier turns, so turns must be 0 when this is called, or they would count
// twice.
void GapWarPiece::ComposeTurnImage() {
  if (!turnImage) return;
  for (int i = 0; i < partCount; ++i)
    turnImage->BlitInto(parts[i]->GetImage(), (i % 2) * game->PartWidth(), (i / 2) * game->PartHeight());
  turnImage->Hide();
}

int GapWarPiece::PickFreshColour() {
  const int colours = game->MaxColors();
  // Four edges can use up four colours, and the loop below would then never end; from five colours
  // on at least one is free.
  if (colours < 5) return 0;
  for (;;) {
    const int c = RuntimeRandom::Next() % colours;
    bool fresh = true;
    for (int e = 0; e < partCount; ++e) fresh = fresh && parts[e]->colour != c;
    if (fresh) return c;
  }
}

// Turns the tile to offset 0 first, so that edge e really faces side e of the home cell when the
// neighbours are looked up. Needs all four parts, because TurnStep does nothing without them and
// the offset would never reach 0.
bool GapWarPiece::HintBorderEdge() {
  const int wasOffset = offset;
  auto quarterTurn = [this] {
    ++turns;
    TurnStep();
  };
  while (offset != 0) quarterTurn();
  std::vector<int> border;
  for (int e = 0; e < partCount; ++e)
    if (parts[e]->colour != kBlank && !game->NeighbourTile(e, homeCol, homeRow)) border.push_back(e);
  // Going back completes a full circle: from offset 3, one step reached 0 and three more return to
  // 3, and turns also ends where it began.
  if (border.empty()) {
    while (offset != wasOffset) quarterTurn();
    return false;
  }
  parts[border[RuntimeRandom::Next() % border.size()]]->SetEdgeColor(kBlank);
  // The blank makes the tile unturnable: it stays the way it belongs.
  turns = 0;
  ComposeTurnImage();
  return true;
}

// ---------------------------------------------------------------- overlays

void GapWarPiece::SetOverlays(CastMemberImage* seam2, CastMemberImage* seam3, CastMemberImage* glow,
                              CastMemberImage* nailScrew, CastMemberImage* turn) {
  seamLowerLeft = seam2;
  seamLowerRight = seam3;
  highlight = glow;
  screw = nailScrew;
  turnImage = turn;
  for (CastMemberImage* image : {seam2, seam3, glow, nailScrew, turn})
    if (image) image->DeleteOnRemovedFromCast(true);
}

void GapWarPiece::SetRotatable(bool on) {
  rotatable = on;
  if (rotateButton) rotateButton->Show(on);
}

// 1 holds the tile in place, 2 lets it turn but not be exchanged, and other values leave it free
// to exchange without turning. Under 1 the rotatable flag is kept, and the mouse handlers refuse
// the tile by its nail instead. The editor can still reach nailed tiles.
void GapWarPiece::SetNailed(int n) {
  nail = n;
  const bool held = n == 1;
  if (screw) screw->Show(held);
  for (GapWarPiece* part : parts) {
    if (!part) continue;
    part->AllowInput(!held || game->Editor());
    part->AllowTracking(!held || game->Editor());
  }
  if (!held) SetRotatable(n == 2);
}

// Hides the button, so this has to come before the SetRotatable call that shows it.
void GapWarPiece::SetRotateButton(CastMemberButton* button) {
  rotateButton = button;
  if (!button) return;
  button->SetButtonListener(this);
  button->DeleteOnRemovedFromCast(true);
  button->Hide();
}

void GapWarPiece::ShowHighlight(bool on) {
  if (!highlight) return;
  if (on) {
    // Move does not carry the highlight along, so it is brought to the tile each time it is
    // switched on.
    highlight->Move(GetX(), GetY(), true);
    highlight->Show();
    highlight->Loop(kHighlightLoopMs);
  } else {
    highlight->StopLooping(0);
    highlight->Hide();
  }
}

// Fixed steps keep the layers of one tile in order: at 10000 the parts and turn image get 10000,
// seams and highlight 9999, the screw 9998 and the button 9997.
void GapWarPiece::SetTilePriority(int priority) {
  for (GapWarPiece* part : parts)
    if (part) part->LockPriority(priority);
  if (turnImage) turnImage->LockPriority(priority);
  for (CastMemberImage* image : {seamLowerLeft, seamLowerRight, highlight})
    if (image) image->LockPriority(priority - 1);
  if (screw) screw->LockPriority(priority - 2);
  if (rotateButton) rotateButton->LockPriority(priority - 3);
}

void GapWarPiece::StartWinEffect() {
  // The seams below fade in during this same delay, so they are fully lit when the parts fly off.
  ChangeState(kWinFly, kWinDelayMs);
  for (CastMember* overlay : {static_cast<CastMember*>(highlight), static_cast<CastMember*>(screw),
                              static_cast<CastMember*>(rotateButton)})
    if (overlay) overlay->Hide();
  if (seamLowerLeft && game->NeighbourTile(2, col, row)) seamLowerLeft->FadeShow(kWinDelayMs, 255, nullptr);
  if (seamLowerRight && game->NeighbourTile(3, col, row)) seamLowerRight->FadeShow(kWinDelayMs, 255, nullptr);
}

int GapWarPiece::SpawnSeamCoins(int ms) {
  int spawned = 0;
  if (seamLowerLeft && game->NeighbourTile(2, col, row)) {
    game->SpawnPiece(seamLowerLeft, seamLowerLeft->GetFrame(), ms + 10, true, false, 4);
    ++spawned;
  }
  if (seamLowerRight && game->NeighbourTile(3, col, row)) {
    // The second coin follows 100 ms after the first: for ms 200 the times are 210 and 310, but a
    // lone right seam gets 210.
    game->SpawnPiece(seamLowerRight, seamLowerRight->GetFrame(), ms + 10 + (spawned ? 100 : 0), true, false, 4);
    ++spawned;
  }
  return spawned;
}

void GapWarPiece::Freeze() {
  AllowInput(false);
  AllowTracking(false);
  for (GapWarPiece* part : parts) {
    if (!part) continue;
    part->AllowInput(false);
    part->AllowTracking(false);
  }
}

void GapWarPiece::ReleaseImages() {
  // Taken by reference so that the null lands in the array itself and no pointer to a deleted part
  // remains.
  for (GapWarPiece*& part : parts) {
    TakeOff(part);
    part = nullptr;
  }
  for (CastMember* overlay :
       {static_cast<CastMember*>(seamLowerLeft), static_cast<CastMember*>(seamLowerRight),
        static_cast<CastMember*>(turnImage), static_cast<CastMember*>(rotateButton), static_cast<CastMember*>(screw),
        static_cast<CastMember*>(highlight)})
    TakeOff(overlay);
  seamLowerLeft = seamLowerRight = turnImage = screw = highlight = nullptr;
  rotateButton = nullptr;
  // Lets AddPart begin again at edge 0.
  partCount = 0;
}

void GapWarPiece::Dump() {
  DebugVar2(0, u"Dump All %d, %d, %d, %d, %d, %d, %d", edge, GetX(), GetY(), GetPriority(), GetAlpha(),
            IsVisible() ? 1 : 0, kind);
  for (GapWarPiece* part : parts)
    if (part) part->Dump();
}

// ---------------------------------------------------------------- moves

void GapWarPiece::Move(int x, int y, bool notify) {
  CastMemberImage::Move(x, y, notify);
  if (kind == kPart) {
    // While input is locked a part moves alone and its tile stays where it is.
    if (!game->IsInputLocked()) FollowPart(x, y);
    return;
  }
  // Set before the parts move, since each of their Move calls would otherwise come back here
  // through FollowPart.
  moving = true;
  const int pw = game->PartWidth(), ph = game->PartHeight();
  for (int i = 0; i < kEdges; ++i)
    if (parts[i]) parts[i]->Move(x + (i % 2) * pw, y + (i / 2) * ph, notify);
  for (int e : {2, 3}) {
    CastMemberImage* seam = Seam(e);
    if (seam)
      seam->Move(x + (e % 2) * pw + pw / 2 - seam->GetW() / 2, y + (e / 2) * ph + ph / 2 - seam->GetH() / 2, notify);
  }
  if (turnImage) turnImage->Move(x, y, notify);
  // The tile member is one quarter image in size, so its lower right corner is the centre of the
  // whole diamond.
  for (CastMember* centred : {static_cast<CastMember*>(rotateButton), static_cast<CastMember*>(screw)})
    if (centred) centred->Move(x + GetW() - centred->GetW() / 2, y + GetH() - centred->GetH() / 2, notify);
  moving = false;
}

void GapWarPiece::FollowPart(int x, int y) {
  if (!owner || owner->moving) return;
  for (GapWarPiece* part : owner->parts)
    if (part) part->LockPriority(0);
  // Takes the part's own place in the tile off again: with 60 x 40 parts, part 3 at (160, 140)
  // puts the tile at (100, 100).
  owner->Move(x - (edge % 2) * game->PartWidth(), y - (edge / 2) * game->PartHeight(), true);
}

double GapWarPiece::Ease(double t) {
  // Works in whole thousandths: t 0.25 gives 0.5, 0.6 gives 1.02, 0.75 gives 1.05 and 0.9 is back
  // at 1.02.
  const int m = static_cast<int>(t * 1000);
  if (m < 500) return 2.0 * m / 1000;
  if (m < 750) return (1000 + (m - 500) / 5) / 1000.0;
  return (1000 + (1000 - m) / 5) / 1000.0;
}

// The requested kind is ignored, so a move timed through this hook follows Ease even when it asks
// for TT_LINEAR.
double GapWarPiece::GetMyTimeTransformValue(double t, TimeTransform, const double*, double, int) { return Ease(t); }

void GapWarPiece::MoveEnded() {
  CastMemberImage::MoveEnded();
  if (!landing) return;
  // Cleared before the check, so one landing is reported once and a new one started by the check
  // is not wiped out.
  landing = false;
  Sound::Play(u"AU_CLOCK_LAND");
  game->CheckSolved();
}

// ---------------------------------------------------------------- input

bool GapWarPiece::CheckInputOverride() { return game->IsInputLocked(); }

int GapWarPiece::AngleTo(int x, int y) {
  const double dx = x - (GetX() + GetW());
  const double dy = y - (GetY() + GetH());
  const double d = std::sqrt(dx * dx + dy * dy);
  // At the very centre there is no direction, and the division below would be by zero.
  if (d == 0) return 0;
  const int angle = static_cast<int>(std::acos(dx / d) * kDegreesPerRadian);
  // acos covers 0 to 180 only, so points above the centre are mirrored: straight below gives 90,
  // straight above 270.
  return dy < 0 ? 360 - angle : angle;
}

// Rounds to the nearest quarter, with 45 added first and negatives rounded down: 50 gives 1, 30
// gives 4, and -50 gives -1, which becomes 3 clockwise turns.
int GapWarPiece::TurnsOfDrag(int degrees) {
  const int v = degrees + 45;
  int n = v / 90;
  if (v < 0) --n;
  return n <= 0 ? n + 4 : n;
}

void GapWarPiece::OnMouseDown(int x, int y, int button) {
  if (game->IsInputLocked() || game->Editor() || Tile()->nail == 1) return;
  // Set before the test for turning and dragging, so that the release still counts as a click on a
  // tile that can do neither.
  pressed = true;
  if (owner) {
    owner->OnMouseDown(x, y, button);
    return;
  }
  if (!rotatable && !game->FreeDrag()) return;
  pressX = x;
  pressY = y;
  game->ClearSeams(this);
  ShowHighlight(false);
  SetTilePriority(kPressPriority);
  SetTilePriority(kPressPriority);
  savedX = GetX();
  savedY = GetY();
  // Remembers where the tile was gripped, so a free drag does not make it jump to the pointer.
  grabDX = x - savedX;
  grabDY = y - savedY;
  dragAngle = 0;
  for (GapWarPiece* part : parts)
    if (part) part->SetAlpha(0);
  // A drag of no distance sets the turn image to its starting angle before it is shown.
  MouseDrag(x, y);
  if (turnImage) turnImage->Show();
}

bool GapWarPiece::MouseDrag(int x, int y) {
  if (game->IsInputLocked() || !pressed || Tile()->nail == 1 || game->Editor()) return true;
  if (owner) return owner->MouseDrag(x, y);
  if (!rotatable) {
    if (game->FreeDrag()) Move(x - grabDX, y - grabDY, true);
    return true;
  }
  // Crossing the right-hand direction shifts the difference by 360, which TurnsOfDrag absorbs:
  // from 300 to 30 gives -270, still one clockwise turn.
  dragAngle = AngleTo(x, y) - AngleTo(pressX, pressY);
  if (turnImage) turnImage->SetRotation(static_cast<float>((4 - turns) * 90 - dragAngle));
  return true;
}

void GapWarPiece::OnMouseUp(int x, int y, int button) {
  if (game->IsInputLocked()) return;
  const bool editor = game->Editor();
  // In the editor OnMouseDown returns before setting pressed, so there a release is enough.
  if (!editor && (!pressed || Tile()->nail == 1)) return;
  pressed = false;
  if (owner) {
    owner->pressed = owner->pressed || editor;
    owner->OnMouseUp(x, y, button);
    return;
  }
  if (editor) {
    // The edge under the pointer: the tile's quadrant.
    const int d = (y >= GetY() + GetH() ? 2 : 0) + (x >= GetX() + GetW() ? 1 : 0);
    game->TileClicked(this, d, button);
    return;
  }
  if (rotatable) {
    const int n = TurnsOfDrag(dragAngle);
    for (int k = 0; k < n; ++k) {
      ++turns;
      TurnStep();
    }
    for (GapWarPiece* part : parts)
      if (part) part->SetAlpha(255);
    // The colours now hold the turn, so the image is redrawn upright from them and its count
    // starts afresh.
    turns = 0;
    ComposeTurnImage();
    // Four quarters change nothing, so on a tile without a nail this was a click and goes on to
    // selection, not to the move count.
    if (n == 4 && nail == 0) {
      game->TileClicked(this, x, button);
      return;
    }
    game->DropSelection();
    game->CountTurn();
    game->CheckSolved();
    return;
  }
  if (nail == 0) game->TileClicked(this, x, button);
}

void GapWarPiece::ButtonClicked(int id, int button) {
  if (!game->Editor()) game->RotateTile(Tile());
}

// ---------------------------------------------------------------- states

void GapWarPiece::DoState(int state) {
  switch (state) {
    case kWinFly: {
      // Each part flies towards the corner its edge faces and spins twice, with diagonal partners
      // turning the same way.
      const Pt targets[kEdges] = {{-100, -100}, {1024, -100}, {-100, 768}, {1024, 768}};
      const float turnsTo[kEdges] = {720, -720, -720, 720};
      for (int i = 0; i < kEdges; ++i) {
        if (!parts[i]) continue;
        parts[i]->ChangeState(0);
        parts[i]->MoveTo(targets[i].x, targets[i].y, kWinMs, TT_LINEAR, 1.0f, 100);
        parts[i]->RotateTo(turnsTo[i], kWinMs, nullptr);
      }
      break;
    }
    case kWinFade:
      for (GapWarPiece* part : parts)
        if (part) part->FadeOut(0, kWinFadeMs, nullptr);
      break;
    case kShakeStart:
      // The shaking needs a fixed centre, so the place is stored once here; reading it again at
      // each shake would let the tile drift. These fields are shared with the mouse press.
      savedX = GetX();
      savedY = GetY();
      ChangeState(kShake, kShakeMs);
      break;
    case kShake:
      ShakeAround(this, savedX, savedY, false, kShakeMs);
      // Enters the same state again, so the shaking goes on until another state is set.
      ChangeState(kShake, kShakeMs);
      break;
    default:
      break;
  }
}
