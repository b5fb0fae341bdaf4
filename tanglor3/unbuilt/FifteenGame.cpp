/*
 * Runs a 4 x 4 tile puzzle in which the style picked by the puzzle number decides what a click
 * does. A new board is put in order and then scrambled by random clicks through the same rule the
 * player uses. A click finds the clicked tile and the blank, lets the rule exchange entries in the
 * cell grid, and then slides the tiles to match the grid. The check that follows compares each
 * tile with its cell and, when all agree, locks input and starts the spin that leads to leaving
 * the board. The scrambling flag silences sounds, priorities and movement while the board is being
 * mixed.
 */
#include "tanglor3/unbuilt/FifteenGame.h"

#include <algorithm>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/unbuilt/OneOf.h"

FifteenGame::FifteenGame(MyScript* script) : MiniGame(script) {
  SetName(u"Fifteen Game");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Fifteen", nullptr, 0);
  LoadImageGroup(u"Fifteen");
  inputLocked = false;
}

FifteenGame::~FifteenGame() { destroying = 1; }

// Numbers outside 1 to 33 play the style of entry 1.
int FifteenGame::StyleFor(int puzzle) { return puzzle >= 1 && puzzle <= 33 ? kStyleTable[puzzle] : kStyleTable[1]; }

int FifteenGame::NumberIn(int n) const {
  FifteenPiece* tile = TileIn(n);
  return tile ? tile->GetID() : 0;
}

std::array<int, FifteenGame::kCells> FifteenGame::Board() const {
  std::array<int, kCells> board{};
  for (int n = 1; n <= kCells; ++n) board[n - 1] = NumberIn(n);
  return board;
}

int FifteenGame::TilesHome() const {
  int home = 0;
  // A tile counts as home only when its number matches its cell and it has no turns left on it, so
  // a turned tile in the right place is not home.
  for (int n = 1; n <= kCells; ++n)
    if (FifteenPiece* tile = TileIn(n); tile && tile->GetID() == n && tile->GetTurns() == 0) ++home;
  return home;
}

void FifteenGame::UseStyle(int s) {
  style = s;
  ClearSelections();
  // Style 11 exchanges with the cell clicked before, so the last cell stands in for that until a
  // first click is made.
  if (style == 11) selectedCell = kCells;
}

void FifteenGame::Lay(const std::array<int, kCells>& tiles) {
  for (int n = 1; n <= kCells; ++n)
    if (FifteenPiece* tile = TileIn(n)) {
      // The tiles stay where they are and take new numbers; tiles[0] is the number for cell 1.
      tile->SetNumber(tiles[n - 1]);
      tile->SetTurns(0);
    }
}

// ---------------------------------------------------------------- the contract

void FifteenGame::ClearPieces(bool final) {
  for (auto& row : cells)
    for (FifteenPiece* tile : row)
      if (tile) tile->RemoveOverlay();
}

void FifteenGame::Initialize() {
  MiniGame::Initialize();
  for (auto& row : cells)
    for (FifteenPiece* tile : row)
      if (tile) tile->MoveToOrig(0);
  if (gameScreen) gameScreen->UseTransparency(false);
  ReadOptions();
}

void FifteenGame::MapStyle() {
  LoadPuzzleSection();
  // The number is brought into range after the section is loaded and before it is used for the
  // style.
  if (puzzleNumber < 1 || puzzleNumber > 33) puzzleNumber = 1;
  style = StyleFor(puzzleNumber);
}

void FifteenGame::ReadOptions() {
  MapStyle();
  puzzleSection = SPN(u"Puzzle", style);
}

void FifteenGame::StartPlay() {
  ReadOptions();
  NewPuzzle();
  PlaySound(u"AU_FIFTEEN_RESET");
  // SetupBoard leaves moveMillis at 500, so this asks for the unlock half a second after the deal.
  miniScript->ChangeState(kUnlock, moveMillis);
}

