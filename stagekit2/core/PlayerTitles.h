#pragma once
// The rating titles of players: title texts with the rating range each one
// covers (x the lowest rating of the title, y the first rating above it), as
// two parallel lists. The main menu's layout fills them with Add.
#include <string>
#include <vector>

#include "stagekit2/base/Pt.h"

class PlayerTitles {
 public:
  void Add(const std::u16string& title, const Pt& range);
  void Clear();
  int Count() const { return static_cast<int>(_titles.size()); }

  // The index of the first title whose range holds the rating, plus offset;
  // -1 when no range holds it or the result lies outside the list.
  int IndexWithRating(int rating, int offset) const;
  // Empty for index -1.
  std::u16string Title(int rating, int offset) const;
  // (-1, -1) for index -1.
  Pt Range(int rating, int offset) const;
  // Replaces the text of the title that holds the rating, when one does.
  void SetTitle(int rating, const std::u16string& title);
  // Replaces the range at index, when the index lies within the list.
  void SetRange(int index, const Pt& range);

 private:
  std::vector<std::u16string> _titles;
  std::vector<Pt> _ranges;
};
