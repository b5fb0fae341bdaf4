#pragma once
// A small grid of numbers from a game's configuration file, section
// "board<n>", keys "b1", "b2" ... one row each, values level x 10 + kind.
// Built once: every cell gets its level, kind, raw value and a placing
// number, the cells numbered in ascending order of value and, for equal
// values, row by row from the left. Read-only afterwards.
#include "stagekit2/base/Pt.h"
#include "stagekit2/core/Debug.h"

class ConfigFile;

class BoardMap : public Debug {
 public:
  static constexpr int kMaxCells = 80;

  // The configuration is not owned.
  BoardMap(ConfigFile* config, int board);
  ~BoardMap() override;
  BoardMap(const BoardMap&) = delete;
  BoardMap& operator=(const BoardMap&) = delete;

  // (column, row) of the cell with that placing number, searching row by
  // row from the top; (0, 0) when none has it.
  Pt GetCellOfOrder(int number) const;

  // Reads the rows; the highest level, or 0 when the rows are bad.
  int LoadRows();
  // The lowest raw value among cells not yet numbered (0 when none).
  int LowestOpenValue() const;
  // Numbers the cells of that value from next on; the next free number.
  int NumberCellsOfValue(int cellValue, int next);
  void OrderCells();

  ConfigFile* config;
  int board;
  // Columns: -1 until the first row is read.
  int width = -1;
  // Rows: 80 until the reading ends.
  int height = kMaxCells;
  int highestLevel = 0;
  // Indexed [column][row]; cells outside width x height mean nothing.
  int level[kMaxCells][kMaxCells] = {};
  int kind[kMaxCells][kMaxCells] = {};
  int value[kMaxCells][kMaxCells] = {};
  // 0, 1, 2 ... in placing order; -1 for a cell not numbered.
  int order[kMaxCells][kMaxCells] = {};

 private:
  // Calls fn(column, row) for every cell of width x height, row by row.
  template <typename Fn>
  void ForEachCell(Fn fn) const {
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) fn(col, row);
  }
};
