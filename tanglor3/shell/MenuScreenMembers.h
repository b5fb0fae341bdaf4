#pragma once
// The members of the main menu's smart screen that the screen flow moves
// itself, bound by their whoAmI names when the screen loads. A name the
// layout does not give leaves its member null: what would move it skips it.
#include <array>

class CastMemberButton;
class CastMemberImage;
class CastMemberTextImage;
class GloamPiece;

struct MenuScreenMembers {
  static constexpr int kEntries = 17;
  static constexpr int kCrates = 3;
  static constexpr int kShadows = 29;

  // The texts: the player's welcome, the info page's title and description,
  // and the hint shown to a new player.
  CastMemberTextImage* welcome = nullptr;
  CastMemberTextImage* title = nullptr;
  CastMemberTextImage* description = nullptr;
  CastMemberTextImage* instructions = nullptr;
  // The buttons.
  CastMemberButton* next = nullptr;
  CastMemberButton* prev = nullptr;
  CastMemberButton* rules = nullptr;
  CastMemberButton* backToEntries = nullptr;
  CastMemberButton* player = nullptr;
  CastMemberButton* options = nullptr;
  CastMemberButton* quit = nullptr;
  CastMemberButton* play = nullptr;
  // The info page's doors and the title banner.
  CastMemberImage* doorLeft = nullptr;
  CastMemberImage* doorRight = nullptr;
  CastMemberImage* banner = nullptr;
  // The three shelves the rows of entries stand on, and their front lips.
  std::array<CastMemberImage*, kCrates> crates{};
  std::array<CastMemberImage*, kCrates> crateEdges{};
  // Badges drawn onto the entries; the main puzzle paints with them too.
  std::array<CastMemberImage*, kShadows> shadows{};
  // Per entry: its name plate, its name, its info-page card and the entry.
  std::array<CastMemberImage*, kEntries> nameBoxes{};
  std::array<CastMemberTextImage*, kEntries> nameTexts{};
  std::array<CastMemberImage*, kEntries> gameImages{};
  std::array<GloamPiece*, kEntries> entries{};
};
