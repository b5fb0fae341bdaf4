#include "tanglor3/unbuilt/FifteenGame.h"

#include <algorithm>

#include "stagekit2/core/Framework.h"
#include "stagekit2/core/Resources.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/LayoutNames.h"
#include "tanglor3/shell/MiniScript.h"

namespace {

// Puzzle 1-33 (index 0 unused) to its style.
constexpr int kStyleTable[34] = {10, 10, 11, 13, 30, 1,  5, 6, 9,  2,  12, 25, 29, 15, 14, 16, 7,
                                 26, 32, 31, 3,  8,  19, 4, 22, 23, 10, 11, 7, 6,  22, 23, 8,  16};

constexpr int kExtraPerHome = 100;
constexpr int kSettleMs = 250;
constexpr int kCheckMs = 10;
constexpr int kNewPuzzleCheckMs = 50;
constexpr int kUnlockMs = 200;
constexpr int kWonLeaveMs = 1500;
constexpr int kSpinMs = 3500;
constexpr int kClickedPriority = 10;
constexpr int kSelectedFrame = 3;
constexpr int kCoinDelays[2][2] = {{750, 900}, {1050, 1200}};

bool In(int style, std::initializer_list<int> styles) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

}  // namespace

FifteenGame::FifteenGame(MyScript* script) : MiniGame(script) {
  SetName(u"Fifteen Game");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Fifteen", nullptr, 0);
  LoadImageGroup(u"Fifteen");
  inputLocked = false;
}

FifteenGame::~FifteenGame() { destroying = 1; }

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
  for (int n = 1; n <= kCells; ++n)
    if (FifteenPiece* tile = TileIn(n); tile && tile->GetID() == n && tile->GetTurns() == 0) ++home;
  return home;
}

void FifteenGame::UseStyle(int s) {
  style = s;
  ClearSelections();
  if (style == 11) selectedCell = kCells;
}

void FifteenGame::Lay(const std::array<int, kCells>& tiles) {
  for (int n = 1; n <= kCells; ++n)
    if (FifteenPiece* tile = TileIn(n)) {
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
  miniScript->ChangeState(kUnlock, moveMillis);
}

void FifteenGame::NewPuzzle() {
  // The seed is read from the section of the style in play.
  ReadOptions();
  BeginPuzzle();
  PlayMusic();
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
  return true;
}

void FifteenGame::Engage(ScreenObject* object) {
  MiniGame::Engage(object);
  auto* tile = object ? dynamic_cast<FifteenPiece*>(object->_member) : nullptr;
  if (!tile) return;
  const int n = LayoutNames::NumberAfter(object->_whoAmI, u"disc");
  if (n < 1 || n > kCells) return;
  const int row = (n - 1) / kSide;
  const int column = (n - 1) % kSide;
  cells[row][column] = tile;
  tile->Move(kBoardLeft + kPitch * column, kBoardTop + kPitch * row, false);
  tile->SetOrigin();
  auto* number = new CastMemberImage(cast, tile->GetX(), tile->GetY(), tile->GetPriority() - 1, u"FifteenNumbers", 0, 0);
  tile->SetDropShadow(0, 0, Color(0, 0, 0, 255), 128);
  tile->SetOverlay(number);
  tile->SetNumber(n);
}

CastMemberImage* FifteenGame::CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                               Parent* parent) {
  return new FifteenPiece(std::move(image), frames, format, fromSet, parent, this);
}

void FifteenGame::PlaySound(const std::u16string& name) { Sound::Play(name); }

int FifteenGame::OnScreen(int priority) const { return gameScreen ? gameScreen->GetYourPriority(priority) : priority; }

// ---------------------------------------------------------------- the board

void FifteenGame::ClearSelections() {
  selectedCell = previousCell = 0;
  lastColumns.fill(-1);
  lastRows.fill(-1);
}

void FifteenGame::LockAll() {
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      if (cells[r][c]) cells[r][c]->LockPriority(OnScreen(100 + 10 * r + 40 * c));
}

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
      tile->Show(!(r == 3 && c == 3 && In(style, {1, 5, 11})));
    }
  ClearSelections();
  LockAll();
  verticalNext = false;
  scrambling = true;
  ScrambleClicks(kScrambleClicks);
  int extra = 0;
  for (; TilesHome() > 0 && extra <= kExtraPerHome * TilesHome(); ++extra) ScrambleClicks(1);
  setupClicks = kScrambleClicks + extra;
  MoveAll(kSettleMs);
  scrambling = false;
  ClearSelections();
  moveMillis = 500;
  if (style == 11) selectedCell = kCells;
}

