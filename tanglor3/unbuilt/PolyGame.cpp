/*
 * Builds a puzzle of tiles from the configuration, deals them out as loose pieces and plays it
 * until the board has no open cell. ReadOptions picks the board and rules, then NewPuzzle sizes
 * the grid, refuses unusable data, makes one tile per board cell and lets AssignGroups join tiles
 * of the same number under a leader. A drop that fits leads to CheckSolved, and PuzzleSolved
 * records the win and starts the leaving sequence. The tile engine's cells and its list of loose
 * pieces are the state shared by building, play and saving. In the tile editor the tiles stay
 * single and the board can be written back.
 */
#include "tanglor3/unbuilt/PolyGame.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "stagekit2/app/Framework.h"
#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/smart/SmartObjectType.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/unbuilt/NoPoint.h"
#include "tanglor3/unbuilt/PolyPiece.h"

namespace {

// Waiting places: two columns of five.
constexpr int kPlaces = 10;
constexpr int kPlaceX = 25;
constexpr int kPlaceY = 115;
constexpr int kPlaceStep = 100;
// With random colours a board of more than this many tiles cannot be coloured.
constexpr int kRandomColourTiles = PolyGame::kRandomColours * PolyGame::kColourStock;
// The lens: where it shows the picture, and the picture's part it shows.
constexpr int kLensInset = 10;
constexpr int kLensSize = 100;
constexpr int kLensLeft = 200;
constexpr int kLensRight = 700;
constexpr int kLensBottom = 500;
constexpr unsigned int kFlightMs = 5000;
// The lens reads the large picture at up to (550, 550) times its factor: past
// this factor its square would leave a rectangle's 16-bit coordinates.
constexpr int kLensReach =
    std::max(kLensRight + (kLensRight - kLensLeft) / 10 - kLensLeft, kLensBottom + kLensBottom / 10);
// Both sides of the reach come to 550: 700 + 50 - 200 and 500 + 50. The limit is therefore (32767
// - 100) / 550 = 59, as 59 * 550 + 100 = 32550 still fits.
constexpr int kMostMult = (INT16_MAX - kLensSize) / kLensReach;

}  // namespace

PolyGame::PolyGame(MyScript* script) : MiniGame(script), tiles(this, cast) {
  SetName(u"Poly Pack Game");
  LoadImageGroup(u"Poly");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Clock", nullptr, 0);
  Rewards().bonusAwarded = 1;
  HelpState().forceHelp = true;
}

PolyGame::~PolyGame() {
  destroying = 1;
  ClearPieces(true);
}

bool PolyGame::TileEditor() { return accessLevel == Framework::kSuperUser; }

int PolyGame::NowSeconds() const { return static_cast<int>(myScript->Now() / 1000); }

// ---------------------------------------------------------------- the contract

void PolyGame::ClearPieces(bool final) {
  for (PolyPiece* stray : strays) tiles.DeletePiece(stray);
  strays.clear();
  tiles.RemoveAllPieces();
}

void PolyGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  tiles.ResetAllCells();
  if (cast) cast->AddDirtyRect(0, 0, 800, 600, false);
  ReadOptions();
  if (Hud().lowTextBox) {
    Hud().lowTextBox->Show();
    Hud().lowTextBox->LockPriority(kLowTextPriority);
  }
  PlayMusic();
}

void PolyGame::Restart() {
  if (gameScreen) gameScreen->SetBackground(0);
  MiniGame::Restart();
}

