// One attempt at a puzzle from its start to its end: the player's moves and
// longest pause, the win recorded in the player's progress with its best
// time, the speed bonus, and the play history "GameHistory.txt", one line
// per attempt while game.cfg [game] doHistory is set.
#include <ctime>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Channel.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

constexpr const char16_t* kHistoryFile = u"GameHistory.txt";
constexpr const char16_t* kResults[] = {u"Did Not Finish", u"Won", u"Lost"};

// The run: the second its first game opened the history, and whether one has.
bool g_runStarted = false;
int g_runStartSecond = 0;

}  // namespace

void MiniGame::StartNewRun() { g_runStarted = false; }

void MiniGame::OpenHistory() {
  attemptOpen = false;
  actions = 0;
  longestPause = 0;
  if (files.doHistory) history = new LogFile(kHistoryFile, true);
  if (g_runStarted) return;
  g_runStarted = true;
  g_runStartSecond = static_cast<int>(myScript->Now() / 1000);
  if (!history) return;
  const std::time_t now = std::time(nullptr);
  // ctime's text ends in its own line break, which the history keeps.
  const char* date = std::ctime(&now);
  history->OutLine(u"");
  history->OutLine(Text::Format(u"Program Begun: %s - %S", myScript->GetPlayerId().c_str(), date ? date : ""));
  history->Flush();
}

void MiniGame::CloseHistory() {
  ResetRoundStats();
  delete history;
  history = nullptr;
}

void MiniGame::BeginPuzzle() {
  myScript->RecordStart(puzzleNumber, files.basePicture);
  ResetRoundStats();
}

void MiniGame::ResetRoundStats() {
  if (rules.skipNextReset) {
    rules.skipNextReset = 0;
    return;
  }
  Channel::StopAll();
  if (!questMode) {
    // A new attempt's clock starts over, also after a win stopped it: free
    // play goes on to the next puzzle in place.
    clocks.countUpStopped = false;
    ShowElapsed(0);
  }
  if (myScript->TakeClick()) Sound::Play(u"AU_BUTTON_CLICK");
  const unsigned int now = myScript->Now();
  startGap = static_cast<int>((now - previousStartMs) / 1000);
  previousStartMs = now;
  if (attemptOpen) LogResult(0);
  if (!seedChosen) SeedPuzzle();
  seedChosen = false;
  longestPause = 0;
  attemptStartMs = now;
  lastActionMs = now;
  attemptPuzzle = puzzleNumber;
  attemptOpen = true;
  actions = 0;
}

void MiniGame::CountAction() {
  ++actions;
  const unsigned int now = myScript->Now();
  const int pause = static_cast<int>((now - lastActionMs) / 1000);
  if (pause > longestPause) longestPause = pause;
  lastActionMs = now;
}

void MiniGame::RecordWin() {
  if (bumpBaseOnWin) ++files.basePicture;
  clocks.countUpStopped = true;
  myScript->RecordProgress(puzzleNumber, files.basePicture);
  KeepBestTime();
  LogResult(1);
  attemptOpen = false;
}

void MiniGame::KeepBestTime() {
  if (questMode || !playerStats) return;
  const std::u16string section = SPN(u"MiniGame", myScript->GetFlow().gameId);
  const std::u16string key = SPN(u"BestTime", puzzleNumber);
  int best = ConfigRange::Whole(playerStats, section, key, 0);
  const bool better = rules.higherTimeBetter ? best < clocks.elapsed || best == 0 : clocks.elapsed < best || best == 0;
  if (better) {
    best = clocks.elapsed;
    playerStats->Write(section, key, best);
    playerStats->SaveChanges();
  }
  bestTime = best;
}

void MiniGame::LogLost() {
  LogResult(2);
  attemptOpen = false;
}

void MiniGame::RecordLoss() {
  clocks.countUpStopped = true;
  // A quick loss is never a best time where the quicker is better.
  if (rules.higherTimeBetter) KeepBestTime();
  LogLost();
}

void MiniGame::LogResult(int result) {
  const unsigned int now = myScript->Now();
  const int run = static_cast<int>(now / 1000) - g_runStartSecond;
  const int attempt = static_cast<int>((now - attemptStartMs) / 1000);
  const std::u16string line =
      Text::Format(u"%3d:%02d-%06d %20s: P: %3d, T: %2d:%02d, LD: %3d, C: %3d, %s", run / 60, run % 60, seedInUse,
                   GetName().c_str(), attemptPuzzle, attempt / 60, attempt % 60, longestPause, actions,
                   kResults[result >= 0 && result <= 2 ? result : 0]);
  // Each line is on disk at once: a run that ends badly keeps its history.
  if (history) {
    history->OutLine(line);
    history->Flush();
  }
  DebugVar2(0, u"%ls", line.c_str());
}

void MiniGame::ShowBestTime() {
  bestTimeKey = SPN(u"BestTime", puzzleNumber);
  bestTime = ConfigRange::Whole(playerStats, SPN(u"MiniGame", myScript->GetFlow().gameId), bestTimeKey, 0);
  if (!hud.score) return;
  hud.score->SetText(bestTime != 0 ? Text::Format(u"%d:%02d", bestTime / 60, bestTime % 60) : std::u16string(), false);
}

void MiniGame::BankScore() {
  if (!questMode) return;
  const int total = (playerStats ? playerStats->curScore : clocks.questTotal) + clocks.scoreValue;
  if (playerStats) {
    playerStats->curScore = total;
    playerStats->SaveProgress();
  }
  SetCounter(total);
}

void MiniGame::AddSpeedBonus() {
  const int now = static_cast<int>(myScript->Now() / 1000);
  const int s = now - clocks.resumeMark;
  int bonus = 25;
  if (s <= 5)
    bonus = 625 - 100 * s;
  else if (s <= 10)
    bonus = 190 - 15 * s;
  SetScore(clocks.scoreValue + bonus);
  clocks.resumeMark = now;
}
