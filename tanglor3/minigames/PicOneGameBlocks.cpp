// Block mode of the picture strips puzzle ("The Post Card"): the picture's
// cells laid out in blocks, the blocks shuffled into each other's places,
// two clicks swapping two blocks, and blocks fixed once home.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "stagekit2/base/Pt.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberImage.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/minigames/PicOneGame.h"
#include "tanglor3/minigames/PicTwoPiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

namespace piconegameblocks {

constexpr int kStartX = 517;
constexpr int kStartY = 362;

}  // namespace piconegameblocks

constexpr int kBackdropX = 12;
constexpr int kBackdropY = 56;
constexpr int kBackdropPriority = 20000;
constexpr int kTwinParkX = -1024;
constexpr int kTwinParkY = -768;
constexpr unsigned int kMoveMs = 1000;
// A block fills its place less this many pixels.
constexpr int kMargin = 14;
// Compared with the sum of the sideways and vertical bend of a move, not with its length.
constexpr int kCurveLimit = 100;
constexpr int kSwapPriorityA = 4;
constexpr int kSwapPriorityB = 5;

}  // namespace

// The index found here also names the block in the layout, because MakeBlockSizes creates the
// pieces in the order of layout->Blocks(). An unknown block gives -1.
int PicOneGame::BlockIndexOf(const PicTwoPiece* block) const {
  for (size_t i = 0; i < blockList.size(); ++i)
    if (blockList[i] == block) return static_cast<int>(i);
  return -1;
}

void PicOneGame::BuildBlocks() {
  BeginPuzzle();
  GetPictureName();
  ShowTitleWhole();
  ClearAll();
  // Integer division drops a remainder: a cellSize of 30 gives 33 x 23 cells, so the blocks cover
  // 990 x 690 of the 1000 x 700 area.
  blockColumns = (fullPic ? 1024 : 1000) / cellSize;
  blockRows = (fullPic ? 768 : 700) / cellSize;
  LoadSheet(blockColumns, blockRows);
  // An empty frame is taken as a missing picture, and the build stops before the old backdrop is
  // replaced or a block is made.
  if (pictureSheet->GetMyW() <= 0 || pictureSheet->GetMyH() <= 0) {
    Refuse(u"the picture " + Files().pictureName + u" is missing");
    return;
  }
  // The old backdrop leaves before its pointer is overwritten. The new one is set to delete itself
  // when it is removed from the cast.
  TakeOff(pictureBackdrop);
  pictureBackdrop = new CastMemberImage(cast, new Image(Files().pictureName, nullptr), kBackdropX, kBackdropY,
                                        ScreenPriority(kBackdropPriority), true);
  pictureBackdrop->DeleteOnRemovedFromCast(true);
  pictureBackdrop->Show();
  pictureBackdrop->SetOrigin();
  pictureBackdrop->SetName(u"The Post Card");
  cellWidth = cellHeight = cellSize;
  originX = fullPic ? 0 : 12;
  originY = fullPic ? 0 : 56;
  // The puzzle counts as open only while the blocks are made and dealt; both ways out below close
  // it again.
  puzzleOpen = 1;
  MakeBlockSizes();
  // A swap needs two blocks, so options that yield a single one cannot be played.
  if (blockList.size() < 2) {
    puzzleOpen = 0;
    Refuse(Text::Format(u"%d block(s) on a %d x %d grid", static_cast<int>(blockList.size()), blockColumns, blockRows));
    return;
  }
  ShuffleBlocks();
  puzzleOpen = 0;
  ScheduleSolvedCheck(kFirstCheckMs);
}

