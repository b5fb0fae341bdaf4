// The board map read from configuration rows: sizes, levels and kinds, the
// placing order, and the rows it refuses.
#include "tanglor3/shell/BoardMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using Grid = std::vector<std::vector<int>>;  // [row][column]

// A map built from the configuration text, with the configuration it reads.
struct Built {
  // The map was built from a pointer to config; declared second, it is destroyed first, while
  // config still exists.
  std::unique_ptr<ConfigFile> config;
  std::unique_ptr<BoardMap> map;
  BoardMap* operator->() const { return map.get(); }
  const BoardMap& operator*() const { return *map; }
};

// Each call overwrites boards.cfg with plain text, so encryption is turned off before it is read.
// The map is built for section [board<number>], which must match the section named in cfgText.
Built MapOf(const std::string& cfgText, int board = 3) {
  ConfigFile::TurnEncryption(false);
  // Local for this read only: the tests after it find their files where they would alone.
  const int localFiles = Debug::GetForceLocalFiles();
  Debug::ForceLocalFiles(1);
  sktest::WriteText("boards.cfg", cfgText);
  Built built;
  built.config = std::make_unique<ConfigFile>(u"boards.cfg", true, false, false, false);
  Debug::ForceLocalFiles(localFiles);
  built.map = std::make_unique<BoardMap>(built.config.get(), board);
  return built;
}

// BoardMap indexes order by column first; this turns it to row first, so that expected tables can
// be written in the same layout as the configuration. A refused map has width -1 and yields empty
// rows.
Grid OrderOf(const BoardMap& map, int rows) {
  Grid out(rows);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < map.width; ++col) out[row].push_back(map.order[col][row]);
  return out;
}

// Rows are numbered from b1 without a gap, because reading stops at the first one missing; the
// section is the one MapOf reads by default.
std::string Rows(int count, const std::string& row) {
  std::string text = "[board3]\n";
  for (int k = 1; k <= count; ++k) text += "b" + std::to_string(k) + "=" + row + "\n";
  return text;
}

