#pragma once
// The game screens by the name a game file gives as its "program": the
// screen flow builds the class the name stands for. A name is compared
// exactly (letter case counts) with each entry in the table's order.
//
// Two tables, both in the game's library; a program's entry chooses which
// one its MyFramework builds from, so the shipped program cannot reach a
// game its table does not name:
// - Shipped() (GameFactory.cpp): the games Tanglor3 offers. A game joins it
//   with one line there.
// - UnbuiltGames::Table() (tanglor3/unbuilt/UnbuiltGames.cpp): the same,
//   followed by the complete games the shipped factory never builds, under
//   their class names. Only the test program Tanglor3Tests uses it; an
//   unbuilt game joins it with one line there.
// Unit tests build tables of their own.
#include <string>
#include <vector>

class MiniGame;
class MyScript;

class GameFactory {
 public:
  using Maker = MiniGame* (*)(MyScript* script);
  struct Entry {
    std::u16string program;
    Maker make;
  };

  GameFactory() = default;
  explicit GameFactory(std::vector<Entry> entries) : _entries(std::move(entries)) {}

  void Add(std::u16string program, Maker make) { _entries.push_back({std::move(program), make}); }
  // The maker of the first entry of that name; null for a name outside the table.
  Maker Find(const std::u16string& program) const;
  // A new game of the class the name stands for, or null.
  MiniGame* Make(const std::u16string& program, MyScript* script) const;
  const std::vector<Entry>& Entries() const { return _entries; }

  // The table of the shipped game.
  static const GameFactory& Shipped();

  // The maker of a game class.
  template <class Game>
  static MiniGame* MakeGame(MyScript* script) {
    return new Game(script);
  }

 private:
  std::vector<Entry> _entries;
};
