// The lights puzzle on the shell's stage with a stepped clock, over the
// shipped layout and pictures and puzzle sections of the test's own: the
// press table, lines mode with its digits and locks, which objects a click
// may press, the flicker before a round, the scramble (always solvable, the
// same board for a seed on entry and on a restart) and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/LightsOut.h"
#include "tanglor3/shell/MiniScript.h"
#include "tests/minigames/LightsSolver.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

// LightsOut with its notes and its own states in view.
class SeenLights : public LightsOut {
 public:
  explicit SeenLights(MyScript* script) : LightsOut(script) {}
  void DoState(int state) override {
    states.push_back({state, GetMyScript()->Now()});
    LightsOut::DoState(state);
  }
  void PlayNote(int n) override {
    notes.push_back(n);
    LightsOut::PlayNote(n);
  }
  CastMemberTextImage* Score() const { return GetHud().score; }
  struct Entered {
    int state;
    unsigned int at;
  };
  std::vector<Entered> states;
  std::vector<int> notes;
};

const GameFactory& LightsTable() {
  static const GameFactory table{{{u"LightsOut", &GameFactory::MakeGame<SeenLights>}}};
  return table;
}

namespace lightsouttest {

// The puzzles of the tests (entry 1 of the fixture's game descriptions).
const char* const kPuzzles = R"(
[gobals]
program=LightsOut
[globals]
musicCode=21
[Puzzle1]
seed1=5
[Puzzle2]
spacing=2
[Puzzle3]
maxIJ=3
[Puzzle4]
wrap=1
[Puzzle5]
wrap=1
spacing=2
maxIJ=3
colors=2
[Puzzle6]
lines=12
locks=2
[Puzzle7]
lines=-1
[Puzzle8]
maxIJ=0
locks=9
lines=1234567
[Puzzle9]
maxIJ=9
colors=2
[Puzzle10]
colors=4
wrap=1
[Puzzle11]
lines=11
bump=1
[Puzzle12]
lines=11
bump=2
[Puzzle13]
spacing=-1
[Puzzle14]
lines=-12
)";

}  // namespace lightsouttest

class LightsOutTest : public gamekit::GameStage {
 protected:
  LightsOutTest() : GameStage("lights", lightsouttest::kPuzzles, {"minigames/Lights"}, LightsTable()) {}

  SeenLights* Play(int puzzle = 1) { return GameStage::Play<SeenLights>(puzzle); }
  // Played until the round has begun (the flicker over).
  SeenLights* PlayRound(int puzzle = 1) {
    SeenLights* game = Play(puzzle);
    if (game) Run(1500);
    return game;
  }
  // The puzzle's options, read into the game in play.
  static void Use(SeenLights* game, MyScript* script, int puzzle) {
    script->ChoosePuzzle(puzzle);
    game->ReadOptions();
  }
  static void Darken(SeenLights* game) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) game->GetLight(c, r)->SetFrame(0, 0);
  }
  // The board as rows of digits, top row first.
  static std::vector<std::string> Rows(const SeenLights* game) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
      std::string row;
      for (int c = 0; c < 5; ++c) row += static_cast<char>('0' + game->State(c, r));
      rows.push_back(row);
    }
    return rows;
  }
  static lightsolve::Board Board(const SeenLights* game) {
    lightsolve::Board board{};
    for (int i = 0; i < 25; ++i) board[i] = game->State(i % 5, i / 5);
    return board;
  }
  static lightsolve::Rules Rules(const SeenLights* game) {
    return {game->GetColors() + 1, game->GetSpacing(), game->GetMaxIJ(), game->GetWrap() != 0};
  }
};

