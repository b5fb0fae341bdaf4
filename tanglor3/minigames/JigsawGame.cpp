/*
 * Runs the jigsaw from its options to its win. ReadOptions cuts the picture and checks the
 * numbers; NewPuzzle then makes one piece per cell, gives the cells region numbers and has the
 * tile engine turn those regions into groups. The engine calls back on drops, and CheckSolved
 * joins neighbours and counts open cells until none is left. ReadOptions has to succeed first,
 * because NewPuzzle builds nothing while refused is set or the picture is absent. The region
 * number lies in each cell's value, which is how the building steps pass their work to one
 * another.
 */
#include "tanglor3/minigames/JigsawGame.h"

#include <algorithm>
#include <vector>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/JigsawPiece.h"
#include "tanglor3/minigames/WaitingLayout.h"
#include "tanglor3/shell/BoardMap.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

constexpr int kFullCentreX = 512;
constexpr int kFullCentreY = 384;
constexpr int kBoardCentreX = 663;
constexpr int kBoardCentreY = 406;
// Outside full mode the game screen lies this far below the top.
constexpr int kScreenDrop = 44;
constexpr int kWrongDropSeconds = 10;
constexpr unsigned int kWrongDropMs = 300;
// Shared by Skip, which places nothing at this many open cells or fewer, and CheckSolved, which
// hides the full mode skip button at the same count.
constexpr int kSkipLeavesOpen = 4;
constexpr int kSkipPlaces = 4;
constexpr int kPriorityShuffles = 200;
constexpr int kMaxCut = TileEngine::kMaxCells;
// The last way of gathering cells: each a piece of its own.
constexpr int kSingleCells = 6;
// A piece's first priority grows with its cell.
constexpr int kPieceBasePriority = 10000;
constexpr int kOutlineFrameOuter = 0;
constexpr int kOutlineFrameInner = 1;
// Where the pieces wait: beside the board and below it, or in full mode all
// round it (the right side below the skip button). The heap by colour of a
// board map lays each colour on a side of its own.
constexpr WaitingLayout::Area kLeftColumn{10, 62, 330, 700};
constexpr WaitingLayout::Area kBelowBoard{350, 650, 664, 112};
constexpr WaitingLayout::Area kFullLeft{6, 6, 190, 756};
constexpr WaitingLayout::Area kFullRight{828, 140, 190, 622};
constexpr WaitingLayout::Area kFullTop{206, 6, 612, 136};
constexpr WaitingLayout::Area kFullBottom{206, 626, 612, 136};
constexpr int kColourHeapLevel = 6;
// Full mode lifts the HUD this far, out of sight; its title comes down as
// far, to say the picture is whole.
constexpr int kFullHudRise = 100;
constexpr int kFullTitleDrop = 100;
constexpr int kWaitingGap = 10;
// The outlines reach this far round a piece.
constexpr int kOutlineMargin = 3;
constexpr int kLeastWaitingScale = 20;

// WrongDrop steps through these with a modulo of 3, so the length of the list and that number have
// to change together.
const char16_t* const kWrongDropSounds[] = {u"AU_CLOCK_6", u"AU_CLOCK_4", u"AU_CLOCK_12"};
// Shared by every jigsaw: the next wrong drop's sound.
int wrongDropSound = 0;

}  // namespace

JigsawGame::JigsawGame(MyScript* script) : MiniGame(script), tiles(this, cast) {
  SetName(u"Jigsaw");
  LoadImageGroup(u"Jigsaw");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  Rewards().bonusAwarded = 1;
  HelpState().forceHelp = true;
  StartClock();
}

JigsawGame::~JigsawGame() {
  destroying = 1;
  // The pieces go before the sheets, because their images were built on the sheets that the next
  // line deletes.
  tiles.RemoveAllPieces();
  for (ImageResource* sheet : {pictureResource, twinResource, previousPicture, previousTwin}) delete sheet;
}

int JigsawGame::NowSeconds() const { return static_cast<int>(myScript->Now() / 1000); }

// For this access level pieces are built without tracking, and CheckSolved stops before it joins
// or counts, so a whole board does not end the puzzle.
bool JigsawGame::TileEditor() { return accessLevel == Framework::kSuperUser; }

bool JigsawGame::OkButtonShown() const {
  return Hud().okButton && Hud().okButton->IsVisible() && Hud().okButton->GetAlpha() > 0;
}

// ---------------------------------------------------------------- the contract

void JigsawGame::ClearPieces(bool final) { tiles.RemoveAllPieces(); }

void JigsawGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  tiles.ResetAllCells();
  if (cast) cast->AddDirtyRect(0, 0, 800, 600, false);
  ReadOptions();
  PlayMusic();
}

