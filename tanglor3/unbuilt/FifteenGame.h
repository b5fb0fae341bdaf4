#pragma once
// The sliding tiles: sixteen numbered tiles on a 4 x 4 board, tile 16 the
// blank. The puzzle number picks a style, and a click on a tile applies the
// style's rule: sliding toward the blank, turning 2 x 2 blocks, rings, rows
// or columns, exchanging cells by number patterns, or turning numbers round.
// A tile is home in the cell of its number with its number upright. The
// board is scrambled by random clicks until no tile is home. A board solved
// by play spins its numbers and leaves for the next puzzle. The shipped game
// never builds it; the test program does, as "FifteenGame".
#include <array>
#include <vector>

#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/unbuilt/FifteenPiece.h"

class FifteenGame : public MiniGame, public ClockPiece::Owner {
 public:
  static constexpr int kSide = 4;
  static constexpr int kCells = kSide * kSide;
  static constexpr int kBoardLeft = 316;
  static constexpr int kBoardTop = 116;
  static constexpr int kPitch = 125;
  static constexpr int kScrambleClicks = 1000;
  enum FifteenState { kSpin = kFirstGameState, kLeaveBoard = kFirstGameState + 1, kUnlock = kFirstGameState + 4 };

  explicit FifteenGame(MyScript* script);
  ~FifteenGame() override;

  // The style a puzzle number 1-33 plays.
  static int StyleFor(int puzzle);
  // Any cell number taken into 1-16 (0 is 16, 17 is 1).
  static int WrapCell(int n) { return ((n - 1) % kCells + kCells) % kCells + 1; }

  void ClearPieces(bool final) override;
  void Initialize() override;
  void ReadOptions() override;
  void StartPlay() override;
  void NewPuzzle() override;
  void CheckSolved() override;
  void PuzzleSolved() override;
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ButtonClicked(int id, int button) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;
  void Engage(ScreenObject* object) override;
  CastMemberImage* CreateSmartImage(std::u16string image, int frames, SDL_PixelFormat* format, int fromSet,
                                    Parent* parent) override;

  bool DiscInputLocked() override { return inputLocked; }
  void DiscClicked(int id) override { ButtonClicked(id, 1); }

  // The rule of the style for a click on tile t.
  void ClickTile(int t);
  // The frame a tile shows when not home.
  int KindFrame(int row, int column, FifteenPiece* tile) const;
  // A random entry of the list of loose pieces, or none while it is empty:
  // the board keeps its pieces in cells, and nothing fills the list yet.
  FifteenPiece* RandomPiece() const;

  // ---- what tests and the scripted player read ----
  int GetStyle() const { return style; }
  // The tile in cell n (1-16), and its number.
  FifteenPiece* TileIn(int n) const { return cells[(WrapCell(n) - 1) / kSide][(WrapCell(n) - 1) % kSide]; }
  int NumberIn(int n) const;
  // Cell numbers of the tiles 1-16, by tile.
  std::array<int, kCells> Board() const;
  int TilesHome() const;
  int GetTurnSteps() const { return turnSteps; }
  // The Super User level: keys and codes are not the game's.
  bool Editor() const;
  // Test set-ups: the style in play, and the board as the tile of each cell.
  void UseStyle(int s);
  void Lay(const std::array<int, kCells>& tiles);
  // The board home, then scrambled: kScrambleClicks random clicks, and more
  // while some tile is home (up to 100 for each such tile).
  void SetupBoard();
  // The clicks the last set-up made.
  int GetSetupClicks() const { return setupClicks; }
  // Clicks on tiles drawn at random as the scramble makes them: the style's
  // rule alone, no sound, no move, not counted as the player's.
  void ScrambleClicks(int clicks);

 protected:
  virtual void PlaySound(const std::u16string& name);

 private:
  // Puzzle 1-33 (index 0 unused) to its style.
  static constexpr int kStyleTable[34] = {10, 10, 11, 13, 30, 1,  5, 6,  9,  2,  12, 25, 29, 15, 14, 16, 7,
                                          26, 32, 31, 3,  8,  19, 4, 22, 23, 10, 11, 7,  6,  22, 23, 8,  16};

  static constexpr int kExtraPerHome = 100;
  static constexpr int kSettleMs = 250;
  static constexpr int kCheckMs = 10;
  static constexpr int kNewPuzzleCheckMs = 50;
  static constexpr int kUnlockMs = 200;
  static constexpr int kWonLeaveMs = 1500;
  static constexpr int kSpinMs = 3500;
  static constexpr int kClickedPriority = 10;
  static constexpr int kSelectedFrame = 3;
  static constexpr int kCoinDelays[2][2] = {{750, 900}, {1050, 1200}};

  std::vector<FifteenPiece*> loosePieces;
  struct Cell {
    int row = 0;
    int column = 0;
    int number = 1;
  };
  // The styles' click rules, one small function each, and their table.
  struct StyleRules;
  void MapStyle();
  void ClearSelections();
  void LockAll();
  void MoveTileTo(int row, int column, int ms);
  void MoveAll(int ms);
  void SwapCells(int r1, int c1, int r2, int c2);
  void SwapNumbered(int a, int b);
  void SlideBlankRows(int k);
  void SlideBlankColumns(int k);
  void TurnCell(int n);
  void TurnColumn(int column);
  void TurnRing();
  void Random6(int n);
  Cell Find(int tile) const;
  int OnScreen(int priority) const;

  std::array<std::array<FifteenPiece*, kSide>, kSide> cells{};
  int style = 1;
  int turnSteps = 4;
  Cell clicked;
  Cell blank;
  int selectedCell = 0;
  int previousCell = 0;
  bool selectionShown = false;
  bool verticalNext = false;
  std::array<int, 3> lastColumns{-1, -1, -1};
  std::array<int, 3> lastRows{-1, -1, -1};
  int moveMillis = 500;
  bool scrambling = false;
  int setupClicks = 0;
  int priorityCounter = 15;
  int coinPicture = 0;
};
