/*
 * Deals the open cells of a 5 x 5 board to one-colour pawns and watches for the board to be filled
 * again. NewPuzzle checks the options, puts a tile on every cell, and MakeGroups gathers the tiles
 * of one colour under a leader and empties their cells. From then on tiles.loosePieces holds the
 * leaders, and the play methods work on that list. A release runs PieceReleased and CheckSolved,
 * which drops loose pawns, pushes off bumped ones and counts the open cells. The flag bumping
 * tells the cell methods that a player's drop is being tried.
 */
#include "tanglor3/unbuilt/PackItGame.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/NoPoint.h"
#include "tanglor3/unbuilt/PackItPiece.h"

namespace {

// A pawn cell total the board can take, and the cells it leaves blocked.
constexpr int kPlayableTotals[] = {16, 18, 21, 24, 25};
// Colour frames run from 0 to kBlocked, so 14 + 1 = 15 colours is the most a puzzle may ask for.
constexpr int kMaxColoursShown = PackItGame::kBlocked + 1;

}  // namespace

PackItGame::PackItGame(MyScript* script) : MiniGame(script), tiles(this, cast) {
  SetName(u"Pack It Game");
  LoadImageGroup(u"PackIt");
  inputLocked = false;
  Rewards().bonusAwarded = 1;
  StartClock();
}

PackItGame::~PackItGame() {
  // The pieces were built with a pointer to this game, so they are removed while it still exists.
  destroying = 1;
  tiles.RemoveAllPieces();
}

bool PackItGame::TileEditor() { return accessLevel == Framework::kSuperUser; }

// ---------------------------------------------------------------- the contract

void PackItGame::ClearPieces(bool final) { tiles.RemoveAllPieces(); }

void PackItGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  tiles.ResetAllCells();
  ReadOptions();
  PlayMusic();
}

void PackItGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const char16_t* key, int fallback) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, fallback);
  };
  maxColors = number(u"maxColors", 15);
  board = number(u"board", 0);
  allowRotate = number(u"allowRotate", 0);
  // Pawns and their cells each fit the tray's 25 cells, so their product
  // cannot overflow; the digits of pawnVary come from its magnitude.
  auto bounded = [this](const char16_t* key, int fallback, int least, int most) {
    return ConfigRange::Int(gameConfig, puzzleSection, key, fallback, least, most);
  };
  pawnMaxColor = bounded(u"pawnMaxColor", 5, 1, kSide * kSide);
  pawnSize = bounded(u"pawnSize", 5, 1, kSide * kSide);
  // The lower limit is -INT_MAX and not INT_MIN, because std::abs of INT_MIN overflows. Zero means
  // pawns of equal size, pawnSize cells each.
  pawnVary = bounded(u"pawnVary", 0, -INT_MAX, INT_MAX);
  pixelate = number(u"pixelate", 0);
  alphaBlend = number(u"alphaBlend", 0);
  colourKey = number(u"color", 0);
  bumping = false;
  board = 1;
  layoutCentreX = kLayoutCentreX;
  layoutCentreY = kLayoutCentreY;
  fullSpreadX = kFullSpreadX;
}

void PackItGame::LogDebugStatus() { LogStatus(Text::Format(u"Board %d; Colors %d", board, maxColors)); }

void PackItGame::DoState(int state) {
  if (state == kPlay) inputLocked = false;
  if (state == kLeaveNow) LeaveGame();
}

// ---------------------------------------------------------------- building

int PackItGame::CountPawnDigits() {
  // Each decimal digit is the size of one pawn: 5556 gives 6 + 5 + 5 + 5 = 21 cells and four
  // pawns. The count overwrites pawnMaxColor, so callers come here only when pawnVary is not zero;
  // otherwise the count read from the options would be lost.
  int total = 0, digits = 0;
  for (int v = std::abs(pawnVary); v > 0; v /= 10) {
    total += v % 10;
    ++digits;
  }
  pawnMaxColor = digits;
  return total;
}

