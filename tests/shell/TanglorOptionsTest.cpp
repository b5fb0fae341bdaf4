// The main puzzle's keys and what it derives from them: laps by level,
// matches, singles, the depth gap of a pair by puzzle and option, the caps
// of the game's tables, the quest's label, and the two tracking lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/shell/TanglorKit.h"

namespace {

using tanglorkit::Keys;
using tanglorkit::SeenTanglor;

// Each test on this fixture builds one game on puzzle 1, then either hands it other puzzles' keys
// through Reread and looks at what the game made of them, or writes a section and has ReadKeys
// turn it into a bare Options. The TanglorDerive tests further down use no fixture and call Derive
// with values made in memory.
class TanglorOptionsTest : public tanglorkit::TanglorStage {
 protected:
  // The settings text is one key=value a line and goes to the stage before a game is built, so a
  // test that needs other settings needs a fixture of its own.
  TanglorOptionsTest() : TanglorStage("difficulty=100\ngameOption10=1\n") {}
};

// Caps and the quest's gate are told apart by asking for more than either allows: 70 stars come
// back as 50 in and out of a quest, while 40 coins come back as 0 outside one and as 15 inside.
// With no coins key at all the quest gives 5.
TEST_F(TanglorOptionsTest, AnEmptySectionGivesPlainPairsAndTheQuestAloneGetsCoinsAndWords) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  Reread(game, 40, {});
  // Used for the first reading only; after each later Reread the checks ask GetOptions anew.
  const TanglorGame::Options& o = game->GetOptions();
  EXPECT_EQ(o.gameStyle, 0);
  EXPECT_EQ(o.threes, 0);
  EXPECT_EQ(game->GetStartLaps(), 900) << "the top level takes nothing off";
  EXPECT_EQ(o.stars, 0);
  EXPECT_EQ(o.puzzleTiles, 0);
  EXPECT_EQ(o.coins, 0) << "outside a quest there are no coins";

  Reread(game, 40, {{"puzzleTiles", "3"}, {"coins", "40"}, {"stars", "70"}});
  EXPECT_EQ(game->GetOptions().puzzleTiles, 0) << "nor tiles, whatever the keys say";
  EXPECT_EQ(game->GetOptions().stars, 50);

  // The mode goes on before the next Reread, so that the coins are worked out under it. Set after
  // the reading, it would leave the checks looking at numbers made for free play.
  game->SetQuestMode(1);
  Reread(game, 40, {{"coins", "40"}, {"stars", "70"}});
  EXPECT_EQ(game->GetOptions().coins, 15);
  EXPECT_EQ(game->GetOptions().stars, 50);
  Reread(game, 40, {});
  EXPECT_EQ(game->GetOptions().coins, 5);
}

// 901 is one past a step of 25, so rounding down or to the nearest would give 900 and only
// rounding up gives 925.
TEST_F(TanglorOptionsTest, LapsAreRoundedUpToTwentyFivesAfterTheLevelsTakeOff) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  // The level is pinned first because each level below 4 takes laps off before the rounding: at
  // level 3 the same 901 would be 876 and round up to 900, not 925.
  ASSERT_EQ(game->GetLevel(), 4);
  Reread(game, 40, {{"startLaps", "901"}});
  EXPECT_EQ(game->GetStartLaps(), 925);
  // The laps left start from the rounded number, not from the 901 written in the section.
  EXPECT_EQ(game->GetLapsLeft(), 925);
}

// One key can settle another field or the hints. fixBox alone turns boxIt on and leaves the hints,
// threes takes the hints away unless maxMatch comes with it, gameStyle 2 takes them away, and
// gridLock empties the stars even when the section asks for five.
TEST_F(TanglorOptionsTest, SwitchesThatTurnOthersOnOrOff) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  Reread(game, 40, {{"fixBox", "60"}});
  EXPECT_EQ(game->GetOptions().boxIt, 1);
  EXPECT_TRUE(game->HintsAllowed());
  Reread(game, 40, {{"threes", "1"}});
  EXPECT_FALSE(game->HintsAllowed());
  Reread(game, 40, {{"threes", "1"}, {"maxMatch", "1"}});
  EXPECT_TRUE(game->HintsAllowed());
  Reread(game, 40, {{"gameStyle", "2"}});
  EXPECT_FALSE(game->HintsAllowed());
  Reread(game, 40, {{"gridLock", "1"}, {"stars", "5"}});
  EXPECT_EQ(game->GetOptions().stars, 0);
}

// Free play uses strength 50, which leaves the gap as the puzzle gives it.
TEST_F(TanglorOptionsTest, TheDepthGapOfAPairByPuzzleAndOption) {
  // One game serves every row: the puzzle number picks the starting gap, and the row's keys then
  // replace or limit it.
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  struct Case {
    int puzzle;
    Keys keys;
    int gap;
  };
  // The rows pin an order among the rules. A key such as threes replaces the puzzle's own gap (300
  // becomes 25 on puzzle 7), a written maxPriorityDistance is held to 300 at most (400 gives 300,
  // 120 stays), and absPriorityDistance has the last word, even with a 7 far under puzzle 8's 86.
  const Case cases[] = {
      {1, {}, 2},
      {6, {}, 26},
      {7, {}, 300},
      {8, {}, 86},
      {10, {}, 170},
      {7, {{"threes", "1"}}, 25},
      {8, {{"split", "1"}}, 45},
      {8, {{"blackWhite", "1"}}, 75},
      {8, {{"maxPriorityDistance", "400"}}, 300},
      {8, {{"maxPriorityDistance", "120"}}, 120},
      {8, {{"double", "1"}}, 50},
      {8, {{"smallTop", "50"}, {"mixPieces", "30"}}, 6},
      {8, {{"absPriorityDistance", "7"}}, 7},
  };
  for (const Case& c : cases) {
    Reread(game, c.puzzle, c.keys);
    // The message gives the puzzle and how many keys were written, since several rows share puzzle
    // 8 and the gap alone would not tell which one failed.
    EXPECT_EQ(game->GetPriorityDistance(), c.gap) << "puzzle " << c.puzzle << " with " << c.keys.size() << " keys";
  }
}