// Index i must mean the same block in blockList and in the layout, for swapping and fixing alike.
// That holds only if blockList is empty on entry and nothing reorders it later.
void PicOneGame::MakeBlockSizes() {
  layout = std::make_unique<BlockLayout>(blockColumns, blockRows);
  BlockLayout::Options options;
  options.maxBlock = maxBlock;
  options.forceTwo = forceTwo;
  options.forceFlat = forceFlat;
  options.lockBorder = lockBorder;
  layout->Make(options);
  for (const BlockLayout::Block& block : layout->Blocks()) CreateBlock(block.homeColumn, block.homeRow, block.w, block.h);
  for (size_t i = 0; i < blockList.size(); ++i) blockList[i]->fixed = layout->Blocks()[i].fixed;
}

void PicOneGame::CreateBlock(int c, int r, int w, int h) {
  // The block's own picture: its cells of the sheet side by side.
  auto* sheet = new ImageResource(1, 1, w * cellWidth, h * cellHeight, nullptr, false);
  // Copies the cells one by one: with cells of 10 pixels, a block of 3 x 2 gets a 30 x 20 sheet,
  // and its cell i = 2, j = 1 lands at (20, 10).
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      Image cell(pictureSheet, c + i, r + j, false, false);
      cell.Blit(sheet, i * cellWidth, j * cellHeight);
    }
  sheet->RebuildAllFrames();
  // Block and twin get a sheet each instead of sharing one, since both sheets are marked for
  // deletion.
  auto* copy = new ImageResource(*sheet);
  sheet->AllowImageDelete(true);
  copy->AllowImageDelete(true);
  auto* twin = new PicTwoPiece(cast, this, new Image(sheet, 0, 0, true, false), 0);
  twin->Move(kTwinParkX, kTwinParkY, true);
  auto* block = new PicTwoPiece(cast, this, new Image(copy, 0, 0, true, false), 0);
  block->twin = twin;
  block->AllowInput(true);
  block->CenterAt(piconegameblocks::kStartX, piconegameblocks::kStartY, true);
  PlaceBlock(block, c, r, true);
  block->homeColumn = c;
  block->homeRow = r;
}

// Only records the cell and its pixel target; MoveBlockToCell does the moving. Column 3 with cells
// of 10 and an origin of 12 gives targetX 42. The first call also registers the block and keeps
// that target as its home, which later calls leave alone.
void PicOneGame::PlaceBlock(PicTwoPiece* block, int c, int r, bool first) {
  if (first) blockList.push_back(block);
  block->column = c;
  block->row = r;
  block->targetX = c * cellWidth + originX;
  block->targetY = r * cellHeight + originY;
  if (!first) return;
  block->homeX = block->targetX;
  block->homeY = block->targetY;
  block->SetFrame(0, 0);
}

// The layout decides the new order; its cells are copied to the pieces, which then glide there
// from the common start point.
void PicOneGame::ShuffleBlocks() {
  layout->Shuffle();
  const std::vector<BlockLayout::Block>& blocks = layout->Blocks();
  for (size_t i = 0; i < blockList.size(); ++i) {
    blockList[i]->column = blocks[i].column;
    blockList[i]->row = blocks[i].row;
    MoveBlockToCell(blockList[i]);
  }
}

void PicOneGame::SwapBlocks(PicTwoPiece* a, PicTwoPiece* b) {
  a->LockPriorityTree(kSwapPriorityA);
  b->LockPriorityTree(kSwapPriorityB);
  const int ia = BlockIndexOf(a), ib = BlockIndexOf(b);
  // If the layout refuses the swap, both blocks keep their cells, and the moves that BlockClicked
  // starts next send each back to where it stood.
  if (ia < 0 || ib < 0 || !layout->Swap(ia, ib)) return;
  std::swap(a->column, b->column);
  std::swap(a->row, b->row);
}

void PicOneGame::EmptyBlockCell(const PicTwoPiece* block) {
  if (layout) layout->Empty(block->column, block->row);
}

