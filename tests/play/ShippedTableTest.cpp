// The shipped program Tanglor3 on a play scenario's overlay, the empty game
// forced: its table does not name "FullPicGame", so the factory builds game 9
// (the quest) instead, at the next puzzle. Forced at the quest's last step,
// the next one lies past the quest's end: the quest ends there, whichever
// games the shipped table builds by then, and as no step was played it is
// not completed (game.cfg keeps no pram4=1).
#include <gtest/gtest.h>

#include <string>

#include "tests/play/GameProcess.h"
#include "tests/play/PlaySetup.h"
#include "tests/support/TestSupport.h"

TEST(ShippedTable, AnUnbuiltGamesNameBuildsGameNineAtTheNextPuzzle) {
  const std::string quest = sktest::ReadText(std::string(SK_CONTENT_DIR) + "/cfg/minigames/quest.cfg");
  int steps = 0;
  while (!play::ConfigValue(quest, "Control", "s" + std::to_string(steps + 1)).empty()) ++steps;
  ASSERT_GT(steps, 0) << "the quest has no steps";
  const std::string folder = sktest::WorkDir() + "/shipped";
  std::string reason;
  ASSERT_TRUE(play::PlaySetup().Game(201).Puzzle(steps).MakeFolder(folder, SK_CONTENT_DIR, &reason)) << reason;

  play::GameProcess game(folder, std::string(SK_BINARY_DIR) + "/Tanglor3", {});
  const std::string end = "The quest of game 9 played no step (each was passed over): it is not completed";
  auto questEnded = [&folder, &end] { return sktest::ReadText(folder + "/debug.txt").find(end) != std::string::npos; };
  // The shipped program gives no frames to count: the bound only guards
  // against a hang, far above what a busy machine takes (a minute, at times).
  const bool ended = game.WaitUntil(questEnded, 900);
  game.Terminate();
  const int status = game.Wait(300);
  const std::string log = sktest::ReadText(folder + "/debug.txt");
  EXPECT_NE(log.find("No game screen is called \"FullPicGame\" (game 201): game 9 instead"), std::string::npos) << log;
  EXPECT_TRUE(ended) << "game 9 played the step after the quest's last\n" << log;
  EXPECT_NE(play::ConfigValue(sktest::ReadText(folder + "/game.cfg"), "game", "pram4"), "1");
  EXPECT_EQ(status, 0) << sktest::ReadText(folder + "/output.txt");
}