// Numbers that would overflow the game's sums, divide by zero, outgrow its
// tables or blow its pictures up are kept to what takes them, and said so
// with the file, section, key and the value used.
TEST_F(TanglorOptionsTest, DesignersNumbersPastWhatTakesThemAreKeptAndSaid) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  using Field = int (*)(SeenTanglor*);
  // Each row writes one number past its range and expects two things: the value the game then
  // uses, and the log's words for it. Most are held to the nearer end, so 0 for blockerSpan
  // becomes 1; text that is no whole number, such as 1e999, gives 0 for forcePercent instead.
  const struct {
    const char* key;
    const char* value;
    // A getter rather than a field, since not every key ends up as an option to look at:
    // backPieces shows as the count of singles. border shows only through the margin, where the
    // player's strength is added on top, so that row asks whether the margin stays within 300 + 20
    // and answers 1 or 0.
    Field field;
    int used;
    // The part of the log line that follows the key and the value as written: the range, then the
    // value used.
    const char* line;
  } cases[] = {
      {"useAllGloams", "40", [](SeenTanglor* g) { return g->GetOptions().useAllGloams; }, 29, "is out of 0..29: 29"},
      {"dragMatch", "60", [](SeenTanglor* g) { return g->GetOptions().dragMatch; }, 50, "is out of 0..50: 50"},
      {"backPieces", "300", [](SeenTanglor* g) { return g->GetSingleCount(); }, 200, "is out of 0..200: 200"},
      {"stars", "2147483647", [](SeenTanglor* g) { return g->GetOptions().stars; }, 50, "is out of 0..50: 50"},
      {"starDepth", "2147483647", [](SeenTanglor* g) { return g->GetOptions().starDepth; }, 10000,
       "is out of 0..10000: 10000"},
      {"blockerSpan", "0", [](SeenTanglor* g) { return g->GetOptions().blockerSpan; }, 1, "is out of 1..10000: 1"},
      {"tanglorShadow", "2147483647", [](SeenTanglor* g) { return g->GetOptions().tanglorShadow; }, 50,
       "is out of -50..50: 50"},
      {"additionalItems", "2147483647", [](SeenTanglor* g) { return g->GetOptions().additionalItems; }, 1000,
       "is out of 0..1000: 1000"},
      {"sizePercentMax", "2147483647", [](SeenTanglor* g) { return g->GetOptions().sizePercentMax; }, 200,
       "is out of 1..200: 200"},
      {"forcePercent", "1e999", [](SeenTanglor* g) { return g->GetOptions().forcePercent; }, 0,
       "is not a whole number in 0..200: 0"},
      {"noTimer", "-2147483648", [](SeenTanglor* g) { return g->GetOptions().noTimer; }, 0, "is out of 0..1: 0"},
      {"border", "2147483647", [](SeenTanglor* g) { return g->GetMarginX() <= 300 + 20 ? 1 : 0; }, 1,
       "is out of 0..300: 300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The log's length before the reading; only what is logged after it is searched, so that a
    // line from an earlier row cannot satisfy this one.
    const size_t from = sktest::LogText().size();
    Reread(game, 40, {{c.key, c.value}});
    EXPECT_EQ(c.field(game), c.used);
    const std::string line = std::string("[Puzzle40] ") + c.key + "=";
    const std::string log = sktest::LogText().substr(from);
    // The section and key are found first and the range is then searched from there on, so a
    // complaint about another key earlier in the text does not count.
    const size_t at = log.find(line);
    // Asserted, because a search starting at npos would only fail a second time with a less
    // telling message.
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find(c.line, at), std::string::npos) << log;
  }
}

// The label is asked for under three states of the script's flow, and the log and history are
// checked for what the reading of puzzle 7 wrote. The game is closed in the middle, so nothing
// after DestroyGame may use the pointer.
TEST_F(TanglorOptionsTest, TheQuestLabelAndTheTrackingLines) {
  SeenTanglor* game = Build(1, {}, false);
  ASSERT_NE(game, nullptr);
  // Taken before Reread, since the two tracking lines looked for further down are logged from here
  // on.
  const size_t from = sktest::LogText().size();
  Reread(game, 7, {{"mixPieces", "9"}, {"speed", "800"}});
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "2 - 2");
  script->Flow().gameId = 109;
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "SP - 2");
  // The game id is moved off 109 before the quest's label is asked for, so that the next
  // expectation does not rest on the special id.
  script->Flow().gameId = 17;
  // In a quest, the step: the quest's fifth step plays the first heap of
  // its second heap game, after the second heap of the first.
  game->SetQuestMode(1);
  script->Flow().currentPuzzle = 5;
  EXPECT_EQ(Text::Narrow(game->PuzzleLabel()), "1 - 5");
  // Quest mode and the puzzle number are set back before the game is closed, so that the closing
  // does not run under the quest's state.
  game->SetQuestMode(0);
  script->Flow().currentPuzzle = 7;
  const std::string log = sktest::LogText().substr(from);
  // Both lines carry the keys just read: 9 for mixPieces and 800 for speed. The laps are 900
  // because the section names none and the level takes none off.
  EXPECT_NE(log.find("Puz = 7, Replays = 0, Strength = 50, Matches = 9, Speed = 800, Laps = 900"), std::string::npos);
  EXPECT_NE(log.find("BTRACK =  7,  0, 50,  9,  0:00,  900, 900,   0,   0, "), std::string::npos);
  script->DestroyGame();  // the history file is complete once the game has closed it
  const std::vector<std::string> history = HistoryLines();
  bool both = false;
  // The two lines must stand next to each other, BTRACK first. The bound i + 1 < size() keeps the
  // look at the following line inside the list and also holds for an empty history, and rfind with
  // position 0 is a test of how the line begins.
  for (size_t i = 0; i + 1 < history.size(); ++i)
    both = both || (history[i].rfind("BTRACK = ", 0) == 0 && history[i + 1].rfind("Puz = 7", 0) == 0);
  EXPECT_TRUE(both) << "both lines go to the play history: " << ::testing::PrintToString(history);
}