void PolyGame::ReadOptions() {
  LoadPuzzleSection();
  auto number = [this](const char16_t* key, int fallback) {
    return ConfigRange::Whole(gameConfig, puzzleSection, key, fallback);
  };
  // Every number below maxColors is looked for over the whole board; a board
  // holds at most 11 x 9 cells, a piece each. Below 1 the puzzle is refused.
  maxColors = ConfigRange::Int(gameConfig, puzzleSection, u"maxColors", 10, INT_MIN, kMostPieces);
  boardNumber = number(u"board", 0);
  checkers = number(u"checkers", 0);
  allowRotate = number(u"allowRotate", 0);
  useTimer = number(u"useTimer", 1);
  // Any factor but 2 and 4 flies the title the third's way; below 1 the lens
  // would magnify nothing.
  mult = ConfigRange::Int(gameConfig, puzzleSection, u"mult", 2, 1, kMostMult);
  // The screen's objects were bound before the puzzle was read: the title
  // flies again by the puzzle's own factor.
  FlyTitle();
  if (useTimer) Rules().countdownEnabled = 1;
  if (useTimer == 0) {
    if (Hud().line0) Hud().line0->SetText(Resources::GetString(u"Phrase13"), false);
    if (Hud().line1) Hud().line1->SetText(Resources::GetString(u"Phrase14"), false);
  }
  boardCentreX = kBoardCentreX;
  boardCentreY = kBoardCentreY;
  waitingLimit = kWaitingLimit;
  // Puzzle 1 is exempt from this test, which keeps the fallback from calling itself again once
  // puzzle 1 is loaded.
  if (boardNumber == 0 && puzzleNumber != 1) {
    // A puzzle without a board plays puzzle 1.
    Files().puzzleOverride = 1;
    ReadOptions();
    // The inner call has done the rest, the title included, so nothing may follow here.
    return;
  }
  // A board section without a first cell counts as absent, and board 1 takes its place.
  if (gameConfig && ConfigRange::Position(gameConfig, SPN(u"Board", boardNumber), u"p1", Pt(-1, -1)).x == -1)
    boardNumber = 1;
  ShowTitle();
}

void PolyGame::LogDebugStatus() { LogStatus(Text::Format(u"Board %d; Colors %d", boardNumber, maxColors)); }

void PolyGame::StartPlay() {
  NewPuzzle();
  if (clockRunning || helpShown) return;
  // The help clock starts with the first puzzle: its help, when it has one,
  // shows at the next frame and asks for the play state once it ends. (Asked
  // for now, the play state would take the place of the solved check.)
  clockRunning = 1;
  clockStart = lastSecond = NowSeconds();
}

void PolyGame::DoState(int state) {
  if (state != kHelpOver) return;
  clockRunning = 1;
  // The clock starts anew when the help ends, so the time spent reading it does not count.
  clockStart = lastSecond = NowSeconds();
  helpShown = 1;
}

void PolyGame::DoIt() {
  MiniGame::DoIt();
  if (!clockRunning) return;
  // The help is shown once: the clock stops while it is up, and DoState restarts it and sets
  // helpShown. Without a help topic the clock simply runs on.
  if (!helpShown && HelpState().helpTopic1 != 0) {
    clockRunning = 0;
    ShowHelp(kHelpTopic, kHelpOver, false);
    return;
  }
  lastSecond = NowSeconds();
}

// ---------------------------------------------------------------- building

std::vector<Pt> PolyGame::BoardPoints() const {
  std::vector<Pt> points;
  if (!gameConfig) return points;
  // Cells are numbered from p1 without gaps. The first missing key ends the list, so p1, p2 and p4
  // give two cells.
  for (int k = 1;; ++k) {
    const Pt p = ConfigRange::Position(gameConfig, boardSection, SPN(u"p", k), Pt(-1, -1));
    if (p.x == -1) break;
    points.push_back(p);
  }
  return points;
}

void PolyGame::Refuse(const std::u16string& why) {
  DebugVar2(0, u"Bad Puzzle Information %ls: %ls", puzzleSection.c_str(), why.c_str());
  // The flag stays set until NewPuzzle meets a playable board, and CheckSolved reports nothing as
  // solved in the meantime.
  const bool again = refused;
  refused = true;
  // A refusal met while leaving for the next puzzle does not leave again.
  if (!again) LeaveGame();
}