// Equal pawns take the order numbers in turn, by remainder. With pawnVary the digits are used up
// from the lowest: for 5556, m 0 to 5 falls to pawn 0 and m 12 becomes 12 - 6 - 5 = 1, below the
// next 5, so pawn 2. As m stays below the digits' sum, the result stays below their count.
int PackItGame::PawnOfOrder(int m) const {
  if (pawnVary == 0) return pawnMaxColor > 0 ? m % pawnMaxColor : 0;
  int k = 0;
  for (int v = std::abs(pawnVary); v > 0 && m >= v % 10; v /= 10) {
    m -= v % 10;
    ++k;
  }
  return k;
}

// Blocked and pawn cells must add up to 25: 24 blocks one, 21 four, 18 the diagonal and two more
// (seven), 16 nine. A total of 25 gets an empty list.
std::vector<Pt> PackItGame::BlockedCells(int d) {
  std::vector<Pt> cells;
  if (d == 24) cells = {Pt(2, 2)};
  if (d == 21) cells = {Pt(1, 1), Pt(3, 3), Pt(1, 3), Pt(3, 1)};
  if (d == 18 || d == 16) {
    for (int k = 0; k < kSide; ++k) cells.push_back(Pt(k, k));
    cells.push_back(Pt(1, 2));
    cells.push_back(Pt(3, 2));
  }
  if (d == 16) {
    cells.push_back(Pt(1, 3));
    cells.push_back(Pt(3, 1));
  }
  return cells;
}

// Swaps reach only the places 0 to maxColors - 2, so the last colour keeps its place. With 15
// colours that is kBlocked, which therefore is never dealt to a pawn. Playable must have passed
// first: a maxColors of 1 would make the remainder divide by zero.
void PackItGame::ShuffleColours() {
  colourTable.assign(std::max(maxColors, 0), 0);
  for (int i = 0; i < maxColors; ++i) colourTable[i] = i;
  for (int k = 0; k < kColourShuffles; ++k) {
    const int a = RuntimeRandom::Next() % (maxColors - 1);
    const int b = RuntimeRandom::Next() % (maxColors - 1);
    std::swap(colourTable[a], colourTable[b]);
  }
}

void PackItGame::Refuse(const std::u16string& why) {
  DebugVar2(0, u"Bad Puzzle Information %ls: %ls", puzzleSection.c_str(), why.c_str());
  // The flag stays set until NewPuzzle meets a playable puzzle, and until then CheckSolved neither
  // drops pawns nor reports a win.
  const bool again = refused;
  refused = true;
  // A refusal met while leaving for the next puzzle does not leave again.
  if (!again) LeaveGame();
}

bool PackItGame::Playable() {
  // The colours come from 0 .. maxColors - 1, the last kept back: below two
  // there is none to deal, above the tiles' colours there is no look.
  if (maxColors < 2 || maxColors > kMaxColoursShown) {
    Refuse(Text::Format(u"maxColors %d is not 2 to %d", maxColors, kMaxColoursShown));
    return false;
  }
  // Comes before the test of pawnMaxColor below, since CountPawnDigits sets that number. For equal
  // pawns, 5 x 5 = 25 is accepted and 4 x 5 = 20 is refused.
  const int d = pawnVary != 0 ? CountPawnDigits() : pawnSize * pawnMaxColor;
  if (std::find(std::begin(kPlayableTotals), std::end(kPlayableTotals), d) == std::end(kPlayableTotals)) {
    Refuse(Text::Format(u"%d pawn cells do not fill the board", d));
    return false;
  }
  if (pawnMaxColor < 1 || pawnMaxColor > maxColors - 1) {
    Refuse(Text::Format(u"%d pawns need more than %d colours", pawnMaxColor, maxColors));
    return false;
  }
  return true;
}

