// The level chooser on the game's stage, read back as pixels: where its
// buttons stand and what they show, the lights of each status, the counts
// over every game (the steps behind a quest's place for a quest that keeps
// only that), the opening that takes no click, the lock of a quest, the
// shipped lamps clear of the level numbers, and the shipped style names
// inside their rows.
#include "tanglor3/shell/ChooseLevel.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/ShellKit.h"

namespace {

using shellkit::kButtonDisabled;
using shellkit::kButtonNormal;
using shellkit::kLight;
using shellkit::kPanel;
using shellkit::Rgba;

// Three games: five, three and one style, each with a file of its own:
// "plain" a free game, "placed" a quest that keeps only its place, "recorded"
// a quest that records its steps as its own puzzles.
std::string Descriptions(const std::string& first = "plain", const std::string& second = "plain") {
  return "[globals]\nmaxGames=3\n"
         "[game1]\nstyles=5\ncfg=" + first + "\n"
         "[game2]\nstyles=3\nstyle1=Red\nstyle2=Green\nstyle3=Blue\ncfg=" + second + "\n"
         "[game3]\nstyles=1\ncfg=plain\n";
}

class Owner : public Parent {
 public:
  void LevelSelected(int level) override { levels.push_back(level); }
  void EndChooseLevel() override { ++ended; }
  void EndChooseLevelResume() override { ++resumed; }
  std::vector<int> levels;
  int ended = 0;
  int resumed = 0;
};

class ChooseLevelTest : public shellkit::ShellStage {
 protected:
  ChooseLevelTest() {
    ::mkdir("cfg", 0755);
    ::mkdir("cfg/minigames", 0755);
    sktest::WriteText("cfg/minigames/plain.cfg", "[globals]\nrestart=0\n");
    sktest::WriteText("cfg/minigames/placed.cfg", "[Control]\nquest=1\nallQuest=0\n");
    sktest::WriteText("cfg/minigames/recorded.cfg", "[Control]\nquest=1\nallQuest=1\n");
    Describe(Descriptions());
  }
  void Describe(const std::string& text) {
    RegisterText(u"CFG_GAME_DESC", "gamedesc.cfg", text);
    descriptions = Resources::GetCfg(u"CFG_GAME_DESC");
  }
  ~ChooseLevelTest() override { chooser.reset(); }

  // The player's file, then the chooser opened on game 2.
  void Open(const std::string& plr, int stepMarker = 0) {
    stats = std::make_unique<PlayerStats>(Text::Widen(shellkit::FreshFile("Anna.plr", plr)), true);
    stats->stepMarker = stepMarker;
    chooser = std::make_unique<ChooseLevel>(&owner, stats.get(), descriptions);
    chooser->Open(2);
  }

  static int CentreX(int j) { return 229 + 51 * (j % 5); }
  static int CentreY(int j) { return 48 + 51 * (j / 5); }
  // A point of button j that no light covers.
  Rgba ButtonFace(int j) { return At(CentreX(j), CentreY(j) - 18); }
  // The frame light i of button j shows, by its colour; -1 for none.
  int LightFrame(int j, int i) {
    CastMemberImage* light = chooser->GetLight(j, i);
    const Rgba c = At(light->GetX() + light->GetW() / 2, light->GetY() + light->GetH() / 2);
    for (int f = 0; f < 6; ++f)
      if (shellkit::Near(c, kLight[f])) return f;
    return -1;
  }
  std::vector<int> Lights(int j) { return {LightFrame(j, 0), LightFrame(j, 1), LightFrame(j, 2), LightFrame(j, 3)}; }

