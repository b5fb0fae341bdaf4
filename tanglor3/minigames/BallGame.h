#pragma once
// The ball puzzle: a square board of balls cut into random connected
// regions, each region one piece (a BallPiece with its child balls) waiting
// whole, made smaller, in its own place of a rack beside the board; the player drags the pieces back until
// every cell that needs a ball is covered. A piece fits only where exactly
// `burnIns` of its balls land on ghost balls of their colour and none on a
// ghost of another. Its sudoku look ("DuvevOrad", [globals] game 1) plays
// the same on a 9 x 9 sudoku grid whose balls show their digits: there a
// piece fits wherever no digit lands on a ghost of another digit, and a
// digit twice in a row, column or box blinks.
//
// Split by concern: BallGame.cpp (construction, options, the lifecycle,
// keys), BallGameBuild.cpp (the board, its regions, pieces, ghosts and
// rack), BallGamePlay.cpp (the cell queries, drops, the solved test, hints).
#include <SDL.h>

#include <string>
#include <vector>

#include "tanglor3/minigames/BallCell.h"
#include "tanglor3/shell/MiniGame.h"

class BallPiece;
class CastMemberImage;
class Sudoku;

class BallGame : public MiniGame {
 public:
  static constexpr int kMaxCells = 13;
  // What cell queries answer for a cell nothing may go on; also the bound
  // of the open-area scan.
  static constexpr int kBlocked = 999;
  static constexpr int kBagColours = 15;
  static constexpr int kSudokuLooks = 20;
  enum GameState { kPlay = 350, kRestart = 351 };

  explicit BallGame(MyScript* script);
  ~BallGame() override;

  // ---- the contract ----
  void ClearPieces(bool final) override;
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ShowHint(int value) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void ShowGameHelp() override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;
  void Engage(ScreenObject* object) override;
  bool OnKey(SDLKey key, SDLMod mod) override;
  bool OnCheatCode(char16_t letter, int number, std::u16string text) override;

  // ---- what the pieces call (BallGamePlay.cpp) ----
  // The ball on (col, row); how 1 leaves it where it is (the cell must be
  // covered), how 0 or 3 moves it there (the cell is covered).
  void PlaceOnCell(BallPiece* ball, int col, int row, int how);
  // The cell under the point (rounded to the nearest cell): 1 on the board,
  // else 1000 and (-1, -1).
  int CellUnderPoint(int x, int y, int& col, int& row) const;
  // The piece test's look at a cell: kBlocked where nothing may go; while a
  // drop is tested the colour lying there (-1 empty), else 0 or a region.
  int CellOccupant(int col, int row, int ownColour) const;
  // The ghost test: kBlocked, -1 without a ghost, else its colour or digit.
  int CellTarget(int col, int row) const;
  // The piece let go at (x, y): placed where it fits, else (the player's
  // drop) back to its place in the rack.
  void PieceDropped(BallPiece* piece, int x, int y, bool byPlayer);
  void PieceReleased(BallPiece* piece);
  // A dragged piece moved: balls that would land on their ghosts blink.
  void HoverCheck(BallPiece* piece, int x, int y);
  void SelectPiece(BallPiece* piece);
  // The front piece (if any) at 5000, the other loose pieces 30 further back.
  void SinkLoosePieces(BallPiece* front);
  // The Super User level: the editor's keys, no solved test.
  bool EditorMode() const;
  bool IsSudoku() const { return style == u"sudoku"; }
  // A bag colour at random (solution view and "random" ask for more than the bag holds).
  int RandomBagColour();
  // The digit of the sudoku grid for board cell (col, row).
  int SudokuDigit(int col, int row) const;
  const std::u16string& ImageName() const { return imageName; }
  Cast* GetGameCast() const { return cast; }
  int GameScreenPriority(int priority) const;

