/*
 * Runs a tile puzzle on staggered rows, solved when touching edges show the same colour and none
 * of them is blank. ReadOptions picks the board, the colours and the turning; NewPuzzle lays tiles
 * whose shared edges match, then mixes places and turns, so the layout as built is a solution. A
 * board cell and its tile's col and row name the same place, and PlaceTile sets both. A swap or a
 * turn locks input until CheckSolved unlocks it, shows the seams, scores whole tiles and finds the
 * win. The button shown then leads through PuzzleSolved to the coins.
 */
#include "tanglor3/minigames/GapWarGame.h"

#include <algorithm>
#include <climits>
#include <set>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/minigames/Board.h"
#include "tanglor3/minigames/GapWarPiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"

namespace {

constexpr unsigned int kSeamShowMs = 180;
constexpr int kSeamAlpha = 150;
constexpr int kSeamStartAlpha = 128;
constexpr int kCoinsMs = 750;
constexpr int kHelpWaitMs = 50;
constexpr int kSeamFrames = 14;
// Slots in the shuffle array of kCoins. The swaps index it up to the tile count less one, so the
// count must stay within this size.
constexpr int kFinaleOrder = 200;
constexpr int kFinaleSwaps = 1000;
constexpr int kExchangeKey = 50;
constexpr int kSwapMsBase = 1000;

}  // namespace

// Input starts locked: kPlay opens it, and NewPuzzle shuts it again until the first CheckSolved.
GapWarGame::GapWarGame(MyScript* script) : MiniGame(script) {
  SetName(u"GapWar Game");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GapWar", nullptr, 0);
  LoadImageGroup(u"GapWar");
  Rewards().bonusAwarded = 1;
  inputLocked = true;
  StartClock();
}

GapWarGame::~GapWarGame() {
  // Set before the tiles go, so that whatever their removal calls can already see it.
  destroying = 1;
  ClearTiles();
}

// At this level a board is laid without scrambling or turning, clicks edit it, and CheckSolved
// returns before it compares edges.
bool GapWarGame::Editor() const { return accessLevel == Framework::kSuperUser; }

// Without a screen to ask, the plain priority stands.
int GapWarGame::TilePriority(int p) { return gameScreen ? gameScreen->GetYourPriority(p) : p; }

// ---------------------------------------------------------------- the contract

void GapWarGame::ClearPieces(bool final) { ClearTiles(); }

void GapWarGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  boardCentre = Pt(kCentreX, kCentreY);
  // The board must exist before ReadOptions, which asks it whether the chosen layout is there.
  board = std::make_unique<Board>(u"CFG_BOARD");
  board->SetSize(kColumns, kRows);
  ReadOptions();
  PlayMusic();
  if (HelpState().helpTopic1 != 0)
    ShowHelp(HelpState().helpTopic1, kPlay, false);
  else
    miniScript->ChangeState(kPlay, kHelpWaitMs);
}

void GapWarGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const std::u16string& key, int fallback) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, fallback);
  };
  tileType = number(u"tileType", 1);
  // The tile sheets hold ten edge colours; blanking -bricks edges must not
  // overflow.
  maxColors = ConfigRange::Int(gameConfig, puzzleSection, u"maxColors", kMostColours, 1, kMostColours);
  // Free play takes its colours from the picture: picture 3 gives 5 colours, while picture 9 asks
  // for 11 and SetMaxColors cuts that to 10.
  if (!questMode && Files().basePicture != 0) maxColors = Files().basePicture + 2;
  SetMaxColors(maxColors);
  boardNumber = number(u"board", puzzleNumber);
  // A board that is not there would lay no tile, and an empty board is solved
  // at once: the puzzle's own board is laid instead.
  if (!board->HasLayout(boardNumber) && board->HasLayout(puzzleNumber)) {
    ConfigRange::Say(gameConfig, puzzleSection, u"board", ConfigRange::Text(gameConfig, puzzleSection, u"board", u""),
                     Text::Format(u"names no board of %ls: board %d is used", board->GetConfig()->GetFileName().c_str(),
                                  puzzleNumber));
    boardNumber = puzzleNumber;
  }
  // Board 16 takes tile set 1, board 17 set 2. The set picks the sheets, scales the screw and the
  // seams, and sets how many tiles a hint helps.
  tileType = boardNumber < 17 ? 1 : 2;
  // 0 no tile turns, 1 one tile, 2 about half, 3 every tile.
  rotateFlag = ConfigRange::Int(gameConfig, puzzleSection, u"rotateFlag", 0, 0, 3);
  bricks = ConfigRange::Int(gameConfig, puzzleSection, u"bricks", 0, -INT_MAX, INT_MAX);
  repeat = number(u"repeat", 0);
  if (Hud().okButton) Hud().okButton->SetAlpha(0);
  ShowTitle();
}

void GapWarGame::StartPlay() { NewPuzzle(); }

void GapWarGame::LeaveGame() {
  if (gameScreen) {
    // The menu shows through while the game fades away.
    gameScreen->SetImage(nullptr);
    gameScreen->UseTransparency(true);
  }
  MiniGame::LeaveGame();
}

void GapWarGame::LogDebugStatus() { LogStatus(SPN(u"Board ", boardNumber) + SPN(u"; Colors ", maxColors)); }

std::u16string GapWarGame::GetDebugLabel() {
  return Files().basePicture != 0 ? SPN(u"  C-", Files().basePicture + 2) : u"";
}

