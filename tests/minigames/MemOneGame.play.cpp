// The memory game played as a player plays it: each object is remembered
// from the screen as its box goes dark again (the object still in sight,
// fading), and the candidates that look the same are clicked; a second run,
// from the menu's page, picks nothing until three strikes end the game,
// which says so, begins again, and solves nothing. And the game as the
// quest's fourth step opens for a new
// player: its own help first, whose pages wait for their button however
// long the player takes; a click meant for a help as it runs out (a scene
// file that times its pages) spares the one that follows. And a player's
// first game of memory from the menu: the rules once, the next game none.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "tanglor3/shell/MyScript.h"
#include "tests/play/HelpPanel.h"
#include "tests/play/MenuPage.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

constexpr int kGridBoxes = 25;
constexpr int kAnswers = 6;
constexpr int kBoxSize = 110;
int BoxX(int b) { return b < kGridBoxes ? 29 + 134 * (b % 5) : 730 + 134 * ((b - kGridBoxes) % 2); }
int BoxY(int b) { return b < kGridBoxes ? 70 + 134 * (b / 5) : 175 + 134 * ((b - kGridBoxes) / 2); }

// The countdown's lamp: gold while a question is open.
constexpr int kLampX = 830, kLampY = 130;
const play::Rgb kLampCounting{255, 206, 103};

// A box's look: a grid of samples over its middle.
constexpr int kSamples = 13, kSampleStep = 8, kSampleFrom = 7;
using Patch = std::array<play::Rgb, kSamples * kSamples>;

Patch Sample(const play::Screen& s, int box) {
  Patch patch;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i)
      patch[j * kSamples + i] = s.At(BoxX(box) + kSampleFrom + kSampleStep * i, BoxY(box) + kSampleFrom + kSampleStep * j);
  return patch;
}

int Distance(const Patch& a, const Patch& b) {
  int far = 0;
  for (size_t k = 0; k < a.size(); ++k)
    far += std::max({std::abs(a[k].r - b[k].r), std::abs(a[k].g - b[k].g), std::abs(a[k].b - b[k].b)}) > 48;
  return far;
}

// A lit box's rim is gold, a plain one's pale blue: the four points of the
// rim near its corners, which an object seldom covers, vote.
int Warmth(const play::Screen& s, int box) {
  const int x = BoxX(box), y = BoxY(box);
  const play::Rgb lit{252, 228, 163}, plain{163, 173, 209};
  int warm = 0;
  for (auto [dx, dy] : {std::pair{14, 14}, {96, 14}, {14, 94}, {96, 94}}) {
    const play::Rgb p = s.At(x + dx, y + dy);
    warm += p.Near(lit, 16) ? 1 : p.Near(plain, 16) ? -1 : 0;
  }
  return warm;
}

bool QuestionOpen(const play::Screen& s) { return s.At(kLampX, kLampY).Near(kLampCounting, 30); }

// The objects of a stage as their boxes go dark, until the question opens.
std::vector<Patch> WatchShow(play::Player& play) {
  std::array<bool, kGridBoxes> wasLit{}, taken{};
  std::vector<Patch> seen;
  for (int polls = 0; polls < 2000; ++polls) {
    const play::Screen s = play.Look();
    if (QuestionOpen(s)) return seen;
    for (int b = 0; b < kGridBoxes; ++b) {
      const int warmth = Warmth(s, b);
      if (warmth > 0) wasLit[b] = true;
      if (wasLit[b] && !taken[b] && warmth < 0) {
        seen.push_back(Sample(s, b));
        taken[b] = true;
      }
    }
    play.GameMs(30);
  }
  play.Fail("the question never opened");
  return seen;
}

// The answer slots, nearest to an object seen first.
std::vector<int> RankCandidates(play::Player& play, const std::vector<Patch>& seen) {
  // The candidates fade in over a moment: look once they stand still.
  play.GameMs(1000);
  const play::Screen s = play.Look();
  std::vector<std::pair<int, int>> ranked;
  for (int slot = 0; slot < kAnswers; ++slot) {
    int best = std::numeric_limits<int>::max();
    for (const Patch& p : seen) best = std::min(best, Distance(p, Sample(s, kGridBoxes + slot)));
    ranked.push_back({best, slot});
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<int> slots;
  for (auto [d, slot] : ranked) slots.push_back(slot);
  return slots;
}

// Polls the screen until the question has closed (the stage is over).
void UntilQuestionCloses(play::Player& play) {
  for (int polls = 0; polls < 1000; ++polls) {
    if (!QuestionOpen(play.Look())) return;
    play.GameMs(50);
  }
  play.Fail("the question stayed open");
}

// Polls the screen until a box of the grid lights (a show has begun).
void UntilABoxLights(play::Player& play) {
  for (int polls = 0; polls < 1000; ++polls) {
    const play::Screen s = play.Look();
    for (int b = 0; b < kGridBoxes; ++b)
      if (Warmth(s, b) > 0) return;
    play.GameMs(50);
  }
  play.Fail("no box lit");
}

namespace memonegame {

void ClickSlot(play::Player& play, int slot) {
  play.Click(BoxX(kGridBoxes + slot) + kBoxSize / 2, BoxY(kGridBoxes + slot) + kBoxSize / 2);
  play.MoveTo(1010, 760);
}

}  // namespace memonegame

}  // namespace