// NewPuzzle calls this once the grid has its size, which InGrid needs, and before any tile is
// made, so a refusal leaves no half-built board. With random colours 30 cells pass and 31 are
// refused.
bool PolyGame::Playable(const std::vector<Pt>& points) {
  // A tile's alpha divides its number by maxColors.
  if (maxColors < 1) {
    Refuse(Text::Format(u"maxColors %d is below 1", maxColors));
    return false;
  }
  if (points.empty()) {
    Refuse(Text::Format(u"%ls has no cells", boardSection.c_str()));
    return false;
  }
  for (const Pt& p : points)
    if (!tiles.InGrid(p.x, p.y)) {
      Refuse(Text::Format(u"%ls: cell %d, %d is off the board", boardSection.c_str(), p.x, p.y));
      return false;
    }
  // Six colours of five tiles each: a larger board would draw for ever.
  if (checkers == 1 && static_cast<int>(points.size()) > kRandomColourTiles) {
    Refuse(Text::Format(u"%d cells are more than random colours can fill", static_cast<int>(points.size())));
    return false;
  }
  return true;
}

// The order matters: old pieces go first, the tile type sets the grid, the grid decides whether
// the cells are valid, and the picture's size gives the cell size that every position depends on.
void PolyGame::NewPuzzle() {
  BeginPuzzle();
  solved = false;
  for (int k = 0; k < kColours; ++k) colourTable[k] = k;
  ClearPieces(false);
  waitingScale = kWaitingScale;
  boardSection = SPN(u"Board", boardNumber);
  tileType = ConfigRange::Whole(gameConfig, boardSection, u"tileType", kOffsetRows);
  // A type other than the two square ones is laid out in offset rows, unknown numbers included.
  squareTiles = tileType == kSquares11x9 || tileType == kSquares6x6;
  tiles.offsetRows = !squareTiles;
  if (tileType == kSquares6x6) {
    tiles.columns = tiles.rows = 6;
  } else if (tileType == kSquares11x9) {
    tiles.columns = 11;
    tiles.rows = 9;
  } else {
    tiles.columns = 8;
    tiles.rows = TileEngine::kMaxCells;
  }
  const std::vector<Pt> points = BoardPoints();
  if (!Playable(points)) return;
  refused = false;
  tileImage = SPN(u"PolyTilesA", tileType);
  cellImage = SPN(u"PolyTilesB", tileType);
  {
    // A hidden image far off the screen serves only to measure the tile picture and is gone at the
    // end of the block. In offset rows a tile covers two cells each way, so a picture of 80 x 60
    // gives cells of 40 x 30.
    CastMemberImage measure(nullptr, tileImage, -10000, -10000, 10000, false);
    measure.Hide();
    tiles.cellWidth = squareTiles ? measure.GetW() : measure.GetW() / 2;
    tiles.cellHeight = squareTiles ? measure.GetH() : measure.GetH() / 2;
  }
  // The board's extent, its cells' corners measured from the origin.
  tiles.originX = tiles.originY = 0;
  const int w = tiles.cellWidth, h = tiles.cellHeight, span = squareTiles ? 1 : 2;
  int left = 10000, top = 10000, right = 0, bottom = 0;
  for (const Pt& p : points) {
    left = std::min(left, tiles.CellX(p.x, p.y));
    top = std::min(top, tiles.CellY(p.x, p.y));
    right = std::max(right, tiles.CellX(p.x, p.y) + span * w);
    bottom = std::max(bottom, tiles.CellY(p.x, p.y) + span * h);
  }
  // Shifts the measured extent so that its middle falls on the board centre. With a left of 40, a
  // right of 440 and a centre of 400 the origin becomes 400 - 240 = 160, and the board runs from
  // 200 to 600.
  tiles.originX = boardCentreX - (right + left) / 2;
  tiles.originY = boardCentreY - (bottom + top) / 2;
  for (const Pt& p : points) {
    TilePiece* piece = MakeTilePiece(p.x, p.y);
    // In the editor each tile is a loose piece of its own. In play AssignGroups fills this list,
    // with leaders only.
    if (TileEditor()) tiles.loosePieces.push_back(piece);
  }
  AssignGroups();
  ScheduleSolvedCheck(kSolvedCheckMs);
}