// A section's keys land in their own fields; a missing key keeps the default
// a fresh Options holds, so the defaults have one home.
TEST_F(TanglorOptionsTest, EachKeyOfASectionLandsInItsOwnField) {
  using Options = TanglorGame::Options;
  using Change = void (*)(Options&);
  // Each row writes a few keys and tells by a function how a default Options should then differ.
  // Some rows pin what happens to values that are not taken as written: a mixPieces of 0 becomes
  // 1, a gridScale of 3 becomes 1.0, and a bigText with a path in it leaves the default.
  const struct {
    Keys keys;
    Change change;
  } cases[] = {
      {{}, [](Options&) {}},
      {{{"gloamGame", "-7"}}, [](Options& o) { o.gloamGame = -7; }},
      {{{"double", "1"}}, [](Options& o) { o.doubleOn = 1; }},
      {{{"mixPieces", "0"}}, [](Options& o) { o.mixPieces = 1; }},
      {{{"sizePercentMax", "90"}, {"sizePercentMatch", "30"}},
       [](Options& o) {
         o.sizePercentMax = 90;
         o.sizePercentMatch = 30;
       }},
      {{{"gridScale", "0.75"}}, [](Options& o) { o.gridScale = 0.75; }},
      {{{"gridScale", "3"}}, [](Options& o) { o.gridScale = 1.0; }},
      {{{"useCollection", "fruit,tools"}}, [](Options& o) { o.useCollection = u"fruit,tools"; }},
      {{{"bigText", "Moon"}}, [](Options& o) { o.bigText = u"Moon"; }},
      {{{"bigText", "../Moon"}}, [](Options&) {}},
      {{{"lockBackPieces", "0"}, {"anywhere", "0"}},
       [](Options& o) {
         o.lockBackPieces = 0;
         o.anywhere = 0;
       }},
  };
  // The game is built but not looked at; the test works on the config and calls ReadKeys itself.
  ASSERT_NE(Build(1, {}, false), nullptr);
  ConfigFile* config = Resources::GetCfg(u"CFG_tanglor");
  ASSERT_NE(config, nullptr);
  for (const auto& c : cases) {
    // Every row writes the same section, and the comparison below covers the whole Options, so a
    // key left over from the row before would show as a difference.
    WriteKeys(config, 41, c.keys);
    // Starts from the defaults in the type itself, so a changed default needs no change here.
    Options expected;
    c.change(expected);
    const Options read = TanglorGame::ReadKeys(config, u"Puzzle41");
    // Whole structs are compared rather than the one field, which also catches a key that lands in
    // a second field.
    EXPECT_TRUE(read == expected) << ::testing::PrintToString(c.keys);
  }
}

// Every whole-number key of a section, with a value of its own that no
// default holds, and what a kept key is held to (0, 0: read as written).
struct NumberKeyRow {
  // The name as the section spells it. It need not match the field: the key double fills doubleOn.
  const char* key;
  // A pointer to member, so that one loop can set and read a different field for each row.
  int TanglorGame::Options::*field;
  // Must differ from the field's default, or a key that was never read would pass; the test
  // asserts this for each row.
  int value;
  // Equal ends mean that no range is tested for the key, and the loop skips the checks at the
  // edges.
  int least, most;
};
using O = TanglorGame::Options;
// A pair takes two objects, so the table holds half as many pairs. The log test above writes the
// limit of additionalItems as 1000, so a change of kObjects has to be carried over to that row
// too.
constexpr int kPairs = TanglorGame::kObjects / 2;
// The keys without a range have values from 101 up, each used once, so that two of them swapped
// show even when all are read together. Keys with a range take a value inside it; several of these
// share a 1 or a 2, and for them it is the reading of each key alone that shows a swap.
const NumberKeyRow kNumberKeyRows[] = {
    {"gloamGame", &O::gloamGame, 101, 0, 0},
    {"gloamScoring", &O::gloamScoring, 102, 0, 0},
    {"mixPieces", &O::mixPieces, 17, 1, kPairs},
    {"gloamSpan", &O::gloamSpan, -4, -TanglorGame::kObjects, TanglorGame::kObjects},
    {"gloamStart", &O::gloamStart, 6, -TanglorGame::kObjects, TanglorGame::kObjects},
    {"gloamAddCheck", &O::gloamAddCheck, 103, 0, 0},
    {"bgBump", &O::bgBump, -37, -100, 100},
    {"forceBG", &O::forceBG, 104, 0, 0},
    {"blockerDepth", &O::blockerDepth, 4321, 0, 10000},
    {"blockerSpan", &O::blockerSpan, 987, 1, 10000},
    {"bumpDown", &O::bumpDown, 9, 0, kPairs},
    {"multiTrick", &O::multiTrick, 13, 0, TanglorGame::kObjects},
    {"tanglorShadow", &O::tanglorShadow, -12, -50, 50},
    {"bonusLevel", &O::bonusLevel, 105, 0, 0},
    {"gridLock", &O::gridLock, 2, 0, 2},
    {"startLaps", &O::startLaps, 1234, 0, 99999},
    {"takeOff", &O::takeOff, 75, 0, 99999},
    {"anywhere", &O::anywhere, 106, 0, 0},
    {"blackWhite", &O::blackWhite, 3, 0, 3},
    {"fuzzyBlack", &O::fuzzyBlack, 107, 0, 0},
    {"gameStyle", &O::gameStyle, 1, 0, 2},
    {"goodOnly", &O::goodOnly, 108, 0, 0},
    {"double", &O::doubleOn, 1, 0, 1},
    {"doubleStyle", &O::doubleStyle, 2, 0, 3},
    {"coins", &O::coins, 11, 0, TanglorGame::kCoins},
    {"puzzleTiles", &O::puzzleTiles, 7, 0, TanglorGame::kPuzzleTiles},
    {"border", &O::border, 222, 0, 300},
    {"stars", &O::stars, 33, 0, TanglorGame::kStars},
    {"upTop", &O::upTop, 109, 0, 0},
    {"everyOther", &O::everyOther, 110, 0, 0},
    {"allDrag", &O::allDrag, 111, 0, 0},
    {"hogPile", &O::hogPile, 112, 0, 0},
    {"spread", &O::spread, 113, 0, 0},
    {"afterDrag", &O::afterDrag, 114, 0, 0},
    {"dragMatch", &O::dragMatch, 44, 0, TanglorGame::kStars},
    {"starDepth", &O::starDepth, 5555, 0, 10000},
    {"useFlashLight", &O::useFlashLight, 115, 0, 0},
    {"samePriority", &O::samePriority, 2, 0, 2},
    {"keepAddingItems", &O::keepAddingItems, 14, 0, kPairs},
    {"additionalItems", &O::additionalItems, 16, 0, kPairs},
    {"noTimer", &O::noTimer, 1, 0, 1},
    {"autoHintSeconds", &O::autoHintSeconds, 3333, 0, 3600},
    {"useAlternates", &O::useAlternates, 116, 0, 0},
    {"useAllGloams", &O::useAllGloams, 27, 0, TanglorGame::kGloamKinds},
    {"easyStart", &O::easyStart, 18, 0, TanglorGame::kObjects},
    {"minDistance", &O::minDistance, 1777, 0, 2000},
    {"speed", &O::speed, 45678, 0, 60000},
    {"lockBackPieces", &O::lockBackPieces, 117, 0, 0},
    {"smallTop", &O::smallTop, 123, 0, 200},
    {"backOff", &O::backOff, 19, 0, TanglorGame::kSingles},
    {"split", &O::split, 118, 0, 0},
    {"fuzzy", &O::fuzzy, 254, 0, 255},
    {"skew", &O::skew, 119, 0, 0},
    {"bigAndSmall", &O::bigAndSmall, 120, 0, 0},
    {"boxIt", &O::boxIt, 1888, 0, 2000},
    {"fixBox", &O::fixBox, 1999, 0, 2000},
    {"threes", &O::threes, 1, 0, 1},
    {"maxMatch", &O::maxMatch, 121, 0, 0},
    {"noMatch", &O::noMatch, 122, 0, 0},
    {"forcePercent", &O::forcePercent, 177, 0, 200},
    {"sizePercentMatch", &O::sizePercentMatch, 188, 1, 200},
    {"sizePercentNoMatch", &O::sizePercentNoMatch, 199, 1, 200},
    {"sizePercentMax", &O::sizePercentMax, 166, 1, 200},
};

