// No shipped screen shows a label its layout never asked for: a layout builds
// every object number up to its maxObjects, and a number with no section of
// its own (nor a "multi" copy) becomes a red "New Text" label at the top left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stagekit2/core/Text.h"
#include "stagekit2/smart/FullObject.h"
#include "stagekit2/smart/ScreenObject.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/smart/SmartText.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameFactory.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

class LayoutLabelTest : public gamekit::GameStage {
 protected:
  LayoutLabelTest() : GameStage("lights", "", {}, GameFactory::Shipped()) { sktest::LinkContent("images"); }
  ~LayoutLabelTest() override { sktest::UnlinkContent("images"); }

  // The objects of a screen, and of the screens nested in it, that show the
  // default label: "object7", or "shelf/object3" in a nested screen.
  static void CollectDefaultLabels(SmartScreen *screen, const std::string &prefix, std::vector<std::string> &found) {
    const std::vector<FullObject *> &slots = screen->GetObjects();
    for (size_t n = 0; n < slots.size(); ++n) {
      ScreenObject *object = slots[n]->_main;
      if (!object) continue;
      if (auto *text = dynamic_cast<SmartText *>(object->_member); text && text->GetText().starts_with(u"New Text"))
        found.push_back(prefix + "object" + std::to_string(n + 1));
      if (auto *nested = dynamic_cast<SmartScreen *>(object->_member))
        CollectDefaultLabels(nested, prefix + Text::Narrow(object->_whoAmI) + "/", found);
    }
  }
};

TEST_F(LayoutLabelTest, EveryShippedLayoutDefinesEachObjectUpToItsMaxObjects) {
  namespace fs = std::filesystem;
  int layouts = 0, objects = 0;
  for (const auto &file : fs::recursive_directory_iterator(sktest::Content("cfg"))) {
    if (file.path().extension() != ".cfg") continue;
    const std::string text = sktest::ReadText(file.path().string());
    if (!text.starts_with("[SmartScreen]") && text.find("\n[SmartScreen]") == std::string::npos) continue;
    const std::string where = fs::relative(file.path(), sktest::Content("cfg")).string();
    const std::u16string name = Text::Widen("CFG_labels_" + where);
    Resources::RegisterCfgName(name, Text::Widen(file.path().string()));
    SmartScreen *screen = new SmartScreen(name, nullptr, 0, false);
    std::vector<std::string> labels;
    CollectDefaultLabels(screen, "", labels);
    EXPECT_TRUE(labels.empty()) << where << ": objects without a section of their own "
                                << ::testing::PrintToString(labels) << " (is maxObjects " << screen->GetMaxObjects()
                                << " past the last object?)";
    objects += screen->GetObjectCount();
    screen->Destroy();
    ++layouts;
  }
  EXPECT_GE(layouts, 20) << "the menu's, the HUD's, the chooser's and every game's layout";
  EXPECT_GE(objects, 500) << "the layouts' objects were built";
}

}  // namespace