// Makes the tile for one board cell and leaves it as the cell's occupant, which is how
// AssignGroups finds it afterwards.
TilePiece* PolyGame::MakeTilePiece(int col, int row) {
  auto* piece = new PolyPiece(cast, this, 0);
  auto* cell = new CastMemberImage(cast, cellImage, 0, 0, PolyPiece::kMarkerPriority, false);
  cell->SetPriority(PolyPiece::kMarkerPriority, false);
  cell->SetAlpha(PolyPiece::kMarkerAlpha);
  CastMemberImage* colour = nullptr;
  if (checkers >= 2) {
    colour = new CastMemberImage(cast, tileImage, 0, 0, PolyPiece::kColourMarkerPriority, false);
    // The stripe follows the row: with checkers = 3, row 7 takes entry 7 % 3 = 1.
    colour->SetFrame(colourTable[row % std::min(checkers, kColours)], 0);
    colour->SetScale(0.5f, 0);
  }
  // The markers have to be attached before PlacePiece, which centres them on the cell.
  piece->SetMarkers(cell, colour);
  piece->AllowInput(true);
  if (!TileEditor()) piece->AllowTracking(true);
  piece->SetColourFrame(3);
  piece->Move(boardCentreX - piece->GetW() / 2 + 5, boardCentreY - piece->GetH() / 2, true);
  PlacePiece(piece, col, row, 1);
  // Home keeps the cell the tile was made for, while base describes the shape as it now stands.
  // GroupViews compares the two to tell whether a piece has been turned.
  piece->homeColumn = piece->baseColumn = col;
  piece->homeRow = piece->baseRow = row;
  // PlacePiece has just entered the cell as the current one. The tile is not played yet, so this
  // is taken back, and GroupViews reports the piece as off the board.
  piece->currentColumn = piece->currentRow = -1;
  return piece;
}

// Puts a piece into a cell in one of several ways. With 1 and 2 the markers go to the cell, and
// the piece itself follows only in the editor; with other values the piece moves there. A null
// piece or a cell outside the grid changes nothing.
void PolyGame::PlacePiece(PolyPiece* piece, int col, int row, int how) {
  TileCell* cell = tiles.Cell(col, row);
  if (!piece || !cell) return;
  cell->occupant = piece;
  // Apart from 3, the state is one above the way of placing: 1 gives state 2, and 2 gives state 3.
  cell->state = how == 3 ? TileCell::kSettled : how + 1;
  piece->currentColumn = col;
  piece->currentRow = row;
  const int x = tiles.CellX(col, row), y = tiles.CellY(col, row);
  if (how == 1 || how == 2) {
    piece->CentreMarkers(tiles.CellCentreX(x), tiles.CellCentreY(y));
    if (TileEditor()) piece->Move(x, y, true);
  } else {
    piece->Move(x, y, true);
  }
  // Only the first placing, while the board is built, makes the piece the cell's home piece.
  if (how == 1) cell->home = piece;
}

