/*
 * Runs the board of a tile game, asking a TileHost for the game's own rules. The cells record
 * which piece lies where, which region number a place has and whose home it is, while loosePieces
 * lists the pieces that stand for themselves or lead a group. In building, GrowRegion numbers
 * cells and MakeGroups then turns the numbered occupants into groups and wipes the numbers, so it
 * must come second. In play, drops and snaps put pieces in cells or join groups, and a leader that
 * joins another leaves loosePieces.
 */
#include "tanglor3/minigames/TileEngine.h"

#include <algorithm>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Image.h"
#include "tanglor3/minigames/TileHost.h"
#include "tanglor3/minigames/TilePiece.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

constexpr int kHidePlaceX = 800;
constexpr int kHidePlaceY = 600;
constexpr int kSideStartX = -100;
constexpr int kSideX = 120;
constexpr int kSideTop = 105;
constexpr int kSideStep = 80;
constexpr unsigned int kSideMs = 500;

}  // namespace

TileEngine::TileEngine(TileHost* owner, Cast* stageCast) : host(owner), cast(stageCast) {
  SetName(u"TileEngine");
  // Gives each cell its own column and row, which RemoveAllPieces later leaves as they are.
  ResetAllCells();
}

TileEngine::~TileEngine() = default;

// ---------------------------------------------------------------- cells

TilePiece* TileEngine::GetHomePiece(int col, int row) {
  const TileCell* cell = Cell(col, row);
  return cell ? cell->home : nullptr;
}

int TileEngine::GetCellValue(int col, int row) {
  const TileCell* cell = Cell(col, row);
  // A place without a cell answers -1 just as a free cell does; IsCellFree tells the two apart.
  return cell ? cell->value : -1;
}

bool TileEngine::IsCellFree(int col, int row) {
  const TileCell* cell = Cell(col, row);
  return cell && cell->value == -1;
}

bool TileEngine::CellAccepts(int col, int row, int group) {
  const TileCell* cell = Cell(col, row);
  return cell && cell->state == TileCell::kOpen && (cell->value == -1 || cell->value == group);
}

void TileEngine::ResetAllCells() {
  for (int col = 0; col < kMaxCells; ++col)
    for (int row = 0; row < kMaxCells; ++row) cells[col][row].Reset(col, row);
}

int TileEngine::CountOpenCells() const {
  int open = 0;
  for (int col = 0; col < columns; ++col)
    for (int row = 0; row < rows; ++row)
      if (cells[col][row].state == TileCell::kOpen) ++open;
  return open;
}

TileEngine::DropCell TileEngine::NearestDropCell(int x, int y) const {
  // The cell stays (-1, -1) when no settled or open cell is nearer than kBestStart, and DropPiece
  // tests for that.
  DropCell nearest{Pt(-1, -1), kBestStart};
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const int state = cells[col][row].state;
      if (state != TileCell::kSettled && state != TileCell::kOpen) continue;
      // Distance is across plus down: 30 and 20 make 50. On a tie the cell found first, row by
      // row, is kept.
      const int d = std::abs(CellX(col, row) - x) + std::abs(CellY(col, row) - y);
      if (d < nearest.distance) nearest = {Pt(col, row), d};
    }
  return nearest;
}

// ---------------------------------------------------------------- shapes

Pt TileEngine::ShapeOffset(int dc, int dr, int leaderRow, int stepX, int stepY) const {
  if (!offsetRows) return Pt(dc * stepX, dr * stepY);
  // With offset rows a column is two stepX wide and the odd rows lie one stepX further right. For
  // dc 1 and dr 1 the result is 3 stepX across from an even leader row, but 1 stepX from an odd
  // one.
  const int shift = OddRow(dr) ? (OddRow(leaderRow) ? -1 : 1) : 0;
  return Pt((2 * dc + shift) * stepX, dr * stepY);
}

