// The test program Tanglor3Tests. Bare, it is the game with every game class
// in its factory (the shipped games and the ones the shipped game never
// builds). With "--play <Suite>.<Name>" it is that game with a scenario's
// scripted player, in the working folder the supervisor laid out. With
// GoogleTest's options ("--gtest_...") it runs the play scenarios, each in a
// game of its own, and the harness's own tests.
#include <cstring>

#include "tanglor3/games/ShippedGames.h"
#include "tanglor3/games/UnbuiltGames.h"
#include "tanglor3/shell/GameEntry.h"
#include "tanglor3/shell/MyFramework.h"
#include "tests/play/PlayScenarios.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
  ShippedGames::Register();
  if (argc == 3 && std::strcmp(argv[1], "--play") == 0) return play::PlayScenarios::Play(argv[2], argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--gtest", 7) != 0) continue;
    return sktest::RunTests(argc, argv, &play::PlayScenarios::RegisterTests);
  }
  return GameEntry::Run(argc, argv, [] { return new MyFramework(UnbuiltGames::Table()); });
}
