#pragma once
// The post card's cell grid: the picture's square cells laid out in
// rectangular blocks of random sizes, each block's home cell and the cell it
// stands in now, and the shuffle that sends the blocks to each other's
// places. The picture game makes a piece of each block and moves it after
// this bookkeeping. Sizes and swaps draw from RuntimeRandom in a fixed order,
// so a stored seed lays out and shuffles the same card again.
#include <vector>

class BlockLayout {
 public:
  struct Options {
    int maxBlock = 10;   // largest block side in cells
    int forceTwo = 0;    // blocks as large as the free run allows, one side 1 at the cap
    int forceFlat = 0;   // blocks one cell thin
    int lockBorder = 0;  // 1: top and left border cells fixed single blocks; 2: all four borders
  };
  struct Block {
    int homeColumn, homeRow;
    int w, h;            // in cells
    int column, row;     // where it stands now
    bool fixed = false;  // may not be swapped (a border block, or home reached)
    bool AtHome() const { return column == homeColumn && row == homeRow; }
  };

  BlockLayout(int columns, int rows);

  int Columns() const { return _columns; }
  int Rows() const { return _rows; }
  // Lays the whole grid out in blocks, in creation order.
  void Make(const Options& options);
  const std::vector<Block>& Blocks() const { return _blocks; }
  // The width and height in cells of the block laid over a cell, -1 before.
  int WidthAt(int column, int row) const;
  int HeightAt(int column, int row) const;

  // Exchanges the cells blocks a and b stand in, unless either is fixed.
  bool Swap(int a, int b);
  // 500 random swaps, then every block left at home swapped with the last
  // (or the second to last) block.
  void Shuffle();
  void Fix(int block) { _blocks[block].fixed = true; }
  // The cell holds no block any more (its sizes read -1 again).
  void Empty(int column, int row);

 private:
  static constexpr int kShuffleSwaps = 500;

  struct Cell {
    int w = -1, h = -1;
    bool used = false;
  };
  Cell& At(int column, int row) { return _cells[row * _columns + column]; }
  const Cell& At(int column, int row) const { return _cells[row * _columns + column]; }
  void Add(int column, int row, int w, int h, bool fixed);

  int _columns, _rows;
  std::vector<Cell> _cells;
  std::vector<Block> _blocks;
};
