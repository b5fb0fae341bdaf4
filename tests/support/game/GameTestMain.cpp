// The main of the game's test programs: the shipped games in the shipped
// table, as the program's entry puts them, then the tests.
#include "tanglor3/games/ShippedGames.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  ShippedGames::Register();
  return sktest::RunTests(argc, argv);
}
