// Strip mode of the picture strips puzzle: the cut, the shuffle, the drops
// along the slot line, the joins, and the two-stage puzzle's capture.
#include <utility>

#include "stagekit2/app/Framework.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/PicOneGame.h"
#include "tanglor3/minigames/PicOnePiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

namespace piconegamestrips {

constexpr int kStartX = 405;
constexpr int kStartY = 300;
constexpr int kCoinDelayMs = 200;
constexpr int kSecondCutMs = 300;

}  // namespace piconegamestrips

constexpr unsigned int kPlaceMs = 300;
constexpr int kStripTag = 1000;

}  // namespace

// The index is also the strip's number in the slot table, as CreateStrip adds to both together.
int PicOneGame::IndexOf(const PicOnePiece* strip) const {
  for (size_t i = 0; i < stripPieces.size(); ++i)
    if (stripPieces[i] == strip) return static_cast<int>(i);
  return StripSlots::kNone;
}

// A joined group is represented by its head, the one strip without a parent.
std::vector<PicOnePiece*> PicOneGame::StripList() const {
  std::vector<PicOnePiece*> heads;
  for (PicOnePiece* strip : stripPieces)
    if (!strip->parent) heads.push_back(strip);
  return heads;
}

void PicOneGame::EmptyStripCell(const PicOnePiece* strip) { slots.Empty(vert != 0 ? strip->column : strip->row); }

StripCell PicOneGame::Cell(int slot) const {
  StripCell cell;
  cell.column = vert != 0 ? slot : 0;
  cell.row = vert != 0 ? 0 : slot;
  const int group = slots.HeadAt(slot);
  if (group != StripSlots::kNone) cell.group = stripPieces[group];
  return cell;
}

// With a second cut this runs several times. Stage 0 shuffles the first cut, captures the result
// and starts over with the other cut; stage 1 becomes 2, where that cut is played on the captured
// picture; stage 3 becomes 4, where the first cut returns and is played to the end.
void PicOneGame::BuildStrips() {
  BeginPuzzle();
  GetPictureName();
  ShowTitleWhole();
  ClearAll();
  if (pictureBackdrop) pictureBackdrop->Hide();
  stripColumns = vert != 0 ? strips : 1;
  stripRows = vert != 0 ? 1 : strips;
  LoadSheet(stripColumns, stripRows);
  if ((stripStage == 1 || stripStage == 3) && captured) {
    // The cut is made of the picture as the first cut left it.
    pictureSheet->Blit(*captured, 0, 0);
    pictureSheet->RebuildAllFrames();
    ++stripStage;
  }
  // The size is rebuilt from whole frames, so the strips fit it exactly: 30 columns of 33 pixels
  // give w = 990 and a thickness of 33.
  const int w = pictureSheet->GetMyW() * stripColumns, h = pictureSheet->GetMyH() * stripRows;
  if (w <= 0 || h <= 0) {
    Refuse(u"the picture " + Files().pictureName + u" is missing");
    return;
  }
  stripThickness = vert != 0 ? w / strips : h / strips;
  stripLength = vert != 0 ? h : w;
  puzzleOpen = 1;
  originX = fullPic ? 0 : 12;
  originY = fullPic ? 0 : 56;
  // The new table must exist before the loop, because CreateStrip adds each strip to it.
  slots = StripSlots(strips);
  for (int c = 0; c < stripColumns; ++c)
    for (int d = 0; d < stripRows; ++d) CreateStrip(c, d);
  ShuffleStrips();
  // Strips 30, other 20 and vert 1 become 20, 30 and 0 for the next pass. The capture must come
  // before the swap, since it reads the table and direction of the first cut.
  if (other != 0 && stripStage == 0) {
    CaptureStrips();
    std::swap(strips, other);
    vert = 1 - vert;
    stripStage = 1;
    HelpState().keepMusic = true;
    // The round goes on: its attempt, clock and seed are the first cut's.
    Rules().skipNextReset = 1;
    NewPuzzle();
    return;
  }
  ScheduleSolvedCheck(kFirstCheckMs);
}

void PicOneGame::CreateStrip(int c, int d) {
  auto* strip = new PicOnePiece(cast, this, new Image(pictureSheet, c, d, false, false), 0);
  strip->AllowInput(true);
  if (!Editor()) strip->AllowTracking(true);
  // In stage 4 the strips do not fly in from the common start point; PlaceStrip sets them down at
  // once.
  if (stripStage != 4) strip->CenterAt(piconegamestrips::kStartX, piconegamestrips::kStartY, true);
  strip->homeColumn = strip->targetColumn = c;
  strip->homeRow = strip->targetRow = d;
  stripPieces.push_back(strip);
  // Slot and target are equal here; ShuffleStrips changes one or the other afterwards.
  slots.Add(vert != 0 ? c : d, vert != 0 ? c : d);
  PlaceStrip(strip, c, d, true);
  strip->SetName(SPN(u"PicStrip", c * kStripTag + d));
}

// The slot runs along the thickness and the other coordinate along the length. For a vertical cut,
// c = 3 with thickness 33 and origin 12 gives x = 111, while d = 0 leaves y at the origin.
void PicOneGame::PlaceStrip(PicOnePiece* strip, int c, int d, bool first) {
  strip->column = c;
  strip->row = d;
  const int x = vert != 0 ? c * stripThickness + originX : c * stripLength + originX;
  const int y = vert != 0 ? d * stripLength + originY : d * stripThickness + originY;
  // A jump instead of a glide lets the first cut take over from the solved second cut without
  // visible movement.
  if (stripStage == 4)
    strip->Move(x, y, true);
  else
    strip->MoveTo(x, y, kPlaceMs, TT_LINEAR, 1.0f, 100);
  if (first) strip->SetFrame(c, d);
}

