// The game factory, quests, puzzles, records and the player's progress.
#include <climits>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogOnce.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/GameTime.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/GameFiles.h"
#include "tanglor3/shell/GameNumbers.h"
#include "tanglor3/shell/GameOption.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr const char16_t* kControl = u"Control";
constexpr const char16_t* kProgramSection = u"gobals";
constexpr const char16_t* kProgramKey = u"program";
// Reaching this step opens the menu up to entry 15.
const Pt kUnlockStep(GameNumbers::kQuestTanglor, 2);
// The point that ends a quest, and what a step that names no game reads as.
const Pt kQuestEnd(-1, -1);
const Pt kNoGame(INT_MIN, INT_MIN);

}  // namespace

bool MyScript::IsMainPuzzleGame(int n) {
  return n == GameNumbers::kTanglor || n == GameNumbers::kQuestTanglor || n == GameNumbers::kTanglorHeaps;
}

void MyScript::UseGameFile(int n) {
  gameConfigName = GameFiles::ResourceName(descConfig, n);
  gameConfig = GameFiles::Open(descConfig, n);
}

void MyScript::LoadGameConfig(int n) {
  UseGameFile(n);
  // The game's statuses too: a game started without its page (the console,
  // a start button) would otherwise record its puzzles nowhere.
  playerStats->LoadGame(n, ConfigRange::Whole(descConfig, SPN(u"game", n), u"styles", 0));
  playerStats->Load();
  playerStats->SaveProgress();
}

void MyScript::ReadQuestControl() {
  flow.questMode = ConfigRange::Whole(gameConfig, kControl, u"quest", 0);
  if (flow.questMode == 0) return;
  flow.questMainGame = ConfigRange::Whole(gameConfig, kControl, u"questMainGame", 0);
  flow.allQuest = ConfigRange::Whole(gameConfig, kControl, u"allQuest", 0);
}

MiniGame* MyScript::CreateGame(int n) { return BuildGame(n, false); }

MiniGame* MyScript::BuildGame(int n, bool restarted) {
  flow.gameId = n;
  LoadGameConfig(n);
  ReadQuestControl();
  if (flow.questMode != 0) {
    const int step = flow.currentPuzzle;
    const Pt point = QuestStep(step);
    flow.helpTopic = ConfigRange::Whole(gameConfig, kControl, SPN(u"eHelp", step), 0);
    if (point == kQuestEnd) {
      EndQuest();
      return nullptr;
    }
    if (point == kNoGame) {
      // A fault of the file, not the quest's end: the quest goes on. After
      // a start over, passing over would start over again for ever.
      return restarted ? nullptr : PassOverStep();
    }
    if (point.x == -1) {
      // The quest starts over, once: a first step of the same kind would
      // start it over for ever.
      if (restarted) {
        DebugVar2(0, u"Quest of game %d: step %d starts the quest over again; nothing is built", n, step);
        return nullptr;
      }
      flow.currentPuzzle = 1;
      return BuildGame(n, true);
    }
    playerStats->stepMarker = 1;
    flow.gameId = point.x;
    // The player's progress keeps 25 puzzles a game.
    flow.gamePuzzle = ConfigRange::Keep(gameConfig, kControl, SPN(u"s", step), point.y, 1, 1, PlayerStats::kMaxPuzzles);
    if (SkipQuestStep(point)) return PassOverStep();
    UseGameFile(point.x);
  } else {
    flow.gamePuzzle = playerStats->gameAt;
  }

  const std::u16string program = ConfigRange::Text(gameConfig, kProgramSection, kProgramKey, u" ");
  if (App()) App()->SetMyTitle(program);
  if (MiniGame* game = factory.Make(program, this)) {
    if (flow.questMode != 0) runPlayedStep = true;
    return game;
  }
  // Another game in its place would play that game's puzzles on this one's
  // numbers, and move the player's progress there: nothing is built, and the
  // menu comes back.
  SayUnplayable(program);
  return nullptr;
}

