// The object memory game on the shell's stage with a stepped clock, over the
// shipped layout and catalogue and stages of the test's own: the show order
// by points and at random, a decoy, a timeout and a candidate picked twice,
// three strikes, the notes across games, and stages that cannot be laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "stagekit2/smart/CutScene.h"
#include "tanglor3/minigames/MemOneGame.h"
#include "tanglor3/minigames/MemOnePiece.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

class SeenMemory : public MemOneGame {
 public:
  explicit SeenMemory(MyScript* script) : MemOneGame(script) {}
  void PlaySound(const std::u16string& name) override {
    sounds.push_back(Text::Narrow(name));
    MemOneGame::PlaySound(name);
  }
  CastMemberTextImage* TaskLine() const { return GetHud().line1; }
  CastMemberTextImage* HintLabel() const { return GetHud().line0; }
  CastMemberTextImage* Title() const { return GetHud().theTitle; }
  void EnterQuest() { questMode = 1; }
  int Score() const { return GetClocks().scoreValue; }
  // What Initialize shows, once more after EnterQuest.
  void ShowTheTask() { ShowTask(Resources::GetString(u"Phrase15")); }
  // Helps are off in these tests: the next one shows all the same.
  void ForceNextHelp() { HelpState().forceHelp = true; }
  int NextAfterHelp() const { return GetHelpState().helpNextState; }
  std::vector<std::string> sounds;
};

const GameFactory& MemoryTable() {
  static const GameFactory table{{{u"MemOneGame", &GameFactory::MakeGame<SeenMemory>}}};
  return table;
}

const char* const kMemOnePuzzles = R"(
[gobals]
program=MemOneGame
[globals]
musicCode=21
[Puzzle1]
seed1=3
start=1
end=2
[Puzzle2]
seed1=4
start=3
end=3
[Puzzle3]
start=4
end=6
[Puzzle4]
seed1=5
start=7
end=7
repeat=1
d=100
[Puzzle5]
start=-2147483648
end=2147483647
d=1e999
[P1]
s=300
p1=12,3
[P2]
s=300
p1=2,2
p2=20,2
[P3]
s=300
random=1
pieces=6
[P4]
p1=24,3
[P5]
p1=1,2
[P6]
p1=3,2
p2=4,2
[P7]
s=500
special=1
p1=12,3
)";

class MemOneGameTest : public gamekit::GameStage {
 protected:
  MemOneGameTest() : GameStage("memory", kMemOnePuzzles, {"minigames/Memory"}, MemoryTable()) {}

  // The grid boxes in the order their objects lit up, up to the question.
  std::vector<int> WatchShow(SeenMemory* game) {
    std::vector<int> lit;
    for (int i = 0; i < 2000; ++i) {
      Frame(10);
      for (int b = 0; b < MemOneGame::kGridBoxes; ++b)
        if (game->Box(b)->GetFrame() == 1 && std::find(lit.begin(), lit.end(), b) == lit.end()) lit.push_back(b);
      if (game->PieceIn(MemOneGame::kGridBoxes)) break;
    }
    return lit;
  }
  // Until the candidates stand in their boxes and take picks.
  void RunToQuestion(SeenMemory* game) {
    for (int i = 0; i < 3000 && (!game->PieceIn(MemOneGame::kGridBoxes) || game->IsInputLocked()); ++i) Frame(10);
    ASSERT_NE(game->PieceIn(MemOneGame::kGridBoxes), nullptr);
  }
  // The answer slots of the right candidates, and of the decoys.
  static std::vector<int> Slots(SeenMemory* game, bool right) {
    std::vector<int> slots;
    for (int s = 0; s < MemOneGame::kAnswers; ++s)
      if ((game->GetAnswerMap()[s] >= 0) == right) slots.push_back(s);
    return slots;
  }
  static void Pick(SeenMemory* game, int slot) { game->CheckAnswer(game->PieceIn(MemOneGame::kGridBoxes + slot)); }
  // A question answered by its three right candidates, and the stage over.
  void ClearStage(SeenMemory* game) {
    RunToQuestion(game);
    for (int slot : Slots(game, true)) {
      Pick(game, slot);
      Run(600);
    }
    Run(2500);
  }
  // A decoy picked, and the strike over.
  void Strike(SeenMemory* game) {
    RunToQuestion(game);
    Pick(game, Slots(game, false)[0]);
    Run(2100);
  }
};