void FifteenGame::NewPuzzle() {
  // The seed is read from the section of the style in play.
  ReadOptions();
  BeginPuzzle();
  PlayMusic();
  // Has to come before SetupBoard: the scramble already runs the rules, and some of them change
  // turnSteps.
  turnSteps = 4;
  if (Framework* app = Framework::GetApp())
    app->SetMyTitle(u"Puzzle - " + SPN(u"", puzzleNumber) + u", " + SPN(u"", style));
  puzzleOpen = 1;
  SetupBoard();
  ScheduleSolvedCheck(kNewPuzzleCheckMs);
  inputLocked = true;
  miniScript->ChangeState(kUnlock, kUnlockMs);
}

void FifteenGame::PuzzleSolved() {
  RecordWin();
  miniScript->ChangeState(kAfterSolved, kWonLeaveMs);
  inputLocked = true;
}

void FifteenGame::LogDebugStatus() { LogStatus(u""); }

bool FifteenGame::Editor() const { return accessLevel == Framework::kSuperUser; }

// The editor leaves keys and codes to the stage.
bool FifteenGame::OnKey(SDLKey key, SDLMod mod) { return !Editor() && MiniGame::OnKey(key, mod); }

bool FifteenGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (Editor()) return false;
  MiniGame::OnCheatCode(letter, number, std::move(text));
  // Outside the editor the code counts as handled, whatever the base class made of it.
  return true;
}

void FifteenGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  auto* tile = object ? dynamic_cast<FifteenPiece*>(object->_member) : nullptr;
  // Other screen objects come through here too; those that are not tiles, or whose number is
  // outside 1 to 16, are left alone.
  if (!tile) return;
  const int n = LayoutNames::NumberAfter(object->_whoAmI, u"disc");
  if (n < 1 || n > kCells) return;
  // Cells are numbered from 1 along the rows, so disc 7 goes to row 1, column 2, both counted from
  // 0.
  const int row = (n - 1) / kSide;
  const int column = (n - 1) % kSide;
  cells[row][column] = tile;
  tile->Move(kBoardLeft + kPitch * column, kBoardTop + kPitch * row, false);
  // Taken after the move, so that MoveToOrig in Initialize brings the tile back to its cell and
  // not to its layout position.
  tile->SetOrigin();
  auto* number = new CastMemberImage(cast, tile->GetX(), tile->GetY(), tile->GetPriority() - 1, u"FifteenNumbers", 0, 0);
  tile->SetDropShadow(0, 0, Color(0, 0, 0, 255), 128);
  tile->SetOverlay(number);
  tile->SetNumber(n);
}

CastMemberImage* FifteenGame::CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                               Parent* parent) {
  // Making the screen's images this type is what lets the cast in Engage find the tiles; the game
  // passes itself as their owner.
  return new FifteenPiece(std::move(image), frames, format, fromSet, parent, this);
}

void FifteenGame::PlaySound(const std::u16string& name) { Sound::Play(name); }

int FifteenGame::OnScreen(int priority) const { return gameScreen ? gameScreen->GetYourPriority(priority) : priority; }

// ---------------------------------------------------------------- the board

void FifteenGame::ClearSelections() {
  // 0 stands for no cell and -1 for no column or row, values that no real cell, column or row has.
  selectedCell = previousCell = 0;
  lastColumns.fill(-1);
  lastRows.fill(-1);
}

void FifteenGame::LockAll() {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (cells[r][c]) cells[r][c]->LockPriority(OnScreen(100 + 10 * r + 40 * c));
}

// The tiles are renumbered in order where they stand, so the scramble starts from a solved board
// and what it produces comes from the style's own clicks.
void FifteenGame::SetupBoard() {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      FifteenPiece* tile = cells[r][c];
      if (!tile) continue;
      tile->SetFrame(0, 0);
      tile->ScaleBoth(1.0f, 0);
      tile->SetTurns(0);
      tile->Turn(0, 0);
      tile->SetLook(255);
      tile->SetNumber(r * kSide + c + 1);
      // The tile numbered 16 is hidden in these three styles and stays in the grid as the empty
      // place.
      tile->Show(!(r == 3 && c == 3 && OneOf(style, {1, 5, 11})));
    }
  ClearSelections();
  LockAll();
  verticalNext = false;
  scrambling = true;
  ScrambleClicks(kScrambleClicks);
  int extra = 0;
  // More single clicks are added while some tile is still home. The limit shrinks with the count
  // of such tiles, so the loop can also end with a few left at home.
  for (; TilesHome() > 0 && extra <= kExtraPerHome * TilesHome(); ++extra) ScrambleClicks(1);
  setupClicks = kScrambleClicks + extra;
  // The scramble changed just the grid, so each tile now makes one move to its final cell instead
  // of replaying the clicks.
  MoveAll(kSettleMs);
  scrambling = false;
  // The scramble's clicks left selections behind that the player's first click must not pick up.
  ClearSelections();
  moveMillis = 500;
  if (style == 11) selectedCell = kCells;
}