PLAY_SCENARIO(MemOneGame, EveryStageWonByMemory, play::PlaySetup().InWindowBy("finale-memory-screenshots.sh").Game(2).Puzzle(1).Seed(5)) {
  play.WaitForCaption("MemOneGame");
  play.MoveTo(1010, 760);
  // Puzzle 1 has two stages; after the last the game moves on to puzzle 2.
  for (int stage = 0; stage < 2; ++stage) {
    const std::vector<Patch> seen = WatchShow(play);
    play.Check(seen.size() >= 3, "three objects or more seen in the stage");
    const std::vector<int> slots = RankCandidates(play, seen);
    if (stage == 0) play.Screenshot("question");  // for the golden picture of tests/extra
    for (int k = 0; k < 3; ++k) {
      memonegame::ClickSlot(play, slots[k]);
      play.GameMs(400);
    }
    UntilQuestionCloses(play);
  }
  play.WaitForCaption("Puzzle 2");
  play.Quit();
}

// Free play from the menu, as a new player who picks nothing: three
// questions run out, each a strike; the game's end is told in its help and a
// new game shows its objects. The run is written lost, and the Memory
// page's count of puzzles solved is what it was.
PLAY_SCENARIO(MemOneGame, ThreeStrikesAreALossAndThePagesCountStays,
              play::PlaySetup().Game(0).Edit("cfg/minigames/memory.cfg", "Puzzle1", "seed1", "9").Bound(150)) {
  constexpr int kMemoryEntry = 2;
  play.WaitForLog("The main menu is open");
  play.Click(MyScript::MenuEntryX(kMemoryEntry) + 64, MyScript::MenuEntryY(kMemoryEntry) + 64);
  play::WaitForPage(play, kMemoryEntry);
  const std::string before = play::CountLine(play);
  play.Check(before.rfind("Solved here: 0/25", 0) == 0, "nothing solved yet: " + before);
  play.Click(play::kPagePlayX, play::kPagePlayY);
  play.WaitForCaption("MemOneGame");
  play.MoveTo(1010, 760);
  for (int strike = 0; strike < 3; ++strike) {
    play.Check(WatchShow(play).size() >= 3, "three objects or more seen in the stage");
    UntilQuestionCloses(play);
  }
  const play::HistoryLine lost = play.WaitForAttempt("MemOneGame", play::HistoryLine::kLost);
  play.Check(lost.puzzle == 1 && lost.actions == 0, "puzzle 1 lost without a pick");
  // No right pick made: the plain words for three strikes.
  play::CloseHelp(play, 21);
  UntilABoxLights(play);
  // Escape over the next game in play asks first; Enter says yes.
  play.Key(SDLK_ESCAPE, u'\x1b');
  play::SayYesToLeaving(play);
  play::WaitForPage(play, kMemoryEntry);
  play.Check(play::CountLine(play) == before, "the page's count after the loss: " + play::CountLine(play));
  play.Quit();
  play.Check(play::Attempts(play.History(), "MemOneGame", play::HistoryLine::kWon).empty(), "no \"Won\" line");
  play.Check(play.Progress().Stat(kMemoryEntry, 1) == 'b', "puzzle 1 begun, never solved");
}

// The quest's memory step as a new player meets it, helps on: the game's own
// help (watch, then pick three), closed by its button, and then the show and
// the first question.
PLAY_SCENARIO(MemOneGame, QuestStepOpensWithItsOwnHelp,
              play::PlaySetup().AsShipped().InWindowBy("finale-memory-screenshots.sh").Game(9).Puzzle(4).Seed(0)) {
  play.WaitForCaption("MemOneGame");
  play::CloseHelp(play, 1002, "quest-help");
  play.MoveTo(1010, 760);
  const std::vector<Patch> seen = WatchShow(play);
  play.Check(seen.size() >= 3, "the show came after the help: three objects or more seen");
  play.Quit();
}

