// The keys of a puzzle section and the numbers the puzzle derives from them:
// laps, matches, singles, the depth gap of a pair, margins and speed by the
// player's strength and replays, the grid and the play area.
#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/GameNumbers.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tanglor3/shell/TanglorGame.h"

namespace {

constexpr int kLapStep = 25;
constexpr int kTopLevel = 4;
constexpr int kMostReplaysCounted = 5;
constexpr const char16_t* kFlashlightSpot = u"IMG_TANGLOR_SPOT";
constexpr int kMaxDistance = 300;
// The most laps a puzzle counts down from (and takes off per level): the
// counter's products with the laying progress stay well inside an int.
constexpr int kMostLaps = 99999;
// Pairs a puzzle asks for: no more than half the objects can pair.
constexpr int kMostPairs = TanglorGame::kObjects / 2;

namespace tanglorgameoptions {
// A depth or depth range the pieces are laid at: far inside an int once the
// pieces' own depths are added.
constexpr int kMostDepth = 10000;
}  // namespace tanglorgameoptions

// The play area's margin: the area keeps room for a piece between margins.
constexpr int kMostBorder = 300;
// A treadmill step, in ms.
constexpr int kMostStepMs = 60000;
// A piece's size or fixed scale, in percent: larger pictures eat memory.
constexpr int kMostPercent = 200;
// A piece's box and its least distance to its copy, in pixels of the board.
constexpr int kMostBoardPixels = 2000;
constexpr int kMostShadow = 50;
constexpr int kMostHintSeconds = 3600;
// The hint's shakes (100 ms each) and their reach: a minute at most, and
// never so wide that a piece seems to leave its place.
constexpr int kMostHintShakes = 600;
constexpr int kMostHintShakePixels = 40;
// A hinted piece at most doubles: larger, it would hide half the heap.
constexpr int kMostHintGrowPercent = 100;
constexpr int kMostBackgroundBump = 100;
// A 128-pixel object fills its grid cell (about 100 pixels) near 0.8: past 1
// it covers its neighbours, below 0.1 it is a speck nobody finds.
constexpr double kLeastGridScale = 0.1;
constexpr double kMostGridScale = 1.0;

using Options = TanglorGame::Options;

// A whole-number key of a puzzle section. Its default is the field's own in
// a fresh Options; a kept key is held to least..most (and said when it is
// not), any other is read as written.
struct NumberKey {
  const char16_t* name;
  int Options::*field;
  bool kept;
  int least, most;
};

constexpr NumberKey Written(const char16_t* name, int Options::*field) { return {name, field, false, 0, 0}; }
constexpr NumberKey Kept(const char16_t* name, int Options::*field, int least, int most) {
  return {name, field, true, least, most};
}

constexpr int kObjects = TanglorGame::kObjects;

// In the order they are read.
constexpr NumberKey kNumberKeys[] = {
    Written(u"gloamGame", &Options::gloamGame),
    Written(u"gloamScoring", &Options::gloamScoring),
    // A puzzle without a pair would count as won before it starts.
    Kept(u"mixPieces", &Options::mixPieces, 1, kMostPairs),
    Kept(u"gloamSpan", &Options::gloamSpan, -kObjects, kObjects),
    Kept(u"gloamStart", &Options::gloamStart, -kObjects, kObjects),
    Written(u"gloamAddCheck", &Options::gloamAddCheck),
    Kept(u"bgBump", &Options::bgBump, -kMostBackgroundBump, kMostBackgroundBump),
    Written(u"forceBG", &Options::forceBG),
    Kept(u"blockerDepth", &Options::blockerDepth, 0, tanglorgameoptions::kMostDepth),
    Kept(u"blockerSpan", &Options::blockerSpan, 1, tanglorgameoptions::kMostDepth),
    Kept(u"bumpDown", &Options::bumpDown, 0, kMostPairs),
    Kept(u"multiTrick", &Options::multiTrick, 0, kObjects),
    Kept(u"tanglorShadow", &Options::tanglorShadow, -kMostShadow, kMostShadow),
    Written(u"bonusLevel", &Options::bonusLevel),
    Kept(u"gridLock", &Options::gridLock, 0, 2),
    Kept(u"startLaps", &Options::startLaps, 0, kMostLaps),
    Kept(u"takeOff", &Options::takeOff, 0, kMostLaps),
    Written(u"anywhere", &Options::anywhere),
    Kept(u"blackWhite", &Options::blackWhite, 0, 3),
    Written(u"fuzzyBlack", &Options::fuzzyBlack),
    Kept(u"gameStyle", &Options::gameStyle, 0, 2),
    Written(u"goodOnly", &Options::goodOnly),
    // Switches: 0 off, 1 on.
    Kept(u"double", &Options::doubleOn, 0, 1),
    Kept(u"doubleStyle", &Options::doubleStyle, 0, 3),
    Kept(u"coins", &Options::coins, 0, TanglorGame::kCoins),
    Kept(u"puzzleTiles", &Options::puzzleTiles, 0, TanglorGame::kPuzzleTiles),
    Kept(u"border", &Options::border, 0, kMostBorder),
    Kept(u"stars", &Options::stars, 0, TanglorGame::kStars),
    Written(u"upTop", &Options::upTop),
    Written(u"everyOther", &Options::everyOther),
    Written(u"allDrag", &Options::allDrag),
    Written(u"hogPile", &Options::hogPile),
    Written(u"spread", &Options::spread),
    Written(u"afterDrag", &Options::afterDrag),
    Kept(u"dragMatch", &Options::dragMatch, 0, TanglorGame::kStars),
    Kept(u"starDepth", &Options::starDepth, 0, tanglorgameoptions::kMostDepth),
    Written(u"useFlashLight", &Options::useFlashLight),
    Kept(u"samePriority", &Options::samePriority, 0, 2),
    Kept(u"keepAddingItems", &Options::keepAddingItems, 0, kMostPairs),
    Kept(u"additionalItems", &Options::additionalItems, 0, kMostPairs),
    Kept(u"noTimer", &Options::noTimer, 0, 1),
    Kept(u"autoHintSeconds", &Options::autoHintSeconds, 0, kMostHintSeconds),
    Written(u"useAlternates", &Options::useAlternates),
    Kept(u"useAllGloams", &Options::useAllGloams, 0, TanglorGame::kGloamKinds),
    Kept(u"easyStart", &Options::easyStart, 0, kObjects),
    Kept(u"minDistance", &Options::minDistance, 0, kMostBoardPixels),
    Kept(u"speed", &Options::speed, 0, kMostStepMs),
    Written(u"lockBackPieces", &Options::lockBackPieces),
    Kept(u"smallTop", &Options::smallTop, 0, kMostPercent),
    Kept(u"backOff", &Options::backOff, 0, TanglorGame::kSingles),
    Written(u"split", &Options::split),
    Kept(u"fuzzy", &Options::fuzzy, 0, 255),
    Written(u"skew", &Options::skew),
    Written(u"bigAndSmall", &Options::bigAndSmall),
    Kept(u"boxIt", &Options::boxIt, 0, kMostBoardPixels),
    Kept(u"fixBox", &Options::fixBox, 0, kMostBoardPixels),
    Kept(u"threes", &Options::threes, 0, 1),
    Written(u"maxMatch", &Options::maxMatch),
    Written(u"noMatch", &Options::noMatch),
    Kept(u"forcePercent", &Options::forcePercent, 0, kMostPercent),
    Kept(u"sizePercentMatch", &Options::sizePercentMatch, 1, kMostPercent),
    Kept(u"sizePercentNoMatch", &Options::sizePercentNoMatch, 1, kMostPercent),
    Kept(u"sizePercentMax", &Options::sizePercentMax, 1, kMostPercent),
};

// The gap kept between the copies of a pair before the player's strength
// and the section's own word: wide on the puzzles of a level that ask for
// it, narrow in the looks that make pieces hard to tell apart.
int PairGap(const Options& o, int puzzle) {
  const int b = ((puzzle - 1) % 5 + 5) % 5;
  int distance = kMaxDistance;
  if (b == 0) distance = puzzle + 20;
  if (b == 2) distance = 2 * puzzle + 70;
  if (b == 4) distance = 3 * puzzle + 140;
  if (o.blackWhite != 0 || o.useFlashLight != 0) distance = b * 25 + 25;
  if (o.threes != 0) distance = 25;
  if (o.split != 0) distance = b * 15 + 15;
  return distance;
}

}  // namespace