TEST_F(MemOneGameTest, ObjectsLightUpBoxByBoxInReadingOrderOrShuffledWhenRandom) {
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(WatchShow(game), (std::vector<int>{11, 12, 13}));
  for (int note : {0, 1, 2}) EXPECT_EQ(game->sounds[note].rfind("AU_CLOCK_", 0), 0u) << game->sounds[note];

  script->DestroyGame();
  SeenMemory* shuffled = Play<SeenMemory>(2);
  ASSERT_NE(shuffled, nullptr);
  const std::vector<int> lit = WatchShow(shuffled);
  EXPECT_EQ(lit.size(), 6u);
  EXPECT_FALSE(std::is_sorted(lit.begin(), lit.end())) << "a random stage shows in a shuffled order";
  const auto& order = shuffled->GetShowOrder();
  std::vector<int> sorted(order.begin(), order.end());
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < MemOneGame::kGridBoxes; ++i) EXPECT_EQ(sorted[i], i) << "the order is a shuffle of the boxes";
}

TEST_F(MemOneGameTest, NotesRiseOneThreeFiveSevenNineAcrossGames) {
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  const int first = MemOneGame::NextNote();
  WatchShow(game);
  script->DestroyGame();
  SeenMemory* next = Play<SeenMemory>(1);
  WatchShow(next);
  std::vector<int> notes;
  for (const std::string& s : next->sounds)
    if (s.rfind("AU_CLOCK_", 0) == 0) notes.push_back(std::stoi(s.substr(9)));
  ASSERT_EQ(notes.size(), 3u);
  // The counter went on from the first game's three notes.
  int expected = (first + 6) % 10;
  for (int note : notes) {
    EXPECT_EQ(note, expected + 1);
    expected = (expected + 2) % 10;
  }
}

TEST_F(MemOneGameTest, ADecoyATimeoutAndAPickTwice) {
  const size_t logFrom = sktest::LogText().size();
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  RunToQuestion(game);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{})) << "the attempt is begun once, not ended at once";
  EXPECT_EQ(Slots(game, true).size(), 3u);
  EXPECT_EQ(Slots(game, false).size(), 3u);

  // A right pick, then the same candidate again: nothing, input stays open.
  const int right = Slots(game, true)[0];
  Pick(game, right);
  EXPECT_EQ(game->GetRightInStage(), 1);
  Run(500);
  EXPECT_EQ(game->GetCountValue(), 5) << "the countdown starts again after a right pick";
  Pick(game, right);
  EXPECT_FALSE(game->IsInputLocked());
  EXPECT_EQ(game->GetRightInStage(), 1);

  // A decoy: a strike, and the stage again.
  Pick(game, Slots(game, false)[0]);
  Run(100);
  EXPECT_EQ(game->GetStrikes(), 1);
  Run(2600);
  EXPECT_EQ(game->StrikeBox(0)->GetFrame(), 1) << "the cross landed in the first strike box";
  EXPECT_EQ(game->GetRightInStage(), 0) << "the stage is played again";

  // A timeout: the cross flies from above the last answer box.
  RunToQuestion(game);
  CastMemberImage* last = game->PieceIn(MemOneGame::kGridBoxes + 5);
  const int lastX = last->GetX() + last->GetW() / 2, lastY = last->GetY() + last->GetH() / 2;
  for (int i = 0; i < 700 && game->GetStrikes() < 2; ++i) Frame(10);
  ASSERT_EQ(game->GetStrikes(), 2) << "five seconds run out";
  CastMemberImage* cross = game->Cross(1);
  EXPECT_TRUE(cross->IsVisible());
  EXPECT_NEAR(cross->GetX() + cross->GetW() / 2, lastX - 61, 2);
  EXPECT_NEAR(cross->GetY() + cross->GetH() / 2, lastY - 137, 2);
}

