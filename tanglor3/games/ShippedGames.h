#pragma once
// The games Tanglor3 offers, by the name a game file gives as its "program".
// This folder sits above every game class so that the shell, which the games
// derive from, need know none of them: a program's entry registers the list
// into GameFactory::Shipped() before the game starts. Registered by a call,
// not by static initialisers, which the linker drops from the game's static
// library.
#include <vector>

#include "tanglor3/shell/GameFactory.h"

class ShippedGames {
 public:
  // The entries in the table's order; a game joins with one line.
  static std::vector<GameFactory::Entry> Entries();
  // Fills GameFactory::Shipped() with them; calling again changes nothing.
  static void Register();
};
