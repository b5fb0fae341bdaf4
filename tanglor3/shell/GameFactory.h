#pragma once
// The game screens by the name a game file gives as its "program": the
// screen flow builds the class the name stands for. A name is compared
// exactly (letter case counts) with each entry in the table's order.
//
// Two tables, both made in tanglor3/games, the one folder that knows every
// game class (the shell only builds what a table names); a program's entry
// chooses which one its MyFramework builds from, so the shipped program
// cannot reach a game its table does not name:
// - Shipped(): the games Tanglor3 offers (ShippedGames.cpp). The shell holds
//   the table and a program's entry fills it at start, before the game runs;
//   a game joins it with one line there.
// - UnbuiltGames::Table(): the same, followed by the complete games the
//   shipped factory never builds, under their class names. Only the test
//   program Tanglor3Tests uses it; an unbuilt game joins it with one line
//   there.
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

  // The table of the shipped game: empty until a program's entry fills it
  // (ShippedGames::Register). One object for the whole run, so the screen
  // flow may keep it before it is filled.
  static const GameFactory& Shipped();
  // Puts entries in place of the shipped table's.
  static void SetShipped(std::vector<Entry> entries);

  // The maker of a game class.
  template <class Game>
  static MiniGame* MakeGame(MyScript* script) {
    return new Game(script);
  }

 private:
  static GameFactory& ShippedTable();

  std::vector<Entry> _entries;
};
