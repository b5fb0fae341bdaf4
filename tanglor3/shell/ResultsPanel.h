#pragma once
// The results panel of a won quest puzzle: its ten rows' values, which row
// comes next, whether its OK was taken, and its members (the panel, each
// row's label and value, the stretch button). What a row's arrival looks
// like and what OK leads to are the game's.
#include <array>
#include <string>

class CastMemberImage;
class CastMemberTextImage;

class ResultsPanel {
 public:
  static constexpr int kRows = 10;

  // The layout's members "resultsScreen", "stretch", "resultsText1" to
  // "resultsText10" and "resultsNum1" to "resultsNum10", each hidden; false
  // for any other name.
  bool Bind(const std::u16string& name, CastMemberImage* member, CastMemberTextImage* text);

  // A new puzzle: no values, no row shown, OK not taken.
  void Clear();
  void SetRows(const std::array<int, kRows>& values) { rows = values; }
  const std::array<int, kRows>& Rows() const { return rows; }
  // The rows are shown again from the first.
  void Rewind() { cursor = 0; }
  // The next row to show (row 0 always, then those whose value is not 0),
  // or -1 after the last, when the rows are counted.
  int NextRow();
  // Past the last row: 0 to 10 while rows remain, 11 once counted.
  int Cursor() const { return cursor; }
  bool Counted() const { return cursor > kRows; }
  void MarkCounted() { cursor = kRows + 1; }
  // OK's click counts once the rows are counted, and once: false otherwise.
  bool TakeOk();
  bool OkTaken() const { return okTaken; }

  CastMemberImage* Panel() const { return panel; }
  CastMemberImage* Stretch() const { return stretch; }
  CastMemberTextImage* Label(int row) const { return labels[row]; }
  CastMemberTextImage* RowValue(int row) const { return values[row]; }

 private:
  std::array<int, kRows> rows{};
  int cursor = 0;
  bool okTaken = false;
  CastMemberImage* panel = nullptr;
  CastMemberImage* stretch = nullptr;
  std::array<CastMemberTextImage*, kRows> labels{};
  std::array<CastMemberTextImage*, kRows> values{};
};
