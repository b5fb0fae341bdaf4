// Who plays, as the menu's screens show it: the player dialog opens on the
// player who plays, and its Delete asks before a player and the progress
// go; a new player made and chosen there while The Quest's
// page shows turns the page to that player's steps at once, and its Play
// starts that player's quest; the page's step buttons show the game they
// belong to from the first frame after a game is left and after the page's
// arrow changes the game.
#include <string>

#include "stagekit2/members/CastMemberButton.h"
#include "tanglor3/shell/ChooseLevel.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"
#include "tests/play/MenuPage.h"
#include "tests/play/PlayKit.h"
#include "tests/support/TestSupport.h"

namespace {

// The menu's Player button, and the info page's next arrow.
constexpr int kPlayerX = 722, kPlayerY = 694;
constexpr int kNextX = 966, kArrowY = 186;
// The player dialog's list (cfg/playas.cfg, the dialog centred): the middle
// of line k, a point left of its centred name, and the colours of a line
// (DeepTeal) and of the marked one (Teal).
constexpr int kLineX = 330;
int LineY(int k) { return 296 + 24 * k; }
const play::Rgb kLine{10, 44, 66};
const play::Rgb kMarked{22, 96, 118};
// The dialog's Delete button, and the yes and no of the question it asks
// (the "deletedialog" of cfg/playas.cfg, centred above the list).
namespace playerpages {
constexpr int kDeleteX = 512, kDeleteY = 516;
constexpr int kYesX = 436, kNoX = 588, kAnswerY = 436;
}  // namespace playerpages

// The page's step buttons: level j's centre (the chooser's panel stands at
// (1, 128)), and a point of its face that no lamp and no number covers. An
// open level's face is teal, a waiting one's grey.
int LevelX(int j) { return 1 + ChooseLevel::kOriginX + ChooseLevel::kCell * (j % 5) + 2; }
int LevelY(int j) { return 128 + ChooseLevel::kOriginY + ChooseLevel::kCell * (j / 5) + 14; }
bool LooksOpen(const play::Rgb& face) { return face.b > 2 * face.r && face.b > 90; }

// The levels from 1 to open open and the next one waiting, once the grid's
// opening is over and the doors have let it show.
void ExpectGrid(play::Player& play, int open, const std::string& whose) {
  play.WaitForFlow("the page's grid set", [](const MyScript& flow) {
    return flow.GetChooseLevel() && !flow.GetChooseLevel()->IsBusy();
  });
  play.MoveTo(1010, 760);
  std::string wrong;
  for (int look = 0; look < 60; ++look) {
    const play::Screen screen = play.Look();
    wrong.clear();
    for (int j = 0; j <= open; ++j)
      if (LooksOpen(screen.At(LevelX(j), LevelY(j))) != (j < open))
        wrong += " " + std::to_string(j + 1) + (j < open ? " waits" : " is open");
    if (wrong.empty()) return;
    play.GameMs(100);
  }
  play.Fail(whose + "'s grid: step" + wrong);
}

// While the grid's opening runs (counted in frames), and in the frame that
// finds it over (or already over when the page came), no button shows what
// the game does not have: no level past the first open is on, no row past
// the game's styles shows.
void ExpectNoStaleButtons(play::Player& play, int firstWaiting, const std::string& when) {
  for (int frame = 0; frame < play::Player::FramesIn(10); ++frame) {
    struct Seen {
      bool busy;
      int stale;
    };
    const Seen seen = play.ReadFlow([firstWaiting](const MyScript& flow) {
      ChooseLevel* chooser = flow.GetChooseLevel();
      Seen s{chooser && chooser->IsBusy(), 0};
      for (int j = 0; chooser && j < ChooseLevel::kLevels; ++j) {
        CastMemberButton* button = chooser->GetButton(j);
        if (!button || !button->IsVisible()) continue;
        if (j >= 5 * chooser->GetStyles() || (j >= firstWaiting && button->GetEnabled())) ++s.stale;
      }
      return s;
    });
    play.Check(seen.stale == 0, when + ": " + std::to_string(seen.stale) + " buttons show another game's or a waiting step");
    if (!seen.busy) return;
    play.Frames(1);
  }
  play.Fail(when + ": the grid's opening never ended");
}

}  // namespace