void MyScript::SayUnplayable(const std::u16string& program) {
  const std::u16string why = Text::Format(u"game %d cannot be played, and the menu stays", flow.gameId);
  if (gameConfig && gameConfig->ValueExists(kProgramSection, kProgramKey)) {
    ConfigRange::Say(gameConfig, kProgramSection, kProgramKey, program, u"names no game screen: " + why);
    return;
  }
  // An emptied or missing file names nothing at all.
  const std::u16string file = gameConfig ? gameConfig->GetFileName() : GameFiles::FilePath(descConfig, flow.gameId);
  LogOnce::Say(*this, -1,
               Text::Format(u"%ls has no [%ls] %ls (missing, empty or garbled): %ls", file.c_str(), kProgramSection,
                            kProgramKey, why.c_str()));
}

MiniGame* MyScript::PassOverStep() {
  flow.skipFast = true;
  NextPuzzle();
  return nullptr;
}

Pt MyScript::QuestStep(int step) {
  const std::u16string key = SPN(u"s", step);
  const std::u16string text = ConfigRange::Text(gameConfig, kControl, key, ConfigFile::kNotFound);
  if (text == ConfigFile::kNotFound) return kQuestEnd;
  const Pt point = ConfigRange::Position(gameConfig, kControl, key, kNoGame);
  if (point.x == -1) return point;
  if (point != kNoGame && (!descConfig || descConfig->DoesSectionExist(SPN(u"game", point.x)))) return point;
  ConfigRange::Say(gameConfig, kControl, key, text, u"names no game: the step is passed over");
  return kNoGame;
}

bool MyScript::QuestHasGame(int game) {
  for (int step = 1; step <= PlayerStats::kMostSteps; ++step) {
    const std::u16string key = SPN(u"s", step);
    if (!gameConfig || !gameConfig->ValueExists(kControl, key)) break;
    if (ConfigRange::Position(gameConfig, kControl, key, kNoGame).x == game) return true;
  }
  ConfigRange::Say(App() ? App()->GetGameOptions() : nullptr, u"game", u"forceGame2", Text::Format(u"%d", game),
                   u"names no game of a step of " + (gameConfig ? gameConfig->GetFileName() : std::u16string()) +
                       u": no step is passed over for it");
  return false;
}

int MyScript::ForcedStep() {
  const bool quest = flow.questMode != 0;
  // Step 1 always: a quest of no step ends there, saying it played none.
  if (forceStep >= 1 && (quest ? forceStep == 1 || QuestStep(forceStep) != kQuestEnd : NamesAPuzzle(forceStep)))
    return forceStep;
  ConfigRange::Say(App() ? App()->GetGameOptions() : nullptr, u"game", u"forceStep", Text::Format(u"%d", forceStep),
                   std::u16string(quest ? u"names no step of " : u"names no puzzle of ") +
                       (gameConfig ? gameConfig->GetFileName() : GameFiles::FilePath(descConfig, forceGame)) +
                       u": the forced game is not started, and the menu opens");
  return 0;
}

void MyScript::BeginRun() {
  runFirstStep = flow.currentPuzzle;
  runPlayedStep = false;
}

bool MyScript::SkipQuestStep(const Pt& step) {
  if (forceGame2 != 0 && forceGame2 != step.x && QuestHasGame(forceGame2)) return true;
  if (step.x == kUnlockStep.x && step.y == kUnlockStep.y) UnlockMenu(kEarlyEntries);
  const bool mainPuzzle = IsMainPuzzleGame(step.x);
  const bool story = step.x == GameNumbers::kStoryBook || step.x == GameNumbers::kFinale;
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  auto option = [options](int index) { return options && options->_gameOptions[index]; };
  const int allQuest = flow.allQuest;
  if (onlyMini != 0 && (mainPuzzle || story)) return true;
  if (allQuest == 0 && !option(GameOption::kQuestMainPuzzles) && mainPuzzle) return true;
  if (allQuest == 0 && !option(GameOption::kQuestMiniGames) && !mainPuzzle && !story) return true;
  return false;
}

void MyScript::EndQuest() {
  DestroyGame();
  ChangeState(kBackToPage, 10);
  // Every step passed over (by the options, onlyMini or forceGame2), or a
  // quest of no step: the player won nothing, and the quest and its
  // progress stay as they were.
  const bool wonBefore = flow.currentPuzzle == runFirstStep && flow.currentPuzzle > 1;
  if (!runPlayedStep && !wonBefore) {
    LogOnce::Say(*this, 0,
                 Text::Format(u"The quest of game %d played no step (each was passed over): it is not completed, and "
                              u"no progress changes",
                              flow.gameId));
    flow.currentPuzzle = runFirstStep;
    return;
  }
  pram4 = 1;
  WriteGameSetting(u"pram4", 1);
  UnlockMenu(kEntries);
  flow.currentPuzzle = 1;
  // The place goes back to the first step: the player's file keeps that
  // the quest was completed (the story book opens at its last chapter).
  playerStats->RecordQuestCompleted();
  playerStats->curScore = 0;
  playerStats->gameAt = 1;
  playerStats->gameAt2 = 1;
  playerStats->Save();
  playerStats->SaveProgress();
}