void JigsawGame::Refuse(const char16_t* format) {
  DebugVar2(0, format, puzzleSection.c_str());
  const bool again = refused;
  refused = true;
  // A refusal met while leaving for the next puzzle does not leave again.
  if (!again) LeaveGame();
}

// Counts whole blocks, and twice as many when SplitBlocks halves them. A 9 x 9 cut in 3 x 3 blocks
// has 81 / 9 = 9 regions, or 18 when perfect is 5; with single cells it has 81.
int JigsawGame::RegionCount() const {
  const int regions = tiles.columns * tiles.rows / (blockWidth * blockHeight);
  return perfect == 5 ? 2 * regions : regions;
}

// The size test comes first because the loop indexes the map by the cut's columns and rows. Kinds
// are held to the count before halving, since SplitBlocks doubles them afterwards: on a split 9 x
// 9 cut the map may name 0 to 8, which become 0 to 17.
bool JigsawGame::MapFitsCut() {
  if (boardMap->width < tiles.columns || boardMap->height < tiles.rows) return false;
  const int regions = RegionCount() / (perfect == 5 ? 2 : 1);
  for (int col = 0; col < tiles.columns; ++col)
    for (int row = 0; row < tiles.rows; ++row) {
      const int kind = boardMap->kind[col][row];
      if (kind < 0 || kind >= regions) return false;
    }
  return true;
}

void JigsawGame::ReadOptions() {
  LoadPuzzleSection();
  // The flag is lowered while the options are read and put back before the checks below, so that
  // Refuse can tell a first refusal, which leaves the game, from one that follows another.
  const bool wasRefused = refused;
  refused = false;
  auto number = [this](const char16_t* key, int fallback) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, fallback);
  };
  auto bounded = [this](const char16_t* key, int fallback, int least, int most) {
    return ConfigRange::Int(gameConfig, puzzleSection, key, fallback, least, most);
  };
  // The frame sheet holds six colours; a cut holds at most 80 x 80 pieces.
  colourCount = bounded(u"colors", 0, 0, kMostColours);
  pixelate = number(u"pixelate", 0);
  startType = number(u"startType", 0);
  useTimer = number(u"useTimer", 0);
  stackMode = ConfigRange::Text(gameConfig, puzzleSection, u"stack", u"left");
  boardNumber = number(u"board", 0);
  level = number(u"level", 0);
  starters = bounded(u"starters", 0, 0, kMaxCut * kMaxCut);
  if (number(u"byPassFade", 0) == 1) myScript->KeepStageVisible();
  // The fallback of -1 by -1 lies outside the range checked below, so a section that yields no cut
  // is refused and not played with a guessed size.
  const Pt cut = ConfigRange::Position(gameConfig, puzzleSection, u"picture", Pt(-1, -1));
  onDemand = number(u"onDemand", 0);
  if (useTimer) Rules().countdownEnabled = 1;

  if (gameScreen) {
    if (stackMode == u"left") gameScreen->SetBackground(1);
    if (stackMode == u"bottom") gameScreen->SetBackground(2);
    if (stackMode == u"full") gameScreen->SetBackground(3);
  }
  // The title was moved by a relative step, so it is raised by the same step, and only if the flag
  // says it came down; otherwise it would climb with each puzzle read.
  if (titleLowered && Hud().theTitle) Hud().theTitle->MoveRel(0, -kFullTitleDrop);
  titleLowered = false;
  if (FullMode()) {
    if (Files().hudScreen) Files().hudScreen->Move(0, -kFullHudRise, true);
    if (gameScreen) gameScreen->Move(0, 0, true);
    if (level != 1 && Hud().skipButton) {
      Hud().skipButton->Move(960, 64, true);
      Hud().skipButton->AllowInput(true);
      Hud().skipButton->Show();
      Hud().skipButton->SetScale(1.5f, 1.5f);
    }
  } else {
    if (Files().hudScreen) Files().hudScreen->Move(0, 0, true);
    if (gameScreen) gameScreen->Move(0, kScreenDrop, true);
  }
  // The old pieces leave before the new cut and the change of sheets, while the columns, rows and
  // images they were built with still stand.
  tiles.RemoveAllPieces();

  refused = wasRefused;
  // Both numbers size the cells: outside 1 to 80 there is no cut to play.
  if (cut.x < 1 || cut.x > kMaxCut || cut.y < 1 || cut.y > kMaxCut) {
    Refuse(u"Bad Puzzle Information %ls");
    return;
  }
  tiles.columns = cut.x;
  tiles.rows = cut.y;
  boardMap.reset();
  if (boardNumber != 0) {
    boardMap = std::make_unique<BoardMap>(gameConfig, boardNumber);
    if (boardMap->highestLevel == 0) {
      Refuse(u"Bad Board Information %ls");
      return;
    }
  }
  // Chooses how cells are gathered: 0 grows random regions, 1 keeps plain 3 x 3 blocks, 2 gives
  // the blocks tabs, 3 fixes each block's centre, 4 alternates centres with side cells, 5 fixes
  // centres and splits the rest in halves, 6 leaves single cells.
  perfect = bounded(u"perfect", 0, 0, kSingleCells);
  const std::u16string picture = GetPictureName();
  blockWidth = blockHeight = perfect == 6 ? 1 : 3;

  // Sheets live one reading longer than their puzzle: the current pair becomes the previous pair,
  // and only the pair before that is deleted. The destructor deletes whichever of the four are
  // left.
  delete previousPicture;
  delete previousTwin;
  previousPicture = pictureResource;
  previousTwin = twinResource;
  pictureResource = new ImageResource(picture, tiles.columns, tiles.rows, nullptr, false, false);
  twinResource = new ImageResource(picture, tiles.columns, tiles.rows, nullptr, false, false);
  pictureResource->RebuildAllFrames();
  if (pictureResource->GetMyW() <= 0 || pictureResource->GetMyH() <= 0) {
    Refuse(u"Bad Puzzle Information %ls");
    return;
  }

  boardCentreX = FullMode() ? kFullCentreX : kBoardCentreX;
  boardCentreY = FullMode() ? kFullCentreY : kBoardCentreY;
  tiles.cellWidth = pictureResource->GetMyW();
  tiles.cellHeight = pictureResource->GetMyH();
  // Half the picture's size is taken from the centre. With ten columns of 50 pixels outside full
  // mode, the left edge is 663 - 250 = 413 and boardRight is 913.
  tiles.originX = boardCentreX - tiles.cellWidth * tiles.columns / 2;
  tiles.originY = boardCentreY - tiles.cellHeight * tiles.rows / 2;
  boardLeft = tiles.originX;
  boardTop = tiles.originY;
  boardRight = tiles.originX + tiles.cellWidth * tiles.columns;
  boardBottom = tiles.originY + tiles.cellHeight * tiles.rows;
  // Modes built on 3 x 3 blocks drop the columns and rows that fill no whole block: 10 columns
  // become 9. The origin and the board's edges were taken before this, so the picture keeps its
  // place and its full extent.
  if (perfect != 0 && perfect != 6) {
    tiles.columns -= tiles.columns % 3;
    tiles.rows -= tiles.rows % 3;
  }
  // Has to follow the trimming, because the region count that limits the map's kinds is worked out
  // from the trimmed columns and rows.
  if (boardMap && !MapFitsCut()) {
    Refuse(u"Bad Board Information %ls");
    return;
  }
  refused = false;
  ShowTitle();
  if (Hud().okButton) {
    // Unseen is not enough: a shown button takes clicks at any alpha, and a
    // new puzzle's pieces may lie under it.
    Hud().okButton->Hide();
    Hud().okButton->SetAlpha(0);
  }
}