// Each key of the section alone lands in its own field and in no other; a
// kept key past either end is held to it. Then all of them together, so
// that a key read twice or over another shows too.
TEST_F(TanglorOptionsTest, EveryKeyOfASectionLandsInItsOwnFieldAndIsHeldToItsRange) {
  ASSERT_NE(Build(1, {}, false), nullptr);
  ConfigFile* config = Resources::GetCfg(u"CFG_tanglor");
  ASSERT_NE(config, nullptr);
  // Writes the keys to the one test section and reads it straight back, so each call stands for a
  // section that holds just those keys.
  auto read = [config](const Keys& keys) {
    WriteKeys(config, 41, keys);
    return TanglorGame::ReadKeys(config, u"Puzzle41");
  };
  // The loop gathers each row's key here and its value in everyKey, for the single reading of all
  // of them at the end.
  Keys all;
  O everyKey;
  for (const NumberKeyRow& row : kNumberKeyRows) {
    SCOPED_TRACE(row.key);
    // O() is a fresh Options, so the value is checked against the default as it stands now and the
    // row fails at once if a new default happens to equal it.
    ASSERT_NE(O().*row.field, row.value) << "a value no default holds";
    O expected;
    expected.*row.field = row.value;
    EXPECT_TRUE(read({{row.key, std::to_string(row.value)}}) == expected);
    everyKey.*row.field = row.value;
    all[row.key] = std::to_string(row.value);
    if (row.least == row.most) continue;
    // One below the least and one above the most must come back as the ends. The most itself is
    // read as well, so that a limit set one too low shows: for gridLock, -1 gives 0, 3 gives 2,
    // and 2 stays 2.
    EXPECT_EQ(read({{row.key, std::to_string(row.least - 1)}}).*row.field, row.least);
    EXPECT_EQ(read({{row.key, std::to_string(row.most + 1)}}).*row.field, row.most);
    EXPECT_EQ(read({{row.key, std::to_string(row.most)}}).*row.field, row.most);
  }
  // The three keys that are not whole numbers, one fraction and two texts, cannot go through a
  // pointer to an int field and so carry a setter instead.
  const struct {
    const char* key;
    const char* value;
    void (*set)(O&);
  } others[] = {
      {"gridScale", "0.65", [](O& o) { o.gridScale = 0.65; }},
      {"useCollection", "tools", [](O& o) { o.useCollection = u"tools"; }},
      {"bigText", "Moon", [](O& o) { o.bigText = u"Moon"; }},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.key);
    O expected;
    other.set(expected);
    EXPECT_TRUE(read({{other.key, other.value}}) == expected);
    // The same setter fills the combined expectation, so the single and the joint reading cannot
    // drift apart.
    other.set(everyKey);
    all[other.key] = other.value;
  }
  // 63 number rows and these 3. The map keeps one entry a key, so a row entered twice or left out
  // changes the count; a new key needs a row above and a new number here.
  EXPECT_EQ(all.size(), 66u);
  EXPECT_TRUE(read(all) == everyKey) << "all the keys together";
}

