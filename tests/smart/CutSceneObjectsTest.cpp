// The objects of a cut scene: what their sections give, which files they
// find for a scene, the constant objects, the movie, the nested stage's
// objects, the voice-over's stop windows and the timed text lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberAnimationManager.h"
#include "stagekit2/members/CastMemberFlash.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tests/smart/CutSceneKit.h"

namespace {

using cutscenekit::CutSceneStage;

void Copy(const std::string& from, const std::string& to) { sktest::WriteBytes(to, sktest::ReadBytes(from)); }

// A scene that waits where it is: the test builds its scenes itself.
void Park(CutScene* scene) { scene->ChangeState(1000, 0); }

TEST_F(CutSceneStage, ObjectKeysAndTheirDefaults) {
  ASSERT_TRUE(fixtureMade);
  Start(FixtureScene("[Star]\nInState=1234\nOutState=77\nLoopSpeed=150\n"));
  ASSERT_EQ(scene->GetObjects().size(), 9u);
  const CutSceneObject* page = Object(3);
  EXPECT_EQ(page->_inState, 300);
  EXPECT_EQ(page->_outState, 350);
  EXPECT_EQ(page->_size, 700);
  EXPECT_EQ(page->_loopSpeed, 50);
  EXPECT_EQ(page->_manager, 0);
  EXPECT_EQ(page->_name, u"page");
  EXPECT_EQ(Object(8)->_name, u"Name") << "not set";
  EXPECT_EQ(Object(7)->_inState, 1234);
  EXPECT_EQ(Object(7)->_outState, 77);
  // Members of the file's own making stand nearer than the scene, off-screen.
  CastMember* skip = Object(5)->_member;
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->GetPriority(), cutscenekit::kPriority - 5);
  EXPECT_EQ(skip->GetX(), 1024);
  EXPECT_EQ(skip->GetY(), 768);
  EXPECT_EQ(Object(4)->_member->GetX(), 1024) << "the text waits off-screen too";
  EXPECT_EQ(Object(8)->_member, nullptr) << "a voice-over shows nothing";
}

// An object's times: LoopSpeed and EndTime (but -1, no end time) are kept
// to 1..60000 ms, and the file's line is named.
TEST_F(CutSceneStage, ObjectTimingsAreKeptInRange) {
  ASSERT_TRUE(fixtureMade);
  const struct {
    const char* changes;
    int loopSpeed, endTime;
    const char* line;  // "" when both are used as written
  } cases[] = {
      {"LoopSpeed=-3\n", 1, -1, "[Star] LoopSpeed=-3 is out of 1..60000: 1 is used"},
      {"LoopSpeed=0\n", 1, -1, "[Star] LoopSpeed=0 is out of 1..60000: 1 is used"},
      {"EndTime=-40\n", 150, 1, "[Star] EndTime=-40 is out of 1..60000: 1 is used"},
      {"EndTime=999999\n", 150, 60000, "[Star] EndTime=999999 is out of 1..60000: 60000 is used"},
      {"EndTime=-1\nLoopSpeed=20\n", 20, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes);
    const size_t logMark = sktest::LogText().size();
    CutSceneObject star(Config("timings.cfg", FixtureScene(std::string("[Star]\n") + c.changes)).get(), u"Star", 2, 7);
    EXPECT_EQ(star._loopSpeed, c.loopSpeed);
    EXPECT_EQ(star._endTime, c.endTime);
    const std::string log = sktest::LogText().substr(logMark);
    if (*c.line)
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    else
      EXPECT_EQ(log.find(" is out of "), std::string::npos) << log;
  }
}

