// The plates solitaire on the shell's stage with a stepped clock: its
// options and their mends, the table's layout, the free rule, deals that
// clear when their groups are taken in the order they were dealt, taking
// groups with their coins, the take-backs and the answers of the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/RuntimeRandom.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/PlatesGame.h"
#include "tanglor3/minigames/PlatesPiece.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/PartsKit.h"

namespace {

// Makes Clocks public, so the tests can read scoreValue, and inherits the constructors, so
// GameFactory::MakeGame can build it like the game itself.
class SeenPlates : public PlatesGame {
 public:
  using PlatesGame::Clocks;
  using PlatesGame::PlatesGame;
};

// The key TestGame has to match program=TestGame in the configuration below, or the factory has no
// game to build. The table is static because callers get a reference to it.
const GameFactory& PlatesTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<SeenPlates>}}};
  return table;
}

// Puzzle 1 plays; the others are read by the tests.
constexpr const char* kPlatesCfg = R"([gobals]
program=TestGame
[SmartScreen]
whoAmI=Plates
pri=250000
maxObjects=0
[Puzzle1]
seed1=3
cols=6
rows=3
length=3
plates=6
[Puzzle2]
[Puzzle3]
cols=10
skipH=3,7
[Puzzle4]
cols=10
rows=4
plates=0
skipH=3,3,40,-1,x
skipV=9
[Puzzle5]
cols=5
rows=4
stacks=3
length=3
plates=10
skipV=1
[Puzzle6]
cols=6
rows=3
length=2
plates=4
[Puzzle7]
cols=5
rows=3
length=2
[Puzzle8]
cols=0
rows=0
stacks=0
length=1
[Puzzle9]
cols=22
rows=16
stacks=21
length=8
[Puzzle10]
cols=20
rows=2147483647
skipH=1,2
skipV=4
)";

// The fixture starts puzzle 1 once as a running game; the tests then load other puzzles' options
// into that same game and deal with chosen seeds, so a failing deal can be repeated.
class PlatesGameTest : public partskit::PartsStage {
 protected:
  PlatesGameTest() : PartsStage("firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n", "", PlatesTable()) {
    sktest::WriteText("cfg/minigames/testgame.cfg", kPlatesCfg);
    namespace fs = std::filesystem;
    // copy_file does not create missing directories, so they have to be there first;
    // overwrite_existing accepts a sheet left by an earlier test.
    fs::create_directories("images/minigames/Plates");
    for (const char* sheet : {"Plates.png", "Plates2.png"})
      fs::copy_file(sktest::Content(std::string("images/minigames/Plates/") + sheet),
                    std::string("images/minigames/Plates/") + sheet, fs::copy_options::overwrite_existing);
    Resources::RegisterImageResourceName(u"Plates", u"images/minigames/Plates/Plates.png,22,1,perpixel");
    Resources::RegisterImageResourceName(u"Plates2", u"images/minigames/Plates/Plates2.png,22,1,perpixel");
  }
  ~PlatesGameTest() override {
    // The stage deletes the pieces that left it before their sheets go.
    script.reset();
    // Reset by hand: the base class would release it only after this body, when the sheets are
    // already purged.
    stage.reset();
    for (const char16_t* sheet : {u"Plates", u"Plates2"}) Resources::PurgeImageResource(sheet);
  }