// The numbers a puzzle derives from its keys, its level, the player's
// strength and replays and the game options, without a game on the stage:
// each case names the number it looks at.
namespace derive {
using Options = TanglorGame::Options;
using Setting = TanglorGame::Setting;
using Derived = TanglorGame::Derived;
// One row: start from defaults, let options and setting change them, run Derive, and compare the
// one number picked out. The members are plain function pointers, so the lambdas given for them
// may not capture anything.
struct Case {
  const char* what;
  void (*options)(Options&);
  void (*setting)(Setting&);
  int (*number)(const Derived&);
  int expected;
};
// Stands for a section that changes nothing; a row with it works on the defaults.
constexpr auto none = [](Options&) {};
// Leaves a default Setting: no quest, the top level and strength 50, which the rows below rely on
// when they name only what they change.
constexpr auto freePlay = [](Setting&) {};
// The numbers a case may look at.
constexpr auto laps = [](const Derived& d) { return d.startLaps; };
// Pairs after a quest's bump: five for each level below the top by default, and never fewer than
// one. Outside a quest the count stays as the key gives it, whatever the level.
constexpr auto matches = [](const Derived& d) { return d.matchCount; };
// Yes-or-no results are told as 1 and 0 here and below, so that every row can use the same
// int-returning pointer.
constexpr auto counter = [](const Derived& d) { return d.showCounter ? 1 : 0; };
// On a grid these are its single cells less two a pair when gridLock is on, or less backOff in the
// plain layout: 71 - 3 = 68. With gridLock 2 and 30 pairs the sum 49 - 60 is negative and gives 0.
constexpr auto singles = [](const Derived& d) { return d.singleCount; };
// From a border of 70 up, the expected heights are 30 plus half the border in whole numbers: 75
// gives 30 + 37 = 67 and 70 gives 65. One of 69 is used as it is, so the height drops by four
// where the rule sets in.
constexpr auto marginY = [](const Derived& d) { return d.marginY; };
constexpr auto speed = [](const Derived& d) { return d.options.speed; };
// At strength 50 the gap is the puzzle's own. The other expected values fit ten times the gap over
// a whole divisor that shrinks as strength grows: for puzzle 8, 860 / 7 = 122 at 100, 860 / 15 =
// 57 at -60, and 860 / 1 = 860 at 300, where the divisor can go no lower.
constexpr auto gap = [](const Derived& d) { return d.priorityDistance; };
constexpr auto hints = [](const Derived& d) { return d.hintsAllowed ? 1 : 0; };
constexpr auto gloams = [](const Derived& d) { return d.gloamCount; };
constexpr auto fuzzyBlack = [](const Derived& d) { return d.options.fuzzyBlack; };
constexpr auto blackWhite = [](const Derived& d) { return d.options.blackWhite; };
constexpr auto noPair = [](const Derived& d) { return d.noPair ? 1 : 0; };
// The band's height is 400 less five a star, and 0 when neither upTop nor everyOther is set. The
// rows also pin when the stars are taken away: allDrag does it before the height is worked out,
// the grid after it.
constexpr auto upTop = [](const Derived& d) { return d.options.upTop; };
constexpr auto stars = [](const Derived& d) { return d.options.stars; };
// Derive caps the coins but does not ask for a quest: 7 stay 7 in free play here, while a game on
// the stage outside a quest shows 0.
constexpr auto coins = [](const Derived& d) { return d.options.coins; };
// The border after Derive, not the key. A fifth of the player's strength is added, 10 at the
// default 50, so a key of 60 gives 70; two or more replays take 5 off, and the result is at least
// 20. allDrag adds its 70 on top: 75 + 70 = 145.
constexpr auto border = [](const Derived& d) { return d.options.border; };
constexpr auto marginX = [](const Derived& d) { return d.marginX; };
constexpr auto smallTop = [](const Derived& d) { return d.options.smallTop; };
constexpr auto backOff = [](const Derived& d) { return d.options.backOff; };
// Packs three numbers into one so that a single row checks them all: 11771 is 11 columns, 7 rows
// and 71 singles, and 9649 is 9, 6 and 49. It can be read back only while the rows stay under 10
// and the singles under 100.
constexpr auto grid = [](const Derived& d) { return 1000 * d.gridColumns + 100 * d.gridRows + d.gridSingles; };
constexpr auto boxIt = [](const Derived& d) { return d.options.boxIt; };
constexpr auto blinkOff = [](const Derived& d) { return d.lastLapBlinkOff ? 1 : 0; };

// Taking the array by reference lets the compiler work out N, so a table can grow without a count
// to keep in step.
template <size_t N>
void Expect(const Case (&cases)[N]) {
  // Stands in for the config when Derive asks for a key: it answers with the default it is
  // offered, as if the section held no such key. The two numbers of the range are not looked at.
  const TanglorGame::KeyReader defaults = [](const char16_t*, int def, int, int) { return def; };
  for (const Case& c : cases) {
    // Options and Setting are made anew for each row, so the order of the rows does not matter and
    // nothing carries over.
    Options o;
    c.options(o);
    Setting s;
    c.setting(s);
    // Expected, not asserted: a changed rule shows every row it breaks in one run, each by its own
    // words.
    EXPECT_EQ(c.number(TanglorGame::Derive(o, s, defaults)), c.expected) << c.what;
  }
}

}  // namespace derive