// Order numbers rise with the value, equal values going row by row: for 11,12 over 21,11 the two
// 11s get 0 and 1, the 12 gets 2 and the 21 gets 3.
TEST(BoardMap, FactsAsATable) {
  struct Case {
    const char* name;
    std::string cfg;
    int width, height, highestLevel;
    // -1 marks a cell without a number. Only the rows listed here are compared, so an empty grid
    // checks the sizes alone.
    Grid order;  // the first rows of the placing order
  };
  // The values 1 to 80 fill exactly the widest row accepted; the highest level is then 80 / 10 =
  // 8.
  std::string wide = "1";
  for (int i = 1; i < 80; ++i) wide += "," + std::to_string(i + 1);
  // A zero among the values stops the numbering: in -3,5,0,-15 only -15 and -3 get numbers. After
  // a bad row the height is 80 and the numbering goes as if the unread cells held 0, so 11,12 stay
  // at -1 while -11,-12 are numbered. With 80 rows of 31,32 the 31s take 0 to 79 and the 32s start
  // at 80.
  const std::vector<Case> cases = {
      {"equal values in reading order", "[board3]\nb1=11,12\nb2=21,11\n", 2, 2, 2, {{0, 2}, {3, 1}}},
      {"empty fields between commas are no items", "[board3]\nb1=11,,12,\nb2=,13,14\n", 2, 2, 1, {{0, 1}, {2, 3}}},
      {"negative values first, a 0 ends the numbering", "[board3]\nb1=-3,5,0,-15\n", 4, 1, 0, {{1, -1, -1, 0}}},
      {"levels all 0", "[board3]\nb1=9,1,5\nb2=2,8,0\n", 3, 2, 0, {{-1, -1, -1}, {-1, -1, -1}}},
      {"levels 0 without a zero value", "[board3]\nb1=9,1,5\nb2=2,8,3\n", 3, 2, 0, {{5, 0, 3}, {1, 4, 2}}},
      {"items read like the C library", "[board3]\nb1= 12, +3,7x,-4\n", 4, 1, 1, {{3, 1, 2, 0}}},
      {"an item without digits reads 0", "[board3]\nb1=5,x7,-2\n", 3, 1, 0, {{-1, -1, 0}}},
      {"a missing section", "[board4]\nb1=11\n", -1, 0, 0, {}},
      {"a missing first row", "[board3]\nb2=11\n", -1, 0, 0, {}},
      {"reading stops at the first gap", "[board3]\nb1=11\nb2=\nb3=22\n", 1, 1, 1, {{0}}},
      {"a row of another length is bad", "[board3]\nb1=11,12\nb2=11\n", 2, 80, 0, {{-1, -1}, {-1, -1}}},
      {"a bad row still orders the rows read", "[board3]\nb1=-11,-12\nb2=11\n", 2, 80, 0, {{1, 0}, {-1, -1}}},
      {"rows after the 80th are not read", Rows(81, "31,32"), 2, 80, 3, {{0, 80}, {1, 81}}},
      {"80 columns are read", "[board3]\nb1=" + wide + "\n", 80, 1, 8, {}},
      {"81 columns are refused", "[board3]\nb1=" + wide + ",81\n", -1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto map = MapOf(c.cfg);
    EXPECT_EQ(map->width, c.width);
    EXPECT_EQ(map->height, c.height);
    EXPECT_EQ(map->highestLevel, c.highestLevel);
    EXPECT_EQ(OrderOf(*map, static_cast<int>(c.order.size())), c.order);
  }
}

TEST(BoardMap, LevelsKindsAndCellsOfOrder) {
  // The fields are indexed [column][row], so value[1][0] is the second item of b1. A value splits
  // into level = value / 10 and kind = value % 10, the kind keeping the sign: -15 gives -1 and -5.
  const auto map = MapOf("[board3]\nb1=23,-15,40\nb2=23,7,23\n");
  EXPECT_EQ(map->level[0][0], 2);
  EXPECT_EQ(map->kind[0][0], 3);
  EXPECT_EQ(map->value[1][0], -15);
  EXPECT_EQ(map->level[1][0], -1) << "division truncates toward zero";
  EXPECT_EQ(map->kind[1][0], -5);
  EXPECT_EQ(map->level[2][0], 4);
  EXPECT_EQ(map->kind[2][0], 0);
  EXPECT_EQ(map->highestLevel, 4);

  // -15, 7, then the three 23s row by row, then 40.
  const std::vector<Pt> expected = {{1, 0}, {1, 1}, {0, 0}, {0, 1}, {2, 1}, {2, 0}};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(map->GetCellOfOrder(n), expected[n]) << n;
  // Six cells are numbered 0 to 5, so 6 finds none. The fallback (0, 0) is also a real cell, here
  // the one numbered 2, so the answer alone does not tell a miss from a hit.
  EXPECT_EQ(map->GetCellOfOrder(6), Pt(0, 0));
  EXPECT_EQ(map->GetCellOfOrder(-1), Pt(0, 0)) << "every cell is numbered";

  // -9 gets 0 and -4 gets 1, then the zero ends the numbering. That leaves 0, 6, 3 and 2 open, the
  // lowest being 0.
  const auto open = MapOf("[board3]\nb1=-4,0,6\nb2=3,2,-9\n");
  EXPECT_EQ(open->GetCellOfOrder(-1), Pt(1, 0)) << "the first cell left open";
  EXPECT_EQ(open->GetCellOfOrder(1), Pt(0, 0));
  EXPECT_EQ(open->order[2][1], 0);
  EXPECT_EQ(open->LowestOpenValue(), 0);
}

// The log may hold lines from the tests before, so the board number and counts here differ from
// those of the table's refused rows, which could otherwise satisfy these searches.
TEST(BoardMap, RefusedRowsAreLogged) {
  std::string wide = "[board7]\nb1=1";
  // One value is already there, so 85 more make the 86 the log must name: the whole row is
  // counted, not just up to the limit.
  for (int i = 0; i < 85; ++i) wide += ",1";
  MapOf(wide + "\n", 7);
  MapOf("[board3]\nb1=1,2\nb2=1,2,3\n");
  const std::string log = sktest::LogText();
  EXPECT_NE(log.find("Board Map 7: row 1 has 86 values, more than 80"), std::string::npos);
  EXPECT_NE(log.find("Board Map 3: row 2 has 3 values, not 2"), std::string::npos);
}

}  // namespace
