// The story book as the quest's first step: the first chapter's guide is
// followed button by button (each line's "more" twice), then the game button
// closes the book and the quest moves on to its next step.
#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"

namespace {

// The "more" buttons of the three lines, and the game button.
constexpr int kMoreX = 880;
constexpr int kLineY[3] = {255, 465, 675};
constexpr int kGameButtonX = 64, kGameButtonY = 756;

}  // namespace

PLAY_SCENARIO(Story, FirstChapterGuidedToTheNextQuestStep,
              play::PlaySetup().Game(9).Puzzle(1).Edit("cfg/minigames/quest.cfg", "Control", "s1", "108,1")) {
  play.WaitForCaption("Story");
  play.GameMs(2500);
  for (int line : {0, 0, 1, 1, 2, 2}) {
    // The guide fades the button in before it takes a click.
    play.GameMs(1300);
    play.Click(kMoreX, kLineY[line]);
    play.MoveTo(1010, 760);
  }
  play.GameMs(800);
  play.Click(kGameButtonX, kGameButtonY);
  // The quest's next step: the lights.
  play.WaitForCaption("LightsOut");
  play.WaitForFlow("the quest's second step", [](const MyScript& flow) { return flow.currentPuzzle == 2; });
  play.Quit();
}

// From the menu the book opens at its last page; a picture of it for the
// golden picture of tests/extra.
PLAY_SCENARIO(Story, OpensAtTheLastPage, play::PlaySetup().InWindowBy("lights-story-screenshot.sh").Game(7).Puzzle(1)) {
  play.WaitForCaption("Story");
  play.MoveTo(1010, 760);
  // The page is laid out, then the arrows fade in.
  play.GameMs(4000);
  play.Screenshot("page8");
  play.Quit();
  play.Check(play.GameOption("menuUnlock") == "17", "the book opened the whole menu");
}