void PackItGame::NewPuzzle() {
  if (!Playable()) return;
  refused = false;
  BeginPuzzle();
  solved = false;
  ShuffleColours();
  tiles.RemoveAllPieces();
  tiles.offsetRows = false;
  tiles.columns = tiles.rows = kSide;
  imageName = u"PackItTilesA3";
  pieceOffsetX = pieceOffsetY = 0;
  {
    // Built without a cast, only to read the tile's size, and gone at the end of this block.
    CastMemberImage measure(nullptr, imageName, -10000, -10000, 10000, false);
    tiles.cellWidth = measure.GetW() + kCellMargin;
    tiles.cellHeight = measure.GetH() + kCellMargin;
  }
  tiles.originX = layoutCentreX - 3 * tiles.cellWidth;
  tiles.originY = layoutCentreY - 3 * tiles.cellHeight;
  const int d = pawnVary != 0 ? CountPawnDigits() : pawnSize * pawnMaxColor;
  // One order number is drawn for each pawn cell. The blocked cells are made first and then
  // skipped as occupied, which leaves exactly d cells, so next never runs past the numbers drawn.
  tiles.ShuffleOrder(d);
  for (const Pt& cell : BlockedCells(d)) MakeCell(cell.x, cell.y, kBlocked);
  int next = 0;
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row)
      if (!tiles.Cell(col, row)->occupant) MakeCell(col, row, colourTable[PawnOfOrder(tiles.order[next++])]);
  MakeGroups();
  ScheduleSolvedCheck(kSolvedCheckMs);
  // Holds until DoState meets kPlay or CheckSolved runs; both unlock it.
  inputLocked = true;
  if (puzzleNumber == 1)
    ChangeStateWithHelp(kHelpTopic, kPlay, kHelpDelayMs);
  else
    miniScript->ChangeState(kPlay, 1);
}

TilePiece* PackItGame::MakeTilePiece(int col, int row) {
  auto* piece = new PackItPiece(cast, this, 0);
  piece->AllowInput(true);
  if (!TileEditor()) piece->AllowTracking(true);
  piece->SetColourFrame(3);
  piece->Move(layoutCentreX - piece->GetW() / 2 + 5, layoutCentreY - piece->GetH() / 2, true);
  PlacePiece(piece, col, row, 1);
  // PlacePiece has just set these to the cell. They go back to -1, the mark of a pawn off the
  // tray, by which DropAllLoose picks what to drop. Home keeps the dealt cell, and PawnViews
  // compares base with it to detect a turn.
  piece->currentColumn = piece->currentRow = -1;
  piece->homeColumn = piece->baseColumn = col;
  piece->homeRow = piece->baseRow = row;
  return piece;
}

void PackItGame::MakeCell(int col, int row, int value) {
  TileCell* cell = tiles.Cell(col, row);
  if (!cell) return;
  cell->value = value;
  if (value != kBlocked) {
    MakeTilePiece(col, row);
    return;
  }
  auto* piece = new PackItPiece(cast, this, 0);
  piece->AllowInput(true);
  if (!TileEditor()) piece->AllowTracking(true);
  piece->group = kBlocked;
  PlacePiece(piece, col, row, 0);
  piece->currentColumn = piece->currentRow = -1;
  piece->homeColumn = piece->baseColumn = col;
  piece->homeRow = piece->baseRow = row;
}

void PackItGame::PlacePiece(PackItPiece* piece, int col, int row, int how) {
  TileCell* cell = tiles.Cell(col, row);
  if (!piece || !cell) return;
  // The occupant is about to be overwritten, so the pawn beneath is marked now; CheckSolved pushes
  // off the marked pawns later.
  if (bumping && cell->occupant && cell->occupant != piece) static_cast<PackItPiece*>(cell->occupant)->MarkBumped();
  cell->occupant = piece;
  cell->state = how == 3 ? TileCell::kSettled : how + 1;
  piece->currentColumn = col;
  piece->currentRow = row;
  // While building outside the tile editor only the cell is recorded; MakeGroups moves the pawns
  // to their waiting places afterwards.
  if (how == 0 || how == 3 || (how == 1 && TileEditor()))
    piece->Move(tiles.CellX(col, row) + pieceOffsetX, tiles.CellY(col, row) + pieceOffsetY, true);
}