void JigsawGame::StartPlay() {
  NewPuzzle();
  // NewPuzzle may just have started the clock for on-demand play. The help stops it again, and
  // DoState starts it afresh from zero on kFeedState, so time spent reading feeds no pieces.
  if (!helpShown && HelpState().helpTopic1 != 0) {
    clockRunning = 0;
    helpShown = 1;
    ShowHelp(HelpState().helpTopic1, kFeedState, false);
  }
}

void JigsawGame::DoState(int state) {
  if (state != kFeedState) return;
  clockRunning = 1;
  clockStart = lastSecond = NowSeconds();
  helpShown = 1;
}

void JigsawGame::DoIt() {
  MiniGame::DoIt();
  if (!clockRunning) return;
  if (!helpShown && HelpState().helpTopic1 != 0) {
    clockRunning = 0;
    helpShown = 1;
    ShowHelp(HelpState().helpTopic1, kFeedState, false);
    return;
  }
  const int now = NowSeconds();
  // DoIt can run many times within a second; this lets the feeding test below pass at most once
  // for each.
  if (now == lastSecond) return;
  lastSecond = now;
  // True at odd seconds since the clock started: at 1 the sum is -4 and at 3 it is -2, both even,
  // while at 2 it is -3. So a piece is fed every two seconds, the first after one second.
  if ((now - clockStart - 5) % 2 == 0) FeedPiece();
}

// ---------------------------------------------------------------- building