// Free play's three strikes end a lost run: it solves nothing, but the time
// it lasted is the puzzle's best (the longer the better) until a run lasts
// longer; a run that clears every stage solves the puzzle.
// The countdown's numbers are seconds: each stands a second, plainly from
// its first moment, and the question runs out as the last one's second
// ends; so after a strike (which faded the numbers out), and a number that
// a pause interrupted gets its second again.
TEST_F(MemOneGameTest, EachNumberOfTheCountdownStandsItsSecond) {
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  CastMemberImage* numbers = game->Numbers();
  ASSERT_NE(numbers, nullptr);
  // How long each number 5 to 1 shows plainly, and when the question ends;
  // with a pause of pauseMs pauseAt ms into the question.
  auto question = [&](int pauseAt, int pauseMs) {
    std::map<int, int> shown;
    const int strikes = game->GetStrikes();
    int ms = 0;
    for (; ms < 9000 && game->GetStrikes() == strikes; ms += 10) {
      if (ms == pauseAt) script->SetPauseState(FlowState::kBehindDialog);
      if (ms == pauseAt + pauseMs) script->SetPauseState(FlowState::kRunning);
      if (numbers->IsVisible() && numbers->GetAlpha() == 255) shown[numbers->GetFrame() + 1] += 10;
      Frame(10);
    }
    shown[0] = ms;
    return shown;
  };
  for (const char* when : {"the first question", "after a strike"}) {
    SCOPED_TRACE(when);
    RunToQuestion(game);
    std::map<int, int> shown = question(-1, 0);
    for (int n = 1; n <= MemOneGame::kCountdown; ++n) EXPECT_NEAR(shown[n], 1000, 20) << n;
    EXPECT_NEAR(shown[0], 5000, 20) << "the question runs out as the last second ends";
  }
  RunToQuestion(game);
  std::map<int, int> shown = question(1500, 3000);
  EXPECT_GE(shown[4], 1000 + 3000) << "4 stood through the pause, and a second after";
  for (int n : {1, 2, 3, 5}) EXPECT_NEAR(shown[n], 1000, 20) << n;
}

