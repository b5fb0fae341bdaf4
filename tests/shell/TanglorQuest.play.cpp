// The main puzzle as the quest's first step: won by clicking the pairs the
// screen shows (every object a plain square of its own colour), its results
// counted up row by row beside the unveiled picture until the OK button
// shows at the game's okPos, which moves the quest on. And a puzzle lost: a
// match starts the countdown, t leaves 3 laps, the belt runs them out (the
// countdown shows, and can run out, only in a quest with gameOption6 1).
// And the same first step as a new player gets it, music and help scenes on.
#include <algorithm>
#include <functional>
#include <string>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/PlayKit.h"
#include "tests/shell/QuestScreens.h"
#include "tests/shell/TanglorMatcher.h"

using questscreens::kOkH;
using questscreens::kOkW;
using questscreens::kOkX;
using questscreens::kOkY;
using questscreens::WaitForOk;

// gameOption6: the lap counter shows in a quest (and the lap bonus counts).
PLAY_SCENARIO(
    TanglorGame, QuestResultsCountUpAndOkMovesOn,
    TanglorMatcher::PlainObjects(play::PlaySetup().InWindowBy("tanglor-win-screenshots.sh").Game(9).Puzzle(1).Seed(0).Option("gameOption6", "1").Bound(150))) {
  // Thirty-two plain pictures to load first: a busy machine may take longer than a wait's usual bound.
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  TanglorMatcher matcher(play);
  play.Check(matcher.ClearBoard() >= 8, "the 8 pairs were clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  // The rows count up once the picture is unveiled; after the last, the OK button fades in.
  WaitForOk(play);
  play.Screenshot("tanglor-results");
  play.Click(kOkX, kOkY);
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  play.WaitForCaption("LightsOut");
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  const std::string total = play.Progress().Value("game9", "curScore");
  play.Check(!total.empty() && std::stoi(total) > 0, "a new total is kept");
}

// A results row that waits below 0 ms would never arrive: OK would never
// show, and only closing the window would leave. The wait is kept to 1 ms
// and named; the rows count up, and OK moves the quest on.
PLAY_SCENARIO(TanglorGame, ResultsGoOnThoughARowWaitsBelowZero,
              play::PlaySetup().Game(9).Puzzle(1).Seed(0).Edit("cfg/results.cfg", "State100", "ChangeState", "101,-400")) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  play.Key(SDLK_w, u'w');  // the developer's instant win
  play.WaitForLog("cfg/results.cfg [State100] ChangeState=-400 is out of 1..60000: 1 is used");
  WaitForOk(play);
  play.Click(kOkX, kOkY);
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  play.Quit();
}

PLAY_SCENARIO(TanglorGame, LapsRunOutAfterKeyT,
              play::PlaySetup().Game(9).Puzzle(1).Seed(0).Option("gameOption6", "1")) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins", 60);
  // A first match starts the countdown (and holds input for the second that help 2 waits,
  // shown to nobody here); t leaves it 3 laps.
  play.Key(SDLK_f, u'f');
  play.GameMs(1500);
  play.Key(SDLK_t, u't');
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kLost);
  play.WaitForLog("CTRACK =  1,  1,");
  play.Quit();
  play.Check(play.Progress().Value("game9", "replays") == "1", "one replay in the .plr");
}

