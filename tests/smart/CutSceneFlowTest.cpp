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

// A scene file that leaves the scene no way on ends it, with a log line
// naming the file and the fault, and the owner goes on: a broken help must
// never hold the game.
TEST_F(CutSceneStage, AFileThatCannotGoOnEndsWithALogLine) {
  ASSERT_TRUE(fixtureMade);
  // Two scenes of text, moved by the scene itself; no button.
  const std::string plain =
      "[Objects]\nObj1=Scene\nObj2=Words\n[Scene]\nType=4\n[Words]\nType=0\nName=Help\nFont=FONT_CUTSCENE\n"
      "[State100]\nChangeState=12,500\n[State150]\nChangeState=10,100\n";
  const struct {
    const char* name;
    std::string text;
    const char* line;
    unsigned int within;  // ms of stage time
  } cases[] = {
      {"empty", "", "has no objects in [Objects]", 100},
      {"garbled", "\x89PNG\r\n\x1a\n\x01\xff=\x02[\n", "has no objects in [Objects]", 100},
      {"no objects", "[Objects]\n", "has no objects in [Objects]", 100},
      {"first object ends the list", "[Objects]\nObj1=A\n[A]\nType=-1\n", "has no objects in [Objects]", 100},
      {"state to itself at once", FixtureScene("[State100]\nChangeState=100,0\n"), "[State100] changes to itself",
       1000},
      {"state to itself later", FixtureScene("[State100]\nChangeState=100,3000\n"), "[State100] changes to itself",
       1000},
      {"two states in a loop", FixtureScene("[State100]\nChangeState=101,10\n[State101]\nChangeState=100,10\n"),
       "[State101] leads back to [State100]", 1000},
      {"three states in a loop later",
       FixtureScene("[State100]\nChangeState=101,300\n[State101]\nChangeState=102,300\n[State102]\nChangeState=101,300\n"),
       "[State102] leads back to [State101]", 2000},
      {"nothing after the last scene", plain, "nothing follows state 21", 5000},
      // A change without a delay is recorded but never comes.
      {"a state that is never entered", plain + "[State100]\nChangeState=101,0\n", "nothing follows state 100", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t logMark = sktest::LogText().size();
    owner.sent.clear();
    Start(c.text);
    ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, c.within)) << sktest::LogText().substr(logMark);
    EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{kReturnState, 100}}));
    const std::string log = sktest::LogText().substr(logMark);
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_NE(log.find("scene.cfg"), std::string::npos) << log;
    Run(100);
    scene->DestroyNow();
    cast->Remove(scene, false, false);
    Frame();
    scene = nullptr;
  }
}

// A scene that waits for its button is not stuck: it ends on the click, even
// when the file brings nothing after it.
TEST_F(CutSceneStage, ASceneWaitingForItsButtonEndsOnTheClick) {
  ASSERT_TRUE(fixtureMade);
  Start("[Objects]\nObj1=Scene\nObj2=Words\nObj3=Skip\n[Scene]\nType=4\n[Words]\nType=0\nName=Help\n"
        "Font=FONT_CUTSCENE\n[Skip]\nType=1\nImgName=CS_SKIP\n[State100]\nMove=0,0\n");
  Run(10000);
  EXPECT_TRUE(owner.sent.empty());
  scene->ButtonClicked(3, 1);
  ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, 1000));
  EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{kReturnState, 100}}));
}

// A button that has just come up lets a press pass for a moment: the click
// the player aimed at what stood there before does not end the scene; a
// click once the moment is over does.
TEST_F(CutSceneStage, AButtonThatHasJustComeUpLetsAPressPassByForAMoment) {
  ASSERT_TRUE(fixtureMade);
  Start("[Objects]\nObj1=Scene\nObj2=Words\nObj3=Skip\n[Scene]\nType=4\n[Words]\nType=0\nName=Help\n"
        "Font=FONT_CUTSCENE\n[Skip]\nType=1\nImgName=CS_SKIP\n[State300]\nMove=100,100\n");
  ASSERT_TRUE(RunUntilState(22, 1000));
  Frame();
  CastMember* button = Object(3)->_member;
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetX(), 100);
  const int x = 100 + button->GetW() / 2, y = 100 + button->GetH() / 2;
  const size_t logMark = sktest::LogText().size();
  Click(x, y);
  Run(200);
  EXPECT_TRUE(owner.sent.empty()) << "the press at once ended the scene";
  Run(CutScene::kPressGuardMs);
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, 1000));
  EXPECT_EQ(owner.sent, (std::vector<std::pair<int, int>>{{kReturnState, 100}}));
  // The refused press, and it alone, is said.
  const std::string said = sktest::LogText().substr(logMark);
  EXPECT_NE(said.find("Button 3 refuses a press at " + std::to_string(x) + " " + std::to_string(y)), std::string::npos)
      << said;
  EXPECT_EQ(said.find("refuses a press"), said.rfind("refuses a press")) << said;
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

// A wait the file gives that would hang the scene (below 1 a change waits for
// a cue that never comes) or seem to (past a minute) is kept to 1..60000 ms
// and named in the log; the scene's own state 100 leads to the state timed
// (17 starts the timed lines: the first waits Delay1).
TEST_F(CutSceneStage, FileTimingsAreKeptInRange) {
  ASSERT_TRUE(fixtureMade);
  const struct {
    const char* name;
    std::string changes;
    int from, to;
    unsigned int gap;  // ms of stage time, in frames of 10
    const char* line;  // "" when the value is used as written
  } cases[] = {
      {"voice delay after below 0", "[globals]\nVoiceDelayAfter=-500\n", 15, 12, 10,
       "[globals] VoiceDelayAfter=-500 is out of 1..60000: 1 is used"},
      {"voice delay after 0", "[globals]\nVoiceDelayAfter=0\n", 15, 12, 10,
       "[globals] VoiceDelayAfter=0 is out of 1..60000: 1 is used"},
      {"voice delay after of a day", "[globals]\nVoiceDelayAfter=86400000\n", 15, 12, 60000,
       "[globals] VoiceDelayAfter=86400000 is out of 1..60000: 60000 is used"},
      {"line delay below 0", "[T3]\nDelay1=-20\n", 17, 19, 10, "[T3] Delay1=-20 is out of 1..60000: 1 is used"},
      {"line delay past the int range", "[T3]\nDelay1=5000000000\n", 17, 19, 2000,
       "[T3] Delay1=5000000000 is not a whole number in 1..60000: 2000 is used"},
      {"line delay as written", "[T3]\nDelay1=700\n", 17, 19, 700, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t logMark = sktest::LogText().size();
    Start(FixtureScene(c.changes + "[State100]\nChangeState=" + std::to_string(c.from) + ",10\n"));
    ASSERT_TRUE(RunUntilState(c.to, 70000)) << sktest::LogText().substr(logMark);
    EXPECT_EQ(scene->EnteredAt(c.to) - scene->EnteredAt(c.from), c.gap);
    const std::string log = sktest::LogText().substr(logMark);
    if (*c.line)
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Delay1="), std::string::npos) << log;
    scene->DestroyNow();
    cast->Remove(scene, false, false);
    Frame();
    scene = nullptr;
  }
}

}  // namespace
