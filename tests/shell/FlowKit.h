#pragma once
// The screen flow on the game's stage: MyScript with a game table of the
// test's own (TestGame, a game screen that records what the contract asks of
// it), the fixture game files of tests/fixtures/gameshell/cfg where the game
// reads them, a loader for the sound groups the flow waits for, and a
// player. Frames run as the program's do: the stage, then the script's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/File.h"
#include "stagekit2/smart/SmartScreen.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/shell/ShellKit.h"
#include "tests/support/WaitUntil.h"

namespace flowkit {

// What the test games were asked, in order, with the stage time.
struct Call {
  std::string what;
  unsigned int at;
  int puzzle;
};
inline std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}
inline std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const Call& c : Calls()) names.push_back(c.what);
  return names;
}

// A game screen that records the contract's calls. A win records the puzzle
// and leaves through state 302 after 100 ms, as the games do.
class TestGame : public MiniGame {
 public:
  explicit TestGame(MyScript* script) : MiniGame(script) {
    SetName(u"TestGame");
    live = this;
    ++built;
    ++alive;
  }
  ~TestGame() override {
    if (live == this) live = nullptr;
    --alive;
  }
  void Note(const std::string& what) { Calls().push_back({what, GetMyScript()->Now(), GetPuzzleNumber()}); }

  void Initialize() override {
    MiniGame::Initialize();
    Note("Initialize");
  }
  void StartPlay() override {
    Note("StartPlay");
    NewPuzzle();
  }
  void ReadOptions() override { LoadPuzzleSection(); }
  void NewPuzzle() override {
    Note("NewPuzzle");
    GetMyScript()->RecordStart(GetPuzzleNumber(), -1);
    playing = 1;
  }
  void Restart() override {
    Note("Restart");
    MiniGame::Restart();
  }
  void PuzzleSolved() override {
    Note("PuzzleSolved");
    playing = 0;
    GetMyScript()->RecordProgress(GetPuzzleNumber(), -1);
    GetMiniScript()->ChangeState(kAfterSolved, 100);
  }
  void TallyScore(bool skipped) override { Note("TallyScore"); }
  void CheckSolved() override { Note("CheckSolved"); }
  void DoIt() override {
    MiniGame::DoIt();
    ++frames;
  }
  void DoState(int state) override { Note("DoState " + std::to_string(state)); }
  void OnSpaceKey() override { Note("Space"); }
  void DialogButtonClicked(int dialog, int choice, int mouseButton) override { dialogAnswers.push_back(choice); }
  void NextStyle() override { Note("NextStyle"); }
  void LogDebugStatus() override { Note("LogDebugStatus"); }
  void ClearPieces(bool final) override { Note(final ? "ClearPieces final" : "ClearPieces"); }

  // Reach the contract's protected parts.
  // A puzzle in play: its attempt opened, as a game's start opens it.
  void BeginAttempt() { BeginPuzzle(); }
  void EnableCountdown() { Rules().countdownEnabled = 1; }
  void SetSkipScores(int on) { Rules().skipScores = on; }
  void SetFlashlight(CastMemberImage* spot, std::vector<CastMemberImage*> tiles) {
    Flashlight().spot = spot;
    Flashlight().tiles = std::move(tiles);
  }
  void RevealFlashlight() { Flashlight().revealed = true; }
  int Frames() const { return frames; }

  static inline TestGame* live = nullptr;
  // Counts constructions: a rebuilt game may reuse the freed one's address.
  static inline int built = 0;
  // Games in memory: a build that left its forerunner would make two.
  static inline int alive = 0;
  int frames = 0;
  std::vector<int> dialogAnswers;
};

inline const GameFactory& TestTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<TestGame>}}};
  return table;
}

// MyScript with the settings and members a test sets.
class FlowScript : public MyScript {
 public:
  using MyScript::MyScript;
  void SetForceGame2(int g) { forceGame2 = g; }
  void SetOnlyMini(int on) { onlyMini = on; }
  void SetMenuUnlock(int n) { menuUnlock = n; }
  // The flow's state, for a test that stands it where the game would.
  FlowState& Flow() { return flow; }
  // The menu's members, for a game that borrows from them.
  MenuScreenMembers& Menu() { return menu; }
  // The studio splash over, the game's sounds asked for: games run.
  void SplashOver() {
    splashStep = 0;
    soundsQueued = true;
  }
  void QueueSounds() { soundsQueued = true; }
  void SetFarewellStarted(bool on) { farewellStarted = on; }
  void MakeMenuScreen() {
    if (!menuScreen) menuScreen = new SmartScreen(u"CFG_COMMON", this, 0, false);
  }
  int Pram4() const { return pram4; }
  // The puzzle (a quest's step) game n's entry starts at, as the menu finds it.
  int StartingPuzzleOf(int n) {
    LoadGameConfig(n);
    ReadQuestControl();
    return StartingPuzzle();
  }
  bool StateLocked() const { return _stateLock; }
  std::vector<int> states;
  void DoState(int state) override {
    states.push_back(state);
    MyScript::DoState(state);
  }
};