TanglorGame::Options TanglorGame::ReadKeys(ConfigFile* config, const std::u16string& section) {
  Options o;
  for (const NumberKey& key : kNumberKeys)
    o.*key.field = key.kept ? ConfigRange::Int(config, section, key.name, o.*key.field, key.least, key.most)
                            : ConfigRange::Whole(config, section, key.name, o.*key.field);
  o.gridScale = ConfigRange::Decimal(config, section, u"gridScale", o.gridScale, kLeastGridScale, kMostGridScale);
  o.useCollection = ConfigRange::Text(config, section, u"useCollection", o.useCollection);
  o.bigText = ConfigRange::Text(config, section, u"bigText", o.bigText);
  // A word's picture lies in the words' folder: a name with a path is none of them.
  if (o.bigText.find_first_of(u"/\\") != std::u16string::npos || o.bigText.find(u"..") != std::u16string::npos) {
    ConfigRange::Say(config, section, u"bigText", o.bigText, u"names no picture of the words' folder: none is shown");
    o.bigText = u"NONE";
  }
  return o;
}

TanglorGame::Derived TanglorGame::Derive(Options o, const Setting& s, const KeyReader& keep) {
  Derived d;
  d.gloamCount = o.gloamGame != 0 ? (s.hardGloams ? 12 : 10) : 0;
  d.startLaps = o.startLaps - (kTopLevel - s.level) * o.takeOff;
  if (d.startLaps % kLapStep != 0) d.startLaps += kLapStep - ((d.startLaps % kLapStep) + kLapStep) % kLapStep;
  if (!s.fuzzyBlackLook) o.fuzzyBlack = 0;
  if (!s.blackWhiteLook) o.blackWhite = 0;
  d.matchCount = o.mixPieces;
  if (s.questMode && o.gridLock == 0 && o.useFlashLight == 0 && o.bumpDown != 0)
    d.matchCount = o.mixPieces - (kTopLevel - s.level) * o.bumpDown;
  if (d.matchCount < 1) {
    d.noPair = true;
    d.matchCount = 1;
  }
  // The grid layout never starts the belt: its counter stays hidden, and no
  // bonus is paid for laps that never ran.
  d.showCounter = s.questMode && s.lapCounter && o.gridLock == 0 && o.noTimer == 0;
  if (o.everyOther != 0) o.upTop = 1;
  if (o.allDrag != 0) {
    o.border += 70;
    o.stars = 0;
  }
  if (o.upTop != 0) o.upTop = 400 - 5 * o.stars;
  if (o.smallTop != 0) {
    const int r = std::min(s.replays, kMostReplaysCounted);
    o.smallTop = std::max(o.smallTop - 5 * r, 40);
    o.backOff = std::min(o.backOff + 2 * r, 12);
  }
  d.gridColumns = o.gridLock == 2 ? 9 : 11;
  d.gridRows = o.gridLock == 2 ? 6 : 7;
  d.gridSingles = o.gridLock == 2 ? 49 : 71;
  const bool threesOnly = o.threes != 0 && o.maxMatch == 0;
  d.hintsAllowed = o.Style() != GameStyle::kSlices && !threesOnly && o.doubleOn == 0 && o.smallTop == 0 &&
                   o.useAllGloams == 0 && o.additionalItems == 0;
  if (o.fixBox != 0 || o.forcePercent != 0) o.boxIt = 1;
  d.lastLapBlinkOff = threesOnly;
  if (o.gridLock != 0 || o.useFlashLight != 0) {
    o.coins = 0;
    o.stars = 0;
  }

  int singlesDefault = 80;
  if (o.threes != 0 || o.useFlashLight != 0 || o.doubleOn != 0)
    singlesDefault = 0;
  else if (o.lockBackPieces != 0)
    singlesDefault = d.gridSingles - o.backOff;
  d.backPieces = keep(u"backPieces", singlesDefault, 0, kSingles);
  // The grid layout fills the cells its pairs leave.
  d.singleCount = o.gridLock != 0 ? std::max(d.gridSingles - 2 * o.mixPieces, 0) : d.backPieces;

  int distance = keep(u"maxPriorityDistance", PairGap(o, s.puzzle), 0, kMaxDistance);
  if (o.doubleOn != 0) distance = 50;
  if (o.smallTop != 0) distance = o.mixPieces / 5;
  // A very strong player would make this 0 or less: the gap is then as written.
  const int divisor = std::max(15 - (s.strength + 60) / 20, 1);
  distance = distance * 10 / divisor;
  if (s.puzzle == 1) distance = 2;
  d.priorityDistance = keep(u"absPriorityDistance", std::max(distance, 2), 0, tanglorgameoptions::kMostDepth);

  if (s.replays >= 2) o.border -= 5 * s.replays / 2;
  o.border = std::max(o.border + s.playerStrength / 5, 20);
  d.marginX = o.border;
  d.marginY = o.border >= 70 ? o.border / 2 + 30 : o.border;
  if (o.allDrag != 0) {
    d.marginX = 300;
    d.marginY = 200;
  }
  if (o.spread != 0) {
    d.marginX = 50;
    d.marginY = 120;
  }
  if (s.questMode) {
    o.speed -= s.strength * (s.strength <= 0 ? 10 : 5);
    if (s.replays >= 2) o.speed += (100 - s.strength) * (s.replays - 1);
  }
  o.coins = std::min(o.coins, kCoins);
  o.stars = std::min(o.stars, kStars);
  d.options = o;
  return d;
}