// Works in three steps: each tile gets a number, tiles with equal numbers are joined under a
// leader, and the leaders go to their waiting places.
void PolyGame::AssignGroups() {
  int stock[kRandomColours];
  std::fill(std::begin(stock), std::end(stock), kColourStock);
  int k = 0;
  for (int row = 0; row < tiles.rows; ++row)
    for (int col = 0; col < tiles.columns; ++col) {
      TileCell* cell = tiles.Cell(col, row);
      auto* piece = static_cast<PolyPiece*>(cell->occupant);
      if (!piece) continue;
      if (checkers == 1) {
        // Draws again while the chosen colour is used up. The draw ends because Playable lets no
        // more cells through than the stock holds.
        int t = RuntimeRandom::Next() % kRandomColours;
        while (stock[t] == 0) t = RuntimeRandom::Next() % kRandomColours;
        --stock[t];
        piece->SetColourFrame(colourTable[t]);
        continue;
      }
      // The numbers follow the tiles row by row from the top left, not the order of the board
      // section's cells. The counter moves on for tiles only, so empty cells use up no key.
      const int number = ConfigRange::Whole(gameConfig, puzzleSection, SPN(u"p", ++k), -1);
      if (number == -1) {
        DebugVar2(0, u"No piece number p%d in %ls: the set-up ends", k, puzzleSection.c_str());
        // Every tile still on its cell is handed to strays so that ClearPieces can delete it. In
        // play no loose piece exists at this point, and CheckSolved takes an empty list as not
        // solved.
        for (int r = 0; r < tiles.rows; ++r)
          for (int c = 0; c < tiles.columns; ++c)
            if (TilePiece* left = tiles.Cell(c, r)->occupant) strays.push_back(static_cast<PolyPiece*>(left));
        return;
      }
      piece->SetColourFrame(number);
    }
  if (TileEditor()) return;
  const int stripes = std::min(checkers, static_cast<int>(kColours));
  for (int i = 0; i < maxColors; ++i) {
    // Each group gets a level of its own, group 0 at one step and group 2 at three.
    // RaisePriorities reorders these levels later.
    const int s = kStackStep * (i + 1);
    tiles.selectedPiece = nullptr;
    PolyPiece* leader = nullptr;
    for (int row = 0; row < tiles.rows; ++row)
      for (int col = 0; col < tiles.columns; ++col) {
        TileCell* cell = tiles.Cell(col, row);
        auto* piece = static_cast<PolyPiece*>(cell->occupant);
        if (!piece || piece->group != i) continue;
        piece->stackPriority = s;
        // The first tile met in row order leads the group, and later ones attach to it. Only the
        // leader enters loosePieces, so that list holds one entry per group.
        if (!leader) {
          leader = piece;
          tiles.loosePieces.push_back(piece);
          tiles.selectedPiece = piece;
        } else {
          leader->Attach(piece);
          piece->isMember = 1;
        }
        if (stripes >= 2) {
          // Tile, cell and marker take the same row colour. With two stripes, row 3 gives colour
          // 1, stored as the cell's value, and marker frame 2.
          const int colour = colourTable[row % stripes];
          piece->SetColourFrame(colour);
          cell->value = colour;
          if (piece->cellMarker) piece->cellMarker->SetFrame(colour + 1, 0);
        }
        // Taking the tile off its cell keeps later rounds from collecting it again, and whatever
        // is still on a cell after the loop is known to belong to no group.
        cell->occupant = nullptr;
      }
    // A number that no tile carries forms no piece and takes no place in loosePieces.
    if (!leader) continue;
    leader->ComputeBounds();
    // Zero to three turns, drawn for each group.
    if (allowRotate) leader->Rotate(RuntimeRandom::Next() % 4);
  }
  // Numbers from maxColors on form no piece: their tiles stay on the board.
  for (int row = 0; row < tiles.rows; ++row)
    for (int col = 0; col < tiles.columns; ++col)
      if (TilePiece* left = tiles.Cell(col, row)->occupant) {
        DebugVar2(0, u"Piece number %d at %d, %d of %ls is not below maxColors %d", left->group, col, row,
                  puzzleSection.c_str(), maxColors);
        strays.push_back(static_cast<PolyPiece*>(left));
      }
  for (size_t i = 0; i < tiles.loosePieces.size(); ++i) {
    auto* leader = static_cast<PolyPiece*>(tiles.loosePieces[i]);
    if (!TileEditor()) {
      leader->SetScalePercent(waitingScale);
      // Piece 3 goes to the second column and second row, at 125, 215 before its offset. Piece 13
      // falls on the same place, since the ten places are used again from the start.
      const int m = static_cast<int>(i) % kPlaces;
      // The group's middle on the place: the leader stands off it by its offset.
      const int x = kPlaceX + kPlaceStep * (m % 2) - leader->centreOffsetX * waitingScale / 100;
      const int y = kPlaceY + kPlaceStep * (m / 2) - leader->centreOffsetY * waitingScale / 100;
      // The keys count loose pieces, so pos1 belongs to the first piece formed even if group 0 has
      // no tiles. A stored position is used as it stands, without the offset.
      const Pt stored =
          ConfigRange::Position(gameConfig, puzzleSection, SPN(u"pos", static_cast<int>(i) + 1), kNoPoint);
      if (stored == kNoPoint)
        leader->Move(x, y, true);
      else
        leader->Move(stored.x, stored.y, true);
    }
    leader->ReapplyPriority();
  }
}