void JigsawGame::NewPuzzle() {
  if (refused || !pictureResource) return;
  BeginPuzzle();
  solved = false;
  winRecorded = false;
  tiles.RemoveAllPieces();
  // Starts at the largest scale for the mode; LayOutWaitingPieces lowers it if the pieces need
  // more room.
  waitingScale = FullMode() ? kFullWaitingScale : kWaitingScale;
  for (int col = 0; col < tiles.columns; ++col)
    for (int row = 0; row < tiles.rows; ++row) {
      TilePiece* piece = MakeTilePiece(col, row);
      piece->SetFrame(col, row);
      piece->twin->SetFrame(col, row);
      piece->twin->Hide();
      // Regions are numbered from 0, so -1 marks a cell that belongs to none until the step below
      // gives it one.
      tiles.Cell(col, row)->value = -1;
    }
  if (perfect == 0)
    MakeRandomRegions();
  else
    AssignRegions();
  ScheduleSolvedCheck(kSolvedCheckMs);
  if (onDemand) {
    clockRunning = 1;
    clockStart = lastSecond = NowSeconds();
  }
  // Start patterns and starters settle their pieces before the layout, which passes over settled
  // pieces; the ones left to play then share all the room and can lie larger.
  if (startType != 0) PlaceStartPattern();
  if (starters != 0) PlaceStarters();
  if (boardMap) ShufflePriorities();
  if (!onDemand) LayOutWaitingPieces();
}

// The left and top edges count as inside, the right and bottom ones do not: with no margin, x
// equal to boardRight is already off the board.
bool JigsawGame::OverBoard(int x, int y, int margin) const {
  return x >= boardLeft - margin && x < boardRight + margin && y >= boardTop - margin && y < boardBottom + margin;
}

void JigsawGame::LayOutWaitingPieces() {
  // The pieces of a heap by colour keep apart, each colour on its side.
  const bool byColour = FullMode() && boardMap && level == kColourHeapLevel;
  std::vector<WaitingLayout::Set> sets(byColour ? 3 : 1);
  if (byColour) {
    sets[0].areas = {kFullLeft};
    sets[1].areas = {kFullRight};
    sets[2].areas = {kFullTop, kFullBottom};
  } else if (FullMode()) {
    sets[0].areas = {kFullLeft, kFullRight, kFullBottom, kFullTop};
  } else if (stackMode == u"bottom") {
    sets[0].areas = {kBelowBoard, kLeftColumn};
  } else {
    sets[0].areas = {kLeftColumn, kBelowBoard};
  }
  std::vector<std::vector<TilePiece*>> waiting(sets.size());
  const int cw = tiles.cellWidth, ch = tiles.cellHeight;
  // Each group is laid out once, through its leader; members, settled pieces, and pieces that are
  // hidden, placed at the start or not waiting take no room. The waiting list and the boxes grow
  // together, so spot k of a set belongs to piece k of that set.
  for (TilePiece* piece : tiles.loosePieces) {
    if (piece->leader || piece->placement != TilePiece::kLoose || piece->waitSlot == TilePiece::kNotWaiting ||
        piece->IsSettled())
      continue;
    // In the heap by colour, group 2 goes to the left, group 3 to the right, and the rest share
    // the top and bottom.
    const size_t set = !byColour ? 0 : piece->group == 2 ? 0 : piece->group == 3 ? 1 : 2;
    const JigsawPiece::Shape shape = static_cast<JigsawPiece*>(piece)->CellsSpanned();
    waiting[set].push_back(piece);
    // The span includes both end cells, hence the + 1: a group from column 0 to column 2 is three
    // cells wide.
    sets[set].boxes.push_back({(shape.right - shape.left + 1) * cw, (shape.bottom - shape.top + 1) * ch});
  }
  const int most = FullMode() ? kFullWaitingScale : kWaitingScale;
  const WaitingLayout::Result laid =
      WaitingLayout(kWaitingGap, kOutlineMargin).Lay(sets, most, kLeastWaitingScale);
  // A layout that does not fit is only logged. The pieces are still placed at the spots and scale
  // that came back.
  if (!laid.fits) DebugVar2(0, u"%ls: the waiting pieces do not all lie apart, even at %d%%", puzzleSection.c_str(),
                            laid.percent);
  waitingScale = laid.percent;
  for (size_t set = 0; set < sets.size(); ++set)
    for (size_t k = 0; k < waiting[set].size(); ++k)
      static_cast<JigsawPiece*>(waiting[set][k])->PlaceBoxAt(laid.spots[set][k], waitingScale);
}