TEST_F(LightsOutTest, APressAdvancesTheLightAndItsNeighboursAsThePuzzleSays) {
  struct Case {
    const char* what;
    int puzzle;
    std::vector<std::pair<int, int>> presses;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"defaults: a plus", 1, {{2, 2}}, {"00000", "00100", "01110", "00100", "00000"}},
      {"defaults: the corner keeps to the board", 1, {{0, 0}}, {"11000", "10000", "00000", "00000", "00000"}},
      {"two states: a second press darkens", 1, {{2, 2}, {2, 2}}, {"00000", "00000", "00000", "00000", "00000"}},
      {"spacing 2", 2, {{2, 2}}, {"00100", "00000", "10101", "00000", "00100"}},
      {"spacing -1: the same plus", 13, {{2, 2}}, {"00000", "00100", "01110", "00100", "00000"}},
      {"maxIJ 3: only the inner square", 3, {{1, 1}}, {"00000", "01100", "01000", "00000", "00000"}},
      {"wrap: a torus", 4, {{0, 0}}, {"11001", "10000", "00000", "00000", "10000"}},
      // Two past the square's edge also lands on its first line, once more
      // on a light the press already met: three states count it twice.
      {"wrap, spacing 2, inner square, three states", 5, {{1, 1}}, {"00000", "01020", "00000", "02000", "00000"}},
      {"three states wrap round to dark", 5, {{2, 2}, {2, 2}, {2, 2}}, {"00000", "00000", "00000", "00000", "00000"}},
  };
  SeenLights* game = PlayRound();
  ASSERT_NE(game, nullptr);
  for (const Case& c : cases) {
    Use(game, script.get(), c.puzzle);
    Darken(game);
    for (auto [column, row] : c.presses) game->Press(column, row);
    EXPECT_EQ(Rows(game), c.rows) << c.what;
    // The solver's model of a press agrees with the game's.
    lightsolve::Board dark{};
    EXPECT_EQ(lightsolve::Apply(Rules(game), dark, {}), dark);
    std::vector<std::pair<int, int>> presses;
    for (auto [column, row] : c.presses) presses.push_back({row * 5 + column, 1});
    EXPECT_EQ(lightsolve::Apply(Rules(game), dark, presses), Board(game)) << c.what;
  }
}