void GapWarGame::DoState(int state) {
  switch (state) {
    case kPlay:
      inputLocked = false;
      EnableButtons(true);
      break;
    // The tiles take turns in random order, and delay counts what SpawnSeamCoins returns, in steps
    // of 100 ms. If three tiles return 2, 0 and 1, they start at 0, 200 and 200 ms, and
    // kAfterSolved follows after 3 * 100 + 1000 = 1300 ms.
    case kCoins: {
      int delay = 0;
      const int count = static_cast<int>(tiles.size());
      if (count > 0) {
        int order[kFinaleOrder];
        for (int i = 0; i < kFinaleOrder; ++i) order[i] = i;
        for (int k = 0; k < kFinaleSwaps; ++k) {
          const int a = RuntimeRandom::Next() % count, b = RuntimeRandom::Next() % count;
          std::swap(order[a], order[b]);
        }
        for (int i = 0; i < count; ++i) delay += tiles[order[i]]->SpawnSeamCoins(delay * 100);
      }
      miniScript->ChangeState(kAfterSolved, delay * 100 + 1000);
      // With repeat set, the puzzle just solved is chosen as the next one.
      if (repeat) myScript->ChooseNextPuzzle(myScript->GetFlow().currentPuzzle);
      break;
    }
    case kLeaveNow:
      LeaveGame();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- building

bool GapWarGame::SheetsServe() {
  // The sheets are measured through members that belong to no cast and lie far off the screen. The
  // first sheet that does not serve ends the test, and sheet A alone sets the part size that
  // NewPuzzle and MakeTiles use.
  for (const std::u16string& sheet : {imageA, imageB, imageC, imageD}) {
    CastMemberImage measure(nullptr, sheet, -10000, -10000, TilePriority(GapWarPiece::kTilePriority), false);
    if (!PictureServes(&measure, sheet)) return false;
    if (sheet != imageA) continue;
    partWidth = measure.GetW();
    partHeight = measure.GetH();
  }
  return true;
}

// Tests sheets and layout before ClearTiles, so a puzzle refused there leaves the tiles of the
// present one standing. After that the order matters: lay the tiles, settle the edge colours,
// blank border edges, then turn and scramble.
void GapWarGame::NewPuzzle() {
  imageA = SPN(u"GapWarTilesA", tileType);
  imageB = u"GapWarTilesB";
  imageC = SPN(u"GapWarTilesC", tileType);
  imageD = SPN(u"GapWarTilesD", tileType);
  // Nothing is begun of a puzzle that cannot be laid.
  if (!SheetsServe()) return;
  if (!board->HasLayout(boardNumber)) {
    CannotPlay(Text::Format(u"%ls cannot be played: %ls has no board %d for %ls", GetName().c_str(),
                            board->GetConfig() ? board->GetConfig()->GetFileName().c_str() : u"CFG_BOARD", boardNumber,
                            puzzleSection.c_str()));
    return;
  }
  BeginPuzzle();
  ClearTiles();
  solved = false;
  building = true;
  // Needs the part size from SheetsServe: a tile is two parts wide and two parts high.
  board->LoadLayout(boardNumber, 2 * partWidth, 2 * partHeight);
  board->CenterOn(kCentreX, kCentreY);
  // Layout points are numbered from 1, and an x of -1 ends the list.
  for (int k = 1;; ++k) {
    const Pt point = board->GetLayoutPoint(k);
    if (point.x == -1) break;
    if (!board->GetCell(point.x, point.y)) {
      DebugVar2(0, u"GapWar: point %d of %ls (%d, %d) lies outside the board; no tile", k,
                board->GetSectionName().c_str(), point.x, point.y);
      continue;
    }
    MakeTiles(point.x, point.y);
  }
  // With no tiles CheckSolved would find no mismatch and call the board solved, so the puzzle
  // stops here.
  if (tiles.empty()) {
    building = false;
    CannotPlay(Text::Format(u"%ls cannot be played: every point of %ls lies outside the board", GetName().c_str(),
                            board->GetSectionName().c_str()));
    return;
  }
  ColorEdges();

  std::vector<GapWarPiece*> unnailed;
  for (GapWarPiece* tile : TilesInBoardOrder())
    if (tile->nail == 0) unnailed.push_back(tile);
  // Nailed tiles take no part in this draw; those with nail 2 were made rotatable in MakeTiles
  // whatever the flag says.
  if (rotateFlag != 0) {
    int n = static_cast<int>(unnailed.size());
    for (GapWarPiece* tile : unnailed) {
      if (rotateFlag == 3) {
        tile->SetRotatable(true);
        continue;
      }
      if (rotateFlag == 2 && RuntimeRandom::Next() % 2 == 1) {
        tile->SetRotatable(true);
        continue;
      }
      if (n == 0) continue;
      // A draw that picks one tile with equal chances: with three tiles the odds are 1 in 3, then
      // 1 in 2, then certain, and n = 0 ends it. Under flag 2 it runs among the tiles that lost
      // their coin toss, so even if all lose, one still turns.
      if (RuntimeRandom::Next() % n == 0) {
        tile->SetRotatable(true);
        n = 0;
      } else {
        --n;
      }
    }
  }
  // Blanked while the tiles are still at home, so a blank lies on the outer border of the solution
  // and not between two neighbours.
  ApplyBricks();
  for (GapWarPiece* tile : TilesInBoardOrder()) {
    tile->ComposeTurnImage();
    if (!tile->rotatable || Editor()) continue;
    const int f = rotateFlag == 3 ? RuntimeRandom::Next() % 4 : RuntimeRandom::Next() % 4 + 1;
    tile->RotateColours(f);
    // Kept from 0 to 3: a draw of 4 is stored as 0.
    tile->turns = f % 4;
  }
  exchangesMade = 0;
  if (!Editor()) Scramble();
  building = false;
  // While this is off, the first CheckSolved marks tiles that chance made whole as scored but pays
  // nothing for them. That check then turns it on for the player's own moves.
  scoring = false;
  ScheduleSolvedCheck(kFirstCheckMs);
  // Holds off clicks while the tiles fly to their cells; CheckSolved lifts it.
  inputLocked = true;
}

// Mixes by random exchanges, then makes the last of them quiet: one that raises the number of
// matches is taken back, so the board does not drift towards solved at the end.
void GapWarGame::Scramble() {
  if (tiles.empty()) return;
  const int n = static_cast<int>(tiles.size());
  // Grows with the square of the board: 10 tiles give 12 * 12 = 144 exchanges, unless the minimum
  // is higher.
  const int count = std::max((n + 2) * (n + 2), kMinExchanges);
  for (int i = 0; i < count; ++i) {
    const bool quiet = i > count - kQuietExchanges;
    const int before = quiet ? CountMatches() : 0;
    // Cleared because RandomExchange may draw the same tile twice and exchange nothing; the undo
    // below then gets nulls and does nothing, instead of repeating an older pair.
    exchangeFirst = exchangeSecond = nullptr;
    RandomExchange();
    ++exchangesMade;
    // Runs once, just before the quiet exchanges begin. Those may still bring a tile home.
    if (i == count - kQuietExchanges) MoveOffHome();
    // Exchanging the same two tiles again puts both back where they were.
    if (quiet && CountMatches() > before) ExchangeTiles(exchangeFirst, exchangeSecond, true);
  }
}

// Makes one tile with its overlays and button, places it and adds it to the end of tiles.
// EditorClick relies on that to find the new tile at the back.
void GapWarGame::MakeTiles(int col, int row) {
  auto* tile = new GapWarPiece(cast, this, GapWarPiece::kTile);
  board->GetCellPosition(col, row);
  tile->Hide();
  int k[4];
  for (int d = 0; d < 4; ++d) {
    GapWarPiece* n = NeighbourTile(d, col, row);
    // Edge d touches edge 3 - d of the neighbour on that side, so a tile already laid there hands
    // over its colour and the shared edge matches. -1 means that a colour is still to be drawn.
    k[d] = n ? n->EdgeColour(3 - d) : -1;
  }
  if (k[0] < 0) k[0] = DrawColour();
  if (k[1] < 0) k[1] = DrawColourApartFrom({k[0]});
  if (k[2] < 0) k[2] = DrawColourApartFrom({k[0], k[1]});
  if (k[3] < 0) k[3] = DrawColourApartFrom({k[0], k[1], k[2]});
  for (int c : k) tile->AddPart(c);
  // Starts near the board's centre, from where PlaceTile lets it fly to its cell.
  tile->Move(kCentreX - tile->GetW() + 5, kCentreY - tile->GetH(), true);
  tile->homeCol = col;
  tile->homeRow = row;
  PlaceTile(tile, col, row, true);

  MemberCast* stage = cast;
  const int priority = TilePriority(GapWarPiece::kTilePriority);
  auto* glow = new CastMemberImage(stage, imageC, 0, 0, priority, false);
  glow->Hide();
  auto* nailScrew = new CastMemberImage(stage, u"GapWarScrew", 0, 0, priority, false);
  nailScrew->Hide();
  if (tileType % 3 == 0) nailScrew->SetScale(0.5f, 0.5f);
  if (tileType % 3 == 2) nailScrew->SetScale(0.9f, 0.9f);
  CastMemberImage* seams[2];
  for (CastMemberImage*& seam : seams) {
    seam = new CastMemberImage(stage, imageB, 0, 0, priority, false);
    seam->SetFrame(RuntimeRandom::Next() % kSeamFrames, 0);
    seam->SetAlpha(kSeamStartAlpha);
    seam->Hide();
    if (tileType == 2) seam->SetScale(0.8f, 0.8f);
    if (tileType == 3) seam->SetScale(0.5f, 0.5f);
  }
  tiles.push_back(tile);
  // A canvas of the tile's own: the parts are drawn into it for turning.
  auto* sheet = new ImageResource(1, 1, 2 * partWidth, 2 * partHeight, Canvas::kOwnPixelFormat, false);
  auto* turn = new CastMemberImage(stage, new Image(sheet, 0, 0, true, true), 0, 0, priority, true);
  turn->Hide();
  tile->SetOverlays(seams[0], seams[1], glow, nailScrew, turn);

  // The nail is stored under column * 1000 + row, so column 3, row 7 reads nd3007. With 2 the tile
  // keeps its place but can turn, another value but 0 just nails it, and 0 leaves it free.
  const int nd = ConfigRange::Whole(gameConfig, puzzleSection, SPN(u"nd", col * 1000 + row), 0);
  if (nd == 2) {
    tile->SetRotateButton(new CastMemberButton(stage, u"GapWarRotateNailed", 0, 0, 0, priority));
    tile->SetRotatable(true);
    tile->SetNailed(2);
  } else {
    auto* button = new CastMemberButton(stage, u"GapWarRotateButton", 0, 0, 0, priority);
    button->SetScale(0.8f, 0.8f);
    tile->SetRotateButton(button);
    if (nd != 0) tile->SetNailed(nd);
  }
  tile->Move(tile->GetX(), tile->GetY(), true);
  tile->SetTilePriority(priority);
  tile->SetTilePriority(priority);
}

void GapWarGame::SetMaxColors(int n) {
  // Colours are drawn modulo the count: none would divide by zero. The sheets
  // hold ten colours, and a draw of 10 would be the blank edge, which never
  // matches: free play's picture number + 2 grows with every win.
  maxColors = std::clamp(n, 1, kMostColours);
  if (maxColors != n)
    DebugVar2(0, u"GapWar: %ls asks for %d colours; it gets %d", puzzleSection.c_str(), n, maxColors);
}

int GapWarGame::DrawColour() { return RuntimeRandom::Next() % maxColors; }

// Redraws until the colour is not among those taken. Callers pass at most three, so with four or
// more colours one is left: {0, 1, 2} out of four can give 3 alone. With three colours or fewer
// the first draw stands, since a search might not end.
int GapWarGame::DrawColourApartFrom(const std::vector<int>& taken) {
  int c = DrawColour();
  while (maxColors > 3 && std::find(taken.begin(), taken.end(), c) != taken.end()) c = DrawColour();
  return c;
}

// MakeTiles copies colours from neighbours, which can leave one tile with the same colour twice.
// This pass keeps edges 0 and 1 and redraws 2 and 3 where they clash, writing both sides of a
// shared edge so that the solution stays whole.
void GapWarGame::ColorEdges() {
  for (GapWarPiece* tile : TilesInBoardOrder()) {
    GapWarPiece* lower = NeighbourTile(2, tile->col, tile->row);
    const int k0 = tile->EdgeColour(0), k1 = tile->EdgeColour(1);
    const int kD = lower ? lower->EdgeColour(0) : -1;
    int k2 = tile->EdgeColour(2);
    // The lower left neighbour's edge 0 is avoided too, because the new colour also becomes that
    // tile's edge 1. With edges 1, 4, 4 and a neighbour's 6, the redraw keeps off 1, 4 and 6,
    // given more than three colours.
    if (k2 == k0 || k2 == k1 || k2 == kD) {
      k2 = DrawColourApartFrom({k0, k1, kD});
      tile->parts[2]->SetEdgeColor(k2);
      if (lower) lower->parts[1]->SetEdgeColor(k2);
    }
    int k3 = tile->EdgeColour(3);
    if (k3 == k0 || k3 == k1 || k3 == k2) {
      k3 = DrawColourApartFrom({k0, k1, k2});
      tile->parts[3]->SetEdgeColor(k3);
      if (GapWarPiece* right = NeighbourTile(3, tile->col, tile->row)) right->parts[0]->SetEdgeColor(k3);
    }
  }
  for (GapWarPiece* tile : TilesInBoardOrder())
    for (int e = 0; e < 4; ++e) {
      // An edge with no neighbour is free to change without breaking a match, so it is drawn
      // afresh, apart from the tile's other three.
      if (NeighbourTile(e, tile->col, tile->row)) continue;
      std::vector<int> others;
      for (int o = 0; o < 4; ++o)
        if (o != e) others.push_back(tile->EdgeColour(o));
      tile->parts[e]->SetEdgeColor(DrawColourApartFrom(others));
    }
}

// A negative count asks for blanks: -3 blanks three border edges, or fewer if they run out. Zero
// and positive values blank nothing.
void GapWarGame::ApplyBricks() {
  for (int k = 0; k < -bricks; ++k)
    if (!BlankBorderEdge()) return;
}

bool GapWarGame::BlankBorderEdge() {
  // Gathers the border edges that still have a colour, so a call that succeeds leaves one fewer
  // and the loop in ApplyBricks comes to an end.
  std::vector<GapWarPiece*> edges;
  for (GapWarPiece* tile : TilesInBoardOrder())
    for (int e = 0; e < 4; ++e)
      if (!NeighbourTile(e, tile->col, tile->row) && tile->EdgeColour(e) != GapWarPiece::kBlank)
        edges.push_back(tile->parts[e]);
  if (edges.empty()) return false;
  edges[RuntimeRandom::Next() % edges.size()]->SetEdgeColor(GapWarPiece::kBlank);
  return true;
}

// ---------------------------------------------------------------- the board

BoardCell* GapWarGame::NeighbourCell(int d, int col, int row) {
  // Edges 0 and 1 lead up to the left and right, 2 and 3 down to the left and right. Even rows lie
  // half a cell further left: from column 4, row 6, edge 0 leads to (3, 5) and edge 1 to (4, 5),
  // while from (4, 5) they lead to (4, 4) and (5, 4).
  if (!board || d < 0 || d > 3) return nullptr;
  const int r = d < 2 ? row - 1 : row + 1;
  // The remainder keeps the row's sign: a negative row is never even.
  const int c = col + (d % 2 == 1 ? 1 : 0) - (row % 2 == 0 ? 1 : 0);
  return board->GetCell(c, r);
}

GapWarPiece* GapWarGame::NeighbourTile(int d, int col, int row) {
  BoardCell* cell = NeighbourCell(d, col, row);
  return cell ? static_cast<GapWarPiece*>(cell->piece) : nullptr;
}

// The list is a copy, so callers may exchange tiles while they walk it. Its order follows the
// cells, unlike tiles, which keeps the order of making.
std::vector<GapWarPiece*> GapWarGame::TilesInBoardOrder() {
  std::vector<GapWarPiece*> found;
  if (!board) return found;
  board->StartScan(0, 0);
  for (bool valid = board->ScanValid(); valid; valid = board->NextCell())
    if (CastMemberImage* piece = board->CurrentPiece()) found.push_back(static_cast<GapWarPiece*>(piece));
  return found;
}

// Pairs a tile's column and row with the place of its cell on the screen.
std::vector<std::pair<Pt, Pt>> GapWarGame::CellsInView() const {
  std::vector<std::pair<Pt, Pt>> cells;
  for (GapWarPiece* tile : tiles)
    if (BoardCell* cell = board ? board->GetCellPosition(tile->col, tile->row) : nullptr)
      cells.emplace_back(Pt(tile->col, tile->row), Pt(cell->x, cell->y));
  return cells;
}

std::vector<GapWarPiece*> GapWarGame::FreeTiles() {
  std::vector<GapWarPiece*> found;
  for (GapWarPiece* tile : TilesInBoardOrder())
    if (tile->nail == 0) found.push_back(tile);
  return found;
}

// Sets the cell and the tile's col and row together, but does not empty the cell the tile came
// from; the caller must fill or clear that one.
void GapWarGame::PlaceTile(GapWarPiece* tile, int col, int row, bool animate) {
  board->SetPiece(col, row, tile);
  tile->col = col;
  tile->row = row;
  if (!animate) return;
  if (BoardCell* cell = board->GetCellPosition(col, row)) tile->MoveTo(cell->x, cell->y, kFlyMs, TT_LINEAR, 1.0f, 100);
}

void GapWarGame::SnapToCell(GapWarPiece* tile) {
  if (BoardCell* cell = board->GetCellPosition(tile->col, tile->row)) tile->Move(cell->x, cell->y, true);
}

void GapWarGame::ExchangeTiles(GapWarPiece* a, GapWarPiece* b, bool animate) {
  if (!a || !b) return;
  // Kept first, because placing a overwrites its col and row, which b needs.
  const int ac = a->col, ar = a->row;
  PlaceTile(a, b->col, b->row, animate);
  PlaceTile(b, ac, ar, animate);
}

void GapWarGame::RandomExchange() {
  const std::vector<GapWarPiece*> free = FreeTiles();
  const int n = static_cast<int>(free.size());
  if (n == 0) return;
  const int a = RuntimeRandom::Next() % n, b = RuntimeRandom::Next() % n;
  // Drawing the same tile twice costs the turn: nothing moves and the recorded pair stays as it
  // was.
  if (a == b) return;
  exchangeFirst = free[a];
  exchangeSecond = free[b];
  ExchangeTiles(exchangeFirst, exchangeSecond, true);
}

// Exchanges a free tile that is still at home with the first other free tile. The partner lands on
// a home that is not its own, so neither of the two ends at home. A lone free tile has no partner
// and stays.
void GapWarGame::MoveOffHome() {
  for (GapWarPiece* tile : FreeTiles()) {
    if (tile->col != tile->homeCol || tile->row != tile->homeRow) continue;
    for (GapWarPiece* other : FreeTiles())
      if (other != tile) {
        ExchangeTiles(tile, other, true);
        break;
      }
  }
}

// Hides the seams as a side effect, and counts a matching edge from both of its tiles, so one
// matched pair adds 2. Scramble compares two such counts, so the doubling does not matter.
int GapWarGame::CountMatches() {
  int matches = 0;
  for (GapWarPiece* tile : tiles) {
    if (tile->seamLowerLeft) tile->seamLowerLeft->Hide();
    if (tile->seamLowerRight) tile->seamLowerRight->Hide();
  }
  for (GapWarPiece* tile : tiles)
    for (int d = 0; d < 4; ++d) {
      GapWarPiece* n = NeighbourTile(d, tile->col, tile->row);
      if (!n) continue;
      const int c = tile->EdgeColour(d);
      if (c == n->EdgeColour(3 - d) && c != GapWarPiece::kBlank) ++matches;
    }
  return matches;
}

// ---------------------------------------------------------------- play

void GapWarGame::CheckSolved() {
  inputLocked = false;
  if (Editor() || solved) return;
  // A turn begun by RotateTile takes its step before the edges are compared.
  if (turnPending) {
    turnPending->TurnStep();
    turnPending = nullptr;
  }
  bool allMatch = true;
  const int priority = TilePriority(GapWarPiece::kTilePriority);
  for (GapWarPiece* tile : tiles) {
    SnapToCell(tile);
    tile->SetTilePriority(priority);
    tile->SetTilePriority(priority);
    bool whole = true;
    for (int d = 0; d < 4; ++d) {
      GapWarPiece* n = NeighbourTile(d, tile->col, tile->row);
      if (!n) continue;
      const int c = tile->EdgeColour(d);
      // Seam pictures belong to the two lower edges, so a shared edge is drawn once, by its upper
      // tile, though both tiles compare it.
      CastMemberImage* seam = d == 2 ? tile->seamLowerLeft : d == 3 ? tile->seamLowerRight : nullptr;
      // Two blanks that meet count as a mismatch. An edge without a neighbour was skipped above
      // and cannot spoil the tile.
      if (c != n->EdgeColour(3 - d) || c == GapWarPiece::kBlank) {
        allMatch = false;
        whole = false;
        if (seam) seam->Hide();
      } else if (seam && !seam->IsVisible()) {
        seam->FadeShow(kSeamShowMs, kSeamAlpha, nullptr);
      }
    }
    // A quest scores a tile the player makes whole by its speed, once (a
    // hinted tile was the hint's work).
    if (whole && !tile->scored) {
      // Marked even when no bonus is paid, so a tile that was whole at the first check, or was
      // hinted, cannot earn one by being broken and made whole again.
      tile->scored = true;
      if (scoring && !tile->hinted) AddSpeedBonus();
    }
  }
  scoring = true;
  if (!allMatch) {
    if (selected) selected->ShowHighlight(true);
    return;
  }
  // From here on further checks return early, and Notify lets the button through.
  solved = true;
  EnableButtons(false);
  Clocks().countUpStopped = true;
  for (GapWarPiece* tile : tiles) tile->Freeze();
  BankScore();
  RecordWin();
  Sound::Play(u"COIN_SOLVED");
  if (Hud().okButton) {
    Hud().okButton->Show();
    Hud().okButton->FadeIn(255, kOkFadeMs, nullptr);
  }
}

// Runs when the button is pressed, not at the moment of the win; BankScore and RecordWin have
// already been called by CheckSolved.
void GapWarGame::PuzzleSolved() {
  Clocks().countUpStopped = true;
  Clocks().secondMark = -2;
  miniScript->ChangeState(kCoins, kCoinsMs);
  Sound::Play(u"COIN_SOLVED");
  inputLocked = true;
  for (GapWarPiece* tile : tiles) tile->StartWinEffect();
}

bool GapWarGame::Notify(ScreenObject* object, int value, int kind, int action) {
  if (object && Hud().okButton && object->_member == Hud().okButton) {
    // Only a solved board answers the button that waits unseen.
    if (!solved) return true;
    PuzzleSolved();
    Hud().okButton->FadeOut(0, kOkHideMs, nullptr);
    return true;
  }
  return MiniGame::Notify(object, value, kind, action);
}

void GapWarGame::DropSelection() {
  if (!selected) return;
  selected->SetTilePriority(TilePriority(GapWarPiece::kTilePriority));
  selected->SetTilePriority(TilePriority(GapWarPiece::kTilePriority));
  selected->ShowHighlight(false);
  selected = nullptr;
}

// The first click selects a tile, a second on the same tile lets it go, and one on another tile
// exchanges the two. Clicks during a flight or a turn are dropped by the lock.
void GapWarGame::TileClicked(GapWarPiece* tile, int a, int button) {
  if (inputLocked || !tile) return;
  if (Editor()) {
    EditorClick(tile, a, button);
    return;
  }
  // The first click starts free play's clock (and a quest's countdown).
  Clocks().countUpOn = true;
  playing = true;
  CountAction();
  // Must come before the exchange, since it finds the neighbours by the tile's present cell. The
  // first tile had its turn when it was selected.
  ClearSeams(tile);
  const int priority = TilePriority(GapWarPiece::kTilePriority);
  if (tile == selected) {
    DropSelection();
    Sound::Play(u"GAPWAR_CLICK");
    // Brings the seams and edges touched by ClearSeams up to date again, as no move follows that
    // would lead to a check.
    CheckSolved();
    return;
  }
  if (selected) selected->ShowHighlight(false);
  if (!selected) {
    tile->SetTilePriority(priority);
    tile->SetTilePriority(priority);
    Sound::Play(u"GAPWAR_CLICK");
    selected = tile;
    tile->ShowHighlight(true);
    return;
  }
  GapWarPiece* first = selected;
  // The two travelling tiles get priorities of their own, apart from those at rest; CheckSolved
  // sets them back.
  tile->SetTilePriority(TilePriority(5000));
  tile->SetTilePriority(TilePriority(5000));
  first->SetTilePriority(TilePriority(4995));
  first->SetTilePriority(TilePriority(4995));
  // Distance across plus distance down, so far tiles take longer: 120 across and 80 down give 200
  // + 1000 = 1200. Measured before the exchange, while both still stand at their old places.
  const int travel = std::abs(first->GetX() - tile->GetX()) + std::abs(first->GetY() - tile->GetY());
  tile->SwapSpecial(first, travel + kSwapMsBase, static_cast<TimeTransform>(7), 0.01f, 100);
  first->landing = true;
  // The board changes at once and without PlaceTile's own flight, as SwapSpecial already moves the
  // pictures.
  ExchangeTiles(tile, first, false);
  inputLocked = true;
  selected = nullptr;
  myScript->PlayMatchSound();
}

void GapWarGame::RotateTile(GapWarPiece* tile) {
  // A second turn before the first is done would lose it.
  if (Editor() || inputLocked || !tile) return;
  ClearSeams(tile);
  DropSelection();
  tile->StartTurn();
  // The check comes when the turn's time is over; until then the lock keeps other clicks and turns
  // out.
  miniScript->ChangeState(kCheckSolved, GapWarPiece::kTurnMs);
  turnPending = tile;
  inputLocked = true;
}

// Updates both sides of an edge, the tile's part and the one facing it, so that the two do not
// show different states.
void GapWarGame::ClearSeams(GapWarPiece* tile) {
  for (int e = 0; e < 4; ++e) {
    if (!tile->parts[e]) continue;
    tile->parts[e]->UpdateFrame(false);
    if (GapWarPiece* n = NeighbourTile(e, tile->col, tile->row))
      if (n->parts[3 - e]) n->parts[3 - e]->UpdateFrame(false);
  }
}

void GapWarGame::UseHint() {
  // Half the tiles, rounded down, is the limit: 15 tiles allow 7 hints.
  if (Clocks().hintsUsed >= static_cast<int>(tiles.size()) / 2) return;
  ++Clocks().hintsUsed;
  DebugVar2(0, u"Hint Used");
  // Set 1 helps up to two tiles at a time, set 2 up to four.
  HintTiles(tileType * 2);
}

void GapWarGame::HintTiles(int n) {
  // Draws stop once no tile is left that a hint could help.
  std::set<GapWarPiece*> passed;
  int hinted = 0;
  const int count = static_cast<int>(tiles.size());
  while (hinted < n && static_cast<int>(passed.size()) < count) {
    GapWarPiece* tile = tiles[RuntimeRandom::Next() % count];
    if (passed.count(tile)) continue;
    // Nailed tiles, those hinted before and those without a border edge to hint are set aside.
    // Since a drawn tile enters passed either way, the loop ends even if fewer than n can be
    // helped.
    if (tile->hinted || tile->nail != 0 || !tile->HintBorderEdge()) {
      passed.insert(tile);
      continue;
    }
    tile->hinted = true;
    passed.insert(tile);
    ++hinted;
  }
}

// Selects the tile, then edits at edge d: button 1 lays a new tile in the empty cell there, button
// 3 steps the edge's colour. Where the edge leads off the board, the click just selects.
void GapWarGame::EditorClick(GapWarPiece* tile, int d, int button) {
  if (selected) selected->ShowHighlight(false);
  selected = tile;
  tile->ShowHighlight(true);
  if (BoardCell* cell = NeighbourCell(d, tile->col, tile->row)) {
    if (button == 1 && !cell->piece) {
      MakeTiles(cell->column, cell->row);
      // NewPuzzle composes the turn images after laying its tiles; one added later needs its own
      // call.
      tiles.back()->ComposeTurnImage();
    } else if (button == 3) {
      tile->parts[d]->CycleColour();
      // The facing edge steps along, so a pair that matched goes on matching.
      if (GapWarPiece* n = NeighbourTile(d, tile->col, tile->row)) n->parts[3 - d]->CycleColour();
    }
  }
  selected->SetTilePriority(TilePriority(GapWarPiece::kTilePriority));
  selected->SetTilePriority(TilePriority(GapWarPiece::kTilePriority));
}

// ---------------------------------------------------------------- editor saves

void GapWarGame::SaveBoard(int n) {
  if (!Editor() || !gameConfig) return;
  const std::u16string section = SPN(u"Board", n);
  // Emptied first, or points of a larger board would remain: saving 9 tiles over 12 would leave
  // p10 to p12 behind.
  gameConfig->DeleteSection(section);
  int k = 1;
  for (GapWarPiece* tile : tiles)
    if (tile) gameConfig->Write(section, SPN(u"p", k++), Pt(tile->col, tile->row));
  gameConfig->AllowFlushes(true);
  gameConfig->Flush();
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(u"Board Saved");
}

void GapWarGame::SaveOptions() {
  if (!gameConfig) return;
  gameConfig->Write(puzzleSection, u"tileType", tileType);
  gameConfig->Write(puzzleSection, u"maxColors", maxColors);
  gameConfig->Write(puzzleSection, u"board", boardNumber);
  gameConfig->Write(puzzleSection, u"rotateFlag", rotateFlag);
  gameConfig->Write(puzzleSection, u"bricks", bricks);
  for (GapWarPiece* tile : TilesInBoardOrder()) {
    // The same key MakeTiles builds when it reads nd. A zero is saved by deleting the key, which
    // then reads as its fallback of 0.
    const int k = tile->col * 1000 + tile->row;
    if (tile->nail != 0)
      gameConfig->Write(puzzleSection, SPN(u"nd", k), tile->nail);
    else
      gameConfig->DeleteKey(puzzleSection, SPN(u"nd", k));
    if (tile->rotatable)
      gameConfig->Write(puzzleSection, SPN(u"rb", k), 1);
    else
      gameConfig->DeleteKey(puzzleSection, SPN(u"rb", k));
  }
  SaveSeed();
}

void GapWarGame::DumpAll() {
  if (!board) return;
  board->StartScan(0, 0);
  for (bool valid = board->ScanValid(); valid; valid = board->NextCell()) {
    auto* tile = static_cast<GapWarPiece*>(board->CurrentPiece());
    if (!tile) continue;
    const BoardCell* cell = board->CurrentSlot() ? board->GetCell(tile->col, tile->row) : nullptr;
    DebugVar2(0, u"Dumping All of %d, %d, %d, %d", cell ? cell->column : -1, cell ? cell->row : -1, tile->col,
              tile->row);
    tile->Dump();
  }
}

// Empties the board's cells first, so that none points at a tile being released, and then lets the
// tiles go one at a time.
void GapWarGame::ClearTiles() {
  if (board) {
    board->StartScan(0, 0);
    for (bool valid = board->ScanValid(); valid; valid = board->NextCell())
      if (CastMemberImage** slot = board->CurrentSlot()) *slot = nullptr;
  }
  while (!tiles.empty()) {
    GapWarPiece* tile = tiles.front();
    // Off the list before its release, so code that walks tiles meanwhile does not meet it.
    tiles.erase(tiles.begin());
    tile->ReleaseImages();
    // A tile in a cast leaves through the cast; one without a cast is deleted here.
    if (tile->GetCast())
      tile->SetCast(nullptr);
    else
      delete tile;
  }
  // These pointed into the list just emptied and would otherwise outlive their tiles.
  selected = turnPending = exchangeFirst = exchangeSecond = nullptr;
}

// Takes a single tile out of the list and its cell before letting it go. Null is accepted, so the
// Delete key may be pressed with nothing selected.
void GapWarGame::RemoveTile(GapWarPiece* tile) {
  if (!tile) return;
  tiles.erase(std::remove(tiles.begin(), tiles.end(), tile), tiles.end());
  board->SetPiece(tile->col, tile->row, nullptr);
  tile->ReleaseImages();
  if (tile->GetCast())
    tile->SetCast(nullptr);
  else
    delete tile;
  if (selected == tile) selected = nullptr;
}

// Compares the six pairs of edges of a tile. Two blank edges count as a repeat as well.
bool GapWarGame::HasRepeatedColours() {
  for (GapWarPiece* tile : tiles)
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        if (tile->EdgeColour(a) == tile->EdgeColour(b)) return true;
  return false;
}

// Goes through edges 1, 2 and 3 in turn, comparing each with the lower ones as they stand after
// earlier repairs. The new colour is written to the neighbour's facing edge too, so matches
// survive.
void GapWarGame::RepairRepeatedColours() {
  for (GapWarPiece* tile : TilesInBoardOrder()) {
    auto fresh = [tile](GapWarPiece* from) { return (from ? from : tile)->PickFreshColour(); };
    if (tile->EdgeColour(0) == tile->EdgeColour(1)) {
      GapWarPiece* n = NeighbourTile(1, tile->col, tile->row);
      const int c = fresh(n);
      tile->parts[1]->SetEdgeColor(c);
      if (n) n->parts[2]->SetEdgeColor(c);
    }
    const int k2 = tile->EdgeColour(2);
    if (k2 == tile->EdgeColour(0) || k2 == tile->EdgeColour(1)) {
      const int c = fresh(nullptr);
      tile->parts[2]->SetEdgeColor(c);
      if (GapWarPiece* n = NeighbourTile(2, tile->col, tile->row)) n->parts[1]->SetEdgeColor(c);
    }
    const int k3 = tile->EdgeColour(3);
    if (k3 == tile->EdgeColour(0) || k3 == tile->EdgeColour(1) || k3 == tile->EdgeColour(2)) {
      const int c = fresh(nullptr);
      tile->parts[3]->SetEdgeColor(c);
      if (GapWarPiece* n = NeighbourTile(3, tile->col, tile->row)) n->parts[0]->SetEdgeColor(c);
    }
  }
}

// ---------------------------------------------------------------- keys

bool GapWarGame::OnKey(SDLKey key, SDLMod mod) {
  if (MiniGame::OnKey(key, mod)) return true;
  if (key == SDLK_h) {
    // Earlier marks are wiped, so a new hint may help the same tiles again.
    for (GapWarPiece* tile : tiles) tile->hinted = false;
    UseHint();
    return true;
  }
  // Rights rise in steps: players get no further than the hint, testers also reach the keys that
  // lay the puzzle anew or mix it, and the editing keys below need more than a tester's level.
  if (accessLevel <= Framework::kPlayer) return false;
  switch (key) {
    case SDLK_1:
    case SDLK_2:
    case SDLK_3:
      // The digit itself is the tile set. It lasts until ReadOptions sets it from the board number
      // again.
      tileType = key - SDLK_0;
      NewPuzzle();
      return true;
    case SDLK_b:
      NewPuzzle();
      return true;
    case SDLK_d:
      freeDrag = !freeDrag;
      NewPuzzle();
      return true;
    case SDLK_s:
      for (int k = 0; k < kExchangeKey; ++k) RandomExchange();
      return true;
    default:
      break;
  }
  if (accessLevel == Framework::kTester) return false;
  switch (key) {
    case SDLK_t:
      // Steps the nail from 0 to 1 to 2 and back to 0.
      if (selected) selected->SetNailed((selected->nail + 1) % 3);
      return true;
    case SDLK_u:
      SaveOptions();
      return true;
    case SDLK_DELETE:
      RemoveTile(selected);
      selected = nullptr;
      return true;
    default:
      return false;
  }
}

bool GapWarGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  // The shared codes come first; a letter they leave is taken as handled here, even one that does
  // nothing.
  if (MiniGame::OnCheatCode(letter, number, text)) return true;
  switch (letter) {
    case u'b':
      SaveBoard(number);
      break;
    case u'c':
      SetMaxColors(number);
      NewPuzzle();
      break;
    case u'd':
      DumpAll();
      break;
    case u'l':
      // Changes the board but keeps the present tile set. A number without a layout is refused in
      // NewPuzzle before the old tiles are cleared.
      boardNumber = number;
      NewPuzzle();
      break;
    case u's':
      SavePuzzle(number);
      break;
    default:
      break;
  }
  return true;
}