TanglorPiece::HintLook TanglorGame::ReadHintLook(ConfigFile* config) {
  const TanglorPiece::HintLook plain;
  TanglorPiece::HintLook look;
  look.shakes = ConfigRange::Int(config, u"globals", u"hintShakes", plain.shakes, 1, kMostHintShakes);
  look.shakePixels =
      ConfigRange::Int(config, u"globals", u"hintShakePixels", plain.shakePixels, 0, kMostHintShakePixels);
  look.growPercent =
      ConfigRange::Int(config, u"globals", u"hintGrowPercent", plain.growPercent, 0, kMostHintGrowPercent);
  look.glow = ConfigRange::Flag(config, u"globals", u"hintGlow", plain.glow);
  return look;
}

void TanglorGame::ApplyMode(Options& o) {
  if (!questMode) {
    o.w1.clear();
    o.w2.clear();
    o.puzzleTiles = 0;
    o.coins = 0;
    if (Hud().theTitle) Hud().theTitle->Hide();
    StartClock();
  } else {
    const std::u16string title = ConfigRange::Text(Files().ismConfig, SPN(Files().ism, puzzleNumber), u"t", u"");
    if (Hud().theTitle && !title.empty()) {
      Hud().theTitle->SetText(title, false);
      Hud().theTitle->Show();
    }
    Rules().skipScores = 1;
  }
}

