/*
 * Parses the board's rows into cells and then numbers the cells by repeated sweeps: find the
 * lowest value still open, number the cells that hold it, look again. The constructor has to load
 * before it orders, since the sweeps run over the width, height and values that loading leaves
 * behind.
 */
#include "tanglor3/shell/BoardMap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"

namespace {
// Values at or above this are never numbered.
constexpr int kNoValue = 999999;
}  // namespace

BoardMap::BoardMap(ConfigFile* config, int board) : config(config), board(board) {
  SetName(u"BoardMap");
  highestLevel = LoadRows();
  OrderCells();
}

BoardMap::~BoardMap() = default;

int BoardMap::LoadRows() {
  if (!config) return 0;
  const std::u16string section = SPN(u"board", board);
  // The first empty row ends the map, so with b1 to b3 filled and b4 empty the height is 3 and
  // later keys are not read.
  for (int k = 1; k <= kMaxCells; ++k) {
    const std::u16string text = ConfigRange::Text(config, section, SPN(u"b", k), u"");
    if (text.empty()) {
      height = k - 1;
      break;
    }
    std::vector<std::u16string> items;
    StringUtils::Tokenize(text, items, u",", false);
    const int count = static_cast<int>(items.size());
    if (width == -1) {
      // The tables hold 80 columns: a wider map is refused as a whole.
      if (count > kMaxCells) {
        DebugVar2(0, u"Board Map %d: row 1 has %d values, more than %d", board, count, kMaxCells);
        height = 0;
        return 0;
      }
      width = count;
    }
    if (count != width) {
      DebugVar2(0, u"Board Map %d: row %d has %d values, not %d", board, k, count, width);
      return 0;
    }
    for (int col = 0; col < width; ++col) {
      // A value of 37 gives kind 7 and level 3.
      const int v = RuntimeNumbers::ToInt(items[col]);
      value[col][k - 1] = v;
      kind[col][k - 1] = v % 10;
      level[col][k - 1] = v / 10;
    }
  }
  int highest = 0;
  ForEachCell([&](int col, int row) { highest = std::max(highest, level[col][row]); });
  return highest;
}

int BoardMap::LowestOpenValue() const {
  int lowest = kNoValue;
  ForEachCell([&](int col, int row) {
    if (order[col][row] == -1) lowest = std::min(lowest, value[col][row]);
  });
  // The 0 returned once no cell is open is also what stops the loop in OrderCells.
  return lowest == kNoValue ? 0 : lowest;
}

// For the rows "12,11" and "11,20" the two 11s get 0 and 1, the 12 gets 2 and the 20 gets 3.
int BoardMap::NumberCellsOfValue(int cellValue, int next) {
  ForEachCell([&](int col, int row) {
    if (value[col][row] == cellValue) order[col][row] = next++;
  });
  return next;
}

void BoardMap::OrderCells() {
  ForEachCell([&](int col, int row) { order[col][row] = -1; });
  int next = 0;
  // A value of 0 ends the numbering: such cells and those above stay open.
  for (int v = LowestOpenValue(); v != 0; v = LowestOpenValue()) next = NumberCellsOfValue(v, next);
}

Pt BoardMap::GetCellOfOrder(int number) const {
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      if (order[col][row] == number) return Pt(col, row);
  return Pt(0, 0);
}
