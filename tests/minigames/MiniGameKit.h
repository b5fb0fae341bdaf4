#pragma once
// A shipped game on the shell's stage with a stepped clock: the game's own
// screen layout from content/ under the fixture game's name (entry 1), its
// pictures copied beside it, the content's object catalogue, and puzzle
// sections of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tanglor3/shell/MiniScript.h"
#include "tests/shell/PartsKit.h"

namespace gamekit {

class GameStage : public partskit::PartsStage {
 protected:
  // layout: the shipped file under cfg/minigames/ whose screen is used;
  // puzzles: what stands before it; folders: picture folders under images/.
  GameStage(const std::string& layout, const std::string& puzzles, const std::vector<std::string>& folders,
            const GameFactory& table, const std::string& gameLines = kGameLines)
      : PartsStage(gameLines, "", table) {
    namespace fs = std::filesystem;
    const std::string shipped = sktest::ReadText(sktest::Content("cfg/minigames/" + layout + ".cfg"));
    sktest::WriteText("cfg/minigames/testgame.cfg", puzzles + shipped.substr(shipped.find("[SmartScreen]")));
    for (const std::string& folder : folders) {
      fs::create_directories(fs::path("images") / folder);
      for (const auto& entry : fs::directory_iterator(sktest::Content("images/" + folder)))
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), fs::path("images") / folder / entry.path().filename(),
                        fs::copy_options::overwrite_existing);
    }
    sktest::LinkContent("images/objects");
    // Read from a copy: a scrambled copy of the catalogue is written beside it.
    sktest::WriteText("cfg/gameobjects.cfg", sktest::ReadText(sktest::Content("cfg/gameobjects.cfg")));
    Resources::RegisterCfgName(u"CFG_GAME_OBJECTS", u"cfg/gameobjects.cfg");
    // The flow again, now that its catalogue is there.
    script = std::make_unique<partskit::PartsScript>(stage->GetClock(), table);
    stage->SetScript(script.get());
    script->ChangeState(MyScript::kPlaying, 1);
    script->LoadPlayerStats(Text::Widen(player));
    MeetEveryGame();
    script->SplashOver();
  }
  ~GameStage() override {
    // The coins are the registry's for the life of the program; a test's
    // program life ends here, after the pieces that show them.
    script.reset();
    for (int k = 1; k <= 15; ++k) Resources::PurgeImageResource(Debug::SPN(u"GameCoin", k));
    // So is the help's button, once a help has shown.
    Resources::PurgeImageResource(u"IMG_HELP_CLOSE");
  }

  // Entry 1 built and past its first states.
  template <class Game>
  Game* Play(int puzzle = 1) {
    script->ChoosePuzzle(puzzle);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    return dynamic_cast<Game*>(script->GetCurrentGame());
  }
  ScreenObject* Object(MiniGame* game, const std::u16string& name) {
    return game->GetGameScreen()->GetScreenObjectByWhoAmI(name, false);
  }
  // No help scenes (they wait for a click), no replay of a won puzzle.
  static constexpr const char* kGameLines = "firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption9=0\ngameOption12=0\n";
};

}  // namespace gamekit
