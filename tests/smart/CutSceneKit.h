#pragma once
// What the cut-scene tests share: the fixture scene's files made once per
// test process by its recipe (tests/fixtures/cutscene/make-scenes.py) into
// the working folder, where the scene file's relative paths find them; scene
// files registered by name (the fixture's, or one of the test's own); a cut
// scene that records the states it enters on the stage clock; and an owner
// script that records the state it is sent to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/CutSceneObject.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Script.h"
#include "tests/members/MemberKit.h"
#include "tests/support/TestSupport.h"

namespace cutscenekit {

inline constexpr int kSceneId = 3;
inline constexpr int kReturnState = 77;
inline constexpr int kPriority = 20;
inline const std::u16string kTextsSection = u"CutSceneHelp";

// Makes the fixture's pictures and voice-overs in dir once; false when the recipe failed.
inline bool MakeFixtureFiles(const std::string& dir) {
  static bool made = false;
  if (!made) {
    const std::string command =
        "'" + sktest::Fixture("cutscene/make-scenes.py") + "' '" + dir + "' > '" + dir + "/make-scenes.log' 2>&1";
    made = std::system(command.c_str()) == 0;
  }
  return made;
}

// Registers what the fixture scene file names, its sheets and fonts, for one
// test (TrueType closes after each); the names, to purge them after it.
inline std::vector<std::u16string> RegisterFixtureResources() {
  // A copy in the working folder: the file layer writes beside what it reads.
  const std::unique_ptr<ConfigFile> copy =
      memberkit::MemberStage::Config("fixture-scene.cfg", sktest::ReadText(sktest::Fixture("cutscene/scene.cfg")));
  ConfigFile& fixture = *copy;
  Resources::CreateImageResources(&fixture, u"CutSceneImages", nullptr);
  for (const std::u16string& key : fixture.GetKeysInSection(u"CutSceneFonts"))
    Resources::RegisterFontName(key, fixture.Value(u"CutSceneFonts", key, u""));
  std::vector<std::u16string> names = fixture.GetKeysInSection(u"CutSceneImages");
  for (const std::u16string& key : fixture.GetKeysInSection(u"CutSceneFonts")) names.push_back(key);
  return names;
}

// Tells the test the states it was sent to.
class OwnerScript : public Script {
 public:
  OwnerScript() : Script(nullptr) {}
  void ChangeState(int state, int delay) override {
    sent.emplace_back(state, delay);
    Script::ChangeState(state, delay);
  }
  std::vector<std::pair<int, int>> sent;
};

// A cut scene that records every state it enters and when.
class RecordingCutScene : public CutScene {
 public:
  using CutScene::CutScene;
  void DoState(int state) override {
    entered.emplace_back(state, GetCurTime());
    CutScene::DoState(state);
    if (afterState) afterState(state);
  }
  // The fixed states (below 100) in the order entered.
  std::vector<int> FixedStates() const {
    std::vector<int> states;
    for (const auto& [state, time] : entered)
      if (state < 100) states.push_back(state);
    return states;
  }
  // When state was last entered; 0 when never.
  unsigned int EnteredAt(int state) const {
    unsigned int at = 0;
    for (const auto& [s, time] : entered)
      if (s == state) at = time;
    return at;
  }
  int Count(int state) const {
    int n = 0;
    for (const auto& [s, time] : entered) n += s == state ? 1 : 0;
    return n;
  }
  std::vector<std::pair<int, unsigned int>> entered;
  // Called after each state the scene entered.
  std::function<void(int)> afterState;
};

// A stage with TrueType running, the fixture files in the working folder,
// and the scene file (the fixture's, changed as a test likes) registered.
struct CutSceneStage : memberkit::MemberStage {
  CutSceneStage() {
    Debug::_AllowDebugDotText = true;
    fixtureMade = MakeFixtureFiles(sktest::WorkDir());
    if (fixtureMade) resources = RegisterFixtureResources();
    texts = Config("texts.cfg", sktest::ReadText(sktest::Fixture("cutscene/texts.cfg")));
  }
  ~CutSceneStage() override {
    // The scene goes before the stage, as an owner would remove it.
    if (scene) {
      scene->DestroyNow();
      if (Cast* c = scene->GetCast()) c->Remove(scene, false, false);
      Frame();
    }
    for (const std::u16string& name : registeredConfigs) Resources::PurgeCfg(name);
    for (const std::u16string& name : resources) {
      Resources::PurgeImageResource(name);
      Resources::PurgeFont(name);
    }
    // The stage makes the default font for its frame counter when another
    // test left that name registered; it goes with TrueType too.
    Resources::PurgeFont(u"FONT_DEFAULT");
  }

  // The fixture scene file with some lines added (later keys win).
  std::string FixtureScene(const std::string& changes = "") {
    return sktest::ReadText(sktest::Fixture("cutscene/scene.cfg")) + "\n" + changes;
  }

  // Registers text as a scene file under a name of its own and returns the name.
  std::u16string Register(const std::string& text) {
    static int serial = 0;
    const std::u16string name = u"CFG_CUTSCENE_TEST" + Text::Widen(std::to_string(++serial));
    // The registry owns it from here on, and deletes it when purged.
    ConfigFile* config = Config("scene.cfg", text).release();
    Resources::RegisterCfg(config, name);
    registeredConfigs.push_back(name);
    return name;
  }

  // A cut scene over the scene file text; texts from the fixture's texts file unless told otherwise.
  RecordingCutScene* Start(const std::string& sceneText, ConfigFile* textsConfig = nullptr,
                           const std::u16string& section = kTextsSection) {
    const std::u16string name = Register(sceneText);
    scene = new RecordingCutScene(cast, name, &owner, kSceneId, kReturnState, kPriority,
                                  textsConfig ? textsConfig : texts.get(), section);
    return scene;
  }

  // Frames of 10 ms until pred holds or ms have passed; true when it held.
  template <typename Pred>
  bool RunUntil(Pred pred, unsigned int ms) {
    for (unsigned int t = 0; t < ms; t += 10) {
      if (pred()) return true;
      Frame(10);
    }
    return pred();
  }
  bool RunUntilState(int state, unsigned int ms) {
    return RunUntil([&] { return scene->EnteredAt(state) != 0; }, ms);
  }

  CutSceneObject* Object(int index) const { return scene->GetObjects().at(static_cast<size_t>(index - 1)); }

  bool fixtureMade = false;
  std::unique_ptr<ConfigFile> texts;
  std::vector<std::u16string> registeredConfigs;
  std::vector<std::u16string> resources;
  OwnerScript owner;
  RecordingCutScene* scene = nullptr;
};

}  // namespace cutscenekit
