// The sudoku generator over many seeds: complete grids, where the givens
// lie, the same grid for the same seed, the placing rules, the seeding's
// draws and the dump.
#include "tanglor3/minigames/Sudoku.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/RuntimeRandom.h"
#include "tests/support/TestSupport.h"

namespace {

// Nine digits of a row, column or box; "" when they are 1-9 once each.
std::string NotOneToNine(const std::vector<int>& digits) {
  std::set<int> seen(digits.begin(), digits.end());
  if (seen == std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}) return {};
  std::string text;
  for (int d : digits) text += std::to_string(d);
  return text;
}

// Empty when the grid is a complete sudoku, else what is wrong.
std::string Problems(const Sudoku& s) {
  std::string problems;
  for (int i = 0; i < 9; ++i) {
    std::vector<int> row, col, box;
    for (int j = 0; j < 9; ++j) {
      row.push_back(s.grid[i][j].digit);
      col.push_back(s.grid[j][i].digit);
      box.push_back(s.grid[3 * (i / 3) + j / 3][3 * (i % 3) + j % 3].digit);
    }
    const std::vector<std::pair<std::string, std::vector<int>>> groups = {{"row ", row}, {"column ", col}, {"box ", box}};
    for (const auto& [what, digits] : groups) {
      const std::string wrong = NotOneToNine(digits);
      if (!wrong.empty()) problems += what + std::to_string(i) + ": " + wrong + "; ";
    }
  }
  return problems;
}

bool MayBeGiven(int row, int col) { return row == 0 || col == 0 || (row >= 1 && row <= 2 && col >= 1 && col <= 2); }

std::vector<int> Digits(const Sudoku& s) {
  std::vector<int> out;
  for (const auto& row : s.grid)
    for (const auto& cell : row) out.push_back(cell.digit);
  return out;
}

TEST(Sudoku, ThousandSeedsGiveCompleteGrids) {
  Sudoku sudoku;
  int innerGivens = 0, seedings = 0;
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    RuntimeRandom::Seed(seed);
    sudoku.Generate();
    ASSERT_EQ(Problems(sudoku), "") << "seed " << seed;
    seedings += sudoku.GetSeedings();
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 9; ++col) {
        const bool given = sudoku.grid[row][col].given == 1;
        if (row == 0 || col == 0)
          ASSERT_TRUE(given) << "seed " << seed << " at " << row << "," << col;
        else if (!MayBeGiven(row, col))
          ASSERT_FALSE(given) << "seed " << seed << " at " << row << "," << col;
        else
          innerGivens += given;
      }
    }
  }
  // With the digits tried in order after the draws, the four inner cells of
  // box 0 always find one that fits.
  EXPECT_EQ(innerGivens, 4000);
  EXPECT_GE(seedings, 1000);
}

TEST(Sudoku, SameSeedSameGrid) {
  Sudoku a, b;
  RuntimeRandom::Seed(4242);
  a.Generate();
  const int after = RuntimeRandom::Next();
  RuntimeRandom::Seed(4242);
  b.Generate();
  EXPECT_EQ(Digits(a), Digits(b));
  EXPECT_EQ(RuntimeRandom::Next(), after) << "the same number of draws";
  RuntimeRandom::Seed(4243);
  b.Generate();
  EXPECT_NE(Digits(a), Digits(b));

  // A stored seed keeps its grid: the order of the draws is the layout.
  RuntimeRandom::Seed(1);
  a.Generate();
  const std::vector<int> all = Digits(a);
  const std::vector<int> first(all.begin(), all.begin() + 18);
  EXPECT_EQ(first, (std::vector<int>{2, 9, 7, 8, 1, 4, 5, 3, 6, 4, 3, 6, 5, 7, 2, 1, 8, 9}));
}

TEST(Sudoku, PlaceRefusesFilledCellsAndRepeatedDigits) {
  Sudoku sudoku;
  for (auto& row : sudoku.grid)
    for (auto& cell : row) cell = Sudoku::Cell();
  sudoku.steps = 0;
  ASSERT_TRUE(sudoku.Place(5, 4, 4));
  EXPECT_EQ(sudoku.grid[4][4].digit, 5);
  EXPECT_EQ(sudoku.steps, 1);

  struct Case {
    const char* name;
    int digit, row, col;
  };
  const std::vector<Case> refused = {
      {"a filled cell", 6, 4, 4}, {"the same column", 5, 0, 4}, {"the same box", 5, 3, 5},
      {"the same row", 5, 4, 8},  {"outside the grid", 1, 9, 0}, {"not a digit", 0, 0, 0},
  };
  for (bool searching : {false, true}) {
    sudoku.searching = searching;
    for (const Case& c : refused) {
      EXPECT_FALSE(sudoku.Place(c.digit, c.row, c.col)) << c.name << (searching ? " while searching" : "");
      EXPECT_EQ(sudoku.steps, 1) << c.name;
    }
  }
  EXPECT_EQ(sudoku.grid[4][8].digit, 0);
  EXPECT_TRUE(sudoku.RowContains(5, 4));
  EXPECT_FALSE(sudoku.RowContains(5, 3));
  EXPECT_TRUE(sudoku.Place(5, 3, 6));
}