void FifteenGame::ScrambleClicks(int clicks) {
  // The flag is put back as it was, since SetupBoard calls this with scrambling already on and
  // needs it to stay on.
  const bool wasScrambling = scrambling;
  scrambling = true;
  // Style 11 hides tile 16, so its scramble clicks tiles 1 to 15 only.
  const int tiles = style == 11 ? kCells - 1 : kCells;
  for (int i = 0; i < clicks; ++i) ButtonClicked(static_cast<int>(RuntimeRandom::Next() % tiles) + 1, 1);
  scrambling = wasScrambling;
}

// Looks a tile up by its number, giving row and column from 0 and the cell number from 1. A number
// not on the board gives a default Cell.
FifteenGame::Cell FifteenGame::Find(int tile) const {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (cells[r][c] && cells[r][c]->GetID() == tile) return {r, c, r * kSide + c + 1};
  return {};
}

void FifteenGame::MoveTileTo(int row, int column, int ms) {
  FifteenPiece* tile = cells[row][column];
  if (!tile) return;
  const int x = kBoardLeft + kPitch * column;
  const int y = kBoardTop + kPitch * row;
  // A tile already in place gets no animation, so MoveAll can be called for the whole board after
  // every click.
  if (tile->GetX() == x && tile->GetY() == y) return;
  if (ms == 0)
    tile->Move(x, y, true);
  else
    tile->MoveTo(x, y, ms, TimeTransform(0), 1.0f, 100);
}

void FifteenGame::MoveAll(int ms) {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) MoveTileTo(r, c, ms);
}

// Exchanges grid entries only; the pictures follow when MoveAll runs. In play the two tiles take
// levels 15 and 20 for the first exchange of a click, 25 and 30 for the next.
void FifteenGame::SwapCells(int r1, int c1, int r2, int c2) {
  std::swap(cells[r1][c1], cells[r2][c2]);
  if (!scrambling) {
    if (cells[r1][c1]) cells[r1][c1]->LockPriority(OnScreen(priorityCounter));
    if (cells[r2][c2]) cells[r2][c2]->LockPriority(OnScreen(priorityCounter + 5));
  }
  priorityCounter += 10;
}

// Takes cell numbers from 1. WrapCell comes first because rules pass numbers beyond the board,
// such as 20 for the cell below 16.
void FifteenGame::SwapNumbered(int a, int b) {
  a = WrapCell(a) - 1;
  b = WrapCell(b) - 1;
  SwapCells(a / kSide, a % kSide, b / kSide, b % kSide);
}

// Walks the blank k rows, down when k is positive, one exchange at a time. With the blank in row 3
// and a click in row 1, k is -2: the tiles of rows 2 and 1 each drop one row and the blank ends in
// row 1.
void FifteenGame::SlideBlankRows(int k) {
  const int step = k < 0 ? -1 : 1;
  for (int i = 0; i < std::abs(k); ++i) {
    SwapCells(blank.row, blank.column, blank.row + step, blank.column);
    blank.row += step;
  }
}

void FifteenGame::SlideBlankColumns(int k) {
  const int step = k < 0 ? -1 : 1;
  for (int i = 0; i < std::abs(k); ++i) {
    SwapCells(blank.row, blank.column, blank.row, blank.column + step);
    blank.column += step;
  }
}

void FifteenGame::TurnCell(int n) {
  if (FifteenPiece* tile = TileIn(n)) tile->TurnStep(turnSteps);
}

void FifteenGame::TurnColumn(int column) {
  // Also takes the -1 that stands for no earlier column, and does nothing with it.
  if (column < 0 || column >= kSide) return;
  for (int r = 0; r < kSide; ++r)
    if (cells[r][column]) cells[r][column]->TurnStep(turnSteps);
}

