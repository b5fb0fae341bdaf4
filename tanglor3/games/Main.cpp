// The shipped program's entry: the game with the games it offers.
#include <cstdlib>

#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/shell/GameEntry.h"
#include "tanglor3/shell/GameFactory.h"
#include "tanglor3/shell/MyFramework.h"

int main(int argc, char** argv) {
  ShippedGames::Register();
  std::exit(GameEntry::Run(argc, argv, [] { return new MyFramework(GameFactory::Shipped()); }));
}