TanglorGame::Setting TanglorGame::PuzzleSetting() {
  Setting s;
  s.questMode = questMode;
  s.level = play.level;
  s.puzzle = puzzleNumber;
  s.replays = playerStats ? playerStats->replays : 0;
  // The player's strength decides the depth gap, the margins and the speed.
  s.strength = questMode ? myScript->GetStrength() : 50;
  s.playerStrength = myScript ? myScript->GetStrength() : 50;
  s.hardGloams = GameOptionOn(GameOption::kHardGloams);
  s.fuzzyBlackLook = GameOptionOn(GameOption::kFuzzyBlackLook);
  s.blackWhiteLook = GameOptionOn(GameOption::kBlackWhiteLook);
  s.lapCounter = GameOptionOn(GameOption::kLapCounter);
  return s;
}

void TanglorGame::FreeUnstampedObjects(const Options& o) {
  if (!myScript) return;
  myScript->NewPuzzleStamp();
  const FlowState& flow = myScript->GetFlow();
  if (o.useCollection != u"NONE" || o.useAllGloams != 0)
    for (int i = 0; i < FlowState::kStamps; ++i)
      if (flow.stamps[i] != flow.puzzleStamp) {
        myScript->FreeObject(i);
        objectRole[i] = kUnused;
      }
}

