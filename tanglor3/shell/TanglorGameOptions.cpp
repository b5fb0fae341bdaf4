// The keys of a puzzle section and the numbers the puzzle derives from them:
// laps, matches, singles, the depth gap of a pair, margins and speed by the
// player's strength and replays, the grid and the play area.
#include <algorithm>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tanglor3/shell/ConfigValues.h"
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
// A depth or depth range the pieces are laid at: far inside an int once the
// pieces' own depths are added.
constexpr int kMostDepth = 10000;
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
constexpr int kMostBackgroundBump = 100;
// A 128-pixel object fills its grid cell (about 100 pixels) near 0.8: past 1
// it covers its neighbours, below 0.1 it is a speck nobody finds.
constexpr double kLeastGridScale = 0.1;
constexpr double kMostGridScale = 1.0;

}  // namespace

void TanglorGame::ReadOptions() {
  LoadPuzzleSection();
  ConfigFile* config = gameConfig;
  const std::u16string& section = puzzleSection;
  auto num = [config, &section](const char16_t* key, int def) { return ConfigValues::Int(config, section, key, def); };
  auto bounded = [config, &section](const char16_t* key, int def, int least, int most) {
    return ConfigRange::Int(config, section, key, def, least, most);
  };
  auto text = [config, &section](const char16_t* key, const char16_t* def) {
    return ConfigValues::Text(config, section, key, def);
  };

  Options o;
  o.gloamGame = num(u"gloamGame", 0);
  o.gloamScoring = num(u"gloamScoring", 0);
  // A puzzle without a pair would count as won before it starts.
  o.mixPieces = bounded(u"mixPieces", 3, 1, kMostPairs);
  o.gloamSpan = bounded(u"gloamSpan", 1, -TanglorGame::kObjects, TanglorGame::kObjects);
  o.gloamStart = bounded(u"gloamStart", 1, -TanglorGame::kObjects, TanglorGame::kObjects);
  o.gloamAddCheck = num(u"gloamAddCheck", 1);
  o.bgBump = bounded(u"bgBump", 0, -kMostBackgroundBump, kMostBackgroundBump);
  o.forceBG = num(u"forceBG", 0);
  o.blockerDepth = bounded(u"blockerDepth", 40, 0, kMostDepth);
  o.blockerSpan = bounded(u"blockerSpan", 160, 1, kMostDepth);
  o.bumpDown = bounded(u"bumpDown", 5, 0, kMostPairs);
  o.multiTrick = bounded(u"multiTrick", 0, 0, TanglorGame::kObjects);
  o.tanglorShadow = bounded(u"tanglorShadow", 0, -kMostShadow, kMostShadow);
  o.bonusLevel = num(u"bonusLevel", 0);
  playing = 0;
  inputLocked = true;
  hintLocked = false;
  timeUpLock = false;
  starPhase = false;
  lastLapBlinkOff = false;
  o.gridLock = bounded(u"gridLock", 0, 0, 2);
  o.startLaps = bounded(u"startLaps", 900, 0, kMostLaps);
  o.takeOff = bounded(u"takeOff", 25, 0, kMostLaps);
  o.anywhere = num(u"anywhere", 1);
  o.blackWhite = bounded(u"blackWhite", 0, 0, 3);
  o.fuzzyBlack = num(u"fuzzyBlack", 0);
  o.gameStyle = bounded(u"gameStyle", 0, 0, 2);
  o.goodOnly = num(u"goodOnly", 0);
  o.gridScale = ConfigRange::Decimal(config, section, u"gridScale", 0.4, kLeastGridScale, kMostGridScale);
  // Switches: 0 off, 1 on.
  o.doubleOn = bounded(u"double", 0, 0, 1);
  o.doubleStyle = bounded(u"doubleStyle", 0, 0, 3);
  o.coins = bounded(u"coins", 5, 0, kCoins);
  o.puzzleTiles = bounded(u"puzzleTiles", 0, 0, kPuzzleTiles);
  o.border = bounded(u"border", 65, 0, kMostBorder);
  o.stars = bounded(u"stars", 0, 0, kStars);
  o.upTop = num(u"upTop", 0);
  o.everyOther = num(u"everyOther", 0);
  o.allDrag = num(u"allDrag", 0);
  o.hogPile = num(u"hogPile", 0);
  o.spread = num(u"spread", 0);
  o.afterDrag = num(u"afterDrag", 0);
  o.dragMatch = bounded(u"dragMatch", 0, 0, kStars);
  o.starDepth = bounded(u"starDepth", 0, 0, kMostDepth);
  o.useFlashLight = num(u"useFlashLight", 0);
  o.w1 = ConfigValues::Text(ismConfig, sayingSection, u"w1", u"");
  o.w2 = ConfigValues::Text(ismConfig, sayingSection, u"w2", u"");
  o.samePriority = bounded(u"samePriority", 0, 0, 2);
  o.keepAddingItems = bounded(u"keepAddingItems", 0, 0, kMostPairs);
  o.additionalItems = bounded(u"additionalItems", 0, 0, kMostPairs);
  o.noTimer = bounded(u"noTimer", 0, 0, 1);
  o.autoHintSeconds = bounded(u"autoHintSeconds", 20, 0, kMostHintSeconds);
  o.useCollection = text(u"useCollection", u"NONE");
  o.useAlternates = num(u"useAlternates", 0);
  o.useAllGloams = bounded(u"useAllGloams", 0, 0, kGloamKinds);
  o.bigText = text(u"bigText", u"NONE");
  // A word's picture lies in the words' folder: a name with a path is none of them.
  if (o.bigText.find_first_of(u"/\\") != std::u16string::npos || o.bigText.find(u"..") != std::u16string::npos) {
    ConfigRange::Say(config, section, u"bigText", o.bigText, u"names no picture of the words' folder: none is shown");
    o.bigText = u"NONE";
  }
  o.easyStart = bounded(u"easyStart", 0, 0, TanglorGame::kObjects);
  o.minDistance = bounded(u"minDistance", 200, 0, kMostBoardPixels);
  o.speed = bounded(u"speed", 1000, 0, kMostStepMs);
  o.lockBackPieces = num(u"lockBackPieces", 1);
  o.smallTop = bounded(u"smallTop", 0, 0, kMostPercent);
  o.backOff = bounded(u"backOff", 0, 0, kSingles);
  o.split = num(u"split", 0);
  o.fuzzy = bounded(u"fuzzy", 0, 0, 255);
  o.skew = num(u"skew", 0);
  o.bigAndSmall = num(u"bigAndSmall", 0);
  o.boxIt = bounded(u"boxIt", 0, 0, kMostBoardPixels);
  o.fixBox = bounded(u"fixBox", 0, 0, kMostBoardPixels);
  o.threes = bounded(u"threes", 0, 0, 1);
  o.maxMatch = num(u"maxMatch", 0);
  o.noMatch = num(u"noMatch", 0);
  o.forcePercent = bounded(u"forcePercent", 0, 0, kMostPercent);
  o.sizePercentMatch = bounded(u"sizePercentMatch", 45, 1, kMostPercent);
  o.sizePercentNoMatch = bounded(u"sizePercentNoMatch", 65, 1, kMostPercent);
  o.sizePercentMax = bounded(u"sizePercentMax", 85, 1, kMostPercent);

  if (!questMode) {
    o.w1.clear();
    o.w2.clear();
    o.puzzleTiles = 0;
    o.coins = 0;
    if (theTitle) theTitle->Hide();
    StartClock();
  } else {
    const std::u16string title = ConfigValues::Text(ismConfig, SPN(ism, puzzleNumber), u"t", u"");
    if (theTitle && !title.empty()) {
      theTitle->SetText(title, false);
      theTitle->Show();
    }
    skipScores = 1;
  }

  const int replays = playerStats ? playerStats->replays : 0;
  // The player's strength decides the depth gap, the margins and the speed.
  strengthUsed = questMode ? myScript->GetStrength() : 50;

  gloamCount = o.gloamGame != 0 ? (GetGameOption(13) == 1 ? 12 : 10) : 0;
  startLaps = o.startLaps - (kTopLevel - level) * o.takeOff;
  if (startLaps % kLapStep != 0) startLaps += kLapStep - ((startLaps % kLapStep) + kLapStep) % kLapStep;
  if (GetGameOption(9) != 1) o.fuzzyBlack = 0;
  if (GetGameOption(10) != 1) o.blackWhite = 0;
  matchCount = o.mixPieces;
  if (questMode && o.gridLock == 0 && o.useFlashLight == 0 && o.bumpDown != 0)
    matchCount = o.mixPieces - (kTopLevel - level) * o.bumpDown;
  if (matchCount < 1) {
    DebugVar2(0, u"TanglorGame: puzzle %d mixPieces=%d less bumpDown=%d gives no pair; 1 is used", puzzleNumber,
              o.mixPieces, o.bumpDown);
    matchCount = 1;
  }
  // The grid layout never starts the belt: its counter stays hidden, and no
  // bonus is paid for laps that never ran.
  showCounter = questMode && GetGameOption(6) == 1 && o.gridLock == 0 ? 1 - o.noTimer : 0;
  AdjustCountdown(-99);
  if (lapsCounter) lapsCounter->Show();
  if (o.everyOther != 0) {
    o.upTop = 1;
    singleCount = matchCount;
  }
  if (myScript) myScript->UseAlternates(o.useAlternates != 0);
  if (o.allDrag != 0) {
    o.border += 70;
    o.stars = 0;
  }
  if (o.upTop != 0) o.upTop = 400 - 5 * o.stars;
  if (o.smallTop != 0) {
    const int r = std::min(replays, kMostReplaysCounted);
    o.smallTop = std::max(o.smallTop - 5 * r, 40);
    o.backOff = std::min(o.backOff + 2 * r, 12);
  }
  gridColumns = o.gridLock == 2 ? 9 : 11;
  gridRows = o.gridLock == 2 ? 6 : 7;
  gridSingles = o.gridLock == 2 ? 49 : 71;
  if (myScript) myScript->HoldAlternates(0);
  const bool threesOnly = o.threes != 0 && o.maxMatch == 0;
  hintsAllowed = o.gameStyle != 2 && !threesOnly && o.doubleOn == 0 && o.smallTop == 0 && o.useAllGloams == 0 &&
                 o.additionalItems == 0;
  if (o.fixBox != 0 || o.forcePercent != 0) o.boxIt = 1;
  if (threesOnly) lastLapBlinkOff = true;
  if (o.gridLock != 0 || o.useFlashLight != 0) {
    o.coins = 0;
    o.stars = 0;
  }
  if (myScript) {
    ++myScript->puzzleStamp;
    if (o.useCollection != u"NONE" || o.useAllGloams != 0)
      for (int i = 0; i < MyScript::kStamps; ++i)
        if (myScript->stamps[i] != myScript->puzzleStamp) {
          myScript->stamps[i] = 0;
          objectRole[i] = kUnused;
        }
  }
  int singlesDefault = 80;
  if (o.threes != 0 || o.useFlashLight != 0 || o.doubleOn != 0)
    singlesDefault = 0;
  else if (o.lockBackPieces != 0)
    singlesDefault = gridSingles - o.backOff;
  singleCount = bounded(u"backPieces", singlesDefault, 0, kSingles);

  const int n = puzzleNumber;
  const int b = ((n - 1) % 5 + 5) % 5;
  int distance = kMaxDistance;
  if (b == 0) distance = n + 20;
  if (b == 2) distance = 2 * n + 70;
  if (b == 4) distance = 3 * n + 140;
  if (o.blackWhite != 0 || o.useFlashLight != 0) distance = b * 25 + 25;
  if (o.threes != 0) distance = 25;
  if (o.split != 0) distance = b * 15 + 15;
  distance = bounded(u"maxPriorityDistance", distance, 0, kMaxDistance);
  if (o.doubleOn != 0) distance = 50;
  if (o.smallTop != 0) distance = o.mixPieces / 5;
  // A very strong player would make this 0 or less: the gap is then as written.
  const int divisor = std::max(15 - (strengthUsed + 60) / 20, 1);
  distance = distance * 10 / divisor;
  if (n == 1) distance = 2;
  priorityDistance = std::max(distance, 2);

  if (replays >= 2) o.border -= 5 * replays / 2;
  o.border = std::max(o.border + (myScript ? myScript->GetStrength() : 50) / 5, 20);
  marginX = o.border;
  marginY = o.border >= 70 ? o.border / 2 + 30 : o.border;
  if (o.allDrag != 0) {
    marginX = 300;
    marginY = 200;
  }
  if (o.spread != 0) {
    marginX = 50;
    marginY = 120;
  }
  if (questMode) {
    o.speed -= strengthUsed * (strengthUsed <= 0 ? 10 : 5);
    if (replays >= 2) o.speed += (100 - strengthUsed) * (replays - 1);
  }
  priorityDistance = bounded(u"absPriorityDistance", priorityDistance, 0, kMostDepth);
  if (o.useFlashLight != 0) PrepareFlashlight(kFlashlightSpot, 400, 300);
  lapsLeft = startLaps;

  // Fields: puzzle, replays, strength, matches, the elapsed m:ss (0:00 as it
  // starts), start laps, laps left, hits, misses, singles, style.
  const std::u16string track =
      Text::Format(u"BTRACK = %2d, %2d, %2d, %2d, %2d:%02d, %4d, %3d, %3d, %3d, %2d", n, replays, strengthUsed,
                   matchCount, 0, 0, startLaps, lapsLeft, hits, misses, o.gameStyle);
  const std::u16string puz = Text::Format(u"Puz = %d, Replays = %d, Strength = %d, Matches = %d, Speed = %d, Laps = %d",
                                          n, replays, strengthUsed, matchCount, o.speed, startLaps);
  for (const std::u16string& line : {track, puz}) {
    if (history) history->OutLine(line);
    DebugVar2(0, u"%ls", line.c_str());
  }
  DebugVar2(0, u"FINAL OPTIONS %d, %d, %d, %d, %d, %d", o.gameStyle, matchCount, singleCount, o.speed, startLaps,
            priorityDistance);
  o.coins = std::min(o.coins, kCoins);
  o.stars = std::min(o.stars, kStars);
  options = o;
  ComputeArea();
  if (options.gridLock != 0) singleCount = std::max(gridSingles - 2 * options.mixPieces, 0);
  FitGrid();
  if (questMode && score) score->SetText(PuzzleLabel(), false);
  puzzleOver = false;
  backgroundFull = true;
  ShowTitle();
}

std::u16string TanglorGame::PuzzleLabel() const {
  const int n = puzzleNumber;
  if (myScript && myScript->GetFlow().gameId == 109) return Text::Format(u"SP - %d", (n - 1) % 5 + 1);
  return Text::Format(u"%d - %d", (n - 1) / 5 + 1, (n - 1) % 5 + 1);
}

void TanglorGame::ComputeArea() {
  areaLeft = marginX + 12;
  areaTop = marginY + 56;
  if (options.gloamGame != 0 || options.puzzleTiles != 0) {
    areaTop = marginY + 156;
    chooserOffset = 100;
  }
  if (options.upTop != 0) areaTop += 10;
  areaWidth = 1000 - 2 * marginX;
  areaHeight = 656 - areaTop - marginY;
  if (options.spread != 0) areaTop -= 40;
}