TilePiece* JigsawGame::MakeTilePiece(int col, int row) {
  auto* piece = new JigsawPiece(cast, this, new Image(pictureResource, col, row, false, false), 0);
  // The twin keeps its size wherever it settles.
  auto* twin = new JigsawPiece(cast, this, new Image(twinResource, col, row, false, false), 1);
  twin->Hide();
  piece->SetTwin(twin);
  const int priority = piece->GetPriority();
  auto* outer = new CastMemberImage(cast, u"ColorBackTrick", 0, 0, priority, false);
  outer->SetFrame(kOutlineFrameOuter, 0);
  auto* inner = new CastMemberImage(cast, u"ColorBackTrick", 0, 0, priority, false);
  inner->SetFrame(kOutlineFrameInner, 0);
  piece->SetOutlines(outer, inner);
  if (colourCount != 0) {
    // Made outside the visible area, at -100, -100; PaintPiecesOnBoard gives the pieces their
    // places once the regions are known.
    auto* block = new CastMemberImage(cast, u"ColorBackTrick1", -100, -100, priority, false);
    block->SetFrame(1, 0);
    block->DeleteOnRemovedFromCast(true);
    piece->SetColourBlock(block);
  }
  piece->AllowInput(true);
  if (!TileEditor()) piece->AllowTracking(true);
  piece->SetColourFrame(3);
  piece->SetFrame(col, row);
  piece->homeColumn = piece->baseColumn = col;
  piece->homeRow = piece->baseRow = row;
  piece->Move(boardCentreX - piece->GetW() / 2 + 5, boardCentreY - piece->GetH() / 2, true);
  tiles.PlacePiece(piece, col, row, 1);
  // The ID joins column and row, and rows stay below 100 because a cut has at most 80. The piece
  // of column 3, row 7 gets ID 307 and priority 10000 + 300 + 35 = 10335.
  piece->SetID(100 * col + row);
  piece->SetGroupPriority(kPieceBasePriority + 100 * col + 5 * row);
  piece->currentColumn = piece->currentRow = -1;
  return piece;
}

void JigsawGame::ColourLeader(TilePiece* leader) { static_cast<JigsawPiece*>(leader)->ApplyComputedColour(); }

void JigsawGame::PlaceWaiting(TilePiece* leader, int k, int total) {
  static_cast<JigsawPiece*>(leader)->PlaceInWaitingArea(k, total);
}

// Walks the cells column by column and lets each one still free seed a region of up to four. Cells
// taken by an earlier region are passed over, so the numbers run from 0 without gaps and the
// counter ends as the number of regions MakeGroups needs.
void JigsawGame::MakeRandomRegions() {
  int regions = 0;
  for (int col = 0; col < tiles.columns; ++col)
    for (int row = 0; row < tiles.rows; ++row)
      if (tiles.IsCellFree(col, row)) tiles.GrowRegion(col, row, 4, regions++);
  tiles.MakeGroups(regions);
  if (pixelate == 1 || colourCount != 0) PaintPiecesOnBoard();
}

void JigsawGame::AssignRegions() {
  for (int col = 0; col < tiles.columns; ++col)
    for (int row = 0; row < tiles.rows; ++row) {
      TileCell* cell = tiles.Cell(col, row);
      if (boardMap) {
        const int cellLevel = boardMap->level[col][row];
        TilePiece* piece = cell->occupant;
        // At level 2, a cell of level 1 is in place from the start, one of level 2 is to be
        // played, and one of level 3 stays hidden. Both the first and the last are marked settled,
        // so the player is not asked to fill them.
        const int placement = cellLevel == level  ? TilePiece::kLoose
                              : cellLevel < level ? TilePiece::kPlacedAtStart
                                                  : TilePiece::kHidden;
        if (piece) piece->placement = placement;
        if (placement != TilePiece::kLoose) cell->state = TileCell::kSettled;
        cell->value = boardMap->kind[col][row];
      } else {
        // Numbers blocks down each column of blocks. With nine rows, column 4, row 7 gives 1 * 9 /
        // 3 + 2 = 5; for single cells it gives 4 * 9 + 7 = 43. The division comes out even because
        // the rows were trimmed to whole blocks.
        cell->value = (col / blockWidth) * tiles.rows / blockHeight + row / blockHeight;
      }
    }
  // Tabs: at each edge shared by two blocks, a coin toss gives the two middle cells to one side,
  // for example cells (2, 1) and (3, 1) between the first two blocks. Each edge has two cells of
  // its own, so no toss overwrites a value another one reads, and the number of regions stays the
  // same.
  if (perfect == 2) {
    const int blockColumns = tiles.columns / 3, blockRows = tiles.rows / 3;
    for (int i = 0; i < blockColumns; ++i)
      for (int j = 0; j < blockRows; ++j) {
        if (i < blockColumns - 1) {
          TileCell* own = tiles.Cell(3 * i + 2, 3 * j + 1);
          TileCell* other = tiles.Cell(3 * i + 3, 3 * j + 1);
          if (RuntimeRandom::Next() % 2 == 0)
            own->value = other->value;
          else
            other->value = own->value;
        }
        if (j < blockRows - 1) {
          TileCell* own = tiles.Cell(3 * i + 1, 3 * j + 2);
          TileCell* other = tiles.Cell(3 * i + 1, 3 * j + 3);
          if (RuntimeRandom::Next() % 2 == 0)
            own->value = other->value;
          else
            other->value = own->value;
        }
      }
  }
  if (perfect >= 3 && perfect != 6) FixGivens();
  // Comes before MakeGroups, because the split doubles the region numbers and RegionCount already
  // answers with the doubled count.
  if (perfect == 5) SplitBlocks();
  tiles.MakeGroups(RegionCount());
  if (pixelate == 1 || colourCount != 0) PaintPiecesOnBoard();
  // Pieces for on-demand play wait off the screen until FeedPiece picks them.
  if (onDemand)
    for (TilePiece* piece : tiles.loosePieces)
      if (piece->waitSlot != TilePiece::kNotWaiting) piece->Move(-400, -400, true);
}