void FifteenGame::ScrambleClicks(int clicks) {
  const bool wasScrambling = scrambling;
  scrambling = true;
  const int tiles = style == 11 ? kCells - 1 : kCells;
  for (int i = 0; i < clicks; ++i) ButtonClicked(static_cast<int>(RuntimeRandom::Next() % tiles) + 1, 1);
  scrambling = wasScrambling;
}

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

void FifteenGame::SwapCells(int r1, int c1, int r2, int c2) {
  std::swap(cells[r1][c1], cells[r2][c2]);
  if (!scrambling) {
    if (cells[r1][c1]) cells[r1][c1]->LockPriority(OnScreen(priorityCounter));
    if (cells[r2][c2]) cells[r2][c2]->LockPriority(OnScreen(priorityCounter + 5));
  }
  priorityCounter += 10;
}

void FifteenGame::SwapNumbered(int a, int b) {
  a = WrapCell(a) - 1;
  b = WrapCell(b) - 1;
  SwapCells(a / kSide, a % kSide, b / kSide, b % kSide);
}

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
  if (column < 0 || column >= kSide) return;
  for (int r = 0; r < kSide; ++r)
    if (cells[r][column]) cells[r][column]->TurnStep(turnSteps);
}

void FifteenGame::TurnRing() {
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 8}, {8, 12}, {12, 16}, {16, 15}, {15, 14}, {14, 13},
                      {13, 9}, {9, 5}})
    SwapNumbered(a, b);
}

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
  if (!selectionShown) miniScript->ChangeState(kCheckSolved, kCheckMs);
}