// Files of scene n: <Path>/<stem><n>.<Ext>, the voice-over vo<1000 + 10 id + n>,
// a side copy counting as the file, Default when the scene has none.
TEST_F(CutSceneStage, EachSceneFindsItsFilesByName) {
  ASSERT_TRUE(fixtureMade);
  ::mkdir("names", 0755);
  sktest::WriteText("names/vo1031.ogg", "voice 1");
  sktest::WriteText("names/vo1032.ogge", "voice 2, scrambled side copy only");
  Copy("images/cutscene/page1.png", "names/pic1.png");
  Copy("images/cutscene/banner.png", "names/fallback.png");
  Start(
      "[Objects]\nObj1=Talk\nObj2=Stemless\nObj3=Fallback\nObj4=Nothing\n"
      "[Talk]\nType=5\nPath=names\nExt=ogg\n"
      "[Stemless]\nType=2\nPath=names\nExt=png\n"
      "[Fallback]\nType=2\nPath=names\nExt=png\nName=none\nDefault=names/fallback.png\n"
      "[Nothing]\nType=2\nPath=names\nExt=png\nName=none\n"
      "[T3]\nName=pic\n");
  Park(scene);

  struct Expected {
    std::u16string voice;
    int stemlessW, fallbackW;
  };
  const std::vector<Expected> scenes = {
      {u"names/vo1031.ogg", 720, 480},
      {u"names/vo1032.ogg", 720, 480},  // pic2.png is missing: the picture stays
      {u"", 720, 480},                  // no voice file: no voice, not the last one again
  };
  for (size_t n = 0; n < scenes.size(); ++n) {
    SCOPED_TRACE(n + 1);
    ASSERT_TRUE(scene->DoNextScene());
    EXPECT_EQ(scene->GetVoicePath(), scenes[n].voice);
    ASSERT_NE(Object(2)->_member, nullptr);
    EXPECT_EQ(Object(2)->_member->GetW(), scenes[n].stemlessW);
    ASSERT_NE(Object(3)->_member, nullptr);
    EXPECT_EQ(Object(3)->_member->GetW(), scenes[n].fallbackW);
    EXPECT_EQ(Object(4)->_member, nullptr);
  }
  EXPECT_EQ(Object(1)->_section, u"names/vo1032.ogg") << "a voice-over's section becomes its file";
}

// A constant object comes in with the first scene and stays: it is moved off
// only then, and uses in + 10 and out - 10 between scenes, its own out state
// at the end.
TEST_F(CutSceneStage, ConstantObjectsStayAcrossScenes) {
  ASSERT_TRUE(fixtureMade);
  Start(FixtureScene());
  std::vector<std::pair<int, int>> seen;  // (banner state, page state) after 22, 12 and 21
  scene->afterState = [&](int state) {
    if (state == 22 || state == 12 || state == 21)
      seen.emplace_back(Object(2)->_member->GetState(), Object(3)->_member->GetState());
  };
  ASSERT_TRUE(RunUntil([&] { return !owner.sent.empty(); }, 60000));
  const std::vector<std::pair<int, int>> expected = {{200, 300}, {240, 350}, {210, 300}, {240, 350}, {250, 350}};
  EXPECT_EQ(seen, expected);
}

TEST_F(CutSceneStage, AConstantPictureMovesOffOnlyInTheFirstScene) {
  ASSERT_TRUE(fixtureMade);
  Start(FixtureScene());
  Park(scene);
  ASSERT_TRUE(scene->DoNextScene());
  CastMember* banner = Object(2)->_member;
  CastMember* page = Object(3)->_member;
  EXPECT_EQ(banner->GetX(), 1024);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_TRUE(page->IsVisible());
  banner->Move(5, 6, false);
  page->Move(5, 6, false);
  ASSERT_TRUE(scene->DoNextScene());
  EXPECT_EQ(banner->GetX(), 5);
  EXPECT_EQ(page->GetX(), 1024) << "other pictures wait off-screen every scene";
  EXPECT_EQ(page->GetY(), 0);
}

// A movie object makes an inert Flash member per scene; the last scene's goes.
TEST_F(CutSceneStage, EachSceneMovieReplacesTheLastOne) {
  ::mkdir("movies", 0755);
  sktest::WriteText("movies/clip1.swf", "movie 1");
  sktest::WriteText("movies/clip2.swf", "movie 2");
  Start("[Objects]\nObj1=Movie\n[Movie]\nType=6\nPath=movies\nExt=swf\nName=clip\nEndTime=2500\n");
  Park(scene);
  ASSERT_TRUE(scene->DoNextScene());
  CastMemberFlash* first = scene->GetFlashMember();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Object(1)->_member, first);
  EXPECT_EQ(first->GetX(), 165);
  EXPECT_EQ(first->GetY(), 25);
  EXPECT_EQ(first->GetW(), 464);
  EXPECT_EQ(first->GetH(), 348);
  EXPECT_EQ(first->GetPriority(), 1);
  EXPECT_EQ(first->GetPlayerWindow(), nullptr) << "no player here: the member stays inert";
  EXPECT_EQ(scene->GetEndTime(), 2500);
  EXPECT_TRUE(cast->Contains(first));

  ASSERT_TRUE(scene->DoNextScene());
  CastMemberFlash* second = scene->GetFlashMember();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(cast->Contains(second));
  EXPECT_FALSE(cast->Contains(first)) << "the first scene's movie left the stage";
  EXPECT_EQ(cast->Size(), 2);
  // Play and pause take turns every 3 s and touch no player.
  scene->ChangeState(57, 1);
  Run(7000);
  EXPECT_EQ(scene->Count(57), 2);
  EXPECT_EQ(scene->Count(16), 1);
  // State 14 waits the movie's end time, then the objects go out.
  scene->ChangeState(14, 1);
  ASSERT_TRUE(RunUntilState(12, 3000));
  EXPECT_EQ(scene->EnteredAt(12) - scene->EnteredAt(14), 2500u);
}