void MyScript::RestartPuzzle() {
  flow.restartSetting = ConfigRange::Whole(gameConfig, u"globals", u"restart", 0);
  if (flow.questMode == 0 && flow.restartSetting == 0) {
    // Past the last puzzle the game starts again at the first, in place.
    if (!gameConfig || !gameConfig->DoesSectionExist(SPN(u"Puzzle", flow.currentPuzzle))) flow.currentPuzzle = 1;
    flow.gamePuzzle = flow.currentPuzzle;
    if (currentGame) currentGame->Restart();
    return;
  }
  if (flow.restartSetting != 0) playerStats->gameAt = flow.currentPuzzle;
  Music::FadeOut(kRebuildMs);
  if (flow.fadeBypass) {
    ChangeState(kRebuild, kRebuildMs);
  } else {
    if (AnimationManager* stage = App() ? App()->GetAnimationManager() : nullptr)
      stage->FadeOut(kRebuildMs, nullptr, true);
    ChangeState(kRebuild, flow.skipFast ? kSkipRebuildMs : kRebuildMs);
    flow.skipFast = false;
  }
  ChangeStateLock(true);
}

void MyScript::NextPuzzle() {
  // A quest that keeps only its place moves on from a step lost or skipped
  // too: the step is marked so (a win has set the place past it already).
  if (flow.questMode != 0 && flow.allQuest == 0 && playerStats)
    playerStats->MarkStepNotWon(flow.currentPuzzle, playerStats->gameAt != flow.currentPuzzle + 1);
  ++flow.currentPuzzle;
  RestartPuzzle();
}

// ---------------------------------------------------------------- records

void MyScript::RecordStart(int puzzle, int value) {
  if (flow.questMode != 0 && flow.gameId != flow.questMainGame && flow.allQuest == 0) {
    // A step of another game: only where the quest stands is kept.
    playerStats->gameAt = flow.currentPuzzle;
    playerStats->Save();
    return;
  }
  playerStats->RecordStart(flow.allQuest != 0 ? flow.currentPuzzle : puzzle, value);
  if (flow.questMode != 0) {
    playerStats->gameAt = flow.currentPuzzle;
    playerStats->Save();
  }
}

void MyScript::RecordProgress(int puzzle, int value) {
  if (flow.questMode == 0) {
    playerStats->RecordSolved(puzzle, value);
    return;
  }
  // A step of another game records no puzzle of its own.
  if (flow.gameId == flow.questMainGame || flow.allQuest != 0) playerStats->RecordSolved(flow.allQuest != 0 ? flow.currentPuzzle : puzzle, value);
  // The file points at the next step, and so does every later save until that
  // step begins: a player who leaves after a win goes on there, never back.
  playerStats->gameAt = flow.currentPuzzle + 1;
  playerStats->Save();
}

void MyScript::LevelSelected(int level) {
  if (flow.questMode != 0) return;
  playerStats->RecordStart(level, -1);
  // The game plays the current puzzle: the chosen level becomes it.
  ChoosePuzzle(level);
  StartChosenEntry();
}

int MyScript::StartingPuzzle() {
  const int puzzle = PlayablePuzzle(playerStats->GetGameAt(), playerStats, playerStats->GetSection(), u"gameAt");
  return flow.questMode != 0 ? StoredQuestStep(puzzle) : puzzle;
}

int MyScript::StoredQuestStep(int step) {
  if (step <= 1 || QuestStep(step) != kQuestEnd) return step;
  // A place past the last step ends the quest as soon as it is entered. The
  // game stores one only as the last step is won, the step right after it,
  // with the score the quest has earned; any other is a damaged or
  // hand-edited file, and must not finish the quest.
  if (QuestStep(step - 1) != kQuestEnd && playerStats->curScore > 0) return step;
  ConfigRange::Say(playerStats, playerStats->GetSection(), u"gameAt", Text::Format(u"%d", step),
                   u"is past the quest's last step, and no score was won on the way: the quest goes on at step 1");
  return 1;
}