void PackItGame::MakeGroups() {
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row) {
      TileCell* cell = tiles.Cell(col, row);
      if (!cell->occupant) continue;
      cell->occupant->SetColourFrame(cell->value);
      // The dealt colour has served once the frame is set. Back at -1, the cell no longer makes
      // CellConflict turn away other groups.
      cell->value = -1;
    }
  // The editor keeps single tiles on their cells, so nothing is gathered or moved.
  if (TileEditor()) return;
  auto gather = [this](int g, int layerNumber) {
    PackItPiece* leader = GatherGroup(g, layerNumber);
    if (leader && allowRotate) {
      const int turns = RuntimeRandom::Next() % 4;
      // The blocked cells are no pawn: turned, they would leave the cells
      // they block. Their draw is still made, so a seed deals as before.
      if (g != kBlocked) leader->RotateGroup(turns);
    }
  };
  // Colours no pawn received yield no leader and are passed over. With 15 colours the last entry
  // is kBlocked, so the blocked cells are gathered here too, on layer 150.
  for (int k = 0; k < maxColors; ++k) gather(colourTable[k], kLayerStep * (k + 1));
  // Blocked cells kept out of a short colour table still leave with the board.
  if (maxColors <= kBlocked) gather(kBlocked, kLayerStep * (maxColors + 1));
  // Numbers start at 1 for the stored positions, while the waiting column counts from 0: the first
  // pawn waits at y 150, the third at 166.
  int i = 0;
  for (TilePiece* entry : tiles.loosePieces) {
    auto* pawn = static_cast<PackItPiece*>(entry);
    ++i;
    if (pawn->group == kBlocked) continue;
    const Pt stored = ConfigRange::Position(gameConfig, puzzleSection, SPN(u"pos", i), kNoPoint);
    if (stored == kNoPoint)
      pawn->Move(kWaitX, kWaitTop + kWaitStep * (i - 1), true);
    else
      pawn->Move(stored.x, stored.y, true);
    pawn->ApplyLayer();
  }
}

PackItPiece* PackItGame::GatherGroup(int g, int layerNumber) {
  PackItPiece* leader = nullptr;
  for (int row = 0; row < kSide; ++row)
    for (int col = 0; col < kSide; ++col) {
      TileCell* cell = tiles.Cell(col, row);
      auto* piece = static_cast<PackItPiece*>(cell->occupant);
      if (!piece || piece->group != g) continue;
      piece->layer = piece->winLayer = layerNumber;
      if (!leader) {
        leader = piece;
        // Only the leader joins the loose list, so loops over that list meet a pawn once, however
        // many cells it has.
        tiles.loosePieces.push_back(piece);
      } else {
        leader->Attach(piece);
        piece->isMember = 1;
      }
      // A pawn's cells are emptied so they can be filled again, while a blocked cell keeps its
      // occupant and stays taken.
      if (g == kBlocked)
        piece->AllowInput(false);
      else
        cell->occupant = nullptr;
    }
  return leader;
}

// Uses the colour table, cell sizes and origin that NewPuzzle sets up, so a puzzle must have been
// dealt before.
void PackItGame::DealRegions() {
  if (!Playable()) return;
  tiles.RemoveAllPieces();
  const int d = pawnVary != 0 ? CountPawnDigits() : pawnSize * pawnMaxColor;
  for (const Pt& cell : BlockedCells(d)) MakeCell(cell.x, cell.y, kBlocked);
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row)
      if (!tiles.Cell(col, row)->occupant) MakeTilePiece(col, row);
  int regions = 0;
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row)
      if (tiles.IsCellFree(col, row)) tiles.GrowRegion(col, row, kRegionCells, regions++);
  tiles.ShuffleOrder(regions);
  std::vector<int> rank(regions);
  // Inverts the shuffled order: an order of 2, 0, 1 gives region 2 rank 0, region 0 rank 1 and
  // region 1 rank 2. The rank decides colour, group and layer.
  for (int k = 0; k < regions; ++k) rank[tiles.order[k]] = k;
  // Regions may outnumber the colours: the colours go round, and each region
  // keeps a group of its own past the blocked mark, so no two pawns pass for one.
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row) {
      TileCell* cell = tiles.Cell(col, row);
      auto* piece = static_cast<PackItPiece*>(cell->occupant);
      if (piece && piece->group != kBlocked && cell->value >= 0) {
        const int k = rank[cell->value];
        piece->SetColourFrame(colourTable[k % (maxColors - 1)]);
        // With 6 colours, ranks 0 and 5 share a colour but get groups 15 and 20.
        piece->group = kFirstRegionGroup + k;
      }
    }
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row) tiles.Cell(col, row)->value = -1;
  for (int k = 0; k < regions; ++k) GatherGroup(kFirstRegionGroup + k, kLayerStep * (k + 1));
  GatherGroup(kBlocked, kLayerStep * (regions + 1));
  for (size_t i = 0; i < tiles.loosePieces.size(); ++i) {
    auto* pawn = static_cast<PackItPiece*>(tiles.loosePieces[i]);
    if (pawn->group == kBlocked) continue;
    const Pt place = RegionWaitingPlace(static_cast<int>(i));
    pawn->Move(place.x, place.y, true);
    pawn->ApplyLayer();
  }
}