TEST(TanglorDerive, ThePuzzlesNumbersFromItsKeysAndSetting) {
  using namespace derive;
  // The laps rows show the order of the steps: 910 at level 1 first loses 3 x 25, which makes 835,
  // and is then rounded up to 850. Rounding first would give 925 - 75, which is 850 too, so it is
  // the values on and just past a step in the next test that hold the edges.
  const Case cases[] = {
      {"the top level takes no laps off", none, freePlay, laps, 900},
      {"two levels below take two steps off", none, [](Setting& s) { s.level = 2; }, laps, 850},
      {"a count off the steps of 25 rounds up",
       [](Options& o) { o.startLaps = 910; }, [](Setting& s) { s.level = 1; }, laps, 850},
      {"free play keeps the pairs", [](Options& o) { o.mixPieces = 10; }, [](Setting& s) { s.level = 2; }, matches, 10},
      {"a quest's level bumps pairs down", [](Options& o) { o.mixPieces = 12; },
       [](Setting& s) {
         // One level below the top takes five off: 12 - 5 = 7.
         s.questMode = true;
         s.level = 3;
       },
       matches, 7},
      {"a bump past the pairs leaves one", [](Options& o) { o.mixPieces = 10; },
       [](Setting& s) {
         // Two levels below the top take ten off, which leaves 0 pairs; one is kept so that there
         // is something to play.
         s.questMode = true;
         s.level = 2;
       },
       matches, 1},
      {"the lap counter shows in a quest with its option",
       none, [](Setting& s) { s.questMode = s.lapCounter = true; }, counter, 1},
      {"not without its option", none, [](Setting& s) { s.questMode = true; }, counter, 0},
      {"nor on the grid", [](Options& o) { o.gridLock = 1; }, [](Setting& s) { s.questMode = s.lapCounter = true; },
       counter, 0},
      {"nor with noTimer", [](Options& o) { o.noTimer = 1; }, [](Setting& s) { s.questMode = s.lapCounter = true; },
       counter, 0},
      {"free grid cells less backOff are singles", [](Options& o) { o.backOff = 3; }, freePlay, singles, 68},
      {"threes lay no singles", [](Options& o) { o.threes = 1; }, freePlay, singles, 0},
      {"the small grid fills what its pairs leave",
       [](Options& o) {
         // The small grid has 49 single cells and ten pairs take 20 of them.
         o.gridLock = 2;
         o.mixPieces = 10;
       },
       freePlay, singles, 29},
      {"a wide border halves its height", none, freePlay, marginY, 67},
      {"replays narrow the border", none, [](Setting& s) { s.replays = 4; }, marginY, 65},
      {"spread fixes the margins", [](Options& o) { o.spread = 1; }, freePlay, marginY, 120},
      {"free play keeps the speed", none, freePlay, speed, 1000},
      {"a quest's strength quickens it", none,
       [](Setting& s) {
         // Above zero, each point of strength takes 5 off the speed number: 1000 - 50 x 5 = 750.
         s.questMode = true;
         s.strength = 50;
       },
       speed, 750},
      {"replays slow it again", none,
       [](Setting& s) {
         // The first replay is free and each further one adds 50 again: 750 + 2 x 50 = 850.
         s.questMode = true;
         s.replays = 3;
       },
       speed, 850},
      {"a weak player's speed slows", none,
       [](Setting& s) {
         // Below zero a point counts double: 10 points add 100.
         s.questMode = true;
         s.strength = -10;
       },
       speed, 1100},
      {"the first puzzle's gap", none, freePlay, gap, 2},
      {"puzzle 8's gap", none, [](Setting& s) { s.puzzle = 8; }, gap, 86},
      {"a strong player widens it", none,
       [](Setting& s) {
         s.puzzle = 8;
         s.strength = 100;
       },
       gap, 122},
      {"hints in plain pairs", none, freePlay, hints, 1},
      {"no hints on the slices", [](Options& o) { o.gameStyle = 2; }, freePlay, hints, 0},
      {"no hints with doubles", [](Options& o) { o.doubleOn = 1; }, freePlay, hints, 0},
  };
  Expect(cases);
}

