#pragma once
// The game table of the test program Tanglor3Tests: the shipped games, then
// the complete games that the shipped factory never builds, each under its
// class name as a game file's "program". The test program reaches them
// through their game files (CFG_GAME_DESC 201 and up, on no menu entry).
// Made here, above the shipped games and the unbuilt ones alike.
#include "tanglor3/shell/GameFactory.h"

class UnbuiltGames {
 public:
  static const GameFactory& Table();
};