// The quest's memory step as a new player who reads slowly meets it: each
// page of its help stands until its button, however long; "Next" turns to
// the next page, and "Got it" on the last ends the help, and the show begins
// (no other step's help comes in between).
PLAY_SCENARIO(MemOneGame, AStepsHelpWaitsForItsButtonPageByPage,
              play::PlaySetup().AsShipped().Game(9).Puzzle(4).Seed(0).Bound(150)) {
  // The panel's words and button.
  constexpr play::Region kPanel{192, 190, 832, 400};
  play.WaitForCaption("MemOneGame");
  const play::Screen first = play::WaitForHelp(play, 1002);
  play.Check(play::ShowsNext(first), "the first page says Next");
  for (int seconds = 0; seconds < 60; seconds += 10) play.GameMs(10000);
  const play::Screen later = play.Look();
  play.Check(play::SameIn(first, later, kPanel), "the first page still stands a minute later");
  play.Check(play.Log().find("Help 1002 page") == std::string::npos, "no page turned by itself");
  play.Check(play.Log().find("Help 1002 ends") == std::string::npos, "the help did not leave by itself");
  const play::Screen second = play::ClickNext(play, 1002);
  play.Check(!play::SameIn(first, second, kPanel), "Next shows the second page's words");
  play.Check(play::ShowsNext(second), "the second page says Next: a third follows");
  const play::Screen third = play::ClickNext(play, 1002);
  play.Check(!play::SameIn(second, third, kPanel), "Next shows the third page's words");
  play.Check(!play::ShowsNext(third), "the last page says Got it");
  play::ClickGotIt(play, 1002);
  play.MoveTo(1010, 760);
  // The show runs, and the first question opens: its countdown's lamp lights.
  play.WaitForPixel(kLampX, kLampY, kLampCounting, 30);
  play.Check(play.Log().find("Help 1102 shows") == std::string::npos, "play began, not the next step's help");
  play.Quit();
}

// The step's first help runs out under the pointer and the next comes up
// in its place: the click the player aimed at the first one's button,
// landing as the next appears, does not close the next one unseen. (The
// help's pages go by themselves here, each after 3 s: the first help is cut
// to one page, and the next step has a help of its own.) The stray click
// lands a frame after the next help's panel first shows, well inside the
// half second its button refuses presses. The next help is left to run out
// too, and the log says how it ended: a click that closed it would be logged
// at once, while a click on its button after the stray one would race the
// help's own 3 s on a busy machine's slow frames.
PLAY_SCENARIO(MemOneGame, AClickMeantForAHelpThatRanOutSparesTheNextOne,
              play::PlaySetup()
                  .Game(9)
                  .Puzzle(4)
                  .Seed(0)
                  .Option("gameOption9", "1")
                  .Edit("cfg/help.cfg", "State100", "ChangeState", "12,3000")
                  .Edit("cfg/tanglorisms.cfg", "shared", "h10022", "")
                  .Edit("cfg/tanglorisms.cfg", "shared", "h11021", "The next step's help.")) {
  // The middle of the helps' "Got it", and a point of their panel beside it.
  constexpr int kGotItX = 512, kGotItY = 354;
  constexpr int kPanelX = 260, kPanelY = 370;
  play.WaitForCaption("MemOneGame");
  play.WaitForLog("Help 1002 shows");
  play.MoveTo(kGotItX, kGotItY);
  play.WaitForLog("Help 1002 ends");
  const play::Rgb gone = play.Pixel(kPanelX, kPanelY);
  int frames = 0;
  while (play.Pixel(kPanelX, kPanelY) == gone) {
    play.Check(++frames < 600, "the next help came up");
    play.Frames(1);
  }
  play.Click(kGotItX, kGotItY);
  play.WaitForLog("Help 1102 shows");
  const std::string ended = play.WaitForLog("Help 1102 ends");
  play.Check(ended.find("by its button") == std::string::npos, "the next help ran out, unclosed: " + ended);
  play.Quit();
}

// A player's first game of memory from the menu, the help scenes on as
// shipped: its rules (watch, then pick three) come first, page by page, then
// the show, and the player's file keeps that the game is met. Left for its
// page (Esc asks over the game in play; Enter says yes), the page's Play
// starts the next game with its show at once.
PLAY_SCENARIO(MemOneGame, AFirstGameFromTheMenuShowsTheRulesOnceTheNextNone,
              play::PlaySetup()
                  .Game(0)
                  .Option("gameOption9", "1")
                  .Edit("cfg/minigames/memory.cfg", "Puzzle1", "seed1", "5")
                  .Bound(150)) {
  // Memory's entry on the crates, and its page's Play button.
  constexpr int kEntryX = 292, kEntryY = 189;
  constexpr int kPlayX = 810, kPlayY = 524;
  const auto playFromThePage = [&play] {
    play.WaitForFlow("memory's page", [](const MyScript& flow) {
      return !flow.GetCurrentGame() && flow.IsInfoPageShown() && flow.GetInfoEntry() == 2;
    });
    // The doors open over the page before its Play stands free.
    play.GameMs(3500);
    play.Click(kPlayX, kPlayY);
    play.WaitForCaption("MemOneGame");
  };
  play.WaitForLog("The main menu is open");
  play.Click(kEntryX, kEntryY);
  playFromThePage();
  play::CloseHelp(play, 1002);
  play.MoveTo(1010, 760);
  play.Check(WatchShow(play).size() >= 3, "the show came after the rules: three objects or more seen");
  play.Key(SDLK_ESCAPE, u'\x1b');
  play::SayYesToLeaving(play);
  const size_t before = play.Log().size();
  playFromThePage();
  play.MoveTo(1010, 760);
  play.Check(WatchShow(play).size() >= 3, "the next game's show begins at once");
  play.Check(play.Log().find("Help 1002 shows", before) == std::string::npos, "no rules the second time");
  play.Quit();
  play.Check(play.Progress().Value("game2", "helpSeen") == "1", "the player's file keeps the game met");
}