Pt TileEngine::ShapeTarget(int leaderCol, int leaderRow, int memberCol, int memberRow, int col, int row) const {
  const int dr = memberRow - leaderRow;
  int shift = 0;
  // Landing on a row of the other parity changes which rows are shifted, so members an odd number
  // of rows away need one column of correction. A leader at (2, 0) with a member at (2, 1), set
  // down at (4, 1), puts the member at (5, 2).
  if (offsetRows && OddRow(dr) && OddRow(row) != OddRow(leaderRow)) shift = OddRow(leaderRow) ? -1 : 1;
  return Pt(memberCol - leaderCol + shift + col, dr + row);
}

void TileEngine::TurnOffset(int& c, int& r, bool lattice) {
  const int oldC = c, oldR = r;
  // The lattice makes the same quarter turn in half columns. Offset (0, 1) lies one half column
  // right and one row down; turned, it lies one half column left and one row down, which is (-1,
  // 1).
  if (lattice) {
    c = FloorHalf(-oldR);
    r = 2 * oldC + (OddRow(oldR) ? 1 : 0);
  } else {
    c = -oldR;
    r = oldC;
  }
}

// ---------------------------------------------------------------- building

void TileEngine::GrowRegion(int col, int row, int n, int value) {
  if (!IsCellFree(col, row)) return;
  for (;;) {
    cells[col][row].value = value;
    if (n == 1) return;
    const int free = IsCellFree(col, row + 1) + IsCellFree(col, row - 1) + IsCellFree(col + 1, row) +
                     IsCellFree(col - 1, row);
    if (free == 0) return;
    // k counts off free neighbours only: with two free and k 1, the first is passed and the second
    // taken. The order of the steps therefore decides what a given draw means.
    int k = RuntimeRandom::Next() % free;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int c = col + step[0], r = row + step[1];
      if (!IsCellFree(c, r)) continue;
      if (k-- == 0) {
        col = c;
        row = r;
        break;
      }
    }
    --n;
  }
}

void TileEngine::ShuffleOrder(int n) {
  // Keeps the writes to order within kMaxRegions entries; at 0 neither loop runs, so the remainder
  // by n is never taken.
  n = std::clamp(n, 0, kMaxRegions);
  for (int i = 0; i < n; ++i) order[i] = i;
  for (int i = 0; i < n; ++i) {
    const int j = RuntimeRandom::Next() % n;
    if (j != i) std::swap(order[i], order[j]);
  }
}

void TileEngine::MakeGroups(int n) {
  n = std::clamp(n, 0, kMaxRegions);
  ShuffleOrder(n);
  for (int k = 0; k < n; ++k) {
    const int region = order[k];
    TilePiece* leader = nullptr;
    for (int col = 0; col < columns; ++col)
      for (int row = 0; row < rows; ++row) {
        TileCell& cell = cells[col][row];
        TilePiece* piece = cell.occupant;
        if (!piece || cell.value != region) continue;
        piece->group = region;
        // The first piece found, column by column, leads its region and the others are attached to
        // it. When every piece leads, each goes into loosePieces by itself.
        if (!leader || host->EveryPieceLeads()) {
          loosePieces.push_back(piece);
          host->ColourLeader(piece);
          leader = piece;
        } else {
          leader->Attach(piece);
          piece->isMember = 1;
        }
        // The grouped pieces are no longer on the board, so their cells must be free to take
        // pieces again.
        cell.occupant = nullptr;
      }
    // Priority follows the shuffled place k, not the region number, so the groups are stacked in
    // random order.
    if (leader) leader->SetGroupPriority(kRegionPriority + kRegionPriorityStep * k);
  }
  for (int col = 0; col < columns; ++col)
    for (int row = 0; row < rows; ++row) {
      TileCell& cell = cells[col][row];
      // Cells that no region took become settled. This needs the region numbers, so it must come
      // before they are wiped on the next line.
      if (cell.value == -1) cell.state = TileCell::kSettled;
      cell.value = -1;
    }
  // Gathered first, because the host is told the total along with each piece's place. Pieces from
  // FixCell are not waiting and stay out.
  std::vector<TilePiece*> waiting;
  for (TilePiece* piece : loosePieces)
    if (piece->waitSlot != TilePiece::kNotWaiting) waiting.push_back(piece);
  const int total = static_cast<int>(waiting.size());
  for (int k = 0; k < total; ++k) host->PlaceWaiting(waiting[k], k, total);
}