TEST_F(LightsOutTest, OutOfRangeKeysAreKeptToTheBoardAndLogged) {
  SeenLights* game = PlayRound();
  ASSERT_NE(game, nullptr);
  Use(game, script.get(), 8);
  EXPECT_EQ(game->GetMaxIJ(), 1);
  EXPECT_EQ(game->GetLocks(), 5);
  EXPECT_EQ(game->GetLines(), 5) << "five digits kept";
  EXPECT_EQ(game->GetDigits(), (std::array<int, 5>{7, 6, 5, 4, 3}));
  Use(game, script.get(), 9);
  EXPECT_EQ(game->GetMaxIJ(), 5);
  Darken(game);
  game->Scramble();
  EXPECT_TRUE(lightsolve::Solve(Rules(game), Board(game)).has_value());
  const std::string log = sktest::LogText();
  // Each names the file too.
  for (const char* line : {"testgame.cfg [Puzzle8] maxIJ=0 is out of 1..5: 1 is used",
                           "testgame.cfg [Puzzle8] locks=9 is out of 0..5: 5 is used",
                           "testgame.cfg [Puzzle8] lines=1234567 has more than 5 digits: the lowest are used",
                           "testgame.cfg [Puzzle9] maxIJ=9 is out of 1..5: 5 is used"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(LightsOutTest, LinesModeAdvancesTheRecentColumnsByTheDigitsAndLocksTheNewest) {
  SeenLights* game = PlayRound(6);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetLines(), 2);
  EXPECT_EQ(game->GetColors(), 4) << "five states in lines mode";
  EXPECT_EQ(game->GetDigits(), (std::array<int, 5>{2, 1, 0, 0, 0}));
  for (int c = 0; c < 5; ++c) {
    EXPECT_TRUE(game->GetLight(c, 2)->IsVisible()) << "the middle row stays";
    EXPECT_FALSE(game->GetLight(c, 0)->IsVisible());
    EXPECT_FALSE(game->GetBase(c, 4)->AllowInput());
    game->SetColumn(c, 0);
  }
  const auto columns = [game] {
    std::string row;
    for (int c = 0; c < 5; ++c) row += static_cast<char>('0' + game->State(c, 2));
    return row;
  };
  game->notes.clear();
  EXPECT_TRUE(game->LinesPress(0, 2));
  EXPECT_EQ(columns(), "20000") << "the newest column by the last digit";
  EXPECT_TRUE(game->LinesPress(1, 2));
  EXPECT_EQ(columns(), "32000") << "the one before by the digit before";
  EXPECT_FALSE(game->LinesPress(0, 2)) << "one of the last two pressed";
  EXPECT_EQ(columns(), "32000");
  EXPECT_EQ(game->notes.back(), 12) << "the lock's sound";
  EXPECT_TRUE(game->LinesPress(3, 2));
  EXPECT_EQ(columns(), "33020");
  EXPECT_TRUE(game->LinesPress(0, 2)) << "free again";
  EXPECT_EQ(columns(), "03030") << "five states: 3 + 2 comes round to 0";
  for (int note : game->notes)
    EXPECT_TRUE(note == 12 || (note % 2 == 1 && note <= 9)) << "a press sounds one of the odd notes: " << note;

  Use(game, script.get(), 7);
  EXPECT_EQ(game->GetLines(), 1);
  EXPECT_EQ(game->GetDigits(), (std::array<int, 5>{-1, 0, 0, 0, 0}));
  EXPECT_TRUE(game->LinesPress(2, 2));
  EXPECT_EQ(columns(), "14041") << "every other column by one";

  // Digits of a negative number take the columns back, round past 0.
  Use(game, script.get(), 14);
  EXPECT_EQ(game->GetDigits(), (std::array<int, 5>{-2, -1, 0, 0, 0}));
  for (int c = 0; c < 5; ++c) game->SetColumn(c, 0);
  EXPECT_TRUE(game->LinesPress(0, 2));
  EXPECT_EQ(columns(), "30000");
  EXPECT_TRUE(game->LinesPress(1, 2));
  EXPECT_EQ(columns(), "23000");
}

TEST_F(LightsOutTest, OnlyTheBasesAndTheSwitchesAct) {
  SeenLights* game = PlayRound();
  ASSERT_NE(game, nullptr);
  Darken(game);
  // A light carries no identifier of a base: a click on it presses nothing.
  EXPECT_FALSE(game->Notify(Object(game, u"lights19"), 1, 1, 0));
  EXPECT_EQ(Rows(game), (std::vector<std::string>{"00000", "00000", "00000", "00000", "00000"}));

  EXPECT_FALSE(game->Notify(Object(game, u"base13"), 1, 1, 0));
  EXPECT_EQ(Rows(game), (std::vector<std::string>{"00000", "00100", "01110", "00100", "00000"}));
  int on = 0;
  for (int k = 0; k < 4; ++k) on += game->GetSwitch(k)->GetFrame();
  EXPECT_EQ(on, 1) << "one switch toggled with the press";

  const int before = game->GetSwitch(2)->GetFrame();
  game->notes.clear();
  EXPECT_TRUE(game->Notify(Object(game, u"switch3"), 1, 1, 0));
  EXPECT_EQ(game->GetSwitch(2)->GetFrame(), 1 - before);
  EXPECT_EQ(game->notes, (std::vector<int>{6}));
  EXPECT_EQ(Rows(game)[2], "01110") << "a switch presses no light";
}

TEST_F(LightsOutTest, TheBoardFlickersEveryFiftyMillisecondsThenTheRoundBegins) {
  SeenLights* game = PlayRound();
  ASSERT_NE(game, nullptr);
  std::vector<int> seen;
  for (const auto& e : game->states) seen.push_back(e.state);
  std::vector<int> expected;
  for (int s = 350; s <= 375; ++s) expected.push_back(s);
  ASSERT_EQ(seen, expected);
  for (size_t i = 1; i < game->states.size(); ++i)
    EXPECT_EQ(game->states[i].at - game->states[i - 1].at, 50u) << game->states[i].state;
  EXPECT_TRUE(game->IsPuzzleOpen());
  EXPECT_FALSE(game->IsInputLocked());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(game->GetSwitch(k)->GetFrame(), 0);
}

// Frames slower than the flicker's steps (a busy machine) leave steps out:
// the flicker keeps its 1.25 s of the game's clock and the round begins,
// instead of a step a frame running on for seconds; the seed lays the board
// it lays on a fast machine.
TEST_F(LightsOutTest, OnSlowFramesTheFlickerKeepsItsLength) {
  SeenLights* fast = PlayRound();
  ASSERT_NE(fast, nullptr);
  const std::vector<std::string> board = Rows(fast);
  script->DestroyGame();
  SeenLights* game = Play();
  ASSERT_NE(game, nullptr);
  constexpr unsigned int kSlowFrame = 120;
  Run(1250 + 3 * kSlowFrame, kSlowFrame);
  ASSERT_FALSE(game->states.empty());
  EXPECT_EQ(game->states.front().state, 350);
  ASSERT_EQ(game->states.back().state, 375) << "the round begun";
  EXPECT_LE(game->states.back().at - game->states.front().at, 1250 + kSlowFrame);
  for (size_t i = 1; i < game->states.size(); ++i) EXPECT_GT(game->states[i].state, game->states[i - 1].state);
  EXPECT_FALSE(game->IsInputLocked());
  EXPECT_EQ(Rows(game), board);
}

TEST_F(LightsOutTest, TheScrambleIsAlwaysSolvableAndASeedLaysTheSameBoardOnEntryAndOnARestart) {
  SeenLights* game = PlayRound(1);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetSeed(), 5) << "the first puzzle's seed is used on entry";
  const auto entry = Rows(game);
  game->Restart();
  Run(1500);
  EXPECT_EQ(Rows(game), entry);

  for (int puzzle : {1, 2, 3, 4, 5, 10}) {
    Use(game, script.get(), puzzle);
    std::vector<std::vector<std::string>> boards;
    for (int seed = 1; seed <= 4; ++seed) {
      RuntimeRandom::Seed(seed);
      game->Scramble();
      const auto presses = lightsolve::Solve(Rules(game), Board(game));
      ASSERT_TRUE(presses.has_value()) << "puzzle " << puzzle << " seed " << seed;
      EXPECT_EQ(lightsolve::Apply(Rules(game), Board(game), *presses), lightsolve::Board{});
      boards.push_back(Rows(game));
      // The same seed lays the same board again.
      RuntimeRandom::Seed(seed);
      game->Scramble();
      EXPECT_EQ(Rows(game), boards.back()) << "puzzle " << puzzle << " seed " << seed;
    }
    EXPECT_NE(boards[0], boards[1]) << "puzzle " << puzzle << ": seeds lay different boards";
  }
}

// The solved board stands a moment, its title saying so, before the next
// puzzle comes.
TEST_F(LightsOutTest, TheLastPressWinsWithTheSeedAndCoinsRiseThenTheNextPuzzle) {
  SeenLights* game = PlayRound(1);
  ASSERT_NE(game, nullptr);
  const auto presses = lightsolve::Solve(Rules(game), Board(game));
  ASSERT_TRUE(presses.has_value());
  // The log is the process's: earlier tests wrote to it.
  const size_t logFrom = sktest::LogText().size();
  for (auto [cell, times] : *presses)
    for (int t = 0; t < times; ++t) game->Notify(Object(game, Debug::SPN(u"base", cell + 1)), 1, 1, 0);
  EXPECT_TRUE(game->IsSolved());
  EXPECT_TRUE(game->IsInputLocked());
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 1), "c");
  const std::string log = sktest::LogText().substr(logFrom);
  const std::string won = log.substr(0, log.find_first_of("\r\n", log.find(": P: ")));
  EXPECT_NE(won.find("LightsOut: P:   1,"), std::string::npos) << "the puzzle: " << won;
  EXPECT_NE(won.find("-000005 "), std::string::npos) << "the seed: " << won;
  EXPECT_NE(won.find(", Won"), std::string::npos) << won;
  ASSERT_NE(game->GetTitle(), nullptr);
  EXPECT_EQ(game->GetTitle()->GetText(), Resources::GetString(u"Solved"));
  EXPECT_FALSE(game->GetTitle()->GetText().empty());
  Run(1500);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 1) << "the solved board is still in view";
  EXPECT_TRUE(game->IsSolved());
  Run(600);
  EXPECT_EQ(script->GetFlow().currentPuzzle, 2);
}

