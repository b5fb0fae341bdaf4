// The flow of a cut scene on a stepped clock, without a sound device (so no
// voice-over plays): its states, its log lines, how it ends and what it
// leaves on the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/members/CastMemberTextImage.h"
#include "tests/smart/CutSceneKit.h"

namespace {

using cutscenekit::CutSceneStage;
using cutscenekit::kReturnState;

struct FlowCase {
  const char* name;
  std::string sceneChanges;  // added to the fixture scene file
  std::u16string textsSection;
  std::vector<int> states;  // fixed states, in order
  bool membersStay;         // members left on the stage after the end
  const char* logLine;
};

class CutSceneFlow : public CutSceneStage, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(CutSceneFlow, StatesLogAndEnd) {
  ASSERT_TRUE(fixtureMade);
  const FlowCase& c = GetParam();
  const size_t logMark = sktest::LogText().size();
  Start(FixtureScene(c.sceneChanges), nullptr, c.textsSection);
  ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, 60000)) << "the owner is never told";
  Run(200);

  EXPECT_EQ(scene->FixedStates(), c.states);
  EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{kReturnState, 100}}));
  EXPECT_EQ(scene->GetReturnState(), 0) << "told once";
  const std::string log = sktest::LogText().substr(logMark);
  EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
  // Only the scene itself stays, unless it is destroyed late.
  if (c.membersStay) {
    EXPECT_GT(cast->Size(), 1);
    EXPECT_FALSE(scene->GetObjects().empty());
  } else {
    EXPECT_EQ(cast->Size(), 1);
    EXPECT_TRUE(cast->Contains(scene));
    EXPECT_TRUE(scene->GetObjects().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CutSceneFlow,
    ::testing::Values(
        // Texts for two scenes: each scene's animation starts the voice, which
        // cannot play, so 12 follows 4 s later; the third scene has no text.
        FlowCase{"TwoScenes", "", u"CutSceneHelp", {10, 22, 11, 12, 10, 22, 11, 12, 10, 21, 13}, false,
                 "***** Missing Help for 3 CutSceneHelp ****"},
        // No text for the first scene: the owner is told at once.
        FlowCase{"NoTextAtAll", "", u"Nothing", {10}, false, "***** Missing Help for 3 Nothing ****"},
        FlowCase{"NoTextLateDestroy", "[globals]\nLateDestroy=1\n", u"Nothing", {10}, true,
                 "***** Missing Help for 3 Nothing ****"}),
    [](const auto& info) { return std::string(info.param.name); });

// The timing of that flow: 11 waits 4000 ms for a voice that never plays, the
// end follows the failed scene 10 ms later, the owner goes 100 ms after that.
TEST_F(CutSceneStage, WithoutAVoiceChannelTheSceneMovesOnAfterFourSeconds) {
  ASSERT_TRUE(fixtureMade);
  Start(FixtureScene());
  ASSERT_TRUE(RunUntilState(12, 10000));
  EXPECT_EQ(scene->EnteredAt(12) - scene->EnteredAt(11), 4000u);
  EXPECT_EQ(scene->EnteredAt(11) - scene->EnteredAt(100), 700u) << "the scene's own state 100 starts the voice";
  ASSERT_TRUE(RunUntilState(21, 30000));
  EXPECT_EQ(scene->EnteredAt(21) - scene->EnteredAt(10), 10u);
  EXPECT_EQ(scene->GetSceneNumber(), 3);
}

// The text object shows each scene's text, in the scene's own font when it names one.
TEST_F(CutSceneStage, TextsAndTheirFontsComeFromTheTextsSection) {
  ASSERT_TRUE(fixtureMade);
  Start(FixtureScene());
  auto* words = dynamic_cast<CastMemberTextImage*>(Object(4)->_member);
  ASSERT_NE(words, nullptr);
  ASSERT_TRUE(RunUntilState(22, 1000));
  EXPECT_EQ(words->GetText(), u"Click two matching pictures@to clear them from the board.");
  EXPECT_EQ(words->GetFont(), Resources::GetFont(u"FONT_CUTSCENE"));
  ASSERT_TRUE(RunUntil([&] { return scene->GetSceneNumber() == 3; }, 20000));
  EXPECT_EQ(words->GetText(), u"Clear the whole board@before the time runs out.");
  EXPECT_EQ(words->GetFont(), Resources::GetFont(u"FONT_CUTSCENE_LARGE"));
}

// A file without objects (or whose first object ends the list) builds empty
// scenes without end: every return to 10 counts one more.
TEST_F(CutSceneStage, AnEmptyObjectListCountsScenesWithoutEnd) {
  for (const char* text : {"[Objects]\n", "[Objects]\nObj1=A\n[A]\nType=-1\n"}) {
    SCOPED_TRACE(text);
    Start(text);
    EXPECT_TRUE(scene->GetObjects().empty());
    for (int n = 2; n <= 5; ++n) {
      ASSERT_TRUE(RunUntil([&] { return scene->GetSceneNumber() == n; }, 100));
      ASSERT_TRUE(RunUntil([&] { return scene->GetState() == 22; }, 100));
      scene->ChangeState(10, 10);
    }
    Run(100);
    EXPECT_TRUE(owner.sent.empty());
    EXPECT_EQ(scene->EnteredAt(21), 0u);
    scene->DestroyNow();
    cast->Remove(scene, false, false);
    Frame();
    scene = nullptr;
  }
}

// A scene file that is not registered is an error; the owner is told at once.
TEST_F(CutSceneStage, AMissingSceneFileEndsAtOnce) {
  const size_t logMark = sktest::LogText().size();
  scene = new cutscenekit::RecordingCutScene(cast, u"CFG_NO_SUCH_SCENE", &owner, 3, kReturnState, 20, texts.get(),
                                             cutscenekit::kTextsSection);
  Run(50);
  EXPECT_EQ(scene->FixedStates(), (std::vector<int>{10}));
  EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{kReturnState, 100}}));
  EXPECT_NE(sktest::LogText().substr(logMark).find("CFG_NO_SUCH_SCENE"), std::string::npos);
}

}  // namespace

namespace {

// Without a texts file, a scene's texts and fonts are string ids of the string table.
TEST_F(CutSceneStage, WithoutATextsFileTextsComeFromTheStringTable) {
  ASSERT_TRUE(fixtureMade);
  Resources::RegisterCfg(Config("strings.cfg", "[text]\nHelp31=From the string table\nHelp31F=FONT_CUTSCENE_LARGE\n")
                             .release(),
                         u"CFG_STRINGS");
  const std::u16string name = Register(FixtureScene());
  scene = new cutscenekit::RecordingCutScene(cast, name, &owner, 3, kReturnState, 20, nullptr, u"");
  ASSERT_TRUE(RunUntilState(22, 1000));
  auto* words = dynamic_cast<CastMemberTextImage*>(Object(4)->_member);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetText(), u"From the string table");
  EXPECT_EQ(words->GetFont(), Resources::GetFont(u"FONT_CUTSCENE_LARGE"));
  Resources::PurgeCfg(u"CFG_STRINGS");
}

}  // namespace