void TileEngine::MakeAllPieces() {
  RemoveAllPieces();
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      TilePiece* piece = host->MakeTilePiece(col, row);
      if (!piece) continue;
      // The group number is the piece's index in the list, so it is unique, and a place without a
      // piece uses up no number.
      piece->group = static_cast<int>(loosePieces.size());
      loosePieces.push_back(piece);
    }
}

void TileEngine::FixCell(int col, int row) {
  TileCell* cell = Cell(col, row);
  if (!cell || !cell->occupant) return;
  TilePiece* piece = cell->occupant;
  // Without a region number the cell is passed over by MakeGroups, which leaves the piece lying
  // there and marks the cell settled. FixCell therefore belongs before MakeGroups.
  cell->value = -1;
  piece->fixed = 1;
  piece->Move(CellX(piece->homeColumn, piece->homeRow), CellY(piece->homeColumn, piece->homeRow), true);
  piece->AllowInput(false);
  loosePieces.push_back(piece);
  piece->waitSlot = TilePiece::kNotWaiting;
}

// ---------------------------------------------------------------- play

void TileEngine::PlacePiece(TilePiece* piece, int col, int row, int how) {
  TileCell* cell = Cell(col, row);
  if (!piece || !cell) return;
  const bool showTwin = how == 3;
  // 3 means settling like 0, but with the twin shown in place of the piece.
  if (showTwin) how = 0;
  if (cell->occupant && cell->occupant != piece) {
    // The top leader is sent away, not just the piece in the cell, and this happens while the cell
    // still names its old occupant.
    TilePiece* kicked = cell->occupant->TopLeader();
    kicked->PickUp();
    kicked->MoveTo(TilePiece::kKickedX, TilePiece::kKickedY, kKickMs);
  }
  // Turns how 0 into kSettled and how 1 into kOpen.
  cell->state = how + 1;
  cell->occupant = piece;
  piece->currentColumn = col;
  piece->currentRow = row;
  // Only a piece settled on its own home is locked; a settled piece elsewhere keeps its input and
  // group.
  if (how == 0 && col == piece->homeColumn && row == piece->homeRow) {
    piece->RemoveOutlines();
    piece->AllowInput(false);
    piece->group = TilePiece::kSettledGroup;
    piece->waitSlot = TilePiece::kNotWaiting;
    piece->LockPriority(TilePiece::kSettledPriority);
  }
  if (showTwin && piece->twin) {
    piece->twin->Show();
    piece->twin->Move(CellX(col, row), CellY(col, row), true);
    piece->Move(kHidePlaceX, kHidePlaceY, true);
    piece->Hide();
  } else {
    piece->Move(CellX(col, row), CellY(col, row), true);
  }
  // An open placement also makes this the piece's home cell, which GetHomePiece and the neighbour
  // snapping rely on.
  if (how == 1) cell->home = piece;
}

void TileEngine::DropPiece(TilePiece* piece, int x, int y) {
  host->DropStarted();
  const DropCell drop = NearestDropCell(x, y);
  const TileCell* nearest = drop.cell.x >= 0 ? &cells[drop.cell.x][drop.cell.y] : nullptr;
  // The nearest cell must be the piece's own home and closer than half a cell width: at width 60 a
  // distance of 29 snaps and 30 does not. The return below means that the host hears of either a
  // home drop or an away drop, not both.
  if (nearest && drop.distance < cellWidth / 2 && nearest->column == piece->homeColumn &&
      nearest->row == piece->homeRow) {
    host->DroppedHome(piece);
    piece->SnapHome();
    return;
  }
  host->DroppedAway(piece);
}