void JigsawGame::FixGivens() {
  for (int i = 0; i < tiles.columns / 3; ++i)
    for (int j = 0; j < tiles.rows / 3; ++j) {
      const int a = 3 * i, b = 3 * j + 1;
      // The sum is 3 * (i + j), so its parity alternates from block to block like a chessboard.
      // Block (0, 0) fixes its side cells (0, 1), (1, 0), (1, 2) and (2, 1); block (1, 0) fixes
      // only its centre, (4, 1).
      if (perfect == 4 && (a + b - 1) % 2 == 0) {
        tiles.FixCell(a, b);
        tiles.FixCell(a + 1, b - 1);
        tiles.FixCell(a + 1, b + 1);
        tiles.FixCell(a + 2, b);
      } else {
        tiles.FixCell(a + 1, b);
      }
    }
}

void JigsawGame::SplitBlocks() {
  // A block's cells count 0 to 8 row by row. Each line lists the cells that join corner 0, and the
  // other half is their mirror through the centre, 8 - k: 0, 1, 2, 5 faces 8, 7, 6, 3. A line must
  // not hold a cell together with its mirror, nor 4, the centre, which FixGivens has fixed.
  static const int kHalves[4][3] = {{1, 2, 5}, {1, 2, 3}, {1, 3, 6}, {3, 6, 7}};
  for (int i = 0; i < tiles.columns / 3; ++i)
    for (int j = 0; j < tiles.rows / 3; ++j) {
      // Read before the loop, which overwrites this very cell. Block 4 becomes regions 8 and 9.
      const int v = 2 * tiles.Cell(3 * i, 3 * j)->value;
      const int r = RuntimeRandom::Next() % 4;
      const int half[4] = {0, kHalves[r][0], kHalves[r][1], kHalves[r][2]};
      for (int k : half) {
        tiles.Cell(3 * i + k % 3, 3 * j + k / 3)->value = v;
        const int mirror = 8 - k;
        tiles.Cell(3 * i + mirror % 3, 3 * j + mirror / 3)->value = v + 1;
      }
    }
}

void JigsawGame::PaintPiecesOnBoard() {
  // Outside full mode the game screen lies lower by this amount, so it is taken off the height at
  // which the places are painted.
  const int drop = FullMode() ? 0 : kScreenDrop;
  for (TilePiece* piece : tiles.loosePieces) {
    if (FullMode() && piece->placement != TilePiece::kLoose) continue;
    static_cast<JigsawPiece*>(piece)->PaintOnBoard(piece->homeColumn * tiles.cellWidth + tiles.originX,
                                                   piece->homeRow * tiles.cellHeight + tiles.originY - drop,
                                                   colourCount != 0);
  }
}

void JigsawGame::PlaceStartPattern() {
  // A copy, so that the walk holds even if placing a group changes the engine's list.
  const std::vector<TilePiece*> pieces = tiles.loosePieces;
  for (TilePiece* piece : pieces) {
    const int c = piece->homeColumn, r = piece->homeRow;
    const int bc = c / 3, br = r / 3;
    bool place = false;
    // Leaves open only the cells in block rows 1 to 3 and the listed block columns: cell (4, 4)
    // lies in block (1, 1) and stays loose, while (0, 4) lies in block column 0 and is placed.
    // Types 2 and 3 place the cells whose column and row are both even or both odd.
    if (startType == 1) {
      const bool innerRow = br >= 1 && br <= 3;
      const bool innerColumn = bc == 1 || bc == 2 || bc == 4 || bc == 5 || bc == 7 || bc == 8;
      place = !(innerRow && innerColumn);
    } else if (startType == 2) {
      place = c % 2 == 0 && r % 2 == 0;
    } else if (startType == 3) {
      place = c % 2 == 1 && r % 2 == 1;
    }
    if (place) piece->PlaceGroup(c, r);
  }
}

