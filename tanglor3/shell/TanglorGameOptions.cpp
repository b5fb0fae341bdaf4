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
  // A designer's number past a table's size is capped there, and said so.
  auto cap = [this](int* value, int most, const char16_t* key) {
    if (*value <= most) return;
    DebugVar2(0, u"TanglorGame: puzzle %d %ls = %d is more than %d; %d is used", puzzleNumber, key, *value, most,
              most);
    *value = most;
  };

  Options o;
  o.gloamGame = num(u"gloamGame", 0);
  o.gloamScoring = num(u"gloamScoring", 0);
  // A puzzle without a pair would count as won before it starts.
  o.mixPieces = bounded(u"mixPieces", 3, 1, kMostPairs);
  o.gloamSpan = num(u"gloamSpan", 1);
  o.gloamStart = num(u"gloamStart", 1);
  o.gloamAddCheck = num(u"gloamAddCheck", 1);
  o.bgBump = num(u"bgBump", 0);
  o.forceBG = num(u"forceBG", 0);
  o.blockerDepth = num(u"blockerDepth", 40);
  o.blockerSpan = num(u"blockerSpan", 160);
  o.bumpDown = bounded(u"bumpDown", 5, 0, kMostPairs);
  o.multiTrick = num(u"multiTrick", 0);
  o.tanglorShadow = num(u"tanglorShadow", 0);
  o.bonusLevel = num(u"bonusLevel", 0);
  playing = 0;
  inputLocked = true;
  hintLocked = false;
  timeUpLock = false;
  starPhase = false;
  lastLapBlinkOff = false;
  o.gridLock = num(u"gridLock", 0);
  o.startLaps = bounded(u"startLaps", 900, 0, kMostLaps);
  o.takeOff = bounded(u"takeOff", 25, 0, kMostLaps);
  o.anywhere = num(u"anywhere", 1);
  o.blackWhite = num(u"blackWhite", 0);
  o.fuzzyBlack = num(u"fuzzyBlack", 0);
  o.gameStyle = num(u"gameStyle", 0);
  o.goodOnly = num(u"goodOnly", 0);
  o.gridScale = config ? static_cast<double>(config->Value(section, u"gridScale", 0.4)) : 0.4;
  o.doubleOn = num(u"double", 0);
  o.doubleStyle = num(u"doubleStyle", 0);
  o.coins = num(u"coins", 5);
  o.puzzleTiles = num(u"puzzleTiles", 0);
  o.border = num(u"border", 65);
  o.stars = num(u"stars", 0);
  o.upTop = num(u"upTop", 0);
  o.everyOther = num(u"everyOther", 0);
  o.allDrag = num(u"allDrag", 0);
  o.hogPile = num(u"hogPile", 0);
  o.spread = num(u"spread", 0);
  o.afterDrag = num(u"afterDrag", 0);
  o.dragMatch = num(u"dragMatch", 0);
  o.starDepth = num(u"starDepth", 0);
  o.useFlashLight = num(u"useFlashLight", 0);
  o.w1 = ConfigValues::Text(ismConfig, sayingSection, u"w1", u"");
  o.w2 = ConfigValues::Text(ismConfig, sayingSection, u"w2", u"");
  o.samePriority = num(u"samePriority", 0);
  o.keepAddingItems = num(u"keepAddingItems", 0);
  o.additionalItems = num(u"additionalItems", 0);
  o.noTimer = num(u"noTimer", 0);
  o.autoHintSeconds = num(u"autoHintSeconds", 20);
  o.useCollection = text(u"useCollection", u"NONE");
  o.useAlternates = num(u"useAlternates", 0);
  o.useAllGloams = num(u"useAllGloams", 0);
  o.bigText = text(u"bigText", u"NONE");
  o.easyStart = num(u"easyStart", 0);
  o.minDistance = num(u"minDistance", 200);
  o.speed = num(u"speed", 1000);
  o.lockBackPieces = num(u"lockBackPieces", 1);
  o.smallTop = num(u"smallTop", 0);
  o.backOff = num(u"backOff", 0);
  o.split = num(u"split", 0);
  o.fuzzy = num(u"fuzzy", 0);
  o.skew = num(u"skew", 0);
  o.bigAndSmall = num(u"bigAndSmall", 0);
  o.boxIt = num(u"boxIt", 0);
  o.fixBox = num(u"fixBox", 0);
  o.threes = num(u"threes", 0);
  o.maxMatch = num(u"maxMatch", 0);
  o.noMatch = num(u"noMatch", 0);
  o.forcePercent = num(u"forcePercent", 0);
  o.sizePercentMatch = num(u"sizePercentMatch", 45);
  o.sizePercentNoMatch = num(u"sizePercentNoMatch", 65);
  o.sizePercentMax = num(u"sizePercentMax", 85);

  cap(&o.useAllGloams, kGloamKinds, u"useAllGloams");
  cap(&o.dragMatch, kStars, u"dragMatch");
  cap(&o.puzzleTiles, kPuzzleTiles, u"puzzleTiles");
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
  showCounter = questMode && GetGameOption(6) == 1 ? 1 - o.noTimer : 0;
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
  gridStepX = 1000.0 / (gridColumns - 1);
  gridStepY = (o.gridLock != 0 ? 756.0 : 620.0) / (gridRows - 1);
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
  singleCount = num(u"backPieces", singlesDefault);
  cap(&singleCount, kSingles, u"backPieces");

  const int n = puzzleNumber;
  const int b = ((n - 1) % 5 + 5) % 5;
  int distance = kMaxDistance;
  if (b == 0) distance = n + 20;
  if (b == 2) distance = 2 * n + 70;
  if (b == 4) distance = 3 * n + 140;
  if (o.blackWhite != 0 || o.useFlashLight != 0) distance = b * 25 + 25;
  if (o.threes != 0) distance = 25;
  if (o.split != 0) distance = b * 15 + 15;
  distance = std::min(num(u"maxPriorityDistance", distance), kMaxDistance);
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
  priorityDistance = num(u"absPriorityDistance", priorityDistance);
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
  gridStepX -= static_cast<double>(marginX + areaLeft) / (gridColumns - 1);
  gridStepY -= static_cast<double>(marginY + areaTop) / (gridRows - 1);
  gridOrigin = Pt(areaLeft - 12, areaTop - 56);
  if (questMode && score) score->SetText(PuzzleLabel(), false);
  puzzleOver = false;
  backgroundFull = true;
  ShowTitle();
}

std::u16string TanglorGame::PuzzleLabel() const {
  const int n = puzzleNumber;
  if (myScript && myScript->gameId == 109) return Text::Format(u"SP - %d", (n - 1) % 5 + 1);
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