bool TileEngine::TrySnapNeighbour(TilePiece* s, int dc, int dr) {
  TilePiece* p = GetHomePiece(s->homeColumn + dc, s->homeRow + dr);
  if (!p || p == s) return false;
  // Pieces already in one group are refused, whether one leads the other or both have the same
  // leader.
  if (p == s->leader || s == p->leader || (s->leader && s->leader == p->leader)) return false;
  if (host->GroupsMustMatch() && s->group != p->group) return false;
  // How far p is from where s's neighbour should stand. With s at x 100 and 40 wide, a right
  // neighbour at 143 gives -3.
  const int ex = s->GetW() * dc + s->GetX() - p->GetX();
  const int ey = s->GetH() * dr + s->GetY() - p->GetY();
  if (std::abs(ex) > kWeldDistance || std::abs(ey) > kWeldDistance) return false;
  host->Welding();
  p->PickUp();
  JoinGroups(s, p);
  TilePiece* top = s->TopLeader();
  top->Move(top->GetX(), top->GetY(), true);
  return true;
}

bool TileEngine::TrySnapAround(TilePiece* s) {
  // Stops at the first neighbour that joins, so one call makes at most one join.
  return TrySnapNeighbour(s, 1, 0) || TrySnapNeighbour(s, -1, 0) || TrySnapNeighbour(s, 0, 1) ||
         TrySnapNeighbour(s, 0, -1);
}

void TileEngine::JoinGroups(TilePiece* a, TilePiece* b) {
  TilePiece* la = a->TopLeader();
  TilePiece* lb = b->TopLeader();
  if (la == lb) return;
  // Copied and cleared before anything is attached, so that lb's members come directly under la
  // and no group hangs below another. lb then leaves loosePieces, since it no longer leads.
  const std::vector<TilePiece*> moving = lb->members;
  lb->members.clear();
  la->Attach(lb);
  for (TilePiece* member : moving) la->Attach(member);
  RemoveFromPieces(lb);
}

void TileEngine::JoinAdjacentPair(int col, int row, int dc, int dr) {
  const TileCell* first = Cell(col, row);
  const TileCell* second = Cell(col + dc, row + dr);
  if (!first || !second) return;
  TilePiece* a = first->occupant;
  TilePiece* b = second->occupant;
  if (!a || !b || a->IsSettled() || b->IsSettled() || a->group == b->group) return;
  // Only the places relative to each other count, not where on the board the pair lies: homes (3,
  // 4) and (4, 4) join when lying at (0, 0) and (1, 0).
  if (b->homeColumn != a->homeColumn + dc || b->homeRow != a->homeRow + dr) return;
  host->Welding();
  b->PickUp();
  JoinGroups(a, b);
}

void TileEngine::JoinAdjacentPieces() {
  for (int col = 0; col < columns; ++col)
    for (int row = 0; row < rows; ++row) {
      // Looking right and down is enough to meet each pair of neighbours once.
      JoinAdjacentPair(col, row, 1, 0);
      JoinAdjacentPair(col, row, 0, 1);
    }
}

void TileEngine::RaisePriorities(TilePiece* piece) {
  TilePiece* released = piece->TopLeader();
  for (TilePiece* entry : loosePieces) {
    const TileCell* cell = Cell(entry->currentColumn, entry->currentRow);
    // Pieces lying in a cell keep their priority. Of the rest, only those below kRegionPriority
    // rise, so repeated releases do not lift them without end.
    if (cell && cell->occupant == entry) continue;
    if (entry == released)
      entry->SetGroupPriority(kReleasedPriority);
    else if (entry->GetPriority() < kRegionPriority)
      entry->SetGroupPriority(entry->GetPriority() + kRisePerRelease);
  }
}

void TileEngine::PieceReleased(TilePiece* piece, int button) {
  if (host->TilesLocked()) return;
  // The host goes first so that RaisePriorities sees any cell it has put the piece in. The piece
  // must outlive this call, because it is used again below.
  host->PieceLetGo(piece, button);
  RaisePriorities(piece);
  if (host->TileEditor()) SelectPiece(piece);
}