void JigsawGame::PlaceStarters() {
  const std::vector<TilePiece*> pieces = tiles.loosePieces;
  const int n = static_cast<int>(pieces.size());
  for (int i = 0; i < n && starters > 0; ++i) {
    // Draws without repeats: a piece is taken with the chance of starters still due over pieces
    // still to be seen. With 2 due among 4, the first has 2 in 4; once it is taken, the next has 1
    // in 3. As the chance reaches certainty when the two are equal, the full number is always
    // drawn if there are enough pieces.
    if (RuntimeRandom::Next() % (n - i) >= starters) continue;
    pieces[i]->PlaceGroup(pieces[i]->homeColumn, pieces[i]->homeRow);
    --starters;
  }
}

// Priorities rise with column and row when the pieces are made, so without this the stacking order
// would follow the picture. An empty list returns early, since the draw divides by its size.
void JigsawGame::ShufflePriorities() {
  const int n = static_cast<int>(tiles.loosePieces.size());
  if (n == 0) return;
  for (int k = 0; k < kPriorityShuffles; ++k) {
    const int i = RuntimeRandom::Next() % n;
    const int j = RuntimeRandom::Next() % n;
    if (i == j) continue;
    TilePiece* a = tiles.loosePieces[i];
    TilePiece* b = tiles.loosePieces[j];
    const int pa = a->GetPriority(), pb = b->GetPriority();
    a->SetGroupPriority(pb);
    b->SetGroupPriority(pa);
  }
}

// ---------------------------------------------------------------- play

void JigsawGame::DroppedHome(TilePiece* piece) {
  AddSpeedBonus();
  Sound::Play(u"COIN_LETGO");
}

// In on-demand play a miss is answered at once and nothing welds. Otherwise the snaps come first
// and the leader is looked up after them, because a weld may have put the piece under another
// leader.
void JigsawGame::DroppedAway(TilePiece* piece) {
  if (onDemand) {
    WrongDrop(piece);
    return;
  }
  piece->TrySnapGroup();
  piece->TrySnapGroup();
  // Laid over picture already in place, the group would hide it: it goes
  // back to where it was taken.
  TilePiece* group = piece->TopLeader();
  if (CoversSettledCell(group)) group->MoveTo(group->savedX, group->savedY, kWrongDropMs);
}

// Checks the leader and each member by itself, since one cell may lie over settled picture while
// the others do not. A part counts only when nearer to a cell than half a cell's width: with 50
// pixel cells, 24 counts and 25 does not.
bool JigsawGame::CoversSettledCell(TilePiece* leader) {
  std::vector<TilePiece*> cellsOfGroup{leader};
  cellsOfGroup.insert(cellsOfGroup.end(), leader->members.begin(), leader->members.end());
  for (TilePiece* part : cellsOfGroup) {
    const TileEngine::DropCell under = tiles.NearestDropCell(part->GetX(), part->GetY());
    if (under.cell.x < 0 || under.distance >= tiles.cellWidth / 2) continue;
    if (const TileCell* cell = tiles.Cell(under.cell.x, under.cell.y); cell && cell->state == TileCell::kSettled)
      return true;
  }
  return false;
}

void JigsawGame::Welding() { Sound::Play(u"AU_BUTTON_CLICK"); }

void JigsawGame::WrongDrop(TilePiece* piece) {
  Sound::Play(kWrongDropSounds[wrongDropSound]);
  wrongDropSound = (wrongDropSound + 1) % 3;
  if (useTimer) SubtractTime(kWrongDropSeconds);
  // A miss dropped above the line uses up a hint and the piece flies home; at y 449 with two hints
  // given it still does, at y 450 it does not. The lost time is charged either way.
  if (piece->GetY() < kHintLine && hintsGiven < kMaxHints) {
    ++hintsGiven;
    piece->FlyHome();
    return;
  }
  piece->MoveTo(1000, 700, kWrongDropMs);
  // The state change waits as long as the move takes, so it comes when the piece has arrived.
  piece->ChangeState(JigsawPiece::kDriftEnd, kWrongDropMs);
}

