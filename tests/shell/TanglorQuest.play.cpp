// The main puzzle as the quest's first step: won by clicking the pairs the
// screen shows (every object a plain square of its own colour), its results
// counted up row by row beside the unveiled picture until the OK button
// shows at the game's okPos, which moves the quest on. And a puzzle lost: a
// match starts the countdown, t leaves 3 laps, the belt runs them out (the
// countdown shows, and can run out, only in a quest with gameOption6 1).
#include <string>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"
#include "tests/shell/TanglorMatcher.h"

namespace {

// [globals] okPos of cfg/minigames/tanglor.cfg: the OK button's middle; its
// picture is four frames of 120 x 56 side by side, the first as it stands.
constexpr int kOkX = 452, kOkY = 355;
constexpr int kOkW = 120, kOkH = 56;
// A point of the button's face left of its word.
constexpr int kFaceX = 16, kFaceY = 28;

}  // namespace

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
  const play::Rgb face = play::Screen::Picture("images/interface/HUD/okButton.png").At(kFaceX, kFaceY);
  play.MoveTo(1010, 760);
  play.WaitForPixel(kOkX - kOkW / 2 + kFaceX, kOkY - kOkH / 2 + kFaceY, face, 4, 60);
  play.Screenshot("tanglor-results");
  play.Click(kOkX, kOkY);
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.currentPuzzle == 2; });
  play.WaitForCaption("LightsOut");
  play.Quit();
  play.ExpectWon("TanglorGame", 1);
  const std::string total = play.Progress().Value("game9", "curScore");
  play.Check(!total.empty() && std::stoi(total) > 0, "a new total is kept");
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