void TileEngine::SelectPiece(TilePiece* piece) {
  selectedPiece = piece;
  if (piece) piece->SetColourFrame(editorColour);
}

void TileEngine::SetSelectedColour(int g) {
  if (host->TileEditor() && selectedPiece) selectedPiece->SetColourFrame(g);
}

// ---------------------------------------------------------------- pieces

void TileEngine::RemoveFromPieces(TilePiece* piece) {
  auto it = std::find(loosePieces.begin(), loosePieces.end(), piece);
  if (it != loosePieces.end()) loosePieces.erase(it);
}

void TileEngine::DeletePiece(TilePiece* piece) {
  if (!piece) return;
  // The list, the cell, the side slots and the selection let go of the piece before TakeOff, which
  // may delete it.
  RemoveFromPieces(piece);
  if (TileCell* cell = Cell(piece->currentColumn, piece->currentRow))
    if (cell->occupant == piece) cell->occupant = nullptr;
  for (TilePiece*& slot : sideSlots)
    if (slot == piece) slot = nullptr;
  if (selectedPiece == piece) selectedPiece = nullptr;
  piece->ReleaseImages();
  TakeOff(piece);
}

void TileEngine::RemoveAllPieces() {
  for (int col = 0; col < columns; ++col)
    for (int row = 0; row < rows; ++row) {
      TileCell& cell = cells[col][row];
      cell.occupant = nullptr;
      cell.state = TileCell::kHole;
      cell.value = -1;
      cell.home = nullptr;
    }
  std::vector<TilePiece*> leaving;
  // The list is already empty while the pieces go, so nothing that reads it during the removal
  // meets a piece that is gone.
  leaving.swap(loosePieces);
  for (TilePiece* piece : leaving) {
    piece->ReleaseImages();
    TakeOff(piece);
  }
  selectedPiece = nullptr;
  sideSlots.fill(nullptr);
  if (cast) cast->EndAnimationCycle();
}

void TileEngine::PutInSideSlot(TilePiece* piece, int slot) {
  if (!piece || slot < 0 || slot >= kSideSlots) return;
  sideSlots[slot] = piece;
  // Slot 0 lies at y 105 and slot 1 at 185. The piece is set at x -100 and glides in to 120.
  const int y = kSideTop + kSideStep * slot;
  piece->Move(kSideStartX, y, true);
  piece->MoveTo(kSideX, y, kSideMs);
  piece->waitSlot = slot;
}

void TileEngine::ReturnToSideColumn(TilePiece* piece) {
  if (!piece) return;
  // Read before it is reset, because it names the slot to free. A piece that held no slot frees
  // none and brings no other in.
  const int slot = piece->waitSlot;
  piece->waitSlot = TilePiece::kNotWaiting;
  if (slot < 0 || slot >= kSideSlots) return;
  sideSlots[slot] = nullptr;
  for (TilePiece* next : loosePieces)
    if (next->waitSlot == TilePiece::kWaitingToCome) {
      PutInSideSlot(next, slot);
      return;
    }
}

TilePiece* TileEngine::RandomPiece() {
  // Also keeps the remainder below from dividing by zero.
  if (loosePieces.empty()) return nullptr;
  return loosePieces[RuntimeRandom::Next() % loosePieces.size()];
}

void TileEngine::PaintGuidesOn(SmartScreen* screen, const std::function<bool(const TilePiece*)>& which) {
  Image* background = screen ? screen->GetImage() : nullptr;
  Canvas* canvas = background ? background->GetCanvas() : nullptr;
  if (!canvas) return;
  // The background lies where the screen does.
  const int dx = screen->GetX(), dy = screen->GetY();
  // An empty `which` takes all the pieces. Homes are turned into the background's coordinates: a
  // home at x 150 on a screen at 30 is painted at 120.
  for (TilePiece* piece : loosePieces)
    if (!which || which(piece))
      piece->PaintGroupGuide(canvas, CellX(piece->homeColumn, piece->homeRow) - dx,
                             CellY(piece->homeColumn, piece->homeRow) - dy);
  screen->Repaint();
}