// Eleven chained exchanges carry the tile of cell 1 along the whole border to cell 5, while each
// of the others steps back one place. The ring so turns anticlockwise by one: 2 goes to 1, 5 to 9.
void FifteenGame::TurnRing() {
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 8}, {8, 12}, {12, 16}, {16, 15}, {15, 14}, {14, 13},
                      {13, 9}, {9, 5}})
    SwapNumbered(a, b);
}

// The partner is drawn from 1 to n until it differs from n, so it lies before n. Cell 1 has no
// such partner, and without the early return the loop would not end.
void FifteenGame::Random6(int n) {
  if (n <= 1) return;
  int m = n;
  while (m == n) m = static_cast<int>(RuntimeRandom::Next() % n) + 1;
  SwapNumbered(n, m);
}

// ---------------------------------------------------------------- clicks

void FifteenGame::ButtonClicked(int id, int button) {
  if (!scrambling) CountAction();
  if (inputLocked && !scrambling) return;
  if (!scrambling)
    PlaySound(SPN(u"AU_FIFTEEN_", id >= 1 && id <= 12 ? id : static_cast<int>(RuntimeRandom::Next() % 12) + 1));
  if (id < 1 || id > kCells) return;
  selectionShown = false;
  ClickTile(id);
  if (scrambling) return;
  MoveAll(moveMillis);
  // A click that only selects a tile has moved nothing, so no check is asked for.
  if (!selectionShown) miniScript->ChangeState(kCheckSolved, kCheckMs);
}

// The rule of each style, as a function of the clicked tile and the cell it
// was in; it answers whether the clicked tile comes to the front.
struct FifteenGame::StyleRules {
  using Rule = bool (*)(FifteenGame& g, int tile, const Cell& at);
  struct Entry {
    int style;
    Rule rule;
    // The turn steps the style's tiles take from the first click on (0: as they were).
    int turnStepsAfter;
  };
  static const Entry kTable[];
  static const Entry* Of(int style);