  ConfigFile* descriptions = nullptr;
  Owner owner;
  std::unique_ptr<PlayerStats> stats;
  std::unique_ptr<ChooseLevel> chooser;
};

TEST_F(ChooseLevelTest, ButtonsLightsNamesAndCountsOfAGameWithThreeStyles) {
  // Game 2: puzzle 1 started, 2 solved twice, 3 solved once and played last.
  Open("[game1]\nstats=ccc\n[game2]\nstats=bdca\ngameAt2=3\n[game3]\nstats=e\n");
  Run(1500);
  ASSERT_FALSE(chooser->IsBusy());
  EXPECT_EQ(chooser->GetStyles(), 3);

  for (int j = 0; j < ChooseLevel::kLevels; ++j) {
    CastMemberButton* button = chooser->GetButton(j);
    ASSERT_NE(button, nullptr) << j;
    EXPECT_EQ(button->GetID(), 1000 + j);
    EXPECT_EQ(button->GetX() + button->GetW() / 2, CentreX(j)) << j;
    EXPECT_EQ(button->GetY() + button->GetH() / 2, CentreY(j)) << j;
    if (j < 15) {
      EXPECT_PRED2(shellkit::Near, ButtonFace(j), kButtonNormal) << "level " << j + 1 << " of the three styles shows";
    } else {
      EXPECT_PRED2(shellkit::Near, ButtonFace(j), kPanel) << "level " << j + 1 << " past the game's styles is hidden";
      EXPECT_EQ(Lights(j), (std::vector<int>{0, 0, 0, 0})) << j;
    }
  }
  struct Case {
    int j;
    std::vector<int> lights;
  } cases[] = {
      {0, {1, 4, 0, 0}},  // started
      {1, {1, 5, 5, 0}},  // solved twice
      {3, {1, 0, 0, 0}},  // not started, open
      {14, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lights(c.j), c.lights) << "level " << c.j + 1;
  EXPECT_EQ(LightFrame(2, 1), 5);
  EXPECT_EQ(LightFrame(2, 2), 0);

  // The last puzzle played blinks: its first light comes and goes.
  int lit = 0, dark = 0;
  for (int t = 0; t < 100; ++t) {
    Frame(10);
    (LightFrame(2, 0) == 1 ? lit : dark) += 1;
  }
  EXPECT_GT(lit, 0);
  EXPECT_GT(dark, 0);
  EXPECT_EQ(LightFrame(0, 0), 1) << "the others stay lit";

  EXPECT_EQ(chooser->GetStyleName(1)->GetText(), u"Red");
  EXPECT_EQ(chooser->GetStyleName(3)->GetText(), u"Blue");
  EXPECT_EQ(chooser->GetStyleName(4)->GetText(), u" ");
  EXPECT_EQ(chooser->GetStyleName(5)->GetText(), u" ");
  // Solved: 2 of game 2's 15; 3 + 2 + 1 of all 45 (started puzzles do not count).
  EXPECT_EQ(chooser->GetStatusText()->GetText(), Resources::GetString(u"SolvedHere") + u": 2/15 - " +
                                                    Resources::GetString(u"Total") + u": 6/45");
  EXPECT_EQ(stats->GetSection(), u"game2") << "the counts leave the progress on the chooser's game";
}

TEST_F(ChooseLevelTest, ClicksWaitForTheOpeningThenNameTheLevel) {
  Open("[game2]\nstats=b\n");
  // The opening: 100 ms, 16 flickers of 50 ms, then 25 buttons of 20 ms.
  Run(1200);
  ASSERT_TRUE(chooser->IsBusy());
  Click(CentreX(3), CentreY(3));
  EXPECT_TRUE(owner.levels.empty()) << "a click during the opening is ignored";
  Run(300);
  ASSERT_FALSE(chooser->IsBusy());
  Click(CentreX(3), CentreY(3));
  Click(CentreX(10), CentreY(10));
  EXPECT_EQ(owner.levels, (std::vector<int>{4, 11}));

  chooser->GetPanel()->ChangeState(ChooseLevel::kClosed, 10);
  Run(30);
  chooser->GetPanel()->ChangeState(ChooseLevel::kClosedResume, 10);
  Run(30);
  EXPECT_EQ(owner.ended, 1);
  EXPECT_EQ(owner.resumed, 1);
}

TEST_F(ChooseLevelTest, FollowingAQuestLevelsPastTheFirstUnsolvedWait) {
  // Puzzles 1 and 2 solved, none played last: the first unsolved is 3.
  Open("[game2]\nstats=cc\ngameAt=0\ngameAt2=0\n", 1);
  Run(1500);
  EXPECT_EQ(stats->GetFirstUnsolved(), 3);
  EXPECT_PRED2(shellkit::Near, ButtonFace(2), kButtonNormal);
  EXPECT_EQ(LightFrame(2, 0), 1);
  for (int j : {3, 4, 9, 14}) {
    EXPECT_PRED2(shellkit::Near, ButtonFace(j), kButtonDisabled) << "level " << j + 1 << " waits";
    EXPECT_EQ(LightFrame(j, 0), 0) << j;
  }
  Click(CentreX(4), CentreY(4));
  EXPECT_TRUE(owner.levels.empty());
}

// A quest that records only its place (the step its file goes on from)
// counts the steps behind it, in its own line and in the total of every
// game's page; any other game counts its solved puzzles.
TEST_F(ChooseLevelTest, AQuestThatKeepsOnlyItsPlaceCountsTheStepsBehindIt) {
  struct Case {
    const char* first;
    const char* second;
    const char* plr;
    const char* here;
    const char* total;
  };
  const char* kBoth = "[game1]\nstats=cc\n[game2]\nstats=ca\ngameAt=4\n";
  const Case cases[] = {{"plain", "plain", kBoth, "SolvedHere: 1/15", "3/45"},
                        {"plain", "placed", kBoth, "StepsDone: 3/15", "5/45"},
                        {"plain", "recorded", kBoth, "SolvedHere: 1/15", "3/45"},
                        // Another page: the quest of game 1 counts its steps there too.
                        {"placed", "plain", "[game1]\nstats=cc\ngameAt=5\n[game2]\nstats=ca\n", "SolvedHere: 1/15",
                         "5/45"},
                        {"plain", "placed", "[game2]\ngameAt=0\n", "StepsDone: 0/15", "0/45"},
                        {"plain", "placed", "[game2]\ngameAt=15\n", "StepsDone: 14/15", "14/45"},
                        // Past every place a file can hold: a damaged file,
                        // which counts no step done (and finishes nothing).
                        {"plain", "placed", "[game2]\ngameAt=40\n", "StepsDone: 0/15", "0/45"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + ", " + c.second + ": " + c.plr);
    Describe(Descriptions(c.first, c.second));
    stats = std::make_unique<PlayerStats>(Text::Widen(shellkit::FreshFile("Anna.plr", c.plr)), true);
    chooser = std::make_unique<ChooseLevel>(&owner, stats.get(), descriptions);
    chooser->Open(2);
    const std::string label = c.here;
    const std::string name = label.substr(0, label.find(':'));
    EXPECT_EQ(Text::Narrow(chooser->GetStatusText()->GetText()),
              Text::Narrow(Resources::GetString(Text::Widen(name))) + label.substr(name.size()) + " - " +
                  Text::Narrow(Resources::GetString(u"Total")) + ": " + c.total);
  }
}

// The grid of such a quest says what its line says: the steps behind the
// place done, the step it stands at open and blinking, the later ones
// waiting.
TEST_F(ChooseLevelTest, AQuestThatKeepsOnlyItsPlaceShowsItsStepsDoneOnTheGrid) {
  Describe(Descriptions("plain", "placed"));
  Open("[game2]\ngameAt=4\n", 1);
  Run(1500);
  ASSERT_FALSE(chooser->IsBusy());
  for (int j : {0, 1, 2}) {
    EXPECT_PRED2(shellkit::Near, ButtonFace(j), kButtonNormal) << "step " << j + 1;
    EXPECT_EQ(Lights(j), (std::vector<int>{1, 5, 0, 0})) << "step " << j + 1 << " done";
  }
  EXPECT_PRED2(shellkit::Near, ButtonFace(3), kButtonNormal) << "the step it stands at";
  int lit = 0, dark = 0;
  for (int t = 0; t < 100; ++t) {
    Frame(10);
    (LightFrame(3, 0) == 1 ? lit : dark) += 1;
  }
  EXPECT_GT(lit, 0);
  EXPECT_GT(dark, 0) << "it blinks as the step played last";
  for (int j : {4, 9, 14}) EXPECT_PRED2(shellkit::Near, ButtonFace(j), kButtonDisabled) << "step " << j + 1 << " waits";
}

// A step the quest left without a win (lost, skipped) stands behind the
// place as begun, never as solved.
TEST_F(ChooseLevelTest, AQuestStepLeftWithoutAWinShowsBegunNotSolved) {
  Describe(Descriptions("plain", "placed"));
  Open("[game2]\ngameAt=4\nlost2=1\n", 1);
  Run(1500);
  ASSERT_FALSE(chooser->IsBusy());
  for (int j : {0, 1, 2}) EXPECT_EQ(Lights(j), (std::vector<int>{1, j == 1 ? 4 : 5, 0, 0})) << "step " << j + 1;
}

// From the first frame the buttons show the game opened: the rows it lacks
// are empty and the levels a quest keeps waiting are off, while the lights
// of its own rows flicker. Before, every button stood on and shown until
// the flicker was over.
TEST_F(ChooseLevelTest, TheButtonsShowTheGameOpenedFromTheFirstFrame) {
  Open("[game1]\nstats=ccccc\n[game2]\nstats=cc\ngameAt=0\ngameAt2=0\n", 1);
  chooser->Open(1);
  Run(200);
  chooser->Open(2);
  for (int t = 0; t < 8; ++t) {
    Frame(50);
    ASSERT_TRUE(chooser->IsBusy());
    for (int j = 15; j < ChooseLevel::kLevels; ++j) {
      EXPECT_PRED2(shellkit::Near, ButtonFace(j), kPanel) << "level " << j + 1 << ", at " << t * 50 << " ms";
      EXPECT_EQ(Lights(j), (std::vector<int>{0, 0, 0, 0})) << j;
    }
    for (int j : {3, 4, 14}) EXPECT_PRED2(shellkit::Near, ButtonFace(j), kButtonDisabled) << "level " << j + 1 << " waits";
  }
}

// The shipped pictures (content/) where the chooser lays them: no lamp of
// any look covers a pixel of a level's number. A number's pixels are those
// where its button differs from another level's button.
TEST_F(ChooseLevelTest, TheShippedLampsLeaveTheLevelNumbersClear) {
  Open("[game2]\nstats=e\n");
  Run(1500);
  CastMemberButton* button = chooser->GetButton(0);
  ASSERT_NE(button, nullptr);
  const std::string folder = sktest::Content("images/interface/ChooseLevel/");
  SDL_Surface* lamps = IMG_Load((folder + "lights.png").c_str());
  ASSERT_NE(lamps, nullptr);
  std::vector<SDL_Surface*> buttons;
  for (int n = 1; n <= 5; ++n) {
    buttons.push_back(IMG_Load((folder + "button" + std::to_string(n) + ".png").c_str()));
    ASSERT_NE(buttons.back(), nullptr) << n;
  }
  constexpr int kSize = 48, kLamp = 12;
  const auto differ = [](const Rgba& a, const Rgba& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 60;
  };
  int covered = 0;
  for (int i = 0; i < 4; ++i) {
    CastMemberImage* lamp = chooser->GetLight(0, i);
    const int ox = lamp->GetX() - button->GetX(), oy = lamp->GetY() - button->GetY();
    for (int frame = 0; frame < 6; ++frame)
      for (int y = 0; y < kLamp; ++y)
        for (int x = 0; x < kLamp; ++x) {
          const int bx = ox + x, by = oy + y;
          if (sktest::PixelAt(lamps, frame * kLamp + x, y).a < 128 || bx < 0 || by < 0 || bx >= kSize || by >= kSize)
            continue;
          // A pixel of some number under this lamp, in the button's look at rest.
          for (size_t a = 0; a < buttons.size(); ++a)
            for (size_t b = a + 1; b < buttons.size(); ++b)
              if (differ(sktest::PixelAt(buttons[a], bx, by), sktest::PixelAt(buttons[b], bx, by))) {
                ++covered;
                a = b = buttons.size();
              }
        }
  }
  EXPECT_EQ(covered, 0) << "lamp pixels over the levels' numbers";
  for (SDL_Surface* picture : buttons) SDL_FreeSurface(picture);
  SDL_FreeSurface(lamps);
}

// The shipped game descriptions' style names in the shipped fonts: each name
// stands inside its row, clear of the row's rounded left end (the panel's row
// bands start 72 pixels left of the names' centre) and of the level buttons.
TEST_F(ChooseLevelTest, TheShippedStyleNamesStandInsideTheirRows) {
  shellkit::UseShippedFonts();
  Resources::PurgeCfg(u"CFG_GAME_DESC");
  Resources::RegisterCfgName(u"CFG_GAME_DESC", Text::Widen(sktest::Content("cfg/gamedesc.cfg")));
  descriptions = Resources::GetCfg(u"CFG_GAME_DESC");
  stats = std::make_unique<PlayerStats>(Text::Widen(shellkit::FreshFile("Anna.plr", "")), true);
  constexpr int kCentre = 92, kHalf = 66, kButtons = 200;
  const int games = static_cast<int>(static_cast<double>(descriptions->Value(u"globals", u"maxGames", u"0")));
  ASSERT_GT(games, 0);
  for (int game = 1; game <= games; ++game) {
    chooser = std::make_unique<ChooseLevel>(&owner, stats.get(), descriptions);
    chooser->Open(game);
    Run(1500);
    for (int k = 1; k <= chooser->GetStyles(); ++k) {
      const int middle = 45 + 53 * (k - 1);
      int outside = 0;
      for (int y = middle - 12; y <= middle + 12; ++y)
        for (int x = 0; x < kButtons; ++x)
          if ((x < kCentre - kHalf || x > kCentre + kHalf) && !shellkit::Near(At(x, y), kPanel)) ++outside;
      EXPECT_EQ(outside, 0) << "game " << game << ": " << Text::Narrow(chooser->GetStyleName(k)->GetText());
    }
  }
}

}  // namespace