// After the first scene, objects tied to an animation object (Manager 0 ties
// everything) go into its nested stage: only members of the scene's own
// making, never the scene itself (nor its own picture), and a memberless
// animation object takes nothing.
TEST_F(CutSceneStage, OnlyRealMembersMoveIntoANestedStage) {
  ASSERT_TRUE(fixtureMade);
  Start(
      "[Objects]\nObj1=Backdrop\nObj2=Window\nObj3=Ghost\nObj4=Voice\nObj5=Plain\nObj6=Lost\nObj7=Self\n"
      "Obj8=Words\nObj9=Star\nObj10=Window2\n"
      "[Backdrop]\nType=2\nPath=images/cutscene\nExt=png\nName=page\n"
      "[Window]\nType=3\nPath=images/cutscene\nExt=png\nName=sparkles\nDragable=1\n"
      "[Ghost]\nType=3\nPath=images/cutscene\nExt=png\nName=nosuch\nDragable=1\n"
      "[Voice]\nType=5\nPath=vo\nExt=ogg\n"
      "[Plain]\nType=1\n"
      "[Lost]\nType=2\nPath=images/cutscene\nExt=png\nName=nosuch\n"
      "[Self]\nType=4\n"
      "[Words]\nType=0\nName=Help\nFont=FONT_CUTSCENE\n"
      "[Star]\nType=2\nImgName=CS_STAR\nPerPixel=1\n"
      "[Window2]\nType=3\nPath=images/cutscene\nExt=png\nName=sparkles\n");
  ASSERT_TRUE(RunUntilState(22, 1000));

  EXPECT_EQ(Object(1)->_member, scene) << "the first object's picture is the scene's own";
  EXPECT_EQ(scene->GetW(), 720);
  EXPECT_EQ(scene->GetCast(), cast) << "the scene stays on its stage";
  auto* window = dynamic_cast<CastMemberAnimationManager*>(Object(2)->_member);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetCast(), cast);
  EXPECT_TRUE(window->AllowDragging());
  Cast* nested = window->GetSecondaryAnim()->GetCast();
  for (int memberless : {3, 5, 6}) EXPECT_EQ(Object(memberless)->_member, nullptr) << memberless;
  // Two animations tied together: the second goes into the first, not both into each other.
  auto* window2 = dynamic_cast<CastMemberAnimationManager*>(Object(10)->_member);
  ASSERT_NE(window2, nullptr);
  EXPECT_EQ(window2->GetCast(), nested);
  Cast* nested2 = window2->GetSecondaryAnim()->GetCast();
  EXPECT_EQ(Object(8)->_member->GetCast(), nested2);
  EXPECT_EQ(Object(8)->_member->GetPriority(), 100 - 7);
  EXPECT_EQ(Object(9)->_member->GetCast(), nested2);
  EXPECT_EQ(Object(9)->_member->GetPriority(), 100 - 8);
  Run(1000);
}