  // ---- the board's making (BallGameBuild.cpp) ----
  // The puzzle's board from the random sequence as it stands: cells,
  // regions, pieces, ghosts, colours and the rack (BallGame.cpp).
  void BuildBoard();
  void ShapeBoard();
  void PresetCell(int col, int row);
  void GeneratePuzzle();
  void GrowRegion(int col, int row);
  void FillRegion(int col, int row, int region);
  // The size of the smallest connected open area; kBlocked without one.
  int SmallestOpenArea();
  void MakePieces(int regions);
  int NextColour();
  void MergeSmallRegions(int regions);
  // Balls that joined no piece stay on their cells, which need nothing more.
  void LeaveLooseBalls();
  void MakeGhostBall(int col, int row, bool randomColour);
  // Every piece to its place in the rack, in the order of its front colour,
  // all at the largest size at which they lie apart.
  void RackPieces();
  // The size of the pieces waiting in the rack.
  double RackScale() const { return rackPercent / 100.0; }
  BallPiece* MakeBallPiece(int col, int row);
  // Every cell of the board fresh: open, nothing on it.
  void ResetCells();

  // ---- play (BallGamePlay.cpp) ----
  // True when no digit is twice in a row, column or box; the others blink.
  bool FindSudokuConflicts();
  // The board is full: the OK button shows.
  void BoardFull();
  void DumpPieces();
  // Developer dumps no key reaches: per column a line of letters, 'A' plus
  // each cell's state, or 'A' plus its value ("X" for an open cell); and
  // "In Puzzle" with every cell's state.
  void DumpCellStates();
  void DumpCellValues();
  void DumpCellsInPuzzle();
  // b's balls join a, keeping their home offsets, and b is a piece no more:
  // only two pieces of different colours with home cells side by side.
  bool MergePieces(BallPiece* a, BallPiece* b);
  // A piece at random, or none when there is none.
  BallPiece* RandomPiece();
  void SavePiecePositions();
  void SaveCells();

  // The pixel place of cell (col, row).
  int CellX(int col) const;
  int CellY(int row) const;

  // ---- the state the pieces, the scripted player and the tests read ----
  BallCell cells[kMaxCells][kMaxCells];
  int boardCells = kMaxCells;
  int cellWidth = 50;
  int cellHeight = 50;
  int centreX = 688;
  int centreY = 437;
  int originX = 0;
  int originY = 0;
  // The percent of their size the racked pieces show at.
  int rackPercent = 100;
  int regionCount = 0;
  int regionTarget = 0;
  std::vector<BallPiece*> pieces;
  std::vector<BallPiece*> ghostBalls;
  int colourBag[kBagColours] = {};
  int colourUsed[kBagColours] = {};
  int sudokuLooks[kSudokuLooks] = {};
  Sudoku* sudoku = nullptr;
  BallPiece* selectedPiece = nullptr;
  int editorFrame = 0;
  bool dropping = false;
  bool solutionView = false;
  CastMemberImage* smaller1 = nullptr;
  CastMemberImage* smaller2 = nullptr;
  CastMemberImage* black1 = nullptr;
  CastMemberImage* black2 = nullptr;
  std::u16string imageName = u"PoolBalls";
  std::u16string style = u"solid";
  std::u16string placement = u"seqBook";
  // [globals] game: 0 the ball look, else the sudoku look.
  int look = 0;
  // Every ball on the stage (pieces, their children, ghosts, balls left
  // lying): the game takes them all off.
  std::vector<BallPiece*> balls;
  // The board is full and its OK button showing; the button was clicked.
  bool solvedShown = false;
  bool solvedClicked = false;

  // The puzzle's keys.
  int length = 4;
  int lengthVary = 0;
  int colors = 9;
  int burnIns = 1;
  int burnAll = 0;
  int random = 0;
  int shortLength = 4;
  int boardSize = 2;
  int descend = 0;
  int preLoad = 0;
  int cover = 0;
  int singles = 0;
  int randomLoad = 0;
  int symetric = 0;
  int squareCut = 0;

 private:
  // The frame objects of the smaller boards: shown from boardSize 1 and 2.
  void ShowFrames();
  void HideFrames();
  // Each cell of the board that is used, column by column.
  template <class F>
  void ForEachCell(F f) {
    for (int col = 0; col < boardCells; ++col)
      for (int row = 0; row < boardCells; ++row) f(cells[col][row]);
  }
  bool OnBoard(int col, int row) const { return col >= 0 && row >= 0 && col < boardCells && row < boardCells; }
  // The ball and its children off the stage, which deletes them.
  void RemoveBall(BallPiece* ball);
  void LockAllPieces();
  // The ghosts of the hidden digits show them.
  void RevealSingles();
};
