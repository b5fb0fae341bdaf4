/*
 * Finds a game's maker by walking a table of entries and calls it to build the game; an unknown
 * name gives null.
 */
#include "tanglor3/shell/GameFactory.h"

GameFactory::Maker GameFactory::Find(const std::u16string& program) const {
  for (const Entry& entry : _entries)
    if (entry.program == program) return entry.make;
  return nullptr;
}

MiniGame* GameFactory::Make(const std::u16string& program, MyScript* script) const {
  const Maker make = Find(program);
  return make ? make(script) : nullptr;
}

GameFactory& GameFactory::ShippedTable() {
  // Made on the first call, so it can be filled during static initialisation too.
  static GameFactory table;
  return table;
}

const GameFactory& GameFactory::Shipped() { return ShippedTable(); }

void GameFactory::SetShipped(std::vector<Entry> entries) { ShippedTable()._entries = std::move(entries); }