// The object marked ExtraStops follows the voice-over's windows: L101, L102,
// ... in the first scene, L201, ... in the second, in ms after the voice starts.
TEST_F(CutSceneStage, StopWindowsFollowTheVoiceOver) {
  ASSERT_TRUE(fixtureMade);
  // The button keeps the scene waiting for its click while the test builds
  // its scenes (without one, and with no voice to hear out, it would end).
  Start(
      "[Objects]\nObj1=Pointer\nObj2=Voice\nObj3=Skip\n"
      "[Pointer]\nType=2\nImgName=CS_POINTER\nExtraStops=1\n"
      "[Voice]\nType=5\nPath=vo\nExt=ogg\n"
      "[Skip]\nType=1\nImgName=CS_SKIP\n"
      "[VO_STOP_3]\nL101=100,300\nL102=500,600\nL201=50,150\n");
  Park(scene);
  CastMember* pointer = Object(1)->_member;
  ASSERT_NE(pointer, nullptr);

  const auto follow = [&](unsigned int ms) {
    std::vector<std::pair<int, unsigned int>> changes;  // (state, ms after the voice start)
    const unsigned int start = pointer->GetCurTime();
    int last = pointer->GetState();
    for (unsigned int t = 0; t < ms; t += 10) {
      Frame(10);
      if (pointer->GetState() != last) changes.emplace_back(last = pointer->GetState(), pointer->GetCurTime() - start);
    }
    return changes;
  };
  ASSERT_TRUE(scene->DoNextScene());
  EXPECT_EQ(scene->GetStopsMember(), pointer);
  scene->PlayVoiceOverNow();
  // In at state 100 with the scene, then the windows.
  EXPECT_EQ(follow(1000),
            (std::vector<std::pair<int, unsigned int>>{{100, 10}, {140, 110}, {111, 310}, {140, 510}, {111, 610}}));
  EXPECT_EQ(scene->GetStopsPhase(), 4) << "no L103: no more windows";

  ASSERT_TRUE(scene->DoNextScene());
  scene->PlayVoiceOverNow();
  EXPECT_EQ(follow(400), (std::vector<std::pair<int, unsigned int>>{{100, 10}, {140, 60}, {111, 160}}));
}

// Timed text lines: 17 starts the voice; after Delay<k> the text object named
// by DelayText goes out (100 d + 40), gets <stem>T<k + 1> and comes back in
// (100 d + 10), until a line is missing. DelayText outside the object list
// names no object.
struct TimedCase {
  const char* name;
  int delayText;
  std::vector<int> states;  // the scene's states 17 to 20
  std::vector<std::u16string> lines;
};

class TimedLines : public CutSceneStage, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedLines, ShowOneAfterAnother) {
  ASSERT_TRUE(fixtureMade);
  const TimedCase& c = GetParam();
  Resources::RegisterCfg(Config("strings.cfg", sktest::ReadText(sktest::Fixture("cutscene/texts.cfg"))).release(),
                         u"CFG_STRINGS");
  Start(FixtureScene("[State100]\nChangeState=17,700\n[T3]\nDelayText=" + std::to_string(c.delayText) + "\n"));
  auto* words = dynamic_cast<CastMemberTextImage*>(Object(4)->_member);
  std::vector<std::u16string> lines;
  std::vector<int> wordStates;
  scene->afterState = [&](int state) {
    if (state == 20 && words->GetText() != (lines.empty() ? u"" : lines.back())) lines.push_back(words->GetText());
    if (state == 19 || state == 20) wordStates.push_back(words->GetState());
  };
  ASSERT_TRUE(RunUntilState(17, 2000));
  lines.clear();
  lines.push_back(words->GetText());
  Run(8000);
  Resources::PurgeCfg(u"CFG_STRINGS");

  std::vector<int> states;
  for (const auto& [state, time] : scene->entered)
    if (state >= 17 && state <= 20) states.push_back(state);
  EXPECT_EQ(states, c.states);
  lines.erase(lines.begin());
  EXPECT_EQ(lines, c.lines);
  if (c.delayText == 4) {
    EXPECT_EQ(wordStates, (std::vector<int>{440, 410, 440, 410, 440, 440}));
    // Delay1 and Delay2 are 1500 ms, the third line waits the default 2000.
    std::vector<unsigned int> at19;
    for (const auto& [state, time] : scene->entered)
      if (state == 19) at19.push_back(time);
    ASSERT_EQ(at19.size(), 3u);
    EXPECT_EQ(at19[0] - scene->EnteredAt(17), 1500u);
    EXPECT_EQ(at19[1] - at19[0], 600u + 10u + 1500u);
    EXPECT_EQ(at19[2] - at19[1], 600u + 10u + 2000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CutScene, TimedLines,
    ::testing::Values(TimedCase{"TextObject", 4, {17, 19, 20, 18, 19, 20, 18, 19, 20},
                                {u"Look for a pair.", u"Click both pictures."}},
                      TimedCase{"NoTextObject", -1, {17, 19}, {}},
                      TimedCase{"PastTheObjectList", 99, {17, 19}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