void FifteenGame::ClickTile(int t) {
  priorityCounter = 15;
  clicked = Find(t);
  const Cell found = Find(FifteenPiece::kBlank);
  blank = found;
  if (!scrambling) LockAll();
  const int n = clicked.number;
  const int r = clicked.row;
  const int c = clicked.column;
  bool lockClicked = true;
  auto S = [this](int a, int b) { SwapNumbered(a, b); };
  auto C = [this](int r1, int c1, int r2, int c2) { SwapCells(r1, c1, r2, c2); };
  auto columnHistory = [&](auto rule) {
    if (c == lastColumns[0]) return;
    if (!rule()) return;
    lastColumns = {c, lastColumns[0], lastColumns[1]};
    lastRows = {r, lastRows[0], lastRows[1]};
  };
  switch (style) {
    case 1:
      if (t == FifteenPiece::kBlank) {
        lockClicked = false;
      } else if (r == blank.row) {
        SlideBlankColumns(c - blank.column);
      } else if (c == blank.column) {
        SlideBlankRows(r - blank.row);
      }
      break;
    case 2:
      if (r < 3 && c < 3) {
        C(r, c, r + 1, c);
        C(r + 1, c, r + 1, c + 1);
        C(r + 1, c + 1, r, c + 1);
      }
      break;
    case 3:
      if (In(n, {6, 7, 10, 11})) {
        S(6, 1), S(7, 4), S(10, 13), S(11, 16);
      } else {
        TurnRing();
      }
      break;
    case 4:
      if (n == 6) {
        S(6, 1);
      } else if (n == 7) {
        S(7, 4);
      } else if (n == 10) {
        S(10, 13);
      } else if (n == 11) {
        S(11, 16);
      } else {
        TurnRing();
      }
      break;
    case 5:
      if (r < 3 && c < 3) C(r, c, r + 1, c);
      if (r == 3 && c < 3) C(3, c, c, 3);
      break;
    case 6:
      Random6(n);
      break;
    case 7:
      S(n, n % 2 == 0 ? n + 4 : n + 1);
      break;
    case 8:
      S(n, t % 2 == 0 ? n + 4 : n + 1);
      break;
    case 9:
      if (t % 2 == 0) {
        S(c + 1, c + 5), S(c + 5, c + 9), S(c + 9, c + 13);
      } else {
        const int f = r * kSide + 1;
        S(f, f + 1), S(f + 1, f + 2), S(f + 2, f + 3);
      }
      break;
    case 10:
      if (selectedCell == 0) {
        if (clicked.number && cells[r][c]) cells[r][c]->SetFrame(kSelectedFrame, 0);
        selectionShown = true;
        selectedCell = n;
      } else {
        if (selectedCell != n) S(n, selectedCell);
        selectedCell = 0;
      }
      break;
    case 11:
      if (selectedCell != n) S(n, selectedCell);
      selectedCell = n;
      break;
    case 12:
      if (selectedCell == 0) {
        selectedCell = n;
      } else {
        if (selectedCell != n) S(n, selectedCell);
        if (previousCell != 0) S(selectedCell, previousCell);
        selectedCell = 0;
      }
      selectedCell = previousCell;
      previousCell = n;
      break;
    case 13:
      S(n + 1, n - 1);
      lockClicked = false;
      break;
    case 14:
      S(n + 3, n - 3);
      lockClicked = false;
      break;
    case 15:
      S(n, verticalNext ? n + 1 : n + 4);
      verticalNext = !verticalNext;
      break;
    case 16:
      if (t == FifteenPiece::kBlank) {
        for (int k = 1; k <= 15; ++k) S(k, k + 1);
      } else {
        S(n, n + t);
      }
      break;
    case 19:
      if (r < 3 && c < 3) {
        FifteenPiece* tile = cells[r][c];
        const bool across = scrambling ? RuntimeRandom::Next() % 2 == 0
                                       : tile && tile->GetPressOffsetY() <= tile->GetPressOffsetX();
        S(n, across ? n + 1 : n + 4);
      }
      break;
    case 22:
      for (int k = n; k >= 2; --k) S(k, k - 1);
      break;
    case 23:
      turnSteps = 3;
      if (n > 1) {
        for (int k = n; k >= 2; --k) {
          TurnCell(k - 1);
          S(k, k - 1);
        }
        TurnCell(1);
      }
      break;
    case 25:
      columnHistory([&] {
        TurnColumn(c);
        return true;
      });
      break;
    case 26:
      columnHistory([&] {
        TurnColumn(lastColumns[0]);
        TurnColumn(c);
        return true;
      });
      break;
    case 29:
      columnHistory([&] {
        if (r == lastRows[0]) return false;
        for (int i = 0; i <= r; ++i) TurnColumn(c);
        return true;
      });
      break;
    case 30:
    case 31: {
      const int dr[4] = {0, -1, 0, 1};
      const int dc[4] = {-1, 0, 1, 0};
      auto exists = [&](int i) { return r + dr[i] >= 0 && r + dr[i] < kSide && c + dc[i] >= 0 && c + dc[i] < kSide; };
      auto turn = [&](int i) {
        if (exists(i)) cells[r + dr[i]][c + dc[i]]->TurnStep(turnSteps);
      };
      for (int i = 0; i < 4; ++i) {
        if (!exists(i)) continue;
        turn(i);
        if (style == 31)
          for (int j = i; j >= 1; --j) turn(j);
      }
      break;
    }
    case 32:
      if (n > 3)
        S(n, n - (static_cast<int>(RuntimeRandom::Next() % 3) + 1));
      else
        Random6(n);
      break;
    default:
      break;
  }
  if (In(style, {22, 23, 25, 26, 29})) turnSteps = 5;
  if (lockClicked && !scrambling) {
    const Cell now = Find(t);
    if (FifteenPiece* tile = cells[now.row][now.column]) tile->LockPriority(OnScreen(kClickedPriority));
  }
}

int FifteenGame::KindFrame(int r, int c, FifteenPiece* tile) const {
  const int n = r * kSide + c + 1;
  const int t = tile ? tile->GetID() : 0;
  switch (style) {
    case 1:
      return t != FifteenPiece::kBlank && (r == blank.row || c == blank.column) ? 4 : 0;
    case 2:
      return r > 2 || c > 2 ? 3 : 0;
    case 3:
    case 4:
      return In(n, {6, 7, 10, 11}) ? 0 : 3;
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
      return c != 1 ? c : 4;
    case 30:
    case 31: {
      const int edges = (r == 0 || r == 3 ? 1 : 0) + (c == 0 || c == 3 ? 1 : 0);
      return edges == 2 ? 2 : edges == 1 ? 3 : 0;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- the check and the win

void FifteenGame::CheckSolved() {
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
          if (CastMemberImage* number = tile->GetOverlay()) number->RotateTo(360.0f * (r + 1), 1000 + 500 * c, nullptr);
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
      miniScript->ChangeState(kCheckSolved, kCheckMs);
      break;
    default:
      break;
  }
}

FifteenPiece* FifteenGame::RandomPiece() const {
  if (loosePieces.empty()) return nullptr;
  return loosePieces[RuntimeRandom::Next() % loosePieces.size()];
}