bool MyScript::NamesAPuzzle(int puzzle) {
  // A file of no puzzle at all is the file's fault, not the number's: the
  // factory names the file.
  return !gameConfig || gameConfig->DoesSectionExist(SPN(u"Puzzle", puzzle)) ||
         !gameConfig->DoesSectionExist(SPN(u"Puzzle", 1));
}

int MyScript::PlayablePuzzle(int puzzle, ConfigFile* from, const std::u16string& section, const char16_t* key) {
  // A quest's numbers are its steps, and a quest past its last step ends.
  if (flow.questMode != 0 || NamesAPuzzle(puzzle)) return puzzle;
  ConfigRange::Say(from, section, key, Text::Format(u"%d", puzzle),
                   u"names no puzzle of " + gameConfig->GetFileName() + u": puzzle 1 is played");
  return 1;
}

void MyScript::StartChosenEntry() {
  SetGameVariant(flow.chosenEntry);
  Sound::Play(u"DOOROPEN");
  ChangeState(kLeave, 1000);
}

void MyScript::UnlockMenu(int n) {
  if (n < menuUnlock) return;
  menuUnlock = n;
  WriteGameSetting(u"menuUnlock", n);
}

// ---------------------------------------------------------------- the player

void MyScript::LoadPlayerStats(const std::u16string& name) {
  if (name.empty()) return;
  // The application's names follow the player whose progress loads.
  SetPlayAsNames(name);
  const std::u16string file = App() ? App()->CurrentPlayer().ProgressFile() : ConfigFilePlayers::ProgressFileName(name);
  if (file.empty()) {
    // No file may be named after it: the player plays on, and nothing is
    // written anywhere.
    LogOnce::Warn(*this, u"Player name refused (it cannot be stored or named as a file): \"" + name +
                             u"\"; the progress of this run is not kept");
    UseProgressInMemory();
    return;
  }
  const std::u16string folder = App() ? App()->GetSupportFolder() : std::u16string();
  const std::u16string path = folder + file;
  // The log keeps a byte a letter: such a name is told by its file.
  if (file != name + u".plr")
    LogOnce::Say(*this, 0,
                 u"A player whose name holds letters above Latin-1 keeps the progress in " + file +
                     u" (each such letter stands there as # and its code)");
  if (playerStats && playerStats->GetFileName() == path && playerStats->StillOnDisk()) {
    // The menu names its player more than once as it is built: a large
    // progress file is read once.
    playerStats->ForgetGame();
  } else {
    delete playerStats;
    ConfigFilePlayers::CarryOverFormerProgress(name, folder);
    ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
    playerStats = new PlayerStats(path, options && options->_inDevelopment != 0);
  }
  if (ConfigFilePlayers* players = App() ? App()->GetPlayers() : nullptr) players->SetCurrentPlayer(name);
  playerStats->Load();
  playerStats->SaveProgress();
  // The chooser reads the player's progress: never the file that was closed.
  if (chooseLevel) chooseLevel->SetPlayerStats(playerStats);
}

std::u16string MyScript::GetPlayerId() { return App() ? App()->CurrentPlayer().Id() : std::u16string(); }

int MyScript::GetStrength() {
  if (flow.questMode == 0) return 50;
  ConfigFileGame* options = App() ? App()->GetGameOptions() : nullptr;
  const int difficulty = options ? options->_difficulty : 50;
  const int least = (difficulty / 25) * 10 - 50;
  if (playerStats->strength < least) {
    playerStats->strength = least;
    playerStats->Write(playerStats->GetSection(), u"strength", least);
    playerStats->SaveChanges();
  }
  return playerStats->strength;
}

std::u16string MyScript::GetMusicName(int n, bool win) {
  const std::u16string key = SPN(win ? u"winMusic" : u"music", n);
  // A number the game order lacks plays nothing; a key written empty is
  // silence by choice.
  if (!gameOrder || !gameOrder->ValueExists(u"Music", key))
    LogOnce::Say(*this, 0, Text::Format(u"Music number %d names no music: the game order has no [Music] %ls", n,
                                        key.c_str()));
  return ConfigRange::Text(gameOrder, u"Music", key, u"");
}
