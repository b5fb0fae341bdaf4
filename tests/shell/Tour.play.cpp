// The game toured as a new player meets it, in one start at full size: the
// menu once its opening is over; each entry's info page, walked with the
// page's next button; each entry's first screen, from its page's Play button,
// with the first help of each game met for the first time (free play too),
// left by Escape back to the page (a puzzle in play asks first, and Enter
// says yes; walked back with the previous button);
// the pause popup over Lights Out; and the quest's first step: its first
// help, the board won with the makers' key f (it clicks the first pair; the
// real object pictures stay, which a player's clicks could not tell apart
// here), the results panel and the step's closing help. Music and help
// scenes are on, as shipped; each puzzle played has a fixed seed. The shots
// are compared with golden pictures by tests/extra/tour-screenshots.sh.
#include <string>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/MenuPage.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"
#include "tests/shell/QuestScreens.h"

namespace {

using play::Region;

// What moves by design (the same rectangles are masked in the script).
// The page's gloam turns at its top left.
const std::vector<Region> kPageMoves = {{0, 0, 151, 126}};
// The HUD's clock counts.
constexpr Region kClock{676, 10, 828, 46};
// The main puzzle's belt turns below the board.
constexpr Region kBelt{0, 656, 1024, 768};
// The story book's gloam bobs beside its title.
constexpr Region kStoryGloam{16, 28, 80, 92};

namespace tour {

// The info page's buttons (cfg/mainmenu-screen.cfg): Play, 180 x 56 at
// (720, 496), and the previous and next arrows, drawn at half size round
// (574, 186) and (966, 186).
constexpr int kPlayX = 720, kPlayY = 496, kPlayW = 180;
constexpr int kPrevX = 574, kNextX = 966, kArrowY = 186;

// The pause button of the HUD.
constexpr int kPauseX = 869, kPauseY = 26;

}  // namespace tour

// Each entry's first screen: what the game logs once it shows (after the
// Play button), the help it opens with (a step of The Quest, or a game met
// for the first time, in a tour too; 0 for none), and what moves there. The
// tour walks the entries from the last: the grand tour's lights are the player's first,
// presses reaching two cells under a help of their own met apart from the
// game; the quest's second step then shows the usual lights' help (so the
// warm-up tour, met already, opens with none), the picture tour's strips
// too, the mind tour's plates (free play's then open with none), and the
// quest's first step (won) opens the story book at its second chapter.
struct FirstScreen {
  int entry;
  const char* shows;
  int help;
  std::vector<Region> moving;
};

const std::vector<FirstScreen> kFirstScreens = {
    {1, "Splash state 101", 0, {kClock}},
    {2, "Splash state 101", 1002, {kClock}},
    {3, "Splash state 101", 1, {kClock}},
    {4, "Splash state 101", 1, {kClock}},
    {5, "Splash state 101", 0, {kClock}},
    {6, "Splash state 101", 1, {kClock}},
    {7, "Splash state 101", 0, {kStoryGloam}},
    {8, "Splash state 101", 0, {kClock}},
    {9, "Splash state 101", 1, {kClock, kBelt}},
    {10, "Splash state 101", 1, {kClock}},
    {11, "Splash state 101", 72, {}},
    {12, "Splash state 101", 0, {kClock}},
    {13, "Splash state 101", 1, {kClock}},
    {14, "Splash state 101", 1, {kClock}},
    {15, "Splash state 101", 1, {kClock}},
    {16, "Splash state 101", 1, {kClock, kBelt}},
    {17, "Splash state 101", 1, {kClock, kBelt}},
};

// The puzzles a new player's first screens lay, each with a fixed seed: the
// first of every game, and Lights Out's third (the grand tour's first step).
play::PlaySetup Seeded(play::PlaySetup setup) {
  struct Puzzle {
    const char* file;
    const char* section;
  };
  static constexpr Puzzle kPuzzles[] = {
      {"lights", "Puzzle1"}, {"lights", "Puzzle3"}, {"memory", "Puzzle1"}, {"ball", "Puzzle1"},
      {"sudoku", "Puzzle1"}, {"plates", "Puzzle1"}, {"gapwar", "Puzzle1"}, {"picone", "Puzzle1"},
      {"jigsaw", "Puzzle1"}, {"story", "Puzzle1"},  {"finale", "Puzzle1"}};
  for (const Puzzle& p : kPuzzles)
    setup.Edit(std::string("cfg/minigames/") + p.file + ".cfg", p.section, "seed1", "1");
  return setup;
}

namespace tour {

// The screen at rest but for what moves by design, then its shot.
void Shot(play::Player& play, const std::string& name, const std::vector<Region>& moving, bool clockRuns = true) {
  play.MoveToRest();
  // The game's clock stands while the game is paused: a few frames apart then.
  constexpr int kQuietMs = 250;
  play::WaitForStillBut(play, name, moving, [&play, clockRuns] {
    if (clockRuns)
      play.GameMs(kQuietMs);
    else
      play.Frames(8);
  });
  play.Screenshot(name);
}

}  // namespace tour

std::string Named(const char* what, int entry) { return std::string(what) + "-" + std::to_string(entry); }

// The page's Play button stands whole (the doors that open after a game
// slide past it from the middle, the previous arrow long before): its left
// end is on the screen.
void WaitForPlayButton(play::Player& play) {
  static const play::Screen button = play::Screen::Picture("images/interface/MainMenu/play.png");
  static constexpr play::Screen::Area kLeftEnd{10, 12, 30, 44};
  play.MoveToRest();
  play::WaitForStill(
      play, "the page's Play button",
      {tour::kPlayX + kLeftEnd.x0, tour::kPlayY + kLeftEnd.y0, tour::kPlayX + kLeftEnd.x1, tour::kPlayY + kLeftEnd.y1},
      [&play] { play.Frames(2); },
      [](const play::Screen& screen) {
        // As it stands, or still pressed from the last click.
        return screen.Difference(tour::kPlayX, tour::kPlayY, button, 0, 0, kLeftEnd) < 10 ||
               screen.Difference(tour::kPlayX, tour::kPlayY, button, tour::kPlayW, 0, kLeftEnd) < 10;
      });
}

void ClickPlay(play::Player& play) {
  WaitForPlayButton(play);
  play.SkipLog();
  play.Click(tour::kPlayX + 20, tour::kPlayY + 28);
}

bool Logged(play::Player& play, const std::string& text, size_t from) { return play.Log().find(text, from) != std::string::npos; }

// The pause button's popup over the game, then Return resumes.
void Pause(play::Player& play) {
  // The pointer over the button first: its hover label stands whole before
  // the pause stops the game's clock (it would stop it half faded in).
  play.MoveTo(tour::kPauseX, tour::kPauseY);
  play::WaitForStillBut(play, "the pause button's label", {kClock}, [&play] { play.GameMs(250); });
  play.Click(tour::kPauseX, tour::kPauseY);
  tour::Shot(play, "pause", {}, false);
  play.Key(SDLK_RETURN, u'\r');
  play.WaitForFlow("the game resumed", [](const MyScript& flow) { return flow.GetFlow().pauseState == 0; });
}

// The quest's first step won: f clicks the first pair for the player, and is
// pressed again at a player's pace until the board is clear (a press while
// a pair flies is not taken); the first match brings the second help. The
// results then count up until their OK stands, which brings the step's
// closing help, and the quest's next step opens with its own help.
void WinQuestStep(play::Player& play, const std::vector<Region>& moving) {
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  const size_t from = play.Log().size();
  bool secondHelp = false;
  constexpr int kPaceMs = 300;
  for (int presses = 0; !Logged(play, ", Won", from); ++presses) {
    play.Check(presses < 200, "the quest's first board won with key f");
    if (!secondHelp && Logged(play, "Help 2 shows", from)) {
      play::CloseHelp(play, 2);
      secondHelp = true;
    }
    play.Key(SDLK_f, u'f');
    play.GameMs(kPaceMs);
  }
  questscreens::WaitForOk(play);
  tour::Shot(play, "results", moving);
  play.Click(questscreens::kOkX, questscreens::kOkY);
  play::WaitForHelp(play, 9991);
  tour::Shot(play, "step-help", moving);
  play::ClickGotIt(play, 9991);
  play::CloseHelp(play, 1);
}

}  // namespace