  // Along the blank's row or column, every tile between slides one cell toward it.
  static bool SlideTowardBlank(FifteenGame& g, int tile, const Cell& at) {
    // A click on the blank itself does nothing, nor does one outside its row and column. The
    // distances below are clicked minus blank, so their sign points from the blank to the click.
    if (tile == FifteenPiece::kBlank) return false;
    if (at.row == g.blank.row)
      g.SlideBlankColumns(at.column - g.blank.column);
    else if (at.column == g.blank.column)
      g.SlideBlankRows(at.row - g.blank.row);
    return true;
  }
  // The 2 x 2 block from the clicked cell turns a quarter.
  static bool TurnBlock(FifteenGame& g, int, const Cell& at) {
    const int r = at.row, c = at.column;
    // Three exchanges make a clockwise turn: for a click on cell 1, the tile of 1 goes to 2, 2 to
    // 6, 6 to 5 and 5 to 1. In the last row or column there is no such block, and nothing moves.
    if (r < 3 && c < 3) {
      g.SwapCells(r, c, r + 1, c);
      g.SwapCells(r + 1, c, r + 1, c + 1);
      g.SwapCells(r + 1, c + 1, r, c + 1);
    }
    return true;
  }
  static bool InnerCell(int n) { return OneOf(n, {6, 7, 10, 11}); }
  // A click on the inner four exchanges them all with their corners; outside, the ring turns.
  static bool InnerWithCornersOrRing(FifteenGame& g, int, const Cell& at) {
    if (!InnerCell(at.number)) {
      g.TurnRing();
      return true;
    }
    for (auto [inner, corner] : {std::pair{6, 1}, {7, 4}, {10, 13}, {11, 16}}) g.SwapNumbered(inner, corner);
    return true;
  }
  // An inner cell exchanges with its own corner; outside, the ring turns.
  static bool InnerWithCornerOrRing(FifteenGame& g, int, const Cell& at) {
    if (!InnerCell(at.number)) {
      g.TurnRing();
      return true;
    }
    // Indexed by cell number. The zeros are not read, because other cells have already gone to the
    // ring.
    constexpr int kCornerOf[kCells + 1] = {0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 13, 16};
    g.SwapNumbered(at.number, kCornerOf[at.number]);
    return true;
  }
  // Down within the upper 3 x 3; the bottom row's cells cross to the right column.
  static bool DownOrAcrossToRightColumn(FifteenGame& g, int, const Cell& at) {
    const int r = at.row, c = at.column;
    if (r < 3 && c < 3) g.SwapCells(r, c, r + 1, c);
    // Row and column change places: cell 13 pairs with 4, 14 with 8 and 15 with 12. Clicks in the
    // right column itself move nothing.
    if (r == 3 && c < 3) g.SwapCells(3, c, c, 3);
    return true;
  }
  static bool WithAnyOther(FifteenGame& g, int, const Cell& at) {
    // The partner is a random earlier cell, so a click on cell 1 changes nothing.
    g.Random6(at.number);
    return true;
  }
  // Even cells exchange with the cell below, odd ones with the next.
  static bool BelowOrNextByCell(FifteenGame& g, int, const Cell& at) {
    g.SwapNumbered(at.number, at.number % 2 == 0 ? at.number + 4 : at.number + 1);
    return true;
  }
  // The same by the tile's number.
  static bool BelowOrNextByTile(FifteenGame& g, int tile, const Cell& at) {
    g.SwapNumbered(at.number, tile % 2 == 0 ? at.number + 4 : at.number + 1);
    return true;
  }
  // An even tile rolls its column up by one, an odd one its row left.
  static bool RollColumnOrRow(FifteenGame& g, int tile, const Cell& at) {
    // Both cases are one chain of three exchanges from the first cell of the line. An even tile in
    // column 1 gives cells 2, 6, 10, 14: the top tile goes to the bottom and the others move up.
    const int first = tile % 2 == 0 ? at.column + 1 : at.row * kSide + 1;
    const int step = tile % 2 == 0 ? kSide : 1;
    for (int k = 0; k < kSide - 1; ++k) g.SwapNumbered(first + step * k, first + step * (k + 1));
    return true;
  }
  // The first click selects a tile, the second exchanges it with the selected one.
  static bool SelectThenExchange(FifteenGame& g, int, const Cell& at) {
    const int n = at.number;
    if (g.selectedCell == 0) {
      if (n && g.cells[at.row][at.column]) g.cells[at.row][at.column]->SetFrame(kSelectedFrame, 0);
      g.selectionShown = true;
      g.selectedCell = n;
    } else {
      // A second click on the same cell just drops the selection.
      if (g.selectedCell != n) g.SwapNumbered(n, g.selectedCell);
      g.selectedCell = 0;
    }
    return true;
  }
  // Each click exchanges with the cell clicked before.
  static bool ExchangeWithLast(FifteenGame& g, int, const Cell& at) {
    if (g.selectedCell != at.number) g.SwapNumbered(at.number, g.selectedCell);
    // The cell is remembered, not the tile. After clicks in cells 5 and then 2, the second
    // exchanges 2 with 5, where the first click's partner now lies.
    g.selectedCell = at.number;
    return true;
  }
  // Every second click exchanges round the last three cells clicked.
  static bool ExchangeWithLastTwo(FifteenGame& g, int, const Cell& at) {
    const int n = at.number;
    if (g.selectedCell == 0) {
      g.selectedCell = n;
    } else {
      if (g.selectedCell != n) g.SwapNumbered(n, g.selectedCell);
      if (g.previousCell != 0) g.SwapNumbered(g.selectedCell, g.previousCell);
      g.selectedCell = 0;
    }
    // The pair of remembered cells slides on by one. After clicks in cells 2, 5 and 9, the third
    // exchanges 9 with 2 and then 2 with 5, and leaves 5 and 9 for the next click.
    g.selectedCell = g.previousCell;
    g.previousCell = n;
    return true;
  }
  // The cells either side of the clicked one exchange, apart by one or by three.
  static bool ExchangeNeighbours(FifteenGame& g, int, const Cell& at) {
    g.SwapNumbered(at.number + 1, at.number - 1);
    // The clicked tile stays in its cell, so it is not brought to the front.
    return false;
  }
  static bool ExchangeThreeApart(FifteenGame& g, int, const Cell& at) {
    g.SwapNumbered(at.number + 3, at.number - 3);
    return false;
  }
  // Down, then along, then down...
  static bool DownAndAlongInTurn(FifteenGame& g, int, const Cell& at) {
    g.SwapNumbered(at.number, g.verticalNext ? at.number + 1 : at.number + 4);
    g.verticalNext = !g.verticalNext;
    return true;
  }
  // A tile moves on by its number; the blank shifts every tile on by one.
  static bool OnByItsNumber(FifteenGame& g, int tile, const Cell& at) {
    if (tile == FifteenPiece::kBlank) {
      // The chain carries the tile of cell 1 to cell 16, and every other tile moves one cell back.
      for (int k = 1; k <= 15; ++k) g.SwapNumbered(k, k + 1);
    } else {
      g.SwapNumbered(at.number, at.number + tile);
    }
    return true;
  }
  // Within the upper 3 x 3, right or down as the press sat nearer the tile's
  // top or left edge (at random while scrambling).
  static bool RightOrDownByPress(FifteenGame& g, int, const Cell& at) {
    if (at.row < 3 && at.column < 3) {
      FifteenPiece* piece = g.cells[at.row][at.column];
      // The scramble has no press to measure, so it draws the direction. In play, equal offsets
      // count as across.
      const bool across = g.scrambling ? RuntimeRandom::Next() % 2 == 0
                                       : piece && piece->GetPressOffsetY() <= piece->GetPressOffsetX();
      g.SwapNumbered(at.number, across ? at.number + 1 : at.number + 4);
    }
    return true;
  }
  // The tile goes to cell 1, every tile before it one on.
  static bool ToTheFront(FifteenGame& g, int, const Cell& at) {
    // Runs downward so that the clicked tile is handed along: from cell 4 the exchanges are 4-3,
    // 3-2 and 2-1, and the tiles of 1 to 3 each end one cell on.
    for (int k = at.number; k >= 2; --k) g.SwapNumbered(k, k - 1);
    return true;
  }
  // The same, and every tile that moves turns.
  static bool ToTheFrontTurning(FifteenGame& g, int, const Cell& at) {
    // These turns go by 3; once the rule returns, ClickTile sets turnSteps to the 5 from the
    // table.
    g.turnSteps = 3;
    if (at.number > 1) {
      for (int k = at.number; k >= 2; --k) {
        // Each tile is turned just before it is passed, so it turns once. The clicked tile gets
        // its own single turn at the end, in cell 1.
        g.TurnCell(k - 1);
        g.SwapNumbered(k, k - 1);
      }
      g.TurnCell(1);
    }
    return true;
  }
  // The column rules ignore a click in the column clicked last, and remember
  // the cells of the clicks they take.
  static bool InLastColumn(const FifteenGame& g, const Cell& at) { return at.column == g.lastColumns[0]; }
  static void Remember(FifteenGame& g, const Cell& at) {
    // The newest click goes in front and the oldest of the three drops out.
    g.lastColumns = {at.column, g.lastColumns[0], g.lastColumns[1]};
    g.lastRows = {at.row, g.lastRows[0], g.lastRows[1]};
  }
  static bool TurnTheColumn(FifteenGame& g, int, const Cell& at) {
    if (InLastColumn(g, at)) return true;
    g.TurnColumn(at.column);
    Remember(g, at);
    return true;
  }
  // The column clicked before turns too.
  static bool TurnTwoColumns(FifteenGame& g, int, const Cell& at) {
    if (InLastColumn(g, at)) return true;
    // Has to come before Remember, which would replace the earlier column. On the first click it
    // is -1, and TurnColumn skips it.
    g.TurnColumn(g.lastColumns[0]);
    g.TurnColumn(at.column);
    Remember(g, at);
    return true;
  }
  // The column turns once more for each row down; a click in the row clicked last is not taken.
  static bool TurnColumnByRow(FifteenGame& g, int, const Cell& at) {
    if (InLastColumn(g, at) || at.row == g.lastRows[0]) return true;
    // A click in row 0 turns the column once, one in row 3 four times.
    for (int i = 0; i <= at.row; ++i) g.TurnColumn(at.column);
    Remember(g, at);
    return true;
  }
  // The four neighbours turn; growing: each neighbour turns the ones before it again.
  static void TurnNeighboursOf(FifteenGame& g, const Cell& at, bool growing) {
    // The neighbours come in the order left, up, right, down.
    constexpr int kRowStep[4] = {0, -1, 0, 1};
    constexpr int kColumnStep[4] = {-1, 0, 1, 0};
    auto exists = [&](int i) {
      const int r = at.row + kRowStep[i], c = at.column + kColumnStep[i];
      return r >= 0 && r < kSide && c >= 0 && c < kSide;
    };
    auto turn = [&](int i) {
      // The test is repeated here because the growing loop goes back over earlier neighbours that
      // may lie off the board. An existing neighbour's cell must hold a tile.
      if (exists(i)) g.cells[at.row + kRowStep[i]][at.column + kColumnStep[i]]->TurnStep(g.turnSteps);
    };
    for (int i = 0; i < 4; ++i) {
      if (!exists(i)) continue;
      turn(i);
      // Away from the edges the left neighbour turns once, up four times, right three times and
      // down twice.
      if (growing)
        for (int j = i; j >= 1; --j) turn(j);
    }
  }
  static bool TurnNeighbours(FifteenGame& g, int, const Cell& at) {
    TurnNeighboursOf(g, at, false);
    return true;
  }
  static bool TurnNeighboursGrowing(FifteenGame& g, int, const Cell& at) {
    TurnNeighboursOf(g, at, true);
    return true;
  }
  // Back by one to three cells at random; the first three with any other.
  static bool BackAtRandom(FifteenGame& g, int, const Cell& at) {
    // From cell 4 on, a step of up to three still lands on cell 1 or later, so this exchange needs
    // no wrapping.
    if (at.number > 3)
      g.SwapNumbered(at.number, at.number - (static_cast<int>(RuntimeRandom::Next() % 3) + 1));
    else
      g.Random6(at.number);
    return true;
  }
};