// Four places to a column, each a little lower than the last: i = 5 gives x 1 * 20 + 10 = 30 and y
// 100 + 12 + 10 = 122. After 36 places they start over.
Pt PackItGame::RegionWaitingPlace(int i) {
  const int at = i % kRegionPlaces;
  return Pt(at / 4 * 20 + 10, at % 4 * 100 + at * 10 / 4 + 10);
}

// ---------------------------------------------------------------- play

void PackItGame::DropPiece(PackItPiece* piece, int x, int y, bool byPlayer) {
  if (!piece || piece->group == kBlocked) return;
  const TileEngine::DropCell drop = tiles.NearestDropCell(x, y);
  // Two cell widths or more from the nearest cell, the pawn simply stays where it was let go.
  if (drop.distance >= 2 * tiles.cellWidth) return;
  const Pt nearest = drop.cell;
  // Must be off again on leaving, or later automatic drops would be judged and marked as the
  // player's.
  bumping = byPlayer;
  if (piece->CanPlaceGroup(nearest.x, nearest.y)) {
    piece->PlaceGroup(nearest.x, nearest.y);
    if (byPlayer) Sound::Play(u"COIN_PLACED");
  } else if (byPlayer) {
    Sound::Play(u"COIN_LETGO");
  }
  bumping = false;
}

// A cell off the board is refused in both modes. While bumping, the answer is the group lying
// there, which for a blocked cell is kBlocked; otherwise 0 means the cell can be taken.
int PackItGame::CellConflict(int col, int row, int group) {
  TileCell* cell = tiles.Cell(col, row);
  if (!cell) return kNoCell;
  if (bumping) return cell->occupant ? cell->occupant->group : -1;
  if (cell->state != TileCell::kOpen) return kNoCell;
  if (cell->value != -1 && cell->value != group) return cell->value;
  return 0;
}

// Moves the pawn to the lowest layer and shifts up only those that were below it, so layers stay
// distinct: releasing 30 among 10, 20, 30 makes it 10 and the others 20 and 30.
void PackItGame::RaisePriorities(PackItPiece* piece) {
  const int former = piece->layer;
  piece->layer = kLayerStep;
  piece->ApplyLayer();
  for (TilePiece* entry : tiles.loosePieces) {
    auto* other = static_cast<PackItPiece*>(entry);
    if (other == piece || other->layer >= former) continue;
    other->layer += kLayerStep;
    other->ApplyLayer();
  }
}

void PackItGame::PieceReleased(PackItPiece* piece, int button) {
  if (inputLocked) return;
  playing = true;
  CountAction();
  RaisePriorities(piece);
  if (TileEditor()) {
    tiles.SelectPiece(piece);
    return;
  }
  CheckSolved();
  if (piece == tiles.selectedPiece) {
    piece->ApplyLayer();
    tiles.selectedPiece = nullptr;
  }
}

void PackItGame::DropAllLoose() {
  // Works on a copy, so a drop that changes the loose list cannot upset the loop. These drops make
  // no sound and push nothing off.
  const std::vector<TilePiece*> pawns = tiles.loosePieces;
  for (TilePiece* entry : pawns)
    if (entry->currentColumn == -1) DropPiece(static_cast<PackItPiece*>(entry), entry->GetX(), entry->GetY(), false);
}

void PackItGame::CheckSolved() {
  inputLocked = false;
  if (TileEditor() || refused) return;
  DropAllLoose();
  const std::vector<TilePiece*> pawns = tiles.loosePieces;
  for (TilePiece* entry : pawns) {
    auto* pawn = static_cast<PackItPiece*>(entry);
    if (pawn->bumped) pawn->BumpOff();
  }
  // With no pieces dealt there may be no open cell either, and that must not count as a win.
  if (tiles.CountOpenCells() != 0 || tiles.loosePieces.empty()) return;
  Sound::Play(u"COIN_SOLVED");
  PuzzleSolved();
}

