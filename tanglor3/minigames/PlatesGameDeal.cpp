// The plates table dealt as a play-through run backwards: each group is
// dealt onto plates that are free among the plates not yet dealt, so the
// groups dealt first are the first the player can take, and every table can
// be cleared by taking the groups in the order they were dealt.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Text.h"
#include "tanglor3/minigames/PlatesDeal.h"
#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/minigames/PlatesPiece.h"
#include "tanglor3/shell/TakeOff.h"

namespace {

namespace platesgamedeal {

// One layer: small plates side by side; stacked: large plates in steps.
constexpr int kFlatStepX = 46;
constexpr int kFlatStepY = 44;
constexpr int kStackStep = 85;
constexpr int kLayerShift = 6;

}  // namespace platesgamedeal

// "3, 7" as numbers; parts that are not numbers are logged and left out.
std::vector<int> Numbers(const std::u16string& text, Debug& log, const char16_t* key) {
  std::vector<int> numbers;
  size_t from = 0;
  while (from <= text.size() && !text.empty()) {
    size_t comma = text.find(u',', from);
    if (comma == std::u16string::npos) comma = text.size();
    const std::string part = Text::Narrow(text.substr(from, comma - from));
    try {
      size_t used = 0;
      const int n = std::stoi(part, &used);
      if (part.find_first_not_of(" \t", used) != std::string::npos) throw std::invalid_argument(part);
      numbers.push_back(n);
    } catch (const std::exception&) {
      if (part.find_first_not_of(" \t") != std::string::npos)
        log.DebugVar2(0, u"%ls: \"%ls\" is no place", key, Text::Widen(part).c_str());
    }
    from = comma + 1;
  }
  return numbers;
}

// Each index once and inside 0..size-1; the rest logged.
std::vector<int> Places(const std::vector<int>& wanted, int size, Debug& log, const char16_t* key) {
  std::vector<int> kept;
  for (int n : wanted) {
    if (n < 0 || n >= size || std::find(kept.begin(), kept.end(), n) != kept.end()) {
      log.DebugVar2(0, u"%ls: %d is skipped once and only inside the table", key, n);
      continue;
    }
    kept.push_back(n);
  }
  return kept;
}

}  // namespace

void PlatesGame::ParseSkips(const std::u16string& columns, const std::u16string& rowsText, double readCols,
                            double readRows) {
  const std::vector<int> h = Numbers(columns, *this, u"skipH");
  const std::vector<int> v = Numbers(rowsText, *this, u"skipV");
  const auto lines = [](const std::vector<int>& skips) {
    return static_cast<double>(std::set<int>(skips.begin(), skips.end()).size());
  };
  cols = KeptSize(u"cols", readCols + lines(h), 1, kMaxCols, kMaxCols);
  rows = KeptSize(u"rows", readRows + lines(v), 1, kMaxRows, kMaxRows);
  skipH = Places(h, cols, *this, u"skipH");
  skipV = Places(v, rows, *this, u"skipV");
}

// The table's arrays hold 21 x 15 places of 20 layers, and groups of 2 to 7:
// a size outside them gives the table's default, not the nearest bound.
int PlatesGame::KeptSize(const char16_t* key, double read, int least, int most, int instead) const {
  return ConfigRange::Replace(gameConfig, puzzleSection, key, read, least, most, instead);
}

void PlatesGame::RemoveAllPlates() {
  for (auto& column : plates)
    for (auto& row : column)
      for (PlatesPiece*& plate : row) {
        TakeOff(plate);
        plate = nullptr;
      }
  selection.clear();
  history.clear();
  groupPoints.clear();
  dealOrder.clear();
}

int PlatesGame::TablePriority(const PlatesPiece* p) const {
  if (stacks == 1) return 221050 - 50 * p->col - 1000 * p->row - 10000 * p->layer;
  return 220000 + 50 * p->col - 1000 * p->row - 10000 * p->layer;
}

bool PlatesGame::BuildGrid() {
  groupCount = 0;
  const int places = (rows - static_cast<int>(skipV.size())) * (cols - static_cast<int>(skipH.size())) * stacks;
  if (places % length != 0) {
    DebugVar2(0, u"Anything Can Happen Plates/Length mismatch = %d, %d, %d, %d", places, length, places / length,
              places % length);
    return false;
  }
  groupCount = places / length;
  perKind = (groupCount + kinds - 1) / kinds;
  if (stacks == 1) {
    stepX = platesgamedeal::kFlatStepX;
    stepY = platesgamedeal::kFlatStepY;
    originX = 494 - 23 * cols;
    originY = 385 - 22 * rows;
  } else {
    stepX = stepY = platesgamedeal::kStackStep;
    originX = 503 - 42 * cols;
    originY = 406 - 42 * rows;
  }
  auto skipped = [](const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
  for (int c = 0; c < cols; ++c) {
    if (skipped(skipH, c)) continue;
    for (int r = 0; r < rows; ++r) {
      if (skipped(skipV, r)) continue;
      for (int l = 0; l < stacks; ++l) {
        auto* plate = new PlatesPiece(this, stacks > 1);
        plate->col = c;
        plate->row = r;
        plate->layer = l;
        plate->homeX = originX + c * stepX + l * platesgamedeal::kLayerShift;
        plate->homeY = originY + r * stepY - l * platesgamedeal::kLayerShift;
        plate->SetPriority(TablePriority(plate), true);
        plates[c][r][l] = plate;
      }
    }
  }
  return true;
}

bool PlatesGame::Deal() {
  dealFailed = true;
  for (dealAttempts = 1; dealAttempts <= kDealAttempts; ++dealAttempts) {
    DebugVar2(0, u"Init Plates Retries = %d", dealAttempts - 1);
    DebugFlush();
    RemoveAllPlates();
    if (TryCreate()) {
      DebugVar2(0, u"Init Plates Retries = %d", dealAttempts - 1);
      dealFailed = false;
      return true;
    }
    // Places that make no whole groups fail every attempt alike.
    if (groupCount == 0) return false;
  }
  dealAttempts = kDealAttempts;
  return false;
}

bool PlatesGame::TryCreate() {
  if (!BuildGrid()) return false;
  std::vector<int> left(kinds, perKind);
  const std::vector<int> values = PlatesDeal::ShuffledKinds(kKinds);
  for (int g = 0; g < groupCount; ++g) {
    const int k = PlatesDeal::DrawKind(left);
    if (k < 0 || !DealGroup(values[k])) return false;
    --left[k];
  }
  return true;
}

bool PlatesGame::DealGroup(int kind) {
  std::vector<PlatesPiece*> candidates;
  for (PlatesPiece* plate : Plates()) {
    plate->candidate = 0;
    if (plate->dealt) continue;
    const bool covered = PlateAt(plate->col, plate->row, plate->layer + 1, true) != nullptr;
    const int sides = PlatesDeal::OpenSides(!PlateAt(plate->col - 1, plate->row, plate->layer, true),
                                            !PlateAt(plate->col + 1, plate->row, plate->layer, true));
    if (!covered && sides != 0) {
      plate->candidate = 1;
      candidates.push_back(plate);
    }
  }
  const std::vector<PlatesPiece*> group = PlatesDeal::PickGroup(candidates, length);
  if (group.empty()) return false;
  for (PlatesPiece* plate : group) {
    plate->candidate = 0;
    plate->dealt = kind;
    plate->ShowKind(kind);
    dealOrder.push_back(plate);
  }
  return true;
}
