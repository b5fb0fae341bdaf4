// The story book as the quest's first step: the first chapter's guide is
// followed by what the screen shows (the one "more" button it shows, found
// by its colours in the page's margin, clicked once it stands still; the
// page then changes), until it shows none; then the game button, once it
// shows in its colours rather than grey, closes the book and the quest moves
// on to its next step.
#include "tanglor3/shell/MyScript.h"
#include "tests/play/CellBlob.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

using play::Rgb;

// The margin right of the lines, where their "more" buttons stand (above
// the page's arrows), and the corner of the game button.
constexpr play::Box kMargin{780, 100, 1024, 720};
constexpr play::Box kGameCorner{0, 690, 260, 768};

// A usable "more" button is crimson; a used-up one is grey.
bool Crimson(Rgb c) { return c.r > 120 && c.r > c.g + 70 && c.r > c.b + 20; }
// A usable game button is teal; a locked one is grey.
bool Teal(Rgb c) { return c.b > c.r + 50 && c.g > c.r + 30; }

bool Found(const play::Box& box) { return box.x1 > box.x0; }

// The page, without the picture that spins in its corner; a pause inside
// the page's steps (a "more" waits a quarter second) is shorter than the
// quiet that finds it at rest.
constexpr play::Region kPage{120, 140, 1024, 720};
constexpr int kPageQuietMs = 300;

}  // namespace

PLAY_SCENARIO(Story, FirstChapterGuidedToTheNextQuestStep,
              play::PlaySetup().Game(9).Puzzle(1).Edit("cfg/minigames/quest.cfg", "Control", "s1", "108,1")) {
  play.WaitForCaption("Story");
  int clicks = 0;
  for (;; ++clicks) {
    if (clicks == 20) play.Fail("the guide's \"more\" buttons never ran out");
    play.MoveTo(1010, 760);
    const play::Screen still = play::WaitForStill(play, "the page at rest", kPage, kPageQuietMs);
    const play::Box more = play::Extent(still, kMargin, Crimson);
    if (!Found(more)) break;
    play.Click((more.x0 + more.x1) / 2, (more.y0 + more.y1) / 2);
    play.MoveTo(1010, 760);
    // The line's text fades to its next part: the page changes.
    for (int looks = 0; play::SameIn(play.Look(), still, kPage); ++looks) {
      if (looks == 200) play.Fail("the page changed after a \"more\"");
      play.Frames(2);
    }
  }
  play.Check(clicks >= 6, "the guide's six \"more\" steps clicked");
  play::Box game{};
  for (int looks = 0; !Found(game = play::Extent(play.Look(), kGameCorner, Teal)); ++looks) {
    if (looks == 200) play.Fail("the game button usable");
    play.GameMs(100);
  }
  play.Click((game.x0 + game.x1) / 2, (game.y0 + game.y1) / 2);
  // The quest's next step: the lights.
  play.WaitForCaption("LightsOut");
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.GetFlow().currentPuzzle == 2; });
  play.Quit();
}

// From the menu, for a player who has completed the quest, the book opens
// at its last page; a picture of it for the golden picture of tests/extra.
PLAY_SCENARIO(Story, OpensAtTheLastPage,
              play::PlaySetup()
                  .InWindowBy("lights-story-screenshot.sh")
                  .Game(7)
                  .Puzzle(1)
                  .Edit("Robin.plr", "game9", "completed", "1")) {
  play.WaitForCaption("Story");
  play.MoveTo(1010, 760);
  // The page is laid out, then the arrows fade in.
  play.GameMs(4000);
  play.Screenshot("page8");
  play.Quit();
  play.Check(play.GameOption("menuUnlock") == "17", "the book opened the whole menu");
}