TEST_F(MemOneGameTest, ThreeStrikesInFreePlayAreALossThatKeepsTheLongestTimeAndTheLastStageWins) {
  const size_t logFrom = sktest::LogText().size();
  // The runs ended: a new one begins after a lost one, left unfinished here.
  auto ended = [logFrom] {
    std::vector<std::string> results = AttemptResults(logFrom);
    std::erase(results, "Did Not Finish");
    return results;
  };
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  for (int strike = 0; strike < 3; ++strike) Strike(game);
  EXPECT_EQ(game->GetStrikes(), 3);
  Run(100);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Lost"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "b") << "started, not solved";
  const int lasted = std::stoi(Stored(u"MiniGame1", u"BestTime1"));
  EXPECT_GT(lasted, 10) << "the time the run lasted";
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << "the game waits for the HUD";

  // A new run, quicker out: lost again, the longer time stays.
  script->DestroyGame();
  game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  game->DoState(MemOneGame::kOutOfStrikes);
  EXPECT_EQ(ended(), (std::vector<std::string>{"Lost", "Lost"}));
  EXPECT_EQ(std::stoi(Stored(u"MiniGame1", u"BestTime1")), lasted);
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "b");

  // Both stages cleared: the puzzle is solved, and the next one follows.
  script->DestroyGame();
  game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  ClearStage(game);
  ClearStage(game);
  EXPECT_EQ(ended(), (std::vector<std::string>{"Lost", "Lost", "Won"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "c");
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
}

// A repeating puzzle goes round until the strikes end it: the first round
// cleared solves it, once, and the run's time goes on counting to its end.
TEST_F(MemOneGameTest, ARepeatingPuzzleIsSolvedByItsFirstRoundAndKeepsTheWholeRunsTime) {
  const size_t logFrom = sktest::LogText().size();
  SeenMemory* game = Play<SeenMemory>(4);
  ASSERT_NE(game, nullptr);
  ClearStage(game);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Won"}));
  EXPECT_EQ(Stored(u"game1", u"stats").substr(3, 1), "c");
  const int round = std::stoi(Stored(u"MiniGame1", u"BestTime4"));
  ClearStage(game);
  for (int strike = 0; strike < 3; ++strike) Strike(game);
  Run(100);
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Won"})) << "one line for the run";
  EXPECT_EQ(Stored(u"game1", u"stats").substr(3, 1), "c") << "solved once";
  EXPECT_GT(std::stoi(Stored(u"MiniGame1", u"BestTime4")), round + 10) << "the whole run's time";
}

// A quest step lost by three strikes is a loss in the history, and the loss
// is said (even with the helps switched off, as here) before the quest goes
// on with its next step.
TEST_F(MemOneGameTest, ThreeStrikesInAQuestAreALossSaidBeforeTheNextStep) {
  const size_t logFrom = sktest::LogText().size();
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  game->EnterQuest();
  for (int strike = 0; strike < 3; ++strike) {
    RunToQuestion(game);
    Pick(game, Slots(game, false)[0]);
    Run(2100);
  }
  Run(100);
  ASSERT_LT(game->GetRightTotal(), 9);
  ASSERT_NE(game->GetHelpScene(), nullptr) << "the loss said on three strikes";
  EXPECT_EQ(game->GetHelpScene()->GetSceneId(), MemOneGame::kStrikesHelp);
  EXPECT_EQ(game->NextAfterHelp(), MemOneGame::kLeaveMemory) << "the game leaves once the help is read";
  EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{"Lost"})) << "no win, and no unfinished attempt";
}

TEST_F(MemOneGameTest, AQuestEndsWithTheHelpOfHowItWent) {
  // Each question: right picks, then a decoy or not. Puzzle 1 has two stages.
  struct Question {
    int rights;
    bool decoy;
  };
  struct Case {
    const char* what;
    std::vector<Question> questions;
    int topic;
    const char* result;
  };
  const Case cases[] = {
      {"both stages won without a strike", {{3, false}, {3, false}}, MemOneGame::kWonCleanHelp, "Won"},
      {"both stages won after a strike", {{0, true}, {3, false}, {3, false}}, MemOneGame::kWonStruckHelp, "Won"},
      {"three strikes after nine right picks",
       {{3, false}, {2, true}, {2, true}, {2, true}},
       MemOneGame::kStrikesHelpGood,
       "Lost"},
  };
  // Coarse frames: only the order of what happens counts here.
  constexpr unsigned int kStep = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t logFrom = sktest::LogText().size();
    SeenMemory* game = Play<SeenMemory>(1);
    ASSERT_NE(game, nullptr);
    game->EnterQuest();
    for (size_t q = 0; q < c.questions.size(); ++q) {
      for (int i = 0; i < 600 && (!game->PieceIn(MemOneGame::kGridBoxes) || game->IsInputLocked()); ++i) Frame(kStep);
      ASSERT_FALSE(game->IsInputLocked()) << "question " << q << " asked";
      // Helps are off here: the last one shows all the same.
      if (q + 1 == c.questions.size()) game->ForceNextHelp();
      // Both read before a pick: a right pick leaves the map.
      const std::vector<int> rights = Slots(game, true);
      const int decoy = Slots(game, false)[0];
      for (int k = 0; k < c.questions[q].rights; ++k) {
        Pick(game, rights[k]);
        Run(600, kStep);
      }
      if (c.questions[q].decoy) Pick(game, decoy);
      Run(c.questions[q].decoy ? 2100 : 2500, kStep);
    }
    Run(600, kStep);
    ASSERT_NE(game->GetHelpScene(), nullptr);
    EXPECT_EQ(game->GetHelpScene()->GetSceneId(), c.topic);
    EXPECT_EQ(game->NextAfterHelp(), MemOneGame::kLeaveMemory) << "the game leaves once the help is read";
    EXPECT_EQ(AttemptResults(logFrom), (std::vector<std::string>{c.result})) << "the step's result in the history";
    script->DestroyGame();
  }
}

