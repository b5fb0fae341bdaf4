#pragma once
// Where the player stands in the game's flow: the menu entry chosen, the game
// and puzzle (or quest step) being built, and how play and the stage stand
// between one game and the next. MyScript owns it and changes it through its
// own operations; the games and the menu read it whole. The main puzzle's
// bookkeeping lives here too, since it outlives a rebuilt game.
#include <array>

struct FlowState {
  // How play stands while a game runs.
  enum PauseState {
    kRunning = 0,
    // The clock stopped: the game waits for it (focus lost, a key).
    kPaused = 1,
    // Behind a menu or a dialog: the pause lasts as long as it shows.
    kBehindDialog = 2,
    // The "paused" popup over the game.
    kPausePopup = 3,
  };

  // The menu entry last chosen (1-17), also the game variant.
  int chosenEntry = 0;
  // The game being built; in a quest the step's game.
  int gameId = 0;
  // The puzzle handed to the game.
  int gamePuzzle = 0;
  // The puzzle of a free game, or the step of a quest.
  int currentPuzzle = 1;
  // The end help of the quest step ([Control] "eHelp<step>").
  int helpTopic = 0;
  // The game file's [Control]: a quest, the quest's own game, and whether
  // every step counts as the quest's own.
  int questMode = 0;
  int questMainGame = 0;
  int allQuest = 0;
  // The next rebuild follows at once (skipped quest steps).
  bool skipFast = false;
  // A game that rebuilds itself leaves the stage as it is.
  bool fadeBypass = false;
  // A leaving game left the stage faded in: the next one needs no fade.
  bool stageVisible = false;
  // The game's [globals] "restart": every restart rebuilds the game.
  int restartSetting = 0;
  PauseState pauseState = kRunning;
  // When the pause behind a dialog began, in the stage's ms.
  unsigned int pauseBegan = 0;
  // Behind a question over the puzzle the board is what is asked about: it
  // keeps its light, undimmed.
  bool boardInSight = false;
  // A HUD button was pressed: the next puzzle plays the click.
  bool clickPending = false;

  // ---- the main puzzle's bookkeeping ----
  static constexpr int kSingles = 200;
  static constexpr int kStamps = 2000;
  // The singles laid since the list was last reset, in order (-1 past them).
  std::array<int, kSingles> singles{};
  int singlesCount = 0;
  // The stamp of the puzzle that last laid each catalogue object (0: free),
  // and the current puzzle's: objects come back only once others run out.
  std::array<int, kStamps> stamps{};
  int puzzleStamp = 0;
  // The loss's first helps take turns.
  int puzzleSwitch = 0;
  // The first penalty pause has shown its help.
  bool firstPenalty = false;
  // The last puzzle was lost after replays: a quest offers no skip.
  bool lossMark = false;
  // A restart of the main puzzle asked for while it was paused: it runs as play resumes.
  bool restartRequest = false;
};