PLAY_SCENARIO(Tour, EveryScreenAPlayerMeets,
              Seeded(play::PlaySetup().AsShipped().InWindowBy("tour-screenshots.sh").Game(0).Bound(900))) {
  play.WaitForLog("The main menu is open");
  tour::Shot(play, "menu", {});

  play.Click(MyScript::MenuEntryX(1) + 64, MyScript::MenuEntryY(1) + 64);
  for (int entry = 1;; ++entry) {
    play.WaitForFlow("entry " + std::to_string(entry) + "'s info page",
                     [entry](const MyScript& flow) { return flow.IsInfoPageShown() && flow.GetInfoEntry() == entry; });
    tour::Shot(play, Named("info", entry), kPageMoves);
    if (entry == MyScript::kEntries) break;
    play.Click(tour::kNextX, tour::kArrowY);
  }
  for (auto screen = kFirstScreens.rbegin(); screen != kFirstScreens.rend(); ++screen) {
    const int entry = screen->entry;
    if (entry != MyScript::kEntries) {
      WaitForPlayButton(play);
      play.Click(tour::kPrevX, tour::kArrowY);
      play.WaitForFlow("entry " + std::to_string(entry) + "'s info page again",
                       [entry](const MyScript& flow) { return flow.GetInfoEntry() == entry; });
    }
    ClickPlay(play);
    if (screen->help != 0)
      play::WaitForHelp(play, screen->help);
    else
      play.WaitForLog(screen->shows);
    tour::Shot(play, Named("first", entry), screen->moving);
    if (screen->help != 0) play::ClickGotIt(play, screen->help);
    if (entry == MyScript::kQuestEntry) WinQuestStep(play, screen->moving);
    if (entry == 1) Pause(play);
    play.Key(SDLK_ESCAPE, u'\x1b');
    // The story book and the finale hold no puzzle: they leave at once.
    if (entry != 7 && entry != MyScript::kFinaleEntry) {
      play::SayYesToLeaving(play);
    }
    play.WaitForFlow("back on entry " + std::to_string(entry) + "'s page", [entry](const MyScript& flow) {
      return !flow.GetCurrentGame() && flow.IsInfoPageShown() && flow.GetInfoEntry() == entry;
    });
  }
  play.Quit();
  play.Check(play.Progress().Value("game9", "curPuzzle") == "2", "the quest went on to its second step");
  play.ExpectWon("TanglorGame", 1);
}