// The top panel's middle box says what it holds: "Best" and the player's
// best time for the puzzle, or a dash before there is one; in a quest (a
// tour) too, where the game scores nothing and a step score would read 0.
TEST_F(LightsOutTest, TheMiddleBoxShowsTheBestTimeWithItsWord) {
  SeenLights* game = PlayRound(1);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->Score(), nullptr);
  ASSERT_FALSE(Resources::GetString(u"BestTime").empty());
  const std::u16string best = Resources::GetString(u"BestTime") + u" ";
  EXPECT_EQ(game->Score()->GetText(), best + Resources::GetString(u"NoBestTime"));
  ASSERT_NE(game->GetPlayerStats(), nullptr);
  game->GetPlayerStats()->Write(u"MiniGame1", u"BestTime1", 83);
  game->ReadOptions();
  EXPECT_EQ(game->Score()->GetText(), best + u"1:23");
  game->SetQuestMode(1);
  game->Score()->SetText(u"0", false);
  game->DoState(LightsOut::kBeginRound);
  EXPECT_EQ(game->Score()->GetText(), best + u"1:23");
}

TEST_F(LightsOutTest, BumpReplacesTheDigitsByDoublingStepsFromOneOrFromTheRowPressed) {
  SeenLights* game = PlayRound(6);
  ASSERT_NE(game, nullptr);
  const auto columns = [game] {
    std::string row;
    for (int c = 0; c < 5; ++c) row += static_cast<char>('0' + game->State(c, 2));
    return row;
  };
  struct Press {
    int column, row;
    std::string after;
  };
  const struct {
    int puzzle;
    std::vector<Press> presses;
  } cases[] = {
      // Steps 1, 2, 4, then 1 again; five states.
      {11, {{0, 2, "10000"}, {1, 2, "02000"}, {2, 2, "04100"}}},
      // Each press starts at 4 - row.
      {12, {{0, 2, "20000"}, {1, 2, "12000"}, {2, 1, "13300"}}},
  };
  for (const auto& c : cases) {
    Use(game, script.get(), c.puzzle);
    for (int col = 0; col < 5; ++col) game->SetColumn(col, 0);
    for (const Press& p : c.presses) {
      EXPECT_TRUE(game->LinesPress(p.column, p.row));
      EXPECT_EQ(columns(), p.after) << "puzzle " << c.puzzle << ", column " << p.column;
    }
  }
}