class FlowStage : public shellkit::ShellStage {
 protected:
  explicit FlowStage(const std::string& gameLines = "firstCheck=1\n", const std::string& desc = "gamedesc.cfg")
      : ShellStage(gameLines) {
    ::mkdir("cfg/minigames", 0755);
    for (const char* name :
         {"testgame", "wrongcase", "twostep", "restartloop", "questnine", "allskipped", "thenunknown", "tour"})
      Copy(std::string("cfg/minigames/") + name + ".cfg");
    for (const char* name : {"common", "audio", "images", "gameorder", "help"})
      Copy(std::string("cfg/") + name + ".cfg");
    sktest::WriteText("cfg/gamedesc.cfg", sktest::ReadText(sktest::Fixture("gameshell/cfg/" + desc)));
    Resources::RegisterCfgName(u"CFG_GAME_DESC", u"cfg/gamedesc.cfg");
    Resources::RegisterCfgName(u"CFG_COMMON", u"cfg/common.cfg");
    Resources::RegisterCfgName(u"CFG_AUDIO", u"cfg/audio.cfg");
    Resources::RegisterCfgName(u"CFG_IMAGES", u"cfg/images.cfg");
    Resources::RegisterCfgName(u"CFG_GAME_ORDER", u"cfg/gameorder.cfg");
    Resources::RegisterCfgName(u"CFG_HELP", u"cfg/help.cfg");
    static int serial = 0;
    player = "Player" + std::to_string(++serial);
    app.UsePlayers("[info]\nn=2\ncurplayer=" + player + "\ncurplayerid=1\n[players]\n" + player +
                   "=1\n[playerid]\n" + player + "=1\n");
    Calls().clear();
    script = std::make_unique<FlowScript>(stage->GetClock(), TestTable());
    stage->SetScript(script.get());
    // No splash pages: the script waits in a state of its own.
    script->ChangeState(MyScript::kPlaying, 1);
  }

  ~FlowStage() override {
    script.reset();
    loader.reset();
    Resources::ClearAllQueuedResources();
    Resources::ClearResourceLoadedRecords();
  }

  static void Copy(const std::string& relative) {
    sktest::WriteText(relative, sktest::ReadText(sktest::Fixture("gameshell/" + relative)));
  }

  // The stage, then the script's own frame, as the program's frame runs.
  void Frame(unsigned int ms = 10) {
    ticks.Advance(ms);
    stage->DoIt();
    script->DoIt();
    stage->Render();
  }
  // ms of game time (rounded up to whole 10 ms), in frames of step, or, none
  // given, of runFrameMs (the last one shorter).
  void Run(unsigned int ms, unsigned int step = 0) {
    if (step != 0) {
      for (unsigned int t = 0; t < ms; t += step) Frame(step);
      return;
    }
    for (unsigned int left = (ms + 9) / 10 * 10; left > 0;) {
      const unsigned int frame = left < runFrameMs ? left : runFrameMs;
      Frame(frame);
      left -= frame;
    }
  }
  // A suite that looks at nothing between the frames of a Run (no time
  // finer than this) sets larger frames, as a busy player's machine runs:
  // fewer frames, less drawing and zooming for the same verdicts.
  unsigned int runFrameMs = 10;
  // Frames until the script enters state (at most a minute of stage time).
  bool RunUntilState(int state) {
    const size_t from = script->states.size();
    for (int i = 0; i < 6000; ++i) {
      for (size_t k = from; k < script->states.size(); ++k)
        if (script->states[k] == state) return true;
      Frame(10);
    }
    return false;
  }

  // Where the games' members go.
  Cast* cast() { return script->GetGameCast(); }

  // The fixture's player has played every game before: no first meeting's
  // help comes up in free play (a test of it plays as a new player).
  void MeetEveryGame() {
    PlayerStats* stats = script->GetPlayerStats();
    if (!stats) return;
    std::vector<int> games = {107, 108, 109, 115};
    for (int n = 1; n <= MyScript::kEntries; ++n) games.push_back(n);
    for (int n = 201; n <= 207; ++n) games.push_back(n);
    for (int n : games) stats->Write(Debug::SPN(u"game", n), u"helpSeen", 1);
    stats->SaveChanges();
  }

  // The player's progress opened (a player who has met every game), the
  // game's sounds loaded.
  void Ready() {
    script->LoadPlayerStats(Text::Widen(player));
    MeetEveryGame();
    Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
    loader = std::make_unique<Resources>(&app);
    ASSERT_TRUE(WaitUntil([] { return Resources::ResourcesLoaded(u"CFG_AUDIO", u"GameSounds"); }));
    script->SplashOver();
  }

  // Entry n started as a menu choice does: the game cast, then the game built.
  void StartEntry(int n) {
    script->SetGameVariant(n);
    script->ChangeState(MainMenuScript::kToGame, 1);
  }

  // What the player's file holds now, read by a fresh reader.
  std::string Stored(const std::u16string& section, const std::u16string& key) {
    ConfigFile file(Text::Widen(player) + u".plr", true, false, true, false);
    return Text::Narrow(file.Value(section, key, u"-").Text());
  }
  // What game.cfg holds now.
  std::string Option(const std::u16string& key) {
    ConfigFile file(Text::Widen(app.optionsPath), true, false, true, false);
    return Text::Narrow(file.Value(u"game", key, u"-").Text());
  }

  std::string player;
  std::unique_ptr<Resources> loader;
  std::unique_ptr<FlowScript> script;
};

}  // namespace flowkit