// The quest's first step as a new player gets it: music and help scenes on.
// Every help that shows is closed by its button; the board is won by clicks,
// the results' OK leads on through the step's closing help to the next step.
PLAY_SCENARIO(TanglorGame, QuestRunAsShippedWithMusicAndHelps,
              TanglorMatcher::PlainObjects(
                  play::PlaySetup().AsShipped().InWindowBy("tanglor-runs-screenshots.sh").Game(9).Puzzle(1).Seed(0).Bound(150))) {
  const std::string puzzleMusic = play.WaitForLog("Music ");
  play.Check(puzzleMusic.find(" plays") != std::string::npos, "the puzzle's music plays: " + puzzleMusic);
  // The puzzle's first help before play, then its second once the player
  // has made a first match and stops clicking a while.
  play::CloseHelp(play, 1, "tanglor-help");
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  TanglorMatcher matcher(play);
  // A pair, then a pause of up to six seconds, until the second help comes
  // (a busy machine may drop the clicks of a pair made before the board
  // takes input).
  const size_t helpsFrom = play.Log().size();
  auto helpTwoShows = [&play, helpsFrom] { return play.Log().find("Help 2 shows", helpsFrom) != std::string::npos; };
  int pairs = 0;
  for (int tries = 0; !helpTwoShows(); ++tries) {
    play.Check(tries < 8, "the second help came after a first match and a pause");
    pairs += matcher.ClickPair() ? 1 : 0;
    for (int waited = 0; waited < 6000 && !helpTwoShows(); waited += 250) play.GameMs(250);
  }
  play::CloseHelp(play, 2);
  pairs += matcher.ClearBoard();
  play.Check(pairs >= 8, "the 8 pairs were clicked away");
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  const std::string winMusic = play.WaitForLog("Music ");
  play.Check(winMusic.find(" plays") != std::string::npos, "the win's music plays: " + winMusic);
  WaitForOk(play);
  play.Click(kOkX, kOkY);
  // The step's closing help over the results, the OK that led there gone
  // from in front of it; then the next step.
  play::CloseHelp(play, 9991, "", [&play](const play::Screen& screen) {
    // Any of its four frames (it may still stand pressed), inside its rounded ends.
    static const play::Screen ok = play::Screen::Picture("images/interface/HUD/okButton.png");
    double seen = 255;
    for (int frame = 0; frame < 4; ++frame)
      seen = std::min(seen, screen.Difference(kOkX - kOkW / 2, kOkY - kOkH / 2, ok, kOkW * frame, 0,
                                              {16, 8, kOkW - 16, kOkH - 8}));
    play.Check(seen > 30, "the results' OK button stands in front of the closing help (difference " +
                              std::to_string(seen) + ")");
  });
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  play.WaitForCaption("LightsOut");
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  // No help showed that its button did not close (each help's lines: it
  // shows, each later page shows, it ends).
  const std::string log = play.Log();
  auto count = [&log](const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  play.Check(count("): Help ") == 2 * count(" ends by its button") + count(" page "),
             "every help shown was closed by its button");
  // The quest kept: on at its second step, the total won, no loss counted.
  const play::ProgressFile progress = play.Progress();
  play.Check(progress.Value("game9", "curPuzzle") == "2", "the quest's second step is kept");
  const std::string total = progress.Value("game9", "curScore");
  play.Check(!total.empty() && std::stoi(total) > 0, "a new total is kept");
  play.Check(progress.Value("game9", "replays") == "0", "no replay counted");
}

// A won step is kept at once: the player who quits while the step's closing
// help shows (the next step not begun) goes on at the next step. Step 15 is
// the grid puzzle; its two helps show before play and are closed first.
PLAY_SCENARIO(TanglorGame, AWonQuestStepIsKeptWhenThePlayerQuitsBeforeTheNextBegins,
              play::PlaySetup().Game(9).Puzzle(15).Seed(0).Option("gameOption9", "1")) {
  play::CloseHelp(play, 1);
  play::CloseHelp(play, 2);
  play.WaitForLog("TanglorGame: puzzle 5 laid, play begins", 60);
  play.Key(SDLK_w, u'w');  // the developer's instant win
  play.WaitForAttempt("TanglorGame", play::HistoryLine::kWon);
  WaitForOk(play);
  play.Click(kOkX, kOkY);
  play::WaitForHelp(play, 9993);
  play.Check(play.ReadFlow([](const MyScript& flow) { return flow.GetFlow().currentPuzzle; }) == 15, "step 16 has not begun");
  play.Quit();
  play.Check(play.Progress().Value("game9", "gameAt") == "16", "the quest goes on at step 16, not back at 15");
}