// Every rule of the derived numbers, a row or more each: each switch on and
// off, each floor and cap at and past its edge.
TEST(TanglorDerive, EveryRuleOfTheDerivedNumbers) {
  using namespace derive;
  // Many rows come in groups round one edge: the last value before a rule applies, the first one
  // it applies to, and the same setting with the switch off. A rule that changes should move its
  // whole group, not just the row that fails.
  const Case cases[] = {
      {"no gloams without gloamGame", none, [](Setting& s) { s.hardGloams = true; }, gloams, 0},
      {"ten gloams", [](Options& o) { o.gloamGame = 1; }, freePlay, gloams, 10},
      {"twelve with the hard gloams' option", [](Options& o) { o.gloamGame = 1; },
       [](Setting& s) { s.hardGloams = true; }, gloams, 12},
      {"a count on the steps of 25 stays", none, [](Setting& s) { s.level = 3; }, laps, 875},
      {"a count just past a step rounds up to the next",
       [](Options& o) { o.startLaps = 876; }, freePlay, laps, 900},
      {"the fuzzy look's key without its option", [](Options& o) { o.fuzzyBlack = 1; }, freePlay, fuzzyBlack, 0},
      {"the fuzzy look with its option", [](Options& o) { o.fuzzyBlack = 1; },
       [](Setting& s) { s.fuzzyBlackLook = true; }, fuzzyBlack, 1},
      {"the black-white look's key without its option", [](Options& o) { o.blackWhite = 2; }, freePlay, blackWhite,
       0},
      {"the black-white look with its option", [](Options& o) { o.blackWhite = 2; },
       [](Setting& s) { s.blackWhiteLook = true; }, blackWhite, 2},
      {"the black-white key without its option keeps puzzle 8's gap", [](Options& o) { o.blackWhite = 1; },
       [](Setting& s) { s.puzzle = 8; }, gap, 86},
      {"the black-white look narrows puzzle 8's gap", [](Options& o) { o.blackWhite = 1; },
       [](Setting& s) {
         // Both the key and the player's option are needed; with the key alone, in the row above,
         // the gap stays at 86.
         s.puzzle = 8;
         s.blackWhiteLook = true;
       },
       gap, 75},
      {"the grid bumps no pairs down",
       [](Options& o) {
         o.mixPieces = 12;
         o.gridLock = 1;
       },
       [](Setting& s) {
         // A quest at level 3 would take five pairs off, as in the test above, so a plain 12 here
         // shows that gridLock stops the bump.
         s.questMode = true;
         s.level = 3;
       },
       matches, 12},
      {"nor does the flashlight",
       [](Options& o) {
         o.mixPieces = 12;
         o.useFlashLight = 1;
       },
       [](Setting& s) {
         s.questMode = true;
         s.level = 3;
       },
       matches, 12},
      {"nor a bumpDown of 0",
       [](Options& o) {
         o.mixPieces = 12;
         o.bumpDown = 0;
       },
       [](Setting& s) {
         // Level 1 would cost 15 pairs at the default bump, more than there are; with bumpDown 0
         // the product is 0 and all 12 stay.
         s.questMode = true;
         s.level = 1;
       },
       matches, 12},
      {"a bump that leaves a pair is no fault", [](Options& o) { o.mixPieces = 12; },
       [](Setting& s) {
         s.questMode = true;
         s.level = 3;
       },
       noPair, 0},
      {"a bump past the pairs is named", [](Options& o) { o.mixPieces = 10; },
       [](Setting& s) {
         s.questMode = true;
         s.level = 2;
       },
       noPair, 1},
      {"a bump to exactly one pair leaves it", [](Options& o) { o.mixPieces = 11; },
       [](Setting& s) {
         // 11 - 10 leaves one pair by the sum itself, not by the floor; the floor is what the row
         // before reaches, where noPair is set.
         s.questMode = true;
         s.level = 2;
       },
       matches, 1},
      {"no band without upTop", [](Options& o) { o.stars = 10; }, freePlay, upTop, 0},
      {"everyOther puts the band up", [](Options& o) { o.everyOther = 1; }, freePlay, upTop, 400},
      {"the band rises five a star",
       [](Options& o) {
         o.upTop = 1;
         o.stars = 10;
       },
       freePlay, upTop, 350},
      {"allDrag takes the stars before the band",
       [](Options& o) {
         o.upTop = 1;
         o.stars = 10;
         o.allDrag = 1;
       },
       freePlay, upTop, 400},
      {"allDrag takes the stars", [](Options& o) { o.stars = 10; o.allDrag = 1; }, freePlay, stars, 0},
      {"allDrag widens the border by 70", [](Options& o) { o.allDrag = 1; }, freePlay, border, 145},
      {"and sets the margins", [](Options& o) { o.allDrag = 1; }, freePlay, marginX, 300},
      {"the grid's band keeps its stars' height before they go",
       [](Options& o) {
         // The stars count as 0 in the end, as the next row shows, yet the band still has the
         // height their ten gave it: 400 - 5 x 10.
         o.upTop = 1;
         o.stars = 10;
         o.gridLock = 1;
       },
       freePlay, upTop, 350},
      {"the grid takes the stars", [](Options& o) { o.stars = 10; o.gridLock = 1; }, freePlay, stars, 0},
      {"the grid takes the coins", [](Options& o) { o.coins = 7; o.gridLock = 2; }, freePlay, coins, 0},
      {"the flashlight takes the stars", [](Options& o) { o.stars = 10; o.useFlashLight = 1; }, freePlay, stars, 0},
      {"the flashlight takes the coins", [](Options& o) { o.coins = 7; o.useFlashLight = 1; }, freePlay, coins, 0},
      {"coins stay elsewhere", [](Options& o) { o.coins = 7; }, freePlay, coins, 7},
      {"coins are capped", [](Options& o) { o.coins = 40; }, freePlay, coins, 15},
      {"stars are capped", [](Options& o) { o.stars = 70; }, freePlay, stars, 50},
      {"smallTop shrinks five a replay", [](Options& o) { o.smallTop = 100; }, [](Setting& s) { s.replays = 2; },
       smallTop, 90},
      {"counting five replays at most", [](Options& o) { o.smallTop = 100; }, [](Setting& s) { s.replays = 9; },
       smallTop, 75},
      {"never below 40", [](Options& o) { o.smallTop = 50; }, [](Setting& s) { s.replays = 4; }, smallTop, 40},
      {"smallTop backs off two a replay",
       [](Options& o) {
         // 3 + 2 x 2 = 7. The replays add to backOff only while smallTop is on.
         o.smallTop = 100;
         o.backOff = 3;
       },
       [](Setting& s) { s.replays = 2; }, backOff, 7},
      {"never past 12",
       [](Options& o) {
         // 10 + 2 x 4 would be 18 and is held to 12.
         o.smallTop = 100;
         o.backOff = 10;
       },
       [](Setting& s) { s.replays = 4; }, backOff, 12},
      {"without smallTop replays leave backOff", [](Options& o) { o.backOff = 3; }, [](Setting& s) { s.replays = 2; },
       backOff, 3},
      {"the large grid", none, freePlay, grid, 11771},
      {"the large grid with gridLock 1", [](Options& o) { o.gridLock = 1; }, freePlay, grid, 11771},
      {"the small grid", [](Options& o) { o.gridLock = 2; }, freePlay, grid, 9649},
      {"hints in the boxes", [](Options& o) { o.gameStyle = 1; }, freePlay, hints, 1},
      {"no hints with threes alone", [](Options& o) { o.threes = 1; }, freePlay, hints, 0},
      {"hints with threes and maxMatch",
       [](Options& o) {
         o.threes = 1;
         o.maxMatch = 1;
       },
       freePlay, hints, 1},
      {"no hints with smallTop", [](Options& o) { o.smallTop = 60; }, freePlay, hints, 0},
      {"no hints with every gloam", [](Options& o) { o.useAllGloams = 3; }, freePlay, hints, 0},
      {"no hints with added items", [](Options& o) { o.additionalItems = 2; }, freePlay, hints, 0},
      {"no box by itself", none, freePlay, boxIt, 0},
      {"fixBox boxes", [](Options& o) { o.fixBox = 60; }, freePlay, boxIt, 1},
      {"forcePercent boxes", [](Options& o) { o.forcePercent = 80; }, freePlay, boxIt, 1},
      {"the last lap blinks", none, freePlay, blinkOff, 0},
      {"not with threes alone", [](Options& o) { o.threes = 1; }, freePlay, blinkOff, 1},
      {"but with threes and maxMatch",
       [](Options& o) {
         o.threes = 1;
         o.maxMatch = 1;
       },
       freePlay, blinkOff, 0},
      {"the flashlight lays no singles", [](Options& o) { o.useFlashLight = 1; }, freePlay, singles, 0},
      {"doubles lay no singles", [](Options& o) { o.doubleOn = 1; }, freePlay, singles, 0},
      {"loose back pieces: 80", [](Options& o) { o.lockBackPieces = 0; }, freePlay, singles, 80},
      {"the small grid, its cells all taken by pairs",
       [](Options& o) {
         o.gridLock = 2;
         o.mixPieces = 30;
       },
       freePlay, singles, 0},
      {"the grid's cells less its pairs", [](Options& o) { o.gridLock = 1; o.mixPieces = 30; }, freePlay, singles,
       11},
      {"puzzle 6's gap", none, [](Setting& s) { s.puzzle = 6; }, gap, 26},
      {"puzzle 7's gap", none, [](Setting& s) { s.puzzle = 7; }, gap, 300},
      {"puzzle 9's gap", none, [](Setting& s) { s.puzzle = 9; }, gap, 300},
      {"puzzle 10's gap", none, [](Setting& s) { s.puzzle = 10; }, gap, 170},
      {"the flashlight's gap", [](Options& o) { o.useFlashLight = 1; }, [](Setting& s) { s.puzzle = 8; }, gap, 75},
      {"threes' gap", [](Options& o) { o.threes = 1; }, [](Setting& s) { s.puzzle = 8; }, gap, 25},
      {"split's gap, over threes'",
       [](Options& o) {
         // Both keys are set and split's 45 is expected rather than the 25 of threes, so split has
         // to be applied later.
         o.threes = 1;
         o.split = 1;
       },
       [](Setting& s) { s.puzzle = 8; }, gap, 45},
      {"doubles' gap", [](Options& o) { o.doubleOn = 1; }, [](Setting& s) { s.puzzle = 8; }, gap, 50},
      {"smallTop's gap from its pairs",
       [](Options& o) {
         // The expected 6 is a fifth of the 30 pairs, not anything of puzzle 8's own 86.
         o.smallTop = 60;
         o.mixPieces = 30;
       },
       [](Setting& s) { s.puzzle = 8; }, gap, 6},
      {"a gap never under 2",
       [](Options& o) {
         // A fifth of five pairs is 1, which is raised to the least gap of 2.
         o.smallTop = 60;
         o.mixPieces = 5;
       },
       [](Setting& s) { s.puzzle = 8; }, gap, 2},
      {"a weak player narrows it",
       none,
       [](Setting& s) {
         s.puzzle = 8;
         s.strength = -60;
       },
       gap, 57},
      {"a very strong player's divisor stops at 1", none,
       [](Setting& s) {
         s.puzzle = 8;
         s.strength = 300;
       },
       gap, 860},
      {"one replay keeps the border", none, [](Setting& s) { s.replays = 1; }, marginX, 75},
      {"two narrow it", none, [](Setting& s) { s.replays = 2; }, marginX, 70},
      {"the border never under 20",
       [](Options& o) { o.border = 0; }, [](Setting& s) { s.playerStrength = 0; }, marginX, 20},
      {"a strong player's border widens", none, [](Setting& s) { s.playerStrength = 100; }, marginX, 85},
      {"a border of 70 halves its height", [](Options& o) { o.border = 60; }, freePlay, marginY, 65},
      {"one of 69 keeps it", [](Options& o) { o.border = 59; }, freePlay, marginY, 69},
      {"allDrag's height", [](Options& o) { o.allDrag = 1; }, freePlay, marginY, 200},
      {"spread's width", [](Options& o) { o.spread = 1; }, freePlay, marginX, 50},
      {"spread over allDrag",
       [](Options& o) {
         // Both keys fix the margins, and spread's 50 must win over the 300 of allDrag.
         o.spread = 1;
         o.allDrag = 1;
       },
       freePlay, marginX, 50},
      {"free play's replays keep the speed", none, [](Setting& s) { s.replays = 3; }, speed, 1000},
      {"a strength of 0 leaves the quest's speed", none,
       [](Setting& s) {
         s.questMode = true;
         s.strength = 0;
       },
       speed, 1000},
      {"two replays slow it", none,
       [](Setting& s) {
         s.questMode = true;
         s.replays = 2;
       },
       speed, 800},
      {"one replay does not slow it", none,
       [](Setting& s) {
         // The same 750 as with no replays at all; slowing starts with the second.
         s.questMode = true;
         s.replays = 1;
       },
       speed, 750},
      {"nor on the small grid", [](Options& o) { o.gridLock = 2; },
       [](Setting& s) { s.questMode = s.lapCounter = true; }, counter, 0},
      {"free play shows no counter", none, [](Setting& s) { s.lapCounter = true; }, counter, 0},
  };
  Expect(cases);
}