// Sends a block to its recorded cell, scaled to the place it now fills, along a slightly bent
// path. The layout must already hold the new arrangement, since the sizes are read from it.
void PicOneGame::MoveBlockToCell(PicTwoPiece* block) {
  PlaceBlock(block, block->column, block->row, false);
  const int W = block->GetW(), H = block->GetH();
  // Both sizes are divisors in the margin terms below.
  if (W <= 0 || H <= 0) return;
  // The ratio of the place's width to the block's home width. A block 20 pixels wide in a place 40
  // wide has sx = 2 and is scaled to 2 - 14/20 = 1.3, which is 26 pixels: the place less the
  // margin.
  const double sx = static_cast<double>(layout->WidthAt(block->column, block->row)) /
                    layout->WidthAt(block->homeColumn, block->homeRow);
  const double sy = static_cast<double>(layout->HeightAt(block->column, block->row)) /
                    layout->HeightAt(block->homeColumn, block->homeRow);
  block->ScaleTo(static_cast<float>(sx - static_cast<double>(kMargin) / W), kMoveMs, nullptr,
                 static_cast<float>(sy - static_cast<double>(kMargin) / H));
  // Centres the unscaled block on the place: for width 20 in a place of 40 the shift is 10, so
  // both centres lie 20 pixels right of targetX.
  const int tx = block->targetX + static_cast<int>((W * sx - W) / 2);
  const int ty = block->targetY + static_cast<int>((H * sy - H) / 2);
  const int x = block->GetX(), y = block->GetY();
  const int mx = (x + tx) / 2, my = (y + ty) / 2;
  // The bend is the half-way vector turned by a right angle. From (0, 0) to (100, 40) the middle
  // is (50, 20), dx = -50 and dy = 20, so the path is pulled through (70, -30). On long moves the
  // bend is halved.
  int dx = x - mx, dy = my - y;
  if (std::abs(dx) + std::abs(dy) > kCurveLimit) {
    dx /= 2;
    dy /= 2;
  }
  block->MoveTo(tx, ty, kMoveMs, Pt(mx + dy, my + dx), TT_TABLE_SMOOTH, 1.0f, 100);
  block->ChangeState(PicTwoPiece::kRest, kMoveMs);
}

// The first click only remembers the block, a second click on it lets it go, and a click on
// another block swaps the two. Each of these clicks counts as an action.
void PicOneGame::BlockClicked(PicTwoPiece* block) {
  ClearTitle();
  CountAction();
  if (!questMode) playing = true;
  if (!selectedBlock) {
    selectedBlock = block;
    return;
  }
  if (selectedBlock == block) {
    block->RestoreScale();
    selectedBlock = nullptr;
    return;
  }
  // Puts all blocks on one level first, so that the priorities SwapBlocks then gives the two
  // travellers set them apart from the rest.
  for (PicTwoPiece* each : blockList) each->LockPriorityTree(kSolvedPriority);
  PicTwoPiece* first = selectedBlock;
  first->RestoreScale();
  block->RestoreScale();
  SwapBlocks(first, block);
  MoveBlockToCell(first);
  MoveBlockToCell(block);
  // The delay equals kMoveMs, so the check comes when the two moves have had their full time.
  miniScript->ChangeState(kCheckSolved, kBlockCheckMs);
  selectedBlock = nullptr;
}

// Runs after the deal and after each swap. It compares cells, not pixels, so a block counts as
// home by its record even if its picture is still gliding.
void PicOneGame::CheckBlocksSolved() {
  inputLocked = false;
  if (Editor()) return;
  bool all = true;
  for (size_t i = 0; i < blockList.size(); ++i) {
    PicTwoPiece* block = blockList[i];
    block->LockPriorityTree(kSolvedPriority);
    if (block->column != block->homeColumn || block->row != block->homeRow) {
      all = false;
      continue;
    }
    block->ShowTwinAtHome();
    // The flag makes the bonus a one-time reward; blocks the layout fixed from the start earn
    // none.
    if (!block->fixed) {
      block->fixed = true;
      layout->Fix(static_cast<int>(i));
      AddSpeedBonus();
    }
  }
  if (all && !solved) Win(u"Set Score Total Happenned 1");
}
