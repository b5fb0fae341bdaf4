#pragma once
// The frames a loop plays instead of 0, 1, 2 and so on: a list of frame
// numbers and a position, written by designers as "0,1,2-3,1" (an n-f part is
// frame f repeated n times, so that text holds 0, 1, 3, 3, 1).
#include <string>
#include <vector>

class Debug;

class FrameSequence {
 public:
  // Longest list a text may make; repeat counts are cut to fit, so a typing
  // slip cannot exhaust memory.
  static constexpr int kMaxEntries = 4096;

  // Reads the text; a negative repeat count adds nothing, a huge one is cut.
  // Problems are logged on log when given.
  void Parse(const std::u16string& text, Debug* log);
  // Takes a copy of count entries (none for a null array or count <= 0).
  void Assign(const int* frames, int count);
  void Clear();

  // The list as "5,5,7"; "None" when empty.
  std::u16string ToString() const;
  int* Data() { return _entries.empty() ? nullptr : _entries.data(); }
  int Count() const { return static_cast<int>(_entries.size()); }
  bool Empty() const { return _entries.empty(); }
  int Position() const { return _pos; }
  // Moves one on and answers the entry there; wrapped is set when it went
  // back to the first entry. Only for a list that is not empty.
  int Advance(bool& wrapped);

 private:
  std::vector<int> _entries;
  int _pos = 0;
};
