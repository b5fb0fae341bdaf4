// The shipped program Tanglor3 on a play scenario's overlay, the empty game
// forced: its table does not name "FullPicGame". The file is named, nothing
// is built in its place and the menu opens; the player's quest keeps its
// step, and the quest is not completed (game.cfg keeps no pram4=1).
#include <gtest/gtest.h>

#include <string>

#include "tests/play/GameProcess.h"
#include "tests/play/PlaySetup.h"
#include "tests/support/TestSupport.h"

TEST(ShippedTable, AnUnbuiltGamesNameBuildsNothingAndTheMenuOpens) {
  const std::string folder = sktest::WorkDir() + "/shipped";
  std::string reason;
  const play::PlaySetup setup = play::PlaySetup().Game(201).Puzzle(1);
  ASSERT_TRUE(setup.MakeFolder(folder, SK_CONTENT_DIR, &reason)) << reason;
  const std::string progress = folder + "/" + setup.PlayerName() + ".plr";
  sktest::WriteText(progress, "[game9]\ncurStep=4\ncurScore=1200\ngameAt=4\n");

  play::GameProcess game(folder, std::string(SK_BINARY_DIR) + "/Tanglor3", {});
  const std::string named =
      "cfg/minigames/fullpic.cfg [gobals] program=FullPicGame names no game screen: game 201 cannot be played, and the "
      "menu stays";
  auto menuBack = [&folder, &named] {
    const std::string log = sktest::ReadText(folder + "/debug.txt");
    const size_t at = log.find(named);
    return at != std::string::npos && log.find("The main menu is open", at) != std::string::npos;
  };
  // The shipped program gives no frames to count: the bound only guards
  // against a hang, far above what a busy machine takes (a minute, at times).
  const bool back = game.WaitUntil(menuBack, 900);
  game.Terminate();
  const int status = game.Wait(300);
  const std::string log = sktest::ReadText(folder + "/debug.txt");
  EXPECT_TRUE(back) << log;
  EXPECT_EQ(log.find(named), log.rfind(named)) << "once\n" << log;
  EXPECT_EQ(log.find("instead"), std::string::npos) << log;
  EXPECT_NE(sktest::ReadText(progress).find("gameAt=4"), std::string::npos) << sktest::ReadText(progress);
  EXPECT_NE(play::ConfigValue(sktest::ReadText(folder + "/game.cfg"), "game", "pram4"), "1");
  EXPECT_EQ(status, 0) << sktest::ReadText(folder + "/output.txt");
}