// In a quest (a tour of mini-games) each right pick scores its speed bonus
// in the HUD's score box; when the step is over its score joins the total.
TEST_F(MemOneGameTest, InAQuestEachRightPickScoresAndTheStepsEndAddsTheScoreToTheTotal) {
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  game->EnterQuest();
  ASSERT_NE(game->GetPlayerStats(), nullptr);
  game->GetPlayerStats()->curScore = 700;
  for (int i = 0; i < 600 && (!game->PieceIn(MemOneGame::kGridBoxes) || game->IsInputLocked()); ++i) Frame(50);
  ASSERT_FALSE(game->IsInputLocked()) << "the first question asked";
  const std::vector<int> rights = Slots(game, true);
  Pick(game, rights[0]);
  const int one = game->Score();
  EXPECT_GT(one, 0) << "a right pick scores";
  Run(600, 50);
  Pick(game, rights[1]);
  EXPECT_GT(game->Score(), one) << "so does the next";
  const int score = game->Score();
  game->DoState(MemOneGame::kLeaveMemory);
  EXPECT_EQ(game->GetPlayerStats()->curScore, 700 + score);
}

// The task takes the quest's countdown line, in a quest too (no countdown
// there): beside the hint count it would run under the HUD's wells, and the
// count keeps its label. It says to watch while the show runs, and to pick
// once the candidates wait.
TEST_F(MemOneGameTest, TheTaskShowsWholeFromWhereItsBoxStarts) {
  ASSERT_FALSE(Resources::GetString(u"Phrase15").empty());
  ASSERT_NE(Resources::GetString(u"Phrase15"), Resources::GetString(u"Phrase5"));
  for (const bool quest : {false, true}) {
    SeenMemory* game = Play<SeenMemory>(1);
    ASSERT_NE(game, nullptr);
    if (quest) {
      game->EnterQuest();
      game->ShowTheTask();
    }
    CastMemberTextImage* label = game->HintLabel();
    ASSERT_NE(label, nullptr);
    CastMemberTextImage* task = game->TaskLine();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetText(), Resources::GetString(u"Phrase15")) << "while the show runs, " << quest;
    RunToQuestion(game);
    EXPECT_EQ(task->GetText(), Resources::GetString(u"Phrase5")) << "once the candidates wait, " << quest;
    EXPECT_TRUE(task->IsVisible()) << quest;
    EXPECT_GT(task->GetTextW(), 150) << "wider than the HUD's box for it";
    EXPECT_GE(task->GetW(), task->GetTextW()) << "no letter cut off, " << quest;
    EXPECT_EQ(task->GetX(), 676) << "the countdown box's left edge, " << quest;
    EXPECT_EQ(task->GetY(), 60) << quest;
    EXPECT_EQ(label->GetText(), Resources::GetString(u"Phrase9")) << "the hint count's label, " << quest;
    EXPECT_TRUE(label->IsVisible()) << quest;
    EXPECT_EQ(label->GetX(), label->GetOrigin().x) << "beside the hint count, " << quest;
    EXPECT_EQ(label->GetY(), label->GetOrigin().y) << quest;
    script->DestroyGame();
  }
}