void JigsawGame::FeedPiece() {
  if (!onDemand) return;
  std::vector<TilePiece*> waiting;
  for (TilePiece* piece : tiles.loosePieces)
    if (piece->waitSlot == TilePiece::kWaitingToCome) waiting.push_back(piece);
  // Has to come before the draw, which divides by the number of waiting pieces.
  if (waiting.empty()) return;
  TilePiece* next = waiting[RuntimeRandom::Next() % waiting.size()];
  next->waitSlot = 1;
  next->ChangeState(JigsawPiece::kDrift);
}

// May run again on a board that is already whole, after a drop, a skip or the scheduled check. The
// titleLowered and winRecorded flags keep the title from sinking further and the win from being
// written twice.
void JigsawGame::CheckSolved() {
  inputLocked = false;
  if (TileEditor()) return;
  tiles.JoinAdjacentPieces();
  tiles.JoinAdjacentPieces();
  const int open = tiles.CountOpenCells();
  if (FullMode() && open <= kSkipLeavesOpen && Hud().skipButton) Hud().skipButton->Hide();
  if (open != 0 || refused || !pictureResource) return;
  // Full mode keeps the HUD above the screen: its title comes down to say so.
  if (FullMode() && Hud().theTitle && !titleLowered) {
    Hud().theTitle->MoveRel(0, kFullTitleDrop);
    titleLowered = true;
  }
  ShowSolved();
  // These boards wait for the player's OK, which reaches PuzzleSolved through Notify. Other full
  // mode levels move on by themselves.
  if (!FullMode() || level == 4 || level == 5) {
    // The picture is whole: its time and its win are kept now; the OK that
    // the player still clicks only moves on.
    RecordWinOnce();
    if (!Hud().okButton) return;
    if (FullMode()) Hud().okButton->CenterAt(kFullCentreX, kFullCentreY, false);
    Hud().okButton->Show();
    Hud().okButton->FadeIn(255, kOkFadeMs, nullptr);
    return;
  }
  PuzzleSolved();
}

void JigsawGame::RecordWinOnce() {
  if (winRecorded) return;
  winRecorded = true;
  RecordWin();
}

void JigsawGame::PuzzleSolved() {
  // CheckSolved and repeated clicks on the OK button can both lead here; only the first call
  // schedules the leaving and starts the pieces' win state.
  if (solved) return;
  solved = true;
  RecordWinOnce();
  miniScript->ChangeState(kAfterSolved, kWinLeaveMs);
  playing = false;
  inputLocked = true;
  for (TilePiece* piece : tiles.loosePieces) static_cast<JigsawPiece*>(piece)->StartWinState();
}

bool JigsawGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (!object || !Hud().okButton || object->_member != Hud().okButton) return false;
  if (!FullMode()) Sound::Play(u"AU_BUTTON_CLICK");
  // The button waits unseen under the board: only a solved board answers it.
  if (!refused && pictureResource && tiles.CountOpenCells() == 0) PuzzleSolved();
  return true;
}

// Full mode sends up to four groups home for the player. What is counted is groups, not cells, and
// each home cell's state is read at its turn, because a group placed a moment earlier may already
// have filled it.
void JigsawGame::Skip() {
  if (!FullMode()) {
    MiniGame::Skip();
    return;
  }
  Sound::Play(u"AU_BUTTON_CLICK");
  if (tiles.CountOpenCells() <= kSkipLeavesOpen) return;
  int placed = 0;
  const std::vector<TilePiece*> pieces = tiles.loosePieces;
  for (TilePiece* piece : pieces) {
    const TileCell* home = tiles.Cell(piece->homeColumn, piece->homeRow);
    if (!home || home->state != TileCell::kOpen) continue;
    // The whole group goes home: a leader alone would leave its members
    // hanging on a settled, hidden piece.
    piece->PlaceGroup(piece->homeColumn, piece->homeRow);
    if (++placed == kSkipPlaces) {
      CheckSolved();
      break;
    }
  }
}

// ---------------------------------------------------------------- keys

bool JigsawGame::OnKey(SDLKey key, SDLMod mod) {
  // The base class has the first say; the keys below it answer only to access above that of a
  // player. 1, 2 and l build the same puzzle again without reading its options anew.
  if (MiniGame::OnKey(key, mod)) return true;
  if (accessLevel <= Framework::kPlayer) return false;
  if (key == SDLK_1 || key == SDLK_2 || key == SDLK_l) {
    NewPuzzle();
    return true;
  }
  return tiles.DeveloperKey(key, accessLevel);
}

bool JigsawGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (MiniGame::OnCheatCode(letter, number, text)) return true;
  if (letter == u'g') {
    tiles.moveGrid = number;
    return true;
  }
  return tiles.CheatCode(letter, number);
}