void TanglorGame::LogPuzzleNumbers(const Derived& d, int replays) {
  // Fields: puzzle, replays, strength, matches, the elapsed m:ss (0:00 as it
  // starts), start laps, laps left, hits, misses, singles, style.
  const int n = puzzleNumber;
  const std::u16string track = Text::Format(u"BTRACK = %2d, %2d, %2d, %2d, %2d:%02d, %4d, %3d, %3d, %3d, %2d", n,
                                            replays, play.strengthUsed, numbers.matchCount, 0, 0, numbers.startLaps,
                                            GetLapsLeft(), tally.Hits(), tally.Misses(), d.options.gameStyle);
  const std::u16string puz =
      Text::Format(u"Puz = %d, Replays = %d, Strength = %d, Matches = %d, Speed = %d, Laps = %d", n, replays,
                   play.strengthUsed, numbers.matchCount, d.options.speed, numbers.startLaps);
  for (const std::u16string& line : {track, puz}) {
    if (history) history->OutLine(line);
    DebugVar2(0, u"%ls", line.c_str());
  }
  DebugVar2(0, u"FINAL OPTIONS %d, %d, %d, %d, %d, %d", d.options.gameStyle, numbers.matchCount, d.backPieces,
            d.options.speed, numbers.startLaps, numbers.priorityDistance);
}

void TanglorGame::ReadOptions() {
  LoadPuzzleSection();
  Options o = ReadKeys(gameConfig, puzzleSection);
  watch.SetLook(ReadHintLook(gameConfig));
  o.w1 = ConfigRange::Text(Files().ismConfig, Files().sayingSection, u"w1", u"");
  o.w2 = ConfigRange::Text(Files().ismConfig, Files().sayingSection, u"w2", u"");
  playing = false;
  inputLocked = true;
  Rules().hintLocked = false;
  play.timeUpLock = false;
  play.starPhase = false;
  ApplyMode(o);

  const Setting s = PuzzleSetting();
  play.strengthUsed = s.strength;
  ConfigFile* config = gameConfig;
  const std::u16string& section = puzzleSection;
  const Derived d = Derive(o, s, [config, &section](const char16_t* key, int def, int least, int most) {
    return ConfigRange::Int(config, section, key, def, least, most);
  });
  if (d.noPair)
    DebugVar2(0, u"TanglorGame: puzzle %d mixPieces=%d less bumpDown=%d gives no pair; 1 is used", puzzleNumber,
              o.mixPieces, o.bumpDown);

  numbers = d;
  RestartCountdown();
  if (myScript) myScript->UseAlternates(o.useAlternates != 0);
  if (myScript) myScript->HoldAlternates(0);
  Rules().hintsAllowed = d.hintsAllowed;
  FreeUnstampedObjects(o);
  if (d.options.useFlashLight != 0) PrepareFlashlight(kFlashlightSpot, 400, 300);
  LogPuzzleNumbers(d, s.replays);
  options = d.options;
  ComputeArea();
  area.FitGrid(options.gridLock != 0, numbers.gridColumns, numbers.gridRows, numbers.marginX, numbers.marginY);
  if (questMode && Hud().score) Hud().score->SetText(PuzzleLabel(), false);
  play.puzzleOver = false;
  screen.MarkBackgroundFull();
  ShowTitle();
}

std::u16string TanglorGame::SkipOffWords() {
  return questMode && Rules().skipDisabled ? Resources::GetString(u"SkipOffHeap") : std::u16string();
}

std::u16string TanglorGame::PuzzleLabel() const {
  const int n = puzzleNumber;
  if (myScript && myScript->GetFlow().gameId == GameNumbers::kFinale) return Text::Format(u"SP - %d", (n - 1) % 5 + 1);
  // A quest plays the heaps of two games in turn, each from its own first
  // puzzle: the label is the quest's step, as the step grid of its page
  // places it, so that it never goes back.
  const int step = questMode && myScript ? myScript->GetFlow().currentPuzzle : n;
  return Text::Format(u"%d - %d", (step - 1) / 5 + 1, (step - 1) % 5 + 1);
}

void TanglorGame::ComputeArea() {
  const bool lowered = options.gloamGame != 0 || options.puzzleTiles != 0;
  // The chooser stands lower too, under the row of targets or tiles.
  if (lowered) chooserOffset = 100;
  area.Compute(numbers.marginX, numbers.marginY, lowered, options.upTop != 0, options.spread != 0);
}
