// The fixture cut scene in a real window, for tests/extra/cutscene-screenshot.sh,
// which runs this test under Xvfb (SKTEST_CUTSCENE_WINDOW=1): it says on
// standard output when the first scene shows its picture and text and when
// the second scene's voice speaks (and where the pointer stands), then
// waits for a click on the skip button, after which the owner must reach its
// return state.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/Application.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/Cast.h"
#include "tests/smart/CutSceneKit.h"
#include "tests/support/SaysPointer.h"

namespace {

using cutscenekit::kReturnState;

constexpr unsigned int kGiveUpMs = 60000;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

// The owner: at its return state it takes the scene off the stage and quits.
// Only a button sets the scene ending: without the click, the scene would
// reach the return state by itself after its last scene.
class WindowOwner : public Script {
 public:
  WindowOwner() : Script(nullptr) {}
  void DoState(int state) override {
    if (state != kReturnState) return;
    reached = scene && scene->IsEnding();
    Say(reached ? "owner in return state 77 after the skip button" : "owner in return state 77 without a click");
    if (scene && scene->GetCast()) scene->GetCast()->Remove(scene, false, false);
    scene = nullptr;
    Application::Quit(0);
  }
  CutScene* scene = nullptr;
  bool reached = false;
};

class WindowApp : public sktest::SaysPointer<Framework> {
 public:
  WindowApp() : SaysPointer(kStartUp) { SetMyTitle(u"Cut scene"); }
  bool OnInit(int argc, char** argv) override {
    if (!Framework::OnInit(argc, argv)) return false;
    AnimationManager* stage = GetAnimationManager();
    stage->SetMasterInput(true);
    stage->SetScript(&owner);
    resources = cutscenekit::RegisterFixtureResources();
    stage->GetCast()->SetBackground(u"CS_BACKDROP");
    scene = new CutScene(stage->GetCast(), u"CFG_CUTSCENE", &owner, cutscenekit::kSceneId, kReturnState,
                         cutscenekit::kPriority, Resources::GetCfg(u"CFG_CUTSCENE_TEXTS"), cutscenekit::kTextsSection);
    owner.scene = scene;
    return true;
  }
  void DoIt() override {
    Framework::DoIt();
    if (owner.scene) {
      // The first scene has come in and its pointer has shown and faded out
      // again, in the frame just drawn: the screenshot can follow at once.
      if (!firstShown && scene->GetSceneNumber() == 2 && scene->GetStopsPhase() == 4 &&
          scene->GetStopsMember()->GetAlpha() == 0) {
        firstShown = true;
        Say("scene 1 shown");
      }
      if (!secondSpeaks && scene->GetSceneNumber() == 3 && scene->GetVoiceChannel() >= 0) {
        secondSpeaks = true;
        Say("scene 2 speaks");
      }
    }
    if (GetAnimationManager()->GetNow() > kGiveUpMs && !Application::IsQuitting()) {
      Say("gave up waiting");
      Application::Quit(1);
    }
  }
  WindowOwner owner;
  CutScene* scene = nullptr;
  std::vector<std::u16string> resources;
  bool firstShown = false;
  bool secondSpeaks = false;
};

TEST(CutSceneWindow, PlaysInARealWindowUntilTheSkipButton) {
  if (!std::getenv("SKTEST_CUTSCENE_WINDOW")) GTEST_SKIP() << "run by tests/extra/cutscene-screenshot.sh under Xvfb";
  ASSERT_TRUE(cutscenekit::MakeFixtureFiles(sktest::WorkDir()));
  ::mkdir("cfg", 0755);
  sktest::WriteText("scene.cfg", sktest::ReadText(sktest::Fixture("cutscene/scene.cfg")));
  sktest::WriteText("texts.cfg", sktest::ReadText(sktest::Fixture("cutscene/texts.cfg")));
  sktest::WriteText("cfg/configs.cfg", "[FirstCfgs]\n[Cfgs]\nCFG_CUTSCENE=scene.cfg\nCFG_CUTSCENE_TEXTS=texts.cfg\n");
  sktest::WriteText("game.cfg", "[game]\nappwidth=1024\nappheight=768\nfullscreen=0\ndebugAllowed=1\ncheckcpu=0\n");
  sktest::WriteText("players.cfg", "[players]\n");
  Debug::SetProductName(u"CutSceneWindow");

  int code = -1;
  bool reached = false;
  std::vector<std::u16string> resources;
  {
    WindowApp app;
    char program[] = "CutSceneWindow";
    char* argv[] = {program, nullptr};
    code = Application::Execute(1, argv);
    reached = app.owner.reached;
    resources = app.resources;
  }
  // Once the stage and its members are gone.
  for (const std::u16string& name : resources) {
    Resources::PurgeImageResource(name);
    Resources::PurgeFont(name);
  }
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(reached);
}

}  // namespace