void PackItGame::PuzzleSolved() {
  // Keeps a repeated check from recording the win twice; NewPuzzle clears the flag.
  if (solved) return;
  solved = true;
  RecordWin();
  Clocks().countUpOn = false;
  Clocks().secondMark = -2;
  const int n = static_cast<int>(tiles.loosePieces.size());
  // Leaves half a second for each loose piece, the blocked group included, and two seconds more:
  // six pieces give 5000 ms.
  miniScript->ChangeState(kAfterSolved, n * kWinStepMs + kWinTailMs);
  // Needed because CheckSolved unlocked input just before.
  inputLocked = true;
  for (int i = 0; i < n; ++i) static_cast<PackItPiece*>(tiles.loosePieces[i])->StartWinState(i);
}

void PackItGame::PaintPawnsOnBoard() {
  tiles.PaintGuidesOn(gameScreen, [](const TilePiece* piece) { return piece->group != kBlocked; });
}

std::vector<const PackItPiece*> PackItGame::Pawns() const {
  std::vector<const PackItPiece*> pawns;
  for (TilePiece* entry : tiles.loosePieces)
    if (entry->group != kBlocked) pawns.push_back(static_cast<const PackItPiece*>(entry));
  return pawns;
}

std::vector<PackItGame::PawnView> PackItGame::PawnViews() const {
  std::vector<PawnView> views;
  for (TilePiece* entry : tiles.loosePieces) {
    if (entry->group == kBlocked) continue;
    PawnView view;
    view.x = entry->GetX();
    view.y = entry->GetY();
    view.homeColumn = entry->homeColumn;
    view.homeRow = entry->homeRow;
    view.layer = static_cast<PackItPiece*>(entry)->layer;
    view.onTray = entry->currentColumn >= 0;
    // A pawn is turned when a member's offset from its leader differs between base and home, say
    // (0, 1) against a dealt (1, 0). A pawn of one cell never shows as turned.
    for (const TilePiece* m : entry->members)
      view.turned = view.turned || m->baseColumn - entry->baseColumn != m->homeColumn - entry->homeColumn ||
                    m->baseRow - entry->baseRow != m->homeRow - entry->homeRow;
    views.push_back(view);
  }
  return views;
}

// ---------------------------------------------------------------- keys and saves

void PackItGame::OnSpaceKey() {
  // Turning by key also needs an access level above kPlayer.
  if (accessLevel <= Framework::kPlayer || !allowRotate || TileEditor() || !tiles.selectedPiece) return;
  static_cast<PackItPiece*>(tiles.selectedPiece)->RotateGroup(1);
}

bool PackItGame::OnKey(SDLKey key, SDLMod mod) {
  if (MiniGame::OnKey(key, mod)) return true;
  // Swallowed here, so the tile engine's developer keys never receive it.
  if (key == SDLK_h) return true;
  return tiles.DeveloperKey(key, accessLevel);
}

bool PackItGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  MiniGame::OnCheatCode(letter, number, text);
  if (letter == u'l' || letter == u'm') {
    (letter == u'l' ? board : maxColors) = number;
    NewPuzzle();
  } else if (letter == u's') {
    SavePuzzle(number);
  } else {
    tiles.CheatCode(letter, number);
  }
  return true;
}

void PackItGame::SaveOptions() {
  if (!gameConfig) return;
  gameConfig->Write(puzzleSection, u"maxColors", maxColors);
  gameConfig->Write(puzzleSection, u"board", board);
  // Counts occupied cells only, column by column, so the third key belongs to the third occupied
  // cell and not to the third cell.
  int k = 0;
  for (int col = 0; col < tiles.columns; ++col)
    for (int row = 0; row < tiles.rows; ++row)
      if (TilePiece* piece = tiles.Cell(col, row)->occupant)
        gameConfig->Write(puzzleSection, SPN(u"p", ++k), piece->group);
  SaveSeed();
}