void TileEngine::SetLockedAlpha() {
  // Counts all loose pieces, not only the settled ones: 10 pieces at a blend of 5 give 205. The
  // value rises again as groups join and the list shrinks.
  const int alpha = 255 - static_cast<int>(loosePieces.size()) * host->AlphaBlend();
  for (TilePiece* piece : loosePieces)
    if (piece->IsSettled()) piece->SetGroupAlpha(alpha);
}

void TileEngine::DumpCells() {
  for (TilePiece* piece : loosePieces) piece->Dump();
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col)
      if (cells[col][row].occupant) DebugVar2(0, u"Piece At %d, %d, %d", col, row, cells[col][row].state);
}

void TileEngine::LogCoordinateTable() {
  for (int c = -5; c <= 4; ++c)
    for (int r = -5; r <= 4; ++r) {
      // The sum of the two Out coordinates; their difference is r. For c 1 and r 3, Out is 0, 3
      // and e is 3, whose lower half gives c 1 back.
      const int e = 2 * c + FloorHalf(r + 1) - FloorHalf(r);
      DebugVar2(0, u"In %d, %d, Out %d, %d, Back In %d, %d, Negate: %d", c, r, c - FloorHalf(r), c + FloorHalf(r + 1),
                FloorHalf(e), FloorHalf(r + 1) + FloorHalf(r), e);
    }
}

bool TileEngine::DeveloperKey(SDLKey key, int accessLevel) {
  // Rights widen downwards: players get no keys, testers those up to the next access test, and
  // higher levels the rest. True means that the key was used.
  if (accessLevel <= Framework::kPlayer) return false;
  if (key >= SDLK_F2 && key <= SDLK_F9) {
    // F2 to F9 give colours 0 to 7. The key counts as used even when no piece is selected.
    SetSelectedColour(key - SDLK_F2);
    return true;
  }
  ConfigFile* layouts = host->LayoutFile();
  if (layouts && key == SDLK_l) {
    host->RebuildLayout();
    return true;
  }
  if (layouts && key == SDLK_t) {
    LogCoordinateTable();
    return true;
  }
  if (accessLevel == Framework::kTester) return false;
  switch (key) {
    case SDLK_p:
      if (!layouts) return false;
      SavePositions(layouts, host->LayoutSection());
      return true;
    case SDLK_u:
      if (!layouts) return false;
      host->SaveLayoutOptions();
      return true;
    case SDLK_COMMA:
      --editorColour;
      return true;
    case SDLK_PERIOD:
      ++editorColour;
      return true;
    case SDLK_a:
      MakeAllPieces();
      return true;
    case SDLK_DELETE:
      DeletePiece(selectedPiece);
      selectedPiece = nullptr;
      return true;
    default:
      return false;
  }
}

bool TileEngine::CheatCode(char16_t letter, int number) {
  if (letter == u'c') {
    editorColour = number;
    return true;
  }
  if (letter == u'd') {
    DumpCells();
    return true;
  }
  return false;
}

void TileEngine::SavePositions(ConfigFile* config, const std::u16string& section) {
  if (!config) return;
  int i = 0;
  for (TilePiece* piece : loosePieces) {
    // Counted before the null test, so each key number matches the piece's place in the list,
    // starting at 1.
    ++i;
    if (piece) config->Write(section, SPN(u"pos", i), Pt(piece->GetX(), piece->GetY()));
  }
  FlushNow(config);
}

void TileEngine::FlushNow(ConfigFile* config) {
  if (!config) return;
  // Flushes are allowed just for this one write and are off afterwards, whatever the setting was
  // before.
  config->AllowFlushes(true);
  config->Flush();
  config->AllowFlushes(false);
}