// ---------------------------------------------------------------- play

void PolyGame::DropPiece(PolyPiece* piece, int x, int y) {
  playing = true;
  const TileEngine::DropCell drop = tiles.NearestDropCell(x, y);
  const Pt nearest = drop.cell;
  // A piece let go two cell widths or more from the nearest cell is not placed, even if it would
  // fit: with cells 40 wide, 79 is still tried and 80 is not.
  if (drop.distance >= 2 * tiles.cellWidth || !piece->FitsAt(nearest.x, nearest.y)) return;
  piece->PlaceAt(nearest.x, nearest.y);
  CheckSolved();
}

void PolyGame::RaisePriorities(PolyPiece* piece) {
  auto* released = static_cast<PolyPiece*>(piece->TopLeader());
  // Read before the loop, because the released piece's own level changes inside it and the others
  // are compared with the old one.
  const int former = released->stackPriority;
  // The released piece takes the lowest level and those that were below it move up by one step.
  // Counted in steps, releasing the third of 1, 2, 3, 4 gives 2, 3, 1, 4, so distinct levels stay
  // distinct.
  for (TilePiece* entry : tiles.loosePieces) {
    auto* other = static_cast<PolyPiece*>(entry);
    if (other == released) {
      other->stackPriority = kStackStep;
    } else if (other->stackPriority < former) {
      other->stackPriority += kStackStep;
    } else {
      continue;
    }
    other->ReapplyPriority();
  }
}

void PolyGame::PieceReleased(PolyPiece* piece, int button) {
  if (inputLocked) return;
  CountAction();
  RaisePriorities(piece);
  if (TileEditor()) {
    // In the editor a release selects the piece; in play it ends the selection of the piece that
    // was released.
    tiles.SelectPiece(piece);
    return;
  }
  if (piece == tiles.selectedPiece) {
    piece->ReapplyPriority();
    tiles.selectedPiece = nullptr;
  }
}

void PolyGame::CheckSolved() {
  // Each check opens input again. When it finds the puzzle newly solved, PuzzleSolved closes it
  // once more.
  inputLocked = false;
  // The number of open cells alone is not enough: a refused puzzle or one without loose pieces may
  // not count as a win.
  if (TileEditor() || refused || tiles.CountOpenCells() != 0 || tiles.loosePieces.empty()) return;
  Sound::Play(u"COIN_SOLVED");
  PuzzleSolved();
  if (Hud().okButton) {
    Hud().okButton->Show();
    Hud().okButton->FadeIn(255, kOkFadeMs, nullptr);
  }
}

void PolyGame::PuzzleSolved() {
  // The win is recorded once per puzzle; NewPuzzle clears the flag.
  if (solved) return;
  solved = true;
  RecordWin();
  miniScript->ChangeState(kAfterSolved, kWinLeaveMs);
  playing = false;
  inputLocked = true;
  for (TilePiece* piece : tiles.loosePieces) static_cast<PolyPiece*>(piece)->StartWinState();
}