  // Gives null when the current game is not a SeenPlates, so each test asserts on the result
  // before it touches the game.
  SeenPlates* Play() {
    script->ChoosePuzzle(1);
    StartEntry(1);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(300);
    game = dynamic_cast<SeenPlates*>(script->GetCurrentGame());
    return game;
  }
  // Puzzle n's options, dealt from the seed.
  void Deal(int puzzle, int seed) {
    // The puzzle has to be chosen before its options are read, and the options read before
    // TryCreate uses them.
    script->ChoosePuzzle(puzzle);
    game->ReadOptions();
    // A frame lets the stage delete the plates of the last table.
    Frame();
    // Seeded once, outside the loop: seeding again for each attempt would repeat the same failed
    // deal until the attempts ran out.
    RuntimeRandom::Seed(seed);
    // As the game does: a deal that runs out of free plates is dealt again.
    bool dealt = false;
    for (int attempt = 0; attempt < PlatesGame::kDealAttempts && !dealt; ++attempt) {
      // Clears the plates of the last table, and on a further attempt those a failed deal left
      // behind.
      game->RemoveAllPlates();
      dealt = game->TryCreate();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(dealt) << "puzzle " << puzzle << " seed " << seed;
    // freeSides is a stored value, so it is brought up to date before a test reads it or clicks a
    // plate.
    game->RecountFree();
  }
  // The groups in the order they were dealt.
  std::vector<std::vector<PlatesPiece*>> Groups() {
    // Cuts dealOrder into runs of length plates: 18 plates in threes give six groups, places 0 to
    // 2, 3 to 5 and so on. The size must be a multiple of length, or the last run would reach past
    // the end. The pointers are of use only until the table is dealt again.
    std::vector<std::vector<PlatesPiece*>> groups;
    for (size_t i = 0; i < game->dealOrder.size(); i += game->length)
      groups.emplace_back(game->dealOrder.begin() + i, game->dealOrder.begin() + i + game->length);
    return groups;
  }
  // The player takes the group: a click on each plate.
  void Take(const std::vector<PlatesPiece*>& group) {
    // Expects an empty selection: a plate of the group that is already selected would be let go by
    // its click, and the group would stay incomplete.
    for (PlatesPiece* plate : group) game->PlateClicked(plate);
    Run(20);
  }

  // Not owned here; null until Play has run.
  SeenPlates* game = nullptr;
};

// Puzzle 2's section is empty, so the defaults show: 21 x 15 places in one layer are 315 plates,
// in threes 105 groups, over 21 kinds 5 groups each.
TEST_F(PlatesGameTest, OptionsGiveTheTableAndItsGroups) {
  ASSERT_NE(Play(), nullptr);
  Deal(2, 1);
  EXPECT_EQ(game->cols, 21);
  EXPECT_EQ(game->rows, 15);
  EXPECT_EQ(game->stacks, 1);
  EXPECT_EQ(game->length, 3);
  EXPECT_EQ(game->kinds, 21);
  EXPECT_EQ(game->groupCount, 105);
  EXPECT_EQ(game->perKind, 5);
  EXPECT_EQ(game->Plates().size(), 315u);

  Deal(3, 1);
  EXPECT_EQ(game->cols, 12) << "each skipped column adds one";
  EXPECT_EQ(game->skipH, (std::vector<int>{3, 7}));
  // Compares two truths, so it fails both for a plate in a skipped column and for a gap in any
  // other one.
  for (int c = 0; c < 12; ++c)
    EXPECT_EQ(game->plates[c][0][0] == nullptr, c == 3 || c == 7) << "column " << c;
}

TEST_F(PlatesGameTest, KindsAndSkipsAreMendedWhereTheyWouldLeavePlatesThatCannotBeTaken) {
  ASSERT_NE(Play(), nullptr);
  // The log goes on growing, so only what is written after this point is searched; a line from an
  // earlier step cannot satisfy the test.
  const size_t logFrom = sktest::LogText().size();
  script->ChoosePuzzle(4);
  game->ReadOptions();
  EXPECT_EQ(game->kinds, 1) << "no kind would divide by nothing";
  EXPECT_EQ(game->skipH, (std::vector<int>{3})) << "each column once, inside the table";
  EXPECT_EQ(game->skipV, std::vector<int>{});
  const std::string log = sktest::LogText().substr(logFrom);
  for (const char* line : {"0 kinds of plates become 1", "skipH: 3 is skipped once", "skipH: 40 is skipped once",
                           "skipH: -1 is skipped once", "\"x\" is no place", "skipV: 9 is skipped once"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // ReadOptions changes the options but leaves the plates of puzzle 1 on the table, so they go
  // before the new deal.
  Frame();
  game->RemoveAllPlates();
  ASSERT_TRUE(game->TryCreate());
  EXPECT_EQ(static_cast<int>(game->Plates().size()), game->groupCount * game->length) << "every plate is dealt";

  // In free play each win's base raises the kinds, never past the 21 there are.
  game->GetPlayerStats()->SetBase(8);
  // Base 8 runs into the limit of 21, while base 2 below stays under it at 6. The second reading
  // also shows that the kinds are worked out afresh from the puzzle and do not build on the last
  // result.
  game->ReadOptions();
  EXPECT_EQ(game->kinds, 21);
  game->GetPlayerStats()->SetBase(2);
  game->ReadOptions();
  EXPECT_EQ(game->kinds, 6);
  // The base is still 2 here, so the fall from 6 to 1 comes from the quest mode alone.
  game->SetQuestMode(1);
  game->ReadOptions();
  EXPECT_EQ(game->kinds, 1) << "a quest keeps the puzzle's own";
}

// A value out of range gives the default, not the nearest bound: cols=0 becomes 21 and not 1,
// stacks=21 becomes 1 and not 20, length=8 becomes 3 and not 7. In puzzle 10 the one skipped row
// lifts 2147483647 to 2147483648, more than a 32-bit int holds, and the log line has to show that
// sum unwrapped.
TEST_F(PlatesGameTest, ASizeTheTableCannotHoldGivesItsDefaultWithALogLine) {
  ASSERT_NE(Play(), nullptr);
  const struct {
    int puzzle;
    int cols, rows, stacks, length;
    std::vector<std::string> lines;
  } cases[] = {
      {8, 21, 15, 1, 3,
       {"[Puzzle8] cols=0 is out of 1..21: 21 is used", "[Puzzle8] rows=0 is out of 1..15: 15 is used",
        "[Puzzle8] stacks=0 is out of 1..20: 1 is used", "[Puzzle8] length=1 is out of 2..7: 3 is used"}},
      {9, 21, 15, 1, 3,
       {"[Puzzle9] cols=22 is out of 1..21: 21 is used", "[Puzzle9] rows=16 is out of 1..15: 15 is used",
        "[Puzzle9] stacks=21 is out of 1..20: 1 is used", "[Puzzle9] length=8 is out of 2..7: 3 is used"}},
      // Each skipped line counts: 20 columns and two skipped make 22.
      {10, 21, 15, 1, 3,
       {"[Puzzle10] cols=22 is out of 1..21: 21 is used",
        "[Puzzle10] rows=2147483648 is not a whole number in 1..15: 15 is used"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.puzzle);
    const size_t logFrom = sktest::LogText().size();
    script->ChoosePuzzle(c.puzzle);
    game->ReadOptions();
    EXPECT_EQ(game->cols, c.cols);
    EXPECT_EQ(game->rows, c.rows);
    EXPECT_EQ(game->stacks, c.stacks);
    EXPECT_EQ(game->length, c.length);
    const std::string log = sktest::LogText().substr(logFrom);
    for (const std::string& line : c.lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

// The flat plate lies at 448, 363. The stacked one lies at 645, 354: layer 2 moves it 12 right and
// 12 up, and the skipped row counts among the 5 rows. The priorities fit steps of 50 a column,
// 1000 a row and 10000 a layer, with the column's part taken off on the flat table and added on
// the stacked one.
TEST_F(PlatesGameTest, PlatesLieAndOverlapByTheirPlace) {
  ASSERT_NE(Play(), nullptr);
  Deal(1, 1);
  PlatesPiece* flat = game->plates[2][1][0];
  EXPECT_EQ(flat->homeX, 494 - 23 * 6 + 2 * 46);
  EXPECT_EQ(flat->homeY, 385 - 22 * 3 + 44);
  EXPECT_EQ(flat->GetPriority(), 221050 - 100 - 1000);
  Deal(5, 1);
  PlatesPiece* stacked = game->plates[4][2][2];
  EXPECT_EQ(stacked->homeX, 503 - 42 * 5 + 4 * 85 + 12);
  EXPECT_EQ(stacked->homeY, 406 - 42 * 5 + 2 * 85 - 12);
  EXPECT_EQ(stacked->GetPriority(), 220000 + 200 - 2000 - 20000);
}

TEST_F(PlatesGameTest, APlateIsFreeWithNothingOnItAndASideOpen) {
  ASSERT_NE(Play(), nullptr);
  Deal(5, 2);  // 5 columns, rows 0, 2, 3 and 4 (row 1 skipped), 3 layers
  // Marks the plate only; freeSides follows at the next recount, which sides makes before it
  // reads. The removals below add up, so the order of the checks matters.
  auto gone = [this](int c, int r, int l) { game->plates[c][r][l]->removed = true; };
  auto sides = [this](int c, int r, int l) {
    game->RecountFree();
    return game->plates[c][r][l]->freeSides;
  };
  EXPECT_EQ(sides(2, 0, 2), 0) << "both sides taken";
  EXPECT_EQ(sides(0, 0, 2), PlatesPiece::kLeftOpen) << "the table's edge";
  EXPECT_EQ(sides(4, 0, 2), PlatesPiece::kRightOpen);
  EXPECT_EQ(sides(2, 0, 1), 0) << "covered";
  gone(3, 0, 2);
  EXPECT_EQ(sides(2, 0, 2), PlatesPiece::kRightOpen) << "an empty place on the right";
  gone(1, 0, 2);
  EXPECT_EQ(sides(2, 0, 2), PlatesPiece::kLeftOpen | PlatesPiece::kRightOpen);
  EXPECT_EQ(sides(0, 0, 1), 0) << "covered, though at the table's edge";
  // Uncovers the plate at layer 1. The gaps made beside it so far are at layer 2 and do not count:
  // a side is open only when the neighbour on the plate's own layer is gone.
  gone(2, 0, 2);
  EXPECT_EQ(sides(2, 0, 1), 0) << "uncovered, both sides taken";
  gone(1, 0, 1);
  EXPECT_EQ(sides(2, 0, 1), PlatesPiece::kLeftOpen) << "uncovered, the left place empty";
}

// Taking the groups in the order they were dealt always clears the table.
TEST_F(PlatesGameTest, EveryDealClearsWhenItsGroupsAreTakenInTheOrderTheyWereDealt) {
  ASSERT_NE(Play(), nullptr);
  // A thousand deals: stacked with a skipped row, one layer with skipped columns, pairs.
  for (auto [puzzle, seeds] : {std::pair{5, 400}, std::pair{3, 200}, std::pair{6, 400}}) {
    for (int seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " seed " + std::to_string(seed));
      Deal(puzzle, seed);
      // Puzzle 5 deals 60 plates in 20 groups, puzzle 3 deals 150 in 50, puzzle 6 deals 18 in 9
      // pairs.
      ASSERT_EQ(static_cast<int>(game->dealOrder.size()), game->groupCount * game->length);
      for (const std::vector<PlatesPiece*>& group : Groups()) {
        // Counted once for the whole group, so its plates must all be free at the same moment; one
        // that is freed only by another of its own group fails.
        game->RecountFree();
        for (PlatesPiece* plate : group) {
          ASSERT_GT(plate->freeSides, 0) << "plate " << plate->col << "," << plate->row << "," << plate->layer;
          ASSERT_EQ(plate->kind, group.front()->kind);
        }
        // A loop of its own, after the checks, so that no plate is gone while the rest of its
        // group is still being looked at.
        for (PlatesPiece* plate : group) plate->removed = true;
      }
      ASSERT_EQ(game->Remaining(), 0);
    }
  }
}

TEST_F(PlatesGameTest, GroupsAreTakenAndEveryThirdShowersCoins) {
  ASSERT_NE(Play(), nullptr);
  Deal(1, 4);
  const std::vector<std::vector<PlatesPiece*>> groups = Groups();
  // Counts all the pieces on the stage, not coins alone: the number to compare with once coins
  // fly.
  const size_t coins = game->GetPieces().size();
  // A plate that is not free is refused; a click on a selected plate lets it go.
  PlatesPiece* blocked = game->plates[2][1][0];
  // Makes sure of the ground for the next check: the plate has neighbours on both sides, so the
  // click really meets a blocked one.
  ASSERT_EQ(blocked->freeSides, 0);
  game->PlateClicked(blocked);
  EXPECT_TRUE(game->selection.empty());
  game->PlateClicked(groups[0][0]);
  game->PlateClicked(groups[0][0]);
  EXPECT_TRUE(game->selection.empty());

  Take(groups[0]);
  Take(groups[1]);
  EXPECT_EQ(game->history.size(), 6u);
  // The third click completes the group, so the plate clicked last stands at the front of the
  // history.
  EXPECT_EQ(game->history.front(), groups[0].back()) << "the clicked plate first, then the selection";
  EXPECT_EQ(game->GetPieces().size(), coins);
  Take(groups[2]);
  EXPECT_EQ(game->GetPieces().size(), coins + 3) << "a coin from each plate of the third group";
  EXPECT_EQ(game->Remaining(), 18 - 9);
  // The remaining three groups; the last of them clears the table.
  for (size_t g = 3; g < groups.size(); ++g) Take(groups[g]);
  EXPECT_EQ(game->Remaining(), 0);
  EXPECT_TRUE(game->IsInputLocked()) << "the table is cleared: the win";
}

TEST_F(PlatesGameTest, TakeBacksRestoreTheLastGroupOrEveryGroup) {
  ASSERT_NE(Play(), nullptr);
  Deal(1, 5);
  const std::vector<std::vector<PlatesPiece*>> groups = Groups();
  // Two plates of a group of three stay a mere selection, which the key drops without touching the
  // history.
  game->PlateClicked(groups[0][0]);
  game->PlateClicked(groups[0][1]);
  game->OnSpaceKey();
  EXPECT_TRUE(game->selection.empty());
  EXPECT_EQ(game->Remaining(), 18) << "nothing taken: nothing comes back";

  Take(groups[0]);
  Take(groups[1]);
  game->OnSpaceKey();
  // Two groups leave 12 of 18 plates and the take-back makes 15. The count is right at once,
  // before the plates have moved; their places are checked only after the run below.
  EXPECT_EQ(game->Remaining(), 15);
  for (PlatesPiece* plate : groups[1]) {
    EXPECT_FALSE(plate->removed || plate->taken);
    EXPECT_EQ(plate->kind, plate->dealt);
  }
  Run(50);
  EXPECT_EQ(groups[1][0]->GetX(), groups[1][0]->homeX);
  // Taking the same group again shows that plates which came back can be played, and gives UndoAll
  // two groups to return.
  Take(groups[1]);
  game->UndoAll();
  EXPECT_EQ(game->Remaining(), 18);
  EXPECT_TRUE(game->history.empty());
}

// In a quest (a tour of mini-games) the HUD's two boxes show the puzzle's
// score and the quest's total: each group taken scores its speed bonus,
// a group taken back takes its points back, and the cleared table puts the
// score into the total, shown and kept in the progress file.
TEST_F(PlatesGameTest, InAQuestEachGroupScoresAndTheClearedTableAddsTheScoreToTheTotal) {
  ASSERT_NE(Play(), nullptr);
  // Set before the deal, because ReadOptions looks at the quest mode.
  game->SetQuestMode(1);
  ASSERT_TRUE(game->GetHud().score && game->GetHud().scoreTotal && game->GetPlayerStats());
  // A total that does not start at zero tells adding the score apart from overwriting the total
  // with it.
  game->GetPlayerStats()->curScore = 1000;
  game->SetCounter(1000);
  Deal(1, 4);
  const std::vector<std::vector<PlatesPiece*>> groups = Groups();
  auto shown = [](CastMemberTextImage* text) { return Text::Narrow(text->GetText()); };
  // The boxes show numbers with the locale's grouping, so the expected text is made by the same
  // formatting.
  auto grouped = [](int n) { return Text::Narrow(StringUtils::FormatNum(n, std::locale())); };
  Take(groups[0]);
  const int first = game->Clocks().scoreValue;
  EXPECT_GT(first, 0) << "the first group scores";
  EXPECT_EQ(shown(game->GetHud().score), grouped(first));
  Take(groups[1]);
  EXPECT_GT(game->Clocks().scoreValue, first) << "so does the second";
  game->OnSpaceKey();
  EXPECT_EQ(game->Clocks().scoreValue, first) << "the group taken back takes its points back";
  EXPECT_EQ(shown(game->GetHud().score), grouped(first));
  // Starts at 1: group 0 is still off the table, while group 1 has come back and is taken a second
  // time.
  for (size_t g = 1; g < groups.size(); ++g) Take(groups[g]);
  ASSERT_EQ(game->Remaining(), 0);
  const int won = game->Clocks().scoreValue;
  EXPECT_GT(won, first);
  // The sum also shows that the points group 1 gave back were not banked along with those of its
  // second taking.
  EXPECT_EQ(game->GetPlayerStats()->curScore, 1000 + won) << "the total takes the table's score";
  EXPECT_EQ(shown(game->GetHud().scoreTotal), grouped(1000 + won));
}

// The line under the top panel names the key that takes a group back, and
// that key does it for a player too: outside development the framework
// hands the game only Escape and Space.
TEST_F(PlatesGameTest, TheKeyTheLineNamesTakesTheLastGroupBackForAPlayer) {
  ASSERT_NE(Play(), nullptr);
  const std::string label = Text::Narrow(Resources::GetString(u"Phrase12"));
  const struct {
    const char* named;
    SDLKey key;
    char16_t unicode;
  } keys[] = {{"Space", SDLK_SPACE, u' '}, {"Key B", SDLK_b, u'b'}, {"B", SDLK_b, u'b'}};
  // A match must start the label and end in a colon, so "B" does not match a label that begins
  // with "Key B:".
  const auto* named = std::find_if(std::begin(keys), std::end(keys),
                                   [&](const auto& k) { return label.rfind(std::string(k.named) + ":", 0) == 0; });
  ASSERT_NE(named, std::end(keys)) << "a key the test knows: " << label;
  app.GetGameOptions()->_inDevelopment = 0;
  Deal(1, 5);
  Take(Groups()[0]);
  ASSERT_EQ(game->Remaining(), 15);
  // Sent through the app and not straight to the game, so the framework's choice of keys is part
  // of the test.
  app.OnKeyDown(named->key, KMOD_NONE, named->unicode);
  app.OnKeyUp(named->key, KMOD_NONE, named->unicode);
  Run(20);
  EXPECT_EQ(game->Remaining(), 18) << label;
}

TEST_F(PlatesGameTest, TheNoMovesMenuTakesBackRestartsOrDealsAgain) {
  ASSERT_NE(Play(), nullptr);
  Deal(1, 6);
  const std::vector<std::vector<PlatesPiece*>> groups = Groups();
  // Leaves 12 of 18 plates, so one group back reads 15 and every group back reads 18.
  auto takeTwo = [&] {
    Take(groups[0]);
    Take(groups[1]);
  };
  takeTwo();
  game->DialogButtonClicked(999, 1, 1);
  EXPECT_EQ(game->Remaining(), 15) << "1: the last group back";
  Take(groups[1]);
  game->DialogButtonClicked(999, 2, 1);
  EXPECT_EQ(game->Remaining(), 18) << "2: every group back";
  takeTwo();
  // Set by hand, so that the 0 after the answer is the answer's doing.
  game->playing = 1;
  game->DialogButtonClicked(999, 3, 1);
  EXPECT_EQ(game->Remaining(), 18) << "3: every group back";
  EXPECT_EQ(game->playing, 0) << "3: the clock waits for the next click";
  const int puzzle = script->GetFlow().currentPuzzle;
  // This answer deals a new table, so the pointers in groups are not used after it.
  game->DialogButtonClicked(999, 4, 1);
  Run(100);
  EXPECT_EQ(script->GetFlow().currentPuzzle, puzzle) << "4: the same puzzle dealt again";
}

// 5 x 3 places make 15 plates, in pairs 7 groups with 1 left over: the numbers in the log line.
TEST_F(PlatesGameTest, PlacesThatMakeNoWholeGroupsAreNeverPlayed) {
  ASSERT_NE(Play(), nullptr);
  const size_t logFrom = sktest::LogText().size();
  script->ChoosePuzzle(7);
  game->ReadOptions();
  // Goes through the game's own start of a puzzle, since Deal would fail its assertion on a table
  // that cannot be dealt.
  game->NewPuzzle();
  const std::string log = sktest::LogText().substr(logFrom);
  EXPECT_NE(log.find("Anything Can Happen Plates/Length mismatch = 15, 2, 7, 1"), std::string::npos);
  EXPECT_NE(log.find("Create Grid Failed"), std::string::npos);
  // The mismatch comes from the number of places and not from chance, so dealing again could not
  // help.
  EXPECT_EQ(log.find("Init Plates Retries = 1"), std::string::npos) << "the same places fail every time";
  EXPECT_TRUE(game->Plates().empty());
  EXPECT_TRUE(game->IsInputLocked());
  Run(100);
  EXPECT_NE(script->GetFlow().currentPuzzle, 7) << "the screen moves on";
}

}  // namespace