// Each switch stands in its place; none of its toggle may lie under the HUD's
// top panel (the second's place is at y 21): every opaque pixel of its
// picture shows on the screen.
TEST_F(LightsOutTest, EveryToggleShowsWholeBelowTheHud) {
  SeenLights* game = PlayRound(1);
  ASSERT_NE(game, nullptr);
  Frame();
  for (int k = 0; k < 4; ++k) {
    CastMemberImage* toggle = game->GetSwitch(k);
    ASSERT_NE(toggle, nullptr);
    Image* picture = toggle->GetImage();
    const Rectangle frame = picture->GetSrcRect();
    int opaque = 0, shown = 0;
    for (int y = 0; y < frame.h; ++y)
      for (int x = 0; x < frame.w; ++x) {
        sktest::Rgba p = sktest::PixelAt(picture->GetCanvas()->GetSurface(), frame.x + x, frame.y + y);
        if (p.a < 250) continue;
        ++opaque;
        p.a = 255;
        shown += shellkit::Near(At(toggle->GetX() + x, toggle->GetY() + y), p);
      }
    EXPECT_GT(opaque, 200) << k;
    EXPECT_GE(shown, opaque * 95 / 100) << "switch " << k + 1 << " at y " << toggle->GetY();
  }
}

}  // namespace