// A style missing here has no rule, and its clicks move nothing. The 5 in the last column replaces
// turnSteps after each click; 0 keeps the current value.
const FifteenGame::StyleRules::Entry FifteenGame::StyleRules::kTable[] = {
    {1, SlideTowardBlank, 0},
    {2, TurnBlock, 0},
    {3, InnerWithCornersOrRing, 0},
    {4, InnerWithCornerOrRing, 0},
    {5, DownOrAcrossToRightColumn, 0},
    {6, WithAnyOther, 0},
    {7, BelowOrNextByCell, 0},
    {8, BelowOrNextByTile, 0},
    {9, RollColumnOrRow, 0},
    {10, SelectThenExchange, 0},
    {11, ExchangeWithLast, 0},
    {12, ExchangeWithLastTwo, 0},
    {13, ExchangeNeighbours, 0},
    {14, ExchangeThreeApart, 0},
    {15, DownAndAlongInTurn, 0},
    {16, OnByItsNumber, 0},
    {19, RightOrDownByPress, 0},
    {22, ToTheFront, 5},
    {23, ToTheFrontTurning, 5},
    {25, TurnTheColumn, 5},
    {26, TurnTwoColumns, 5},
    {29, TurnColumnByRow, 5},
    {30, TurnNeighbours, 0},
    {31, TurnNeighboursGrowing, 0},
    {32, BackAtRandom, 0},
};

