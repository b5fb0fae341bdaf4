/*
 * Runs the life of a plates table from its options to the win or the no-moves menu. StartPlay
 * reads the options, has NewPuzzle deal a table and then moves to kPlay, directly or by way of the
 * help; kPlay opens the input and counts the free plates. A failed deal goes to kLeave instead.
 * Steps that must wait are queued as delayed state changes on miniScript, and inputLocked keeps
 * the player out during the wait after a win or a failed deal.
 */
#include "tanglor3/minigames/PlatesGame.h"

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/minigames/PlatesPiece.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

namespace platesgame {

constexpr int kPlayDelayMs = 50;
constexpr int kSolvedCheckMs = 50;
constexpr int kWinLeaveMs = 2000;
constexpr int kFailedLeaveMs = 10;

}  // namespace platesgame

// The answers of the "kznomoves" menu.
enum NoMovesAnswer { kTakeBackGroup = 1, kTakeBackAll = 2, kStartOver = 3, kNewDeal = 4 };

}  // namespace

PlatesGame::PlatesGame(MyScript* script) : MiniGame(script) {
  SetName(u"Plates Game");
  LoadImageGroup(u"Plates");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"Plates", nullptr, 0);
  inputLocked = false;
  StartClock();
}

PlatesGame::~PlatesGame() {
  destroying = 1;
  RemoveAllPlates();
}

void PlatesGame::Initialize() {
  MiniGame::Initialize();
  if (gameScreen) gameScreen->UseTransparency(true);
  ReadOptions();
  // Sized to its words: the line under the clock is laid out for the
  // quest's countdown, narrower than the key's name.
  if (!questMode && Hud().line1) {
    Hud().line1->SetAutoSize(true);
    Hud().line1->SetText(Resources::GetString(u"Phrase12"), true);
  }
}

void PlatesGame::ReadOptions() {
  LoadPuzzleSection();
  // The sizes as the file gives them, logged so; below they are kept to the
  // table's arrays, the columns and rows once the skipped lines are added.
  auto number = [this](const char16_t* key, int def) {
    return ConfigRange::Number(gameConfig, puzzleSection, key, static_cast<double>(def));
  };
  // Kept as doubles, because the range checks come later: ParseSkips first adds the skipped lines,
  // so a cols of 10 with a skipH of "3,7" makes a grid 12 wide with 10 columns dealt.
  const double readCols = number(u"cols", kMaxCols);
  const double readRows = number(u"rows", kMaxRows);
  const double readStacks = number(u"stacks", 1);
  const double readLength = number(u"length", 3);
  kinds = ConfigRange::Whole(gameConfig, puzzleSection, u"plates", kKinds);
  DebugVar2(0, u"COLS ROWS ETC... %d, %d, %d, %d, %d", RuntimeNumbers::Truncate(readCols),
            RuntimeNumbers::Truncate(readRows), RuntimeNumbers::Truncate(readStacks),
            RuntimeNumbers::Truncate(readLength), kinds);
  DebugFlush();
  const int base = playerStats ? playerStats->GetBase() : 0;
  DebugVar2(0, u"Current Base = %d", base);
  // Outside a quest a base other than 0 overrides the file's number of kinds: base 5 gives 15,
  // while base 8 gives 24, which the check below brings down to 21.
  if (!questMode && base != 0) kinds = base * 3;
  // Without a kind nothing can be dealt, and only 21 kinds exist.
  if (kinds < 1 || kinds > kKinds) {
    const int wanted = kinds;
    kinds = kinds < 1 ? 1 : kKinds;
    DebugVar2(0, u"%ls: %d kinds of plates become %d", puzzleSection.c_str(), wanted, kinds);
  }
  // A value out of range falls back to the last argument, not to the nearest bound: a length of 9
  // becomes 3, not 7.
  stacks = KeptSize(u"stacks", readStacks, 1, kMaxLayers, 1);
  length = KeptSize(u"length", readLength, 2, kMaxLength, 3);
  ParseSkips(ConfigRange::Text(gameConfig, puzzleSection, u"skipH", u""),
             ConfigRange::Text(gameConfig, puzzleSection, u"skipV", u""), readCols, readRows);
  removalCount = 0;
  ShowTitle();
}

void PlatesGame::StartPlay() {
  // Read before the deal, since BuildGrid takes its columns, rows, layers, group length and kinds
  // from the fields set here.
  ReadOptions();
  NewPuzzle();
  // NewPuzzle has already asked for kLeave, and going on would ask for kPlay on a table without
  // plates.
  if (dealFailed) return;
  if (HelpState().helpTopic1 != 0)
    ShowHelp(HelpState().helpTopic1, kPlay, false);
  else
    miniScript->ChangeState(kPlay, platesgame::kPlayDelayMs);
}

void PlatesGame::NewPuzzle() {
  BeginPuzzle();
  PlayMusic();
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(Text::Format(u"Puzzle - %d", puzzleNumber));
  // These lists point at plates of the old table, which Deal takes off before it builds a new one.
  history.clear();
  groupPoints.clear();
  selection.clear();
  // Deal makes up to 50 attempts, but gives up after the first when the places do not divide into
  // whole groups, as with 10 places and a length of 3.
  if (!Deal()) {
    // A table that cannot be cleared is never played: the screen moves on.
    DebugVar2(0, u"Create Grid Failed");
    DebugFlush();
    RemoveAllPlates();
    inputLocked = true;
    miniScript->ChangeState(kLeave, platesgame::kFailedLeaveMs);
    return;
  }
  ScheduleSolvedCheck(platesgame::kSolvedCheckMs);
  HelpState().forceHelp = true;
  inputLocked = false;
}

void PlatesGame::LogDebugStatus() { LogStatus(u""); }

void PlatesGame::DoState(int state) {
  if (state == kPlay) {
    inputLocked = false;
    RecountFree();
  } else if (state == kRestartPuzzle) {
    myScript->RestartPuzzle();
  }
}

void PlatesGame::PuzzleSolved() {
  BankScore();
  RecordWin();
  playing = false;
  Clocks().secondMark = -2;
  miniScript->ChangeState(kAfterSolved, platesgame::kWinLeaveMs);
  // Locked for the 2000 ms until kAfterSolved, so no click reaches the finished table.
  inputLocked = true;
}

void PlatesGame::StopClock() { playing = false; }

void PlatesGame::DialogButtonClicked(int dialog, int choice, int mouseButton) {
  switch (choice) {
    case kTakeBackGroup:
      OnSpaceKey();
      break;
    case kTakeBackAll:
      UndoAll();
      break;
    // Keeps the same deal: the groups are put back and the shown time returns to 0, whereas
    // kNewDeal goes through the base class's RestartPuzzle.
    case kStartOver:
      UndoAll();
      ShowElapsed(0);
      StopClock();
      break;
    case kNewDeal:
      MiniGame::RestartPuzzle();
      StopClock();
      break;
    default:
      break;
  }
}

std::u16string PlatesGame::GetDebugLabel() { return Text::Format(u"  %d-%d", length, kinds); }

void PlatesGame::ButtonClicked(int id, int button) { CountAction(); }

bool PlatesGame::OnKey(SDLKey key, SDLMod mod) {
  // The base class sees the key first; B then acts like the menu's kTakeBackGroup and counts as
  // used whatever the base class answered.
  const bool used = MiniGame::OnKey(key, mod);
  if (key == SDLK_b) {
    OnSpaceKey();
    return true;
  }
  return used;
}