PLAY_SCENARIO(Players, ANewPlayerChosenOnTheQuestsPageSeesTheirOwnSteps,
              play::PlaySetup().Game(0).Edit("Robin.plr", "game9", "gameAt", "6")) {
  play.WaitForLog("The main menu is open");
  play.Click(MyScript::MenuEntryX(MyScript::kQuestEntry) + 64, MyScript::MenuEntryY(MyScript::kQuestEntry) + 64);
  play::WaitForPage(play, MyScript::kQuestEntry);
  ExpectGrid(play, 6, "Robin");
  play.Check(play::CountLine(play) == "Quest steps done: 5/25 - Total: 5/295",
             "Robin's page: " + play::CountLine(play));

  // The dialog opens on Robin, who plays. It fades in over the page: a line
  // reaches its colour when its own backdrop lets it, so each is waited for,
  // then both are looked at together on the dialog that stands.
  play.Click(kPlayerX, kPlayerY);
  play.WaitForPixel(kLineX, LineY(1), kMarked);
  play.WaitForPixel(kLineX, LineY(0), kLine);
  play.Check(play.Pixel(kLineX, LineY(1)).Near(kMarked) && play.Pixel(kLineX, LineY(0)).Near(kLine),
             "Robin's line is marked and the add line is not");
  // A press as a dialog comes is not taken: the dialog stands first.
  play.GameMs(600);
  play.SkipLog();
  play.Click(kLineX, LineY(0));
  play.WaitForLog("Asking for a new player's name");
  play.GameMs(600);
  play.Type("Bob\n");
  play.WaitForLog("New player \"Bob\" added");
  play.WaitForPixel(kLineX, LineY(2), kMarked);
  play.GameMs(600);
  play.Key(SDLK_RETURN, u'\r');
  play.WaitForFlow("Bob's progress opened", [](const MyScript& flow) {
    const std::u16string file = flow.GetPlayerStats()->GetFileName();
    return file.size() >= 7 && file.compare(file.size() - 7, 7, u"Bob.plr") == 0;
  });
  // The same frame: the page counts Bob's steps, and its Play starts his quest.
  play.Check(play::CountLine(play) == "Quest steps done: 0/25 - Total: 0/295",
             "Bob's page at once: " + play::CountLine(play));
  play.Check(play.ReadFlow([](const MyScript& flow) { return flow.GetFlow().currentPuzzle; }) == 1, "Play starts Bob's step 1");
  ExpectGrid(play, 1, "Bob");

  play.Click(play::kPagePlayX, play::kPagePlayY);
  play.WaitForFlow("Bob's first quest step", [](const MyScript& flow) { return flow.GetCurrentGame() != nullptr; });
  play.Check(play.ReadFlow([](const MyScript& flow) { return flow.GetFlow().currentPuzzle; }) == 1, "the quest began at step 1");
  // Escape over the heap in play asks first; Enter says yes.
  play.WaitForLog("TanglorGame: puzzle 1 laid, play begins");
  play.Key(SDLK_ESCAPE, u'\x1b');
  play::SayYesToLeaving(play);
  play::WaitForPage(play, MyScript::kQuestEntry);
  ExpectNoStaleButtons(play, 1, "back from the game");
  // The next entry, the Mind Tour, has one style of five steps.
  play.MoveTo(kNextX, kArrowY);
  play.GameMs(300);
  play.Click(kNextX, kArrowY);
  play::WaitForPage(play, MyScript::kQuestEntry + 1);
  ExpectNoStaleButtons(play, 1, "the next entry's page");
  play.Quit();
  play.Check(play.Progress().Value("game9", "gameAt") == "6", "Robin's place is his own still");
}

// Robin plays and Ann has played: the dialog opens on Robin, marked, so one
// click on Delete reaches Robin's whole progress. It asks; No and Escape
// keep Robin and the file, and a yes deletes Ann and hers.
PLAY_SCENARIO(Players, DeleteAsksAndOnlyAYesDeletesThePlayerAndTheFile,
              play::PlaySetup()
                  .Game(0)
                  .Edit("Robin.plr", "game9", "gameAt", "6")
                  .Edit("players.cfg", "info", "n", "3")
                  .Edit("players.cfg", "players", "Ann", "2")
                  .Edit("players.cfg", "playerid", "Ann", "2")
                  .Edit("Ann.plr", "game9", "gameAt", "3")) {
  play.WaitForLog("The main menu is open");
  play.Click(kPlayerX, kPlayerY);
  play.WaitForPixel(kLineX, LineY(1), kMarked);
  // A press as a dialog comes is not taken: each dialog stands first.
  play.GameMs(600);
  const auto ask = [&play](const std::string& name) {
    play.Click(playerpages::kDeleteX, playerpages::kDeleteY);
    play.WaitForLog("Asking before player \"" + name + "\" is deleted");
    play.GameMs(600);
  };
  ask("Robin");
  play.MoveTo(1010, 760);
  play.Click(playerpages::kNoX, playerpages::kAnswerY);
  play.WaitForLog("Player \"Robin\" kept");
  play.GameMs(600);
  ask("Robin");
  play.Key(SDLK_ESCAPE, u'\x1b');
  play.WaitForLog("Player \"Robin\" kept");
  play.GameMs(600);
  // The list is still open, Robin's line on it.
  play.Click(kLineX, LineY(2));
  play.MoveTo(1010, 760);
  play.WaitForPixel(kLineX, LineY(2), kMarked);
  play.Check(play.Pixel(kLineX, LineY(1)).Near(kLine), "Robin's line still listed, no longer marked");
  play.GameMs(600);
  ask("Ann");
  play.Click(playerpages::kYesX, playerpages::kAnswerY);
  play.WaitForLog("Player \"Ann\" deleted");
  play.Quit();
  play.Check(play.Log().find("Player \"Robin\" deleted") == std::string::npos, "Robin was never deleted");
  const std::string players = sktest::ReadText("players.cfg");
  play.Check(play::ConfigValue(players, "players", "Robin") == "1", "Robin in players.cfg");
  play.Check(play::ConfigValue(players, "players", "Ann").empty(), "Ann gone from players.cfg");
  play.Check(play.Progress().Value("game9", "gameAt") == "6", "Robin.plr kept as it was");
  play.Check(!sktest::PathExists("Ann.plr"), "Ann.plr deleted");
}