const FifteenGame::StyleRules::Entry* FifteenGame::StyleRules::Of(int style) {
  for (const Entry& entry : kTable)
    if (entry.style == style) return &entry;
  return nullptr;
}

void FifteenGame::ClickTile(int t) {
  priorityCounter = 15;
  // Both places are looked up before the rule runs, since the rule works from where the tiles were
  // at the click.
  clicked = Find(t);
  blank = Find(FifteenPiece::kBlank);
  // Brings the tiles back to their resting levels first, so that those raised by the last click do
  // not cover the ones moving now.
  if (!scrambling) LockAll();
  bool toFront = true;
  if (const StyleRules::Entry* rules = StyleRules::Of(style)) {
    toFront = rules->rule(*this, t, clicked);
    if (rules->turnStepsAfter != 0) turnSteps = rules->turnStepsAfter;
  }
  if (toFront && !scrambling) {
    // The rule may have moved the tile, so its cell is looked up again.
    const Cell now = Find(t);
    if (FifteenPiece* tile = cells[now.row][now.column]) tile->LockPriority(OnScreen(kClickedPriority));
  }
}

// Picks the tile's frame so that tiles the style treats differently can look different. Some
// styles go by the cell, others by the tile's number, whose frame then travels with it.
int FifteenGame::KindFrame(int r, int c, FifteenPiece* tile) const {
  const int n = r * kSide + c + 1;
  const int t = tile ? tile->GetID() : 0;
  switch (style) {
    case 1:
      // Marks the tiles that can slide now. It reads the stored blank, which CheckSolved looks up
      // again before calling this.
      return t != FifteenPiece::kBlank && (r == blank.row || c == blank.column) ? 4 : 0;
    case 2:
      return r > 2 || c > 2 ? 3 : 0;
    case 3:
    case 4:
      return OneOf(n, {6, 7, 10, 11}) ? 0 : 3;
    case 5:
      if (r < 3 && c == 3) return 4;
      if (r == 3 && c < 3) return 3;
      return r == 3 && c == 3 ? 4 : 0;
    case 6:
    case 22:
    case 23:
    case 32:
      return n == 1 ? 4 : 0;
    case 7:
      return n % 2 == 0 ? 3 : 0;
    case 8:
    case 9:
    case 13:
    case 14:
      return t % 2 == 0 ? 3 : 0;
    case 16:
      return t == FifteenPiece::kBlank ? 5 : 0;
    case 19:
      return r > 2 || c > 2 ? 4 : 0;
    case 25:
    case 26:
    case 29:
      // Columns 0, 2 and 3 use their own index as the frame, and column 1 uses 4.
      return c != 1 ? c : 4;
    case 30:
    case 31: {
      // Counts the board edges the cell touches: two for a corner, one along the border, none
      // inside. That is also how many neighbours it lacks.
      const int edges = (r == 0 || r == 3 ? 1 : 0) + (c == 0 || c == 3 ? 1 : 0);
      return edges == 2 ? 2 : edges == 1 ? 3 : 0;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- the check and the win

void FifteenGame::CheckSolved() {
  // Input opens before the outcome is known and is locked again below if the board is solved, so
  // no click can disturb the win.
  inputLocked = false;
  blank = Find(FifteenPiece::kBlank);
  bool solved = true;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (FifteenPiece* tile = cells[r][c])
        if (!tile->CheckTile(r * kSide + c + 1, turnSteps, KindFrame(r, c, tile))) solved = false;
  if (!solved) return;
  inputLocked = true;
  miniScript->ChangeState(kSpin, 500);
}

void FifteenGame::DoState(int state) {
  switch (state) {
    case kSpin:
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
          FifteenPiece* tile = cells[r][c];
          if (!tile) continue;
          // Lower rows make more full turns and columns further right take longer: the top left
          // number turns once in 1000 ms, the bottom right one four times in 2500 ms.
          if (CastMemberImage* number = tile->GetOverlay()) number->RotateTo(360.0f * (r + 1), 1000 + 500 * c, nullptr);
          // Only the four inner tiles throw a coin, each with its own delay. The picture index
          // carries on from one to the next and wraps at kCoinPictures.
          if (r >= 1 && r <= 2 && c >= 1 && c <= 2) {
            SpawnPiece(tile, coinPicture, kCoinDelays[r - 1][c - 1], false, false, kCoinScaleTenths);
            coinPicture = (coinPicture + 1) % kCoinPictures;
          }
        }
      miniScript->ChangeState(kLeaveBoard, kSpinMs);
      break;
    case kLeaveBoard:
      // A board won by play leaves without a recorded win.
      LeaveGame();
      break;
    case kUnlock:
      inputLocked = false;
      // The fresh board goes through the check as well once input is open.
      miniScript->ChangeState(kCheckSolved, kCheckMs);
      break;
    default:
      break;
  }
}

FifteenPiece* FifteenGame::RandomPiece() const {
  // Without this an empty list would mean a remainder by zero below.
  if (loosePieces.empty()) return nullptr;
  return loosePieces[RuntimeRandom::Next() % loosePieces.size()];
}