void PicOneGame::PlaceStripAt(PicOnePiece* strip, int slot, int cross) {
  if (vert != 0)
    PlaceStrip(strip, slot, cross, false);
  else
    PlaceStrip(strip, cross, slot, false);
}

void PicOneGame::ShuffleStrips() {
  const int n = static_cast<int>(stripPieces.size());
  if (stripStage == 4) {
    // The first cut again, each strip where the capture found it: it
    // belongs where its picture stood before the shuffle.
    slots = StripSlots(strips);
    for (int i = 0; i < n; ++i) {
      PicOnePiece* strip = stripPieces[i];
      // If the first deal put strip 5 in slot 2, stageOrder[2] is 5. Frame 2 of the captured
      // picture therefore shows strip 5's part and has slot 5 as its target.
      const int target = i < static_cast<int>(stageOrder.size()) ? stageOrder[i] : i;
      slots.Add(i, target);
      (vert != 0 ? strip->targetColumn : strip->targetRow) = target;
    }
    // Back to an ordinary single cut: BuildStrips will not capture again, and the next solved
    // check leads to the win. The strips were already created and placed under stage 4.
    stripStage = 0;
    other = 0;
    return;
  }
  slots.Shuffle();
  for (int i = 0; i < n; ++i) PlaceStripAt(stripPieces[i], slots.At(i).slot, 0);
}

// Draws the shuffled strips into one whole picture and notes which strip stands in each slot.
// Slots come from the table, not from the pieces' positions, because the strips are still gliding.
void PicOneGame::CaptureStrips() {
  delete captured;
  captured = new ImageResource(Files().pictureName, 1, 1, nullptr, false, false);
  stageOrder.assign(kMaxColumns, -1);
  const int w = pictureSheet->GetMyW(), h = pictureSheet->GetMyH();
  for (size_t i = 0; i < stripPieces.size(); ++i) {
    PicOnePiece* strip = stripPieces[i];
    const int slot = slots.At(static_cast<int>(i)).slot;
    const int c = vert != 0 ? slot : 0, r = vert != 0 ? 0 : slot;
    if (Image* image = strip->GetImage()) image->Blit(captured, w * c, h * r);
    stageOrder[slot] = static_cast<int>(i);
  }
}

void PicOneGame::DropStrip(PicOnePiece* group, int x, int y) {
  inputLocked = true;
  const int g = IndexOf(group);
  if (g == StripSlots::kNone) return;
  // Adding half a thickness makes the middle of the head strip choose the slot. With origin 12 and
  // thickness 33, a drop at x = 131 gives 119 + 16 = 135, inside slot 4, although its edge at 119
  // is still in slot 3.
  const int a = (vert != 0 ? x - originX : y - originY) + stripThickness / 2;
  // The table works out the whole rearrangement first; the pieces then follow its list of moves.
  for (const StripSlots::Move& move : slots.Drop(g, a, stripThickness))
    PlaceStripAt(stripPieces[move.group], move.slot, 0);
  CheckStrips();
}

void PicOneGame::AfterStripMove() {
  ClearTitle();
  CountAction();
  if (!questMode) playing = true;
  miniScript->ChangeState(kCheckSolved, kStripCheckMs);
}

void PicOneGame::RedropLooseStrips() {
  // A column of -1 marks a head that is out of the table; it is dropped again from where it lies
  // on screen.
  for (PicOnePiece* head : StripList())
    if (head->column == -1) DropStrip(head, head->GetX(), head->GetY());
}

void PicOneGame::JoinStrips() {
  // A group formed in one pass may now fit another neighbour, so passes repeat until one joins
  // nothing. Attach decides whether two pieces join, and each join earns a coin and a bonus.
  for (;;) {
    const std::vector<StripSlots::Join> joins =
        slots.JoinPass([this](int a, int b) { return stripPieces[a]->Attach(stripPieces[b]); });
    if (joins.empty()) break;
    for (const StripSlots::Join& join : joins) {
      SpawnPiece(stripPieces[join.b], coinPicture, piconegamestrips::kCoinDelayMs, false, false, kCoinScaleTenths);
      coinPicture = (coinPicture + 1) % kCoinPictures;
      AddSpeedBonus();
    }
  }
  CheckStrips();
}

bool PicOneGame::CheckStrips() {
  if (slots.Whole()) return true;
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(u"InSanity Hit");
  DebugVar2(0, u"Insanity Hit Here");
  Sound::Play(u"AU_MATCH2");
  return false;
}

void PicOneGame::CheckStripsSolved() {
  // Ends the input lock that DropStrip set.
  inputLocked = false;
  if (Editor()) return;
  for (PicOnePiece* head : StripList()) head->LockPriorityTree(kSolvedPriority);
  if (!slots.Solved()) {
    JoinStrips();
    return;
  }
  // Solving the second cut only restores the order of the first cut's pieces, so play goes on
  // instead of winning. Input stays locked until the change of cut.
  if (stripStage == 2) {
    inputLocked = true;
    miniScript->ChangeState(kFirstCutAgain, piconegamestrips::kSecondCutMs);
    return;
  }
  // Reached by a puzzle with one cut, or by the returned first cut, whose stage ShuffleStrips has
  // set back to 0.
  Win(u"Set Score Total Happenned 2");
}