// The grid's top row stands where the HUD shows the title: the title stands
// on the screen clear of every box, the grid's and the answers'.
TEST_F(MemOneGameTest, TheTitleStandsClearOfEveryBox) {
  shellkit::UseShippedFonts();
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->Title(), nullptr);
  EXPECT_TRUE(game->Title()->IsVisible());
  ASSERT_FALSE(game->Title()->GetText().empty());
  const Rectangle words = partskit::ShownText(game->Title());
  EXPECT_TRUE(words.x >= 0 && words.y >= 0 && words.x + words.w <= 1024 && words.y + words.h <= 768);
  for (int b = 0; b < MemOneGame::kBoxes; ++b)
    EXPECT_FALSE(words.Intersects(game->Box(b)->GetRect())) << "box " << b + 1;
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(words.Intersects(game->StrikeBox(k)->GetRect())) << "strike box " << k;
}

TEST_F(MemOneGameTest, StagesThatCannotBeLaidOutAreNamedAndPlayedWithFiveObjects) {
  SeenMemory* game = Play<SeenMemory>(3);
  ASSERT_NE(game, nullptr);
  const std::string log = sktest::LogText();
  for (const char* stage : {"P4 of", "P5 of", "P6 of"})
    EXPECT_NE(log.find(std::string("Memory: ") + stage), std::string::npos) << stage;
  EXPECT_EQ(WatchShow(game).size(), 5u);
}

// Numbers that would run the stage check four billion times, or overflow
// the faster passes, are kept to the stages a file can name and said so.
TEST_F(MemOneGameTest, AbsurdStageNumbersAreKeptAndSaid) {
  const size_t logFrom = sktest::LogText().size();
  SeenMemory* game = Play<SeenMemory>(5);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStage(), 1);
  const std::string log = sktest::LogText().substr(logFrom);
  for (const char* line : {"[Puzzle5] start=-2147483648 is out of 1..99: 1 is used",
                           "[Puzzle5] end=2147483647 is out of 1..99: 99 is used",
                           "[Puzzle5] d=inf is not a whole number in 0..60000: 50 is used"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(MemOneGameTest, EveryShippedStageCanBeLaidOut) {
  sktest::WriteText("cfg/minigames/testgame.cfg", sktest::ReadText(sktest::Content("cfg/minigames/memory.cfg")));
  const size_t logFrom = sktest::LogText().size();
  // The last puzzle plays every stage.
  SeenMemory* game = Play<SeenMemory>(25);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetStage(), 1);
  EXPECT_EQ(sktest::LogText().find("Memory: P", logFrom), std::string::npos);
}

TEST_F(MemOneGameTest, SpecialKeepsTheObjectsShownAndRepeatPassesRunFaster) {
  auto shown = [](SeenMemory* game) {
    int n = 0;
    for (int b = 0; b < MemOneGame::kGridBoxes; ++b)
      if (CastMemberImage* piece = game->PieceIn(b); piece && piece->IsVisible() && piece->GetAlpha() > 0) ++n;
    return n;
  };
  SeenMemory* game = Play<SeenMemory>(1);
  ASSERT_NE(game, nullptr);
  RunToQuestion(game);
  EXPECT_EQ(shown(game), 0) << "a plain stage hides its objects before the question";
  script->DestroyGame();

  game = Play<SeenMemory>(4);
  ASSERT_NE(game, nullptr);
  RunToQuestion(game);
  EXPECT_EQ(game->GetShowTime(), 500);
  EXPECT_GT(shown(game), 0) << "special: the objects stay shown";
  const std::vector<int> passes = {400, 300};
  for (int expected : passes) {
    const int before = game->GetShowTime();
    for (int slot : Slots(game, true)) {
      Pick(game, slot);
      Run(600);
    }
    for (int i = 0; i < 3000 && game->GetShowTime() == before; ++i) Frame(10);
    RunToQuestion(game);
    EXPECT_EQ(game->GetStage(), 7);
    EXPECT_EQ(game->GetShowTime(), expected) << "d faster each repeat";
  }
}

}  // namespace