TEST(Sudoku, SeedCellDrawsThirtyOneTimesThenTriesEveryDigit) {
  Sudoku sudoku;
  for (auto& row : sudoku.grid)
    for (auto& cell : row) cell = Sudoku::Cell();
  // Row 4 holds 1-8 and column 8 holds 9: nothing fits at (4, 8).
  for (int col = 0; col < 8; ++col) sudoku.grid[4][col].digit = col + 1;
  sudoku.grid[0][8].digit = 9;
  RuntimeRandom::Seed(77);
  sudoku.SeedCell(4, 8);
  EXPECT_EQ(sudoku.grid[4][8].digit, 0);
  EXPECT_EQ(sudoku.grid[4][8].given, 0);
  // 31 draws, then 1 to 9 in order without drawing.
  RuntimeRandom::Seed(77);
  for (int k = 0; k < 31; ++k) RuntimeRandom::Next();
  const int next = RuntimeRandom::Next();
  RuntimeRandom::Seed(77);
  sudoku.SeedCell(4, 8);
  EXPECT_EQ(RuntimeRandom::Next(), next);

  // A cell where the first draw fits takes it and becomes given.
  RuntimeRandom::Seed(77);
  const int firstDraw = RuntimeRandom::Next() % 9 + 1;
  RuntimeRandom::Seed(77);
  sudoku.SeedCell(7, 4);
  EXPECT_EQ(sudoku.grid[7][4].digit, firstDraw);
  EXPECT_EQ(sudoku.grid[7][4].given, 1);
}

TEST(Sudoku, ShuffleIsAPermutationOfEightDraws) {
  Sudoku sudoku;
  RuntimeRandom::Seed(9);
  sudoku.ShuffleDigits();
  const int after = RuntimeRandom::Next();
  std::set<int> digits(std::begin(sudoku.digitMap), std::end(sudoku.digitMap));
  EXPECT_EQ(digits.size(), 9u);
  EXPECT_EQ(*digits.begin(), 1);
  EXPECT_EQ(*digits.rbegin(), 9);
  RuntimeRandom::Seed(9);
  for (int k = 0; k < 8; ++k) RuntimeRandom::Next();
  EXPECT_EQ(RuntimeRandom::Next(), after);

  // The relabelled grid is a sudoku again, and so are its swapped rows and
  // columns within their bands.
  RuntimeRandom::Seed(31);
  sudoku.Generate();
  const std::vector<int> before = Digits(sudoku);
  sudoku.SwapRows();
  EXPECT_EQ(Problems(sudoku), "");
  EXPECT_NE(Digits(sudoku), before);
  const std::vector<int> rowsSwapped = Digits(sudoku);
  sudoku.SwapColumns();
  EXPECT_EQ(Problems(sudoku), "");
  EXPECT_NE(Digits(sudoku), rowsSwapped);
}

TEST(Sudoku, DumpLines) {
  Sudoku sudoku;
  RuntimeRandom::Seed(5);
  sudoku.Generate();
  Debug::_AllowDebugDotText = true;
  const size_t mark = sktest::LogText().size();
  sudoku.Dump();
  const std::string log = sktest::LogText().substr(mark);
  std::vector<std::string> messages;
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find("\r\n", at);
    const std::string line = log.substr(at, end - at);
    const size_t identity = line.find("): ");
    messages.push_back(identity == std::string::npos ? line : line.substr(identity + 3));
    at = end == std::string::npos ? log.size() : end + 2;
  }
  ASSERT_EQ(messages.size(), 14u) << log;
  EXPECT_EQ(messages[0], std::string(23, '-'));
  EXPECT_EQ(messages[13], std::string(23, '-'));
  for (int i : {4, 8, 12}) EXPECT_EQ(messages[i], "") << i;
  const auto& g = sudoku.grid;
  std::string row0;
  for (int col = 0; col < 9; ++col) row0 += std::to_string(g[0][col].digit) + (col == 2 || col == 5 ? " " : "");
  EXPECT_EQ(messages[1], row0);
  EXPECT_EQ(messages[5].size(), 11u);
}

}  // namespace