// Looks at the defaults Derive offers with each key rather than at the result alone, since these
// depend on numbers worked out just before the key is asked for.
TEST(TanglorDerive, TheKeysWithDerivedDefaultsAreAskedWithThem) {
  TanglorGame::Options o;
  o.backOff = 5;
  TanglorGame::Setting s;
  s.puzzle = 8;
  // Holds the default last offered for each key. A key that was never asked for reads as 0 in the
  // checks below, which none of them expects.
  std::map<std::u16string, int> asked;
  const TanglorGame::KeyReader reader = [&asked](const char16_t* key, int def, int, int) {
    asked[key] = def;
    // Only the gap is answered as if written in the section. The key is made a string first,
    // because comparing two character pointers would compare addresses and not the text.
    return std::u16string(key) == u"maxPriorityDistance" ? 120 : def;
  };
  const TanglorGame::Derived d = TanglorGame::Derive(o, s, reader);
  // 71 single cells less the backOff of 5.
  EXPECT_EQ(asked[u"backPieces"], 66) << "the grid's singles less backOff";
  EXPECT_EQ(asked[u"maxPriorityDistance"], 86);
  // Puzzle 8 offers 86 for the written gap, the reader answers 120, and strength 50 leaves that
  // alone, so 120 is offered as the default of the absolute gap. Nothing is written for that key,
  // so 120 is also the final distance.
  EXPECT_EQ(asked[u"absPriorityDistance"], 120) << "the written gap, as the player's strength leaves it";
  EXPECT_EQ(d.priorityDistance, 120);
}

}  // namespace
