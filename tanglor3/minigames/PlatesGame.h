#pragma once
// The plates solitaire: plates of up to 21 kinds lie in a grid of columns
// and rows, stacked up to 20 layers. A plate is free when nothing lies on it
// and its left or its right neighbour place is empty; the player takes free
// plates of one kind, `length` at a time. Every table is dealt as a
// play-through run backwards (each group dealt onto plates that are free at
// that moment), so it can always be cleared; with no group left to take, a
// menu offers to take moves back or deal again.
//
// Split by concern: PlatesGame.cpp (construction, options, the lifecycle,
// keys and the menu), PlatesGameDeal.cpp (the grid and the deal),
// PlatesGamePlay.cpp (free plates, clicks, groups, take-backs).
#include <SDL.h>

#include <string>
#include <vector>

#include "tanglor3/shell/MiniGame.h"

class PlatesPiece;

class PlatesGame : public MiniGame {
 public:
  static constexpr int kMaxCols = 21;
  static constexpr int kMaxRows = 15;
  static constexpr int kMaxLayers = 20;
  static constexpr int kKinds = 21;
  static constexpr int kMaxLength = 7;
  static constexpr int kDealAttempts = 50;
  enum GameState { kPlay = 350, kRestartPuzzle = 351 };

  explicit PlatesGame(MyScript* script);
  ~PlatesGame() override;

  // ---- the contract ----
  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void LogDebugStatus() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void CheckSolved() override;
  void DialogButtonClicked(int dialog, int choice, int mouseButton) override;
  std::u16string GetDebugLabel() override;
  void OnSpaceKey() override;
  void ButtonClicked(int id, int button) override;
  bool OnKey(SDLKey key, SDLMod mod) override;

  // ---- the deal (PlatesGameDeal.cpp) ----
  // Up to kDealAttempts tries at a table (dealAttempts counts them);
  // false, and dealFailed, when none came out.
  bool Deal();
  // Split "3,7" into skipH / skipV: each index once and inside the grid;
  // each adds a line to the columns and rows read, and the sums are kept to
  // the table (KeptSize).
  void ParseSkips(const std::u16string& columns, const std::u16string& rows, double readCols, double readRows);
  // A size read outside least..most gives instead, logged.
  int KeptSize(const char16_t* key, double read, int least, int most, int instead) const;
  // A new plate on every place that is not skipped; false when the places
  // do not make whole groups.
  bool BuildGrid();
  // One attempt at a table; false when some group found too few free plates.
  bool TryCreate();
  bool DealGroup(int kind);
  // Every plate off the table and the stage.
  void RemoveAllPlates();

  // ---- play (PlatesGamePlay.cpp) ----
  // The plate on a place; none outside the grid or where nothing is left.
  PlatesPiece* PlateAt(int col, int row, int layer, bool dealing) const;
  void RecountFree();
  int CountMoves() const;
  void PlateClicked(PlatesPiece* plate);
  void RemoveGroup(PlatesPiece* plate);
  void UndoLast();
  void UndoAll();
  // The points of the last groups taken back.
  void TakeBackPoints(size_t groups);
  int Remaining() const;
  Cast* GetGameCast() const { return cast; }
  // The plates in table order (column, row, layer).
  std::vector<PlatesPiece*> Plates() const;

  // ---- the table (the tests and the scripted player read it) ----
  PlatesPiece* plates[kMaxCols][kMaxRows][kMaxLayers] = {};
  int cols = kMaxCols;
  int rows = kMaxRows;
  int stacks = 1;
  int length = 3;
  int kinds = kKinds;
  std::vector<int> skipH;
  std::vector<int> skipV;
  int groupCount = 0;
  int perKind = 0;
  std::vector<PlatesPiece*> selection;
  std::vector<PlatesPiece*> history;
  // What each group in the history earned in a quest (its speed bonus), so
  // that taking it back takes its points back too.
  std::vector<int> groupPoints;
  int removalCount = 0;
  int originX = 0;
  int originY = 0;
  int stepX = 0;
  int stepY = 0;
  // The last deal could not be made: the screen is left.
  bool dealFailed = false;
  // The tries the last deal took.
  int dealAttempts = 0;
  // The plates of the table in the order they were dealt, a group's together.
  std::vector<PlatesPiece*> dealOrder;

 private:
  int TablePriority(const PlatesPiece* plate) const;
  void ClearSelection();
  void StopAllPlates();
  void StopClock();
};
