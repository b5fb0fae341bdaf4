// Every shipped game's screen lies behind the level chooser: the HUD's
// chooser veils the stage at a fixed depth, and a layout object in front of
// that veil would cover the panel and catch the clicks meant for its levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "stagekit2/smart/FullObject.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameFactory.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

// The chooser's veil (tanglor3/shell/MiniGameChooser.cpp); smaller is nearer.
constexpr int kChooserVeil = 3010;

// The main puzzle lays its board at small fixed depths in front of the HUD
// and has not been moved back yet.
const std::vector<std::u16string> kNotYetBehind = {u"TanglorGame"};

class ChooserDepthTest : public gamekit::GameStage {
 protected:
  ChooserDepthTest() : GameStage("lights", "", {}, GameFactory::Shipped()) { sktest::LinkContent("images"); }
  ~ChooserDepthTest() override { sktest::UnlinkContent("images"); }

  // The layout a game file's screen is built from: its own, or the one its
  // globals name.
  static std::string ScreenFile(const std::string &gameFile) {
    const std::string indirect = ValueOf(sktest::ReadText(gameFile), "smartIndirect");
    if (indirect.empty()) return gameFile;
    return sktest::Content(ValueOf(sktest::ReadText(sktest::Content("cfg/configs.cfg")), indirect));
  }
  static std::string ValueOf(const std::string &text, const std::string &key) {
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find_first_of("\r\n", from) - from);
  }

  // Every object of a screen and of the screens nested in it, with its depth.
  static void CollectDepths(SmartScreen *screen, const std::string &where, std::vector<std::string> &inFront) {
    for (FullObject *slot : screen->GetObjects()) {
      ScreenObject *object = slot->_main;
      if (!object || !object->_member) continue;
      const int depth = object->_member->GetPriority();
      if (depth <= kChooserVeil)
        inFront.push_back(where + " " + Text::Narrow(object->_whoAmI) + " at " + std::to_string(depth));
      if (auto *nested = dynamic_cast<SmartScreen *>(object->_member)) CollectDepths(nested, where, inFront);
    }
  }
};

TEST_F(ChooserDepthTest, EveryLayoutObjectOfEveryShippedGameLiesBehindTheChoosersVeil) {
  namespace fs = std::filesystem;
  int screens = 0, objects = 0;
  for (const GameFactory::Entry &entry : GameFactory::Shipped().Entries()) {
    if (std::find(kNotYetBehind.begin(), kNotYetBehind.end(), entry.program) != kNotYetBehind.end()) continue;
    const std::string program = Text::Narrow(entry.program);
    int files = 0;
    for (const auto &file : fs::directory_iterator(sktest::Content("cfg/minigames"))) {
      if (sktest::ReadText(file.path().string()).find("\nprogram=" + program + "\n") == std::string::npos) continue;
      ++files;
      const std::u16string name = Text::Widen("CFG_depth_" + file.path().stem().string());
      Resources::RegisterCfgName(name, Text::Widen(ScreenFile(file.path().string())));
      SmartScreen *screen = new SmartScreen(name, nullptr, 0, false);
      std::vector<std::string> inFront;
      CollectDepths(screen, file.path().filename().string(), inFront);
      objects += screen->GetObjectCount();
      EXPECT_TRUE(inFront.empty()) << program << ": in front of the chooser: " << ::testing::PrintToString(inFront);
      screen->Destroy();
      ++screens;
    }
    EXPECT_GT(files, 0) << "no shipped game file plays " << program;
  }
  EXPECT_GE(screens, 10) << "every shipped game, the sudoku's ball game too";
  EXPECT_GE(objects, 30) << "the layouts' objects were built";
}

}  // namespace