std::vector<PolyGame::GroupView> PolyGame::GroupViews() const {
  std::vector<GroupView> views;
  for (TilePiece* entry : tiles.loosePieces) {
    GroupView view;
    view.x = entry->GetX();
    view.y = entry->GetY();
    view.w = entry->GetW();
    view.h = entry->GetH();
    view.homeX = tiles.CellX(entry->homeColumn, entry->homeRow);
    view.homeY = tiles.CellY(entry->homeColumn, entry->homeRow);
    view.homeColumn = entry->homeColumn;
    view.homeRow = entry->homeRow;
    // The members do not include the leader, hence the one added.
    view.tiles = static_cast<int>(entry->members.size()) + 1;
    view.stackPriority = static_cast<PolyPiece*>(entry)->stackPriority;
    view.onBoard = entry->currentColumn >= 0;
    // A piece counts as turned when a member's offset from the leader differs from its offset at
    // home, for example 0, 1 instead of 1, 0. A single tile has no members and so does not show as
    // turned.
    for (const TilePiece* m : entry->members)
      view.turned = view.turned || m->baseColumn - entry->baseColumn != m->homeColumn - entry->homeColumn ||
                    m->baseRow - entry->baseRow != m->homeRow - entry->homeRow;
    views.push_back(view);
  }
  return views;
}

// ---------------------------------------------------------------- the screen's objects

bool PolyGame::Notify(ScreenObject* object, int value, int kind, int action) {
  // The base class sees the event first, and one it has handled goes no further.
  if (MiniGame::Notify(object, value, kind, action)) return true;
  if (!object || !object->_member) return false;
  if (object->_member == Hud().okButton) {
    Sound::Play(u"AU_BUTTON_CLICK");
    Restart();
    return true;
  }
  if (kind == kSmartDragged && object->_whoAmI == u"small1") {
    Magnify(object->_member->GetX(), object->_member->GetY());
    return true;
  }
  return false;
}

Pt PolyGame::MagnifiedSource(int x, int y) const {
  // The lens position is stretched by a tenth and then multiplied. With mult = 2, the point 450,
  // 200 reads from (450 + 25 - 200) * 2 = 550 and (200 + 20) * 2 = 440.
  return Pt((x + (x - kLensLeft) / 10 - kLensLeft) * mult, (y + y / 10) * mult);
}

void PolyGame::Magnify(int x, int y) {
  // These limits are the ones kMostMult was worked out for, so they keep the source square within
  // 16-bit coordinates. Both pictures are bound by Engage and may still be null.
  if (x < kLensLeft || x > kLensRight || y < 0 || y > kLensBottom || !bigPicture || !lens) return;
  Image* from = bigPicture->GetImage();
  Image* to = lens->GetImage();
  Canvas* source = from ? from->GetCanvas() : nullptr;
  Canvas* target = to ? to->GetCanvas() : nullptr;
  if (!source || !target) return;
  const Pt at = MagnifiedSource(x, y);
  Rectangle src(at.x, at.y, kLensSize, kLensSize);
  Rectangle dst(kLensInset, kLensInset, kLensSize, kLensSize);
  target->Blit(dst, *source, src);
  lens->Repaint();
}

void PolyGame::FlyTitle() {
  // Both Engage and ReadOptions call this, so the picture may not be bound yet.
  if (!flyingPicture) return;
  const float scale = mult == 2 ? 0.5f : mult == 4 ? 0.25f : 0.3333f;
  const Pt to = mult == 2 ? Pt(-100, -300) : mult == 4 ? Pt(-700, -900) : Pt(-400, -600);
  flyingPicture->SetScale(scale, 0);
  flyingPicture->MoveTo(to.x, to.y, kFlightMs);
}

void PolyGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  CastMemberImage* member = object ? object->_member : nullptr;
  if (!member) return;
  const std::u16string& name = object->_whoAmI;
  // Objects are matched by name and by type, and one that fits neither is left to the base class
  // alone.
  if (name == u"score" && object->_objectType == kSmartText) {
    scoreText = dynamic_cast<CastMemberTextImage*>(member);
    if (scoreText) {
      scoreText->SetText(u"00000", false);
      scoreText->SetText(u"0", false);
    }
  } else if (name == u"big1" && object->_objectType == kSmartImage) {
    bigPicture = member;
  } else if (name == u"big2" && object->_objectType == kSmartImage) {
    flyingPicture = member;
    member->AllowDragging(false);
    member->AllowInput(false);
    FlyTitle();
  } else if (name == u"small1" && object->_objectType == kSmartImage) {
    lens = member;
    member->AllowDragging(true);
  }
}

// ---------------------------------------------------------------- keys and saves

void PolyGame::OnSpaceKey() {
  // Turning by key needs a level above the plain player's, a puzzle that allows turning, and a
  // selected piece outside the editor.
  if (accessLevel <= Framework::kPlayer || !allowRotate || TileEditor() || !tiles.selectedPiece) return;
  static_cast<PolyPiece*>(tiles.selectedPiece)->Rotate(1);
}

bool PolyGame::OnKey(SDLKey key, SDLMod mod) {
  if (MiniGame::OnKey(key, mod)) return true;
  if (accessLevel > Framework::kPlayer && (key == SDLK_1 || key == SDLK_2)) {
    // Builds the current board again from the options already read; ReadOptions does not run.
    NewPuzzle();
    return true;
  }
  return tiles.DeveloperKey(key, accessLevel);
}

bool PolyGame::OnCheatCode(char16_t letter, int number, std::u16string text) {
  if (MiniGame::OnCheatCode(letter, number, text)) return true;
  switch (letter) {
    case u'g':
      tiles.moveGrid = number;
      return true;
    case u'b':
      SaveBoard(number);
      return true;
    case u'l':
    case u'm':
      (letter == u'l' ? boardNumber : maxColors) = number;
      NewPuzzle();
      return true;
    case u's':
      SavePuzzle(number);
      return true;
    default:
      return tiles.CheatCode(letter, number);
  }
}

void PolyGame::SaveBoard(int n) {
  if (!TileEditor() || !gameConfig) return;
  const std::u16string section = SPN(u"Board", n);
  // The old section is removed first because BoardPoints reads up to the first gap: after saving
  // ten cells over twelve, the old p11 and p12 would otherwise come back.
  gameConfig->DeleteSection(section);
  int k = 0;
  for (TilePiece* piece : tiles.loosePieces)
    if (piece) gameConfig->Write(section, SPN(u"p", ++k), Pt(piece->homeColumn, piece->homeRow));
  gameConfig->Write(section, u"tileType", tileType);
  TileEngine::FlushNow(gameConfig);
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(u"Board Saved");
}

void PolyGame::SaveOptions() {
  if (!gameConfig) return;
  gameConfig->Write(puzzleSection, u"tileType", tileType);
  gameConfig->Write(puzzleSection, u"maxColors", maxColors);
  gameConfig->Write(puzzleSection, u"board", boardNumber);
  gameConfig->Write(puzzleSection, u"checkers", checkers);
  // Writes the numbers in the row order in which AssignGroups reads them. Only tiles standing on a
  // cell are written, and the counter skips empty cells.
  int k = 0;
  for (int row = 0; row < tiles.rows; ++row)
    for (int col = 0; col < tiles.columns; ++col)
      if (TilePiece* piece = tiles.Cell(col, row)->occupant) gameConfig->Write(puzzleSection, SPN(u"p", ++k), piece->group);
  SaveSeed();
}

void PolyGame::PaintPiecesOnBoard() { tiles.PaintGuidesOn(gameScreen); }
