// Help scenes of the shipped cfg/help.cfg with the fixture's sayings: when
// they play and where they lie, their texts, their pages turned and ended by
// their button (the notes behind the board by time), its words leaving only
// with their panel, the shipped panel's fit
// to the tallest shipped help, the puzzle and win music
// (and a number that names none), the game options, and the developer's help
// tour with its captions.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/CutSceneObject.h"
#include "stagekit2/stage/Audio.h"
#include "stagekit2/stage/Music.h"
#include "tanglor3/shell/GameOption.h"
#include "tests/shell/PartsKit.h"
#include "tests/support/SoundFiles.h"

namespace {

using flowkit::CallNames;
using flowkit::Calls;
using partskit::PartsGame;

class HelpMusicTest : public partskit::PartsStage {
 protected:
  // The scene's text as it shows now.
  static std::string SceneText(CutScene* scene) {
    for (CutSceneObject* object : scene->GetObjects())
      if (auto* text = dynamic_cast<CastMemberTextImage*>(object->_member)) return Text::Narrow(text->GetText());
    return "<no text>";
  }
  // The members of a help scene's panel, its button and its words.
  struct HelpParts {
    CastMember* panel = nullptr;
    CastMember* button = nullptr;
    CastMemberTextImage* words = nullptr;
  };
  static HelpParts PartsOf(CutScene* scene) {
    HelpParts parts;
    for (CutSceneObject* object : scene->GetObjects()) {
      if (object->_section == u"Panel") parts.panel = object->_member;
      if (object->_section == u"Close") parts.button = object->_member;
      if (object->_section == u"Words") parts.words = dynamic_cast<CastMemberTextImage*>(object->_member);
    }
    return parts;
  }
  // A help on entry 3 (a quest), the help option on, the calls cleared.
  CutScene* ShowQuestHelp(int topic, int next, bool shared) {
    app.options->_gameOptions[GameOption::kHelpScenes] = true;
    PartsGame* game = Play(3);
    if (!game) return nullptr;
    Calls().clear();
    game->ShowHelp(topic, next, shared);
    return game->GetHelpScene();
  }
  // The quest's first step help on entry 3, the help option on.
  CutScene* ShowFirstStepHelp() {
    app.options->_gameOptions[GameOption::kHelpScenes] = true;
    PartsGame* game = Play(3);
    if (!game) return nullptr;
    game->ShowHelp(1001, 355, true);
    return game->GetHelpScene();
  }
  // The sheet the help's button shows: which label it has.
  static std::u16string ButtonSheet(CutScene* scene) {
    auto* button = dynamic_cast<CastMemberImage*>(PartsOf(scene).button);
    return button ? button->GetImageResourceKey() : u"<no button>";
  }
  // Whether the game was asked for its state since the calls were cleared.
  static bool GameStateAsked(int state) {
    const std::string wanted = "DoState " + std::to_string(state);
    for (const std::string& name : CallNames())
      if (name == wanted) return true;
    return false;
  }
  // Frames until the game is asked for its state (at most 20 s).
  bool RunUntilGameState(int state) {
    for (int i = 0; i < 400; ++i) {
      if (GameStateAsked(state)) return true;
      Frame(50);
    }
    return false;
  }
};

// The fixture's player has met every game: free play shows no help.
TEST_F(HelpMusicTest, HelpScenesPlayInAQuestWithTheOptionOrWhenForced) {
  const struct {
    int entry;
    bool option;
    int development;
    bool plays;
  } cases[] = {{3, true, 1, true}, {3, false, 1, false}, {3, true, 3, false}, {1, true, 1, false}};
  for (const auto& c : cases) {
    app.options->_gameOptions[GameOption::kHelpScenes] = c.option;
    app.options->_inDevelopment = c.development;
    PartsGame* game = Play(c.entry);
    ASSERT_NE(game, nullptr);
    game->EnableButtons(false);
    Calls().clear();
    game->ShowHelp(1001, 355, true);
    EXPECT_EQ(game->GetHelpScene() != nullptr, c.plays) << c.entry << c.option << c.development;
    EXPECT_EQ(game->GetHud().menuButton->GetEnabled(), !c.plays) << "the HUD waits for the help";
    if (!c.plays) {
      EXPECT_EQ(game->GetMiniScript()->GetNextState(), 355);
      EXPECT_EQ(game->GetMiniScript()->GetDelay(), 10);
    }
    script->DestroyGame();
  }
  // A countdown that ran out forces the next help, once, even in free play.
  app.options->_gameOptions[GameOption::kHelpScenes] = false;
  app.options->_inDevelopment = 1;
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->TimesUp();
  game->ShowHelp(1, 355, false);
  EXPECT_NE(game->GetHelpScene(), nullptr);
  game->EndHelp(false);
  game->ShowHelp(1, 355, false);
  EXPECT_EQ(game->GetHelpScene(), nullptr);
}

// A player who meets a game for the first time is shown its first help in
// free play too, and once: its end is kept in the player's file, and the
// next visit shows none. At a puzzle without a help of its own the first
// puzzle's shows. The help option still turns it off, and the notes behind
// a dimmed board stay a quest's. A file kept before players met games
// (no "helpSeen") loads as it was, the game not met yet.
TEST_F(HelpMusicTest, AFirstMeetingShowsTheGamesFirstHelpOnceInFreePlay) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  player = "Veteran";
  sktest::WriteText(player + ".plr", "[game1]\nstats=cc\ngameAt=2\ncurBase=3\n");
  script->LoadPlayerStats(Text::Widen(player));
  PartsGame* game = Play(1, 2);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetHelpTopic1(), 1) << "puzzle 2 has none of its own: the first puzzle's";
  game->ShowHelp(999, 355, true);
  EXPECT_EQ(game->GetHelpScene(), nullptr) << "a note behind the board is no first help";
  game->ShowHelp(game->GetHelpTopic1(), 355, false);
  CutScene* scene = game->GetHelpScene();
  ASSERT_NE(scene, nullptr) << "free play shows a first meeting's help";
  Run(600);
  EXPECT_EQ(SceneText(scene), "How to play the first puzzle.");
  EXPECT_EQ(Stored(u"game1", u"helpSeen"), "-") << "shown, not yet read";
  Calls().clear();
  Click(512, 354);
  ASSERT_TRUE(RunUntilGameState(355));
  EXPECT_EQ(Stored(u"game1", u"helpSeen"), "1");
  EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 2), "cc") << "the player's progress kept";
  EXPECT_EQ(Stored(u"game1", u"curBase"), "3");
  script->DestroyGame();

  // The next visit, with the file read anew: the game is met.
  script->LoadPlayerStats(u"Nobody");
  script->LoadPlayerStats(Text::Widen(player));
  game = Play(1, 2);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetHelpTopic1(), 0);
  game->ShowHelp(1, 355, false);
  EXPECT_EQ(game->GetHelpScene(), nullptr) << "met: free play shows no help";
  script->DestroyGame();

  // A new player with the help scenes switched off is shown none.
  app.options->_gameOptions[GameOption::kHelpScenes] = false;
  script->LoadPlayerStats(u"Newcomer");
  game = Play(1);
  ASSERT_NE(game, nullptr);
  game->ShowHelp(game->GetHelpTopic1(), 355, false);
  EXPECT_EQ(game->GetHelpScene(), nullptr);
}

// A help shown because it was forced (a loss, the finale's steps) says where
// play stands, not how to play: read to its end, it leaves the game unmet,
// and the first meeting's help still comes.
TEST_F(HelpMusicTest, AForcedHelpLeavesTheGameUnmet) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  player = "Newcomer";
  script->LoadPlayerStats(Text::Widen(player));
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  // Forced by a loss: the countdown ran out.
  game->Clocks().timedOut = true;
  game->HelpState().forceHelp = true;
  game->ShowHelp(game->GetHelpTopic1(), 355, false);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  Run(600);
  Calls().clear();
  Click(512, 354);
  ASSERT_TRUE(RunUntilGameState(355));
  EXPECT_EQ(Stored(u"game1", u"helpSeen"), "-");
  game->ShowHelp(game->GetHelpTopic1(), 355, false);
  EXPECT_NE(game->GetHelpScene(), nullptr) << "still a first meeting";
}

// A tour strings games together: a game's helps play there in the player's
// first meeting with it, once, as in free play (The Quest's play whatever,
// above). The meeting is taken as the puzzle is set up, so the puzzle's next
// help still follows its first; the notes behind a dimmed board stay.
TEST_F(HelpMusicTest, ATourShowsAGamesHelpsOnlyInAFirstMeeting) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  PartsGame* game = Play(8);
  ASSERT_NE(game, nullptr);
  for (const auto& [topic, shared] : std::vector<std::pair<int, bool>>{{1, false}, {1001, true}}) {
    game->ShowHelp(topic, 355, shared);
    EXPECT_EQ(game->GetHelpScene(), nullptr) << topic << ": the game is met";
  }
  game->ShowHelp(999, 355, true);
  EXPECT_NE(game->GetHelpScene(), nullptr) << "a note behind the board";
  script->DestroyGame();

  player = "Newcomer";
  script->LoadPlayerStats(Text::Widen(player));
  game = Play(8);
  ASSERT_NE(game, nullptr);
  game->ShowHelp(1, 355, false);
  ASSERT_NE(game->GetHelpScene(), nullptr) << "a first meeting";
  Run(600);
  Calls().clear();
  Click(512, 354);
  ASSERT_TRUE(RunUntilGameState(355));
  EXPECT_EQ(Stored(u"game1", u"helpSeen"), "1");
  game->EndHelp(false);
  game->ShowHelp(1001, 356, true);
  EXPECT_NE(game->GetHelpScene(), nullptr) << "the same puzzle's next help";
  script->DestroyGame();
  game = Play(8);
  ASSERT_NE(game, nullptr);
  game->ShowHelp(1, 355, false);
  EXPECT_EQ(game->GetHelpScene(), nullptr) << "met now: the next puzzle shows none";
}

// A help whose rules differ from the game's usual ones (here the tour's second
// step, puzzle 2) is met apart from the game, once per player: whoever knows
// the usual game still meets it, and reading it leaves the game's meeting as
// it was. A file kept before helps were met apart reads as before.
TEST_F(HelpMusicTest, AHelpOfOtherRulesIsMetApartOncePerPlayer) {
  std::string sayings = sktest::ReadText(sktest::Fixture("gameparts/cfg/sayings.cfg"));
  const std::string section = "[parts2]\n";
  sayings.insert(sayings.find(section) + section.size(), "metApart=far_reach\nh11=Presses reach two cells.\n");
  sktest::WriteText("cfg/sayings.cfg", sayings);
  Resources::PurgeCfg(u"CFG_TANGLORISMS");
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  const struct {
    const char* who;
    const char* file;
    bool apartShows;
    bool usualShows;
  } cases[] = {
      {"new", "", true, true},
      {"metUsual", "[game1]\nhelpSeen=1\n", true, false},
      {"metApart", "[game1]\nhelpSeen_far_reach=1\n", false, true},
      {"oldFile", "[game1]\nstats=cc\ngameAt=2\ncurBase=3\nhelpSeen=1\n", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    player = c.who;
    if (*c.file) sktest::WriteText(player + ".plr", c.file);
    script->LoadPlayerStats(Text::Widen(player));
    const std::string usualMet = Stored(u"game1", u"helpSeen");
    PartsGame* game = Play(8, 2);
    ASSERT_NE(game, nullptr);
    game->ShowHelp(game->GetHelpTopic1(), 355, false);
    EXPECT_EQ(game->GetHelpScene() != nullptr, c.apartShows);
    if (game->GetHelpScene()) {
      Run(600);
      EXPECT_EQ(SceneText(game->GetHelpScene()), "Presses reach two cells.");
      Calls().clear();
      Click(512, 354);
      ASSERT_TRUE(RunUntilGameState(355));
    }
    EXPECT_EQ(Stored(u"game1", u"helpSeen_far_reach"), "1");
    EXPECT_EQ(Stored(u"game1", u"helpSeen"), usualMet) << "the usual game's meeting left as it was";
    if (std::string(c.who) == "oldFile") {
      EXPECT_EQ(Stored(u"game1", u"stats").substr(0, 2), "cc") << "the player's progress kept";
    }
    script->DestroyGame();
    // Once: the same step again shows it no more; the usual puzzle's help
    // follows the game's own meeting.
    game = Play(8, 2);
    ASSERT_NE(game, nullptr);
    game->ShowHelp(game->GetHelpTopic1(), 355, false);
    EXPECT_EQ(game->GetHelpScene(), nullptr) << "met apart already";
    script->DestroyGame();
    game = Play(1, 1);
    ASSERT_NE(game, nullptr);
    game->ShowHelp(game->GetHelpTopic1(), 355, false);
    EXPECT_EQ(game->GetHelpScene() != nullptr, c.usualShows);
    script->DestroyGame();
  }
}

// A game that forces its first help to show in every mode (the jigsaw, the
// plates) shows it once per player and game too: its end marks the game met,
// and the next visit shows it no more, forced or not. A countdown that ran
// out still forces the help it asks for (above).
TEST_F(HelpMusicTest, AGameThatForcesItsFirstHelpShowsItOncePerPlayer) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  player = "Learner";
  script->LoadPlayerStats(Text::Widen(player));
  for (int visit : {1, 2}) {
    SCOPED_TRACE(visit);
    PartsGame* game = Play(1);
    ASSERT_NE(game, nullptr);
    game->HelpState().forceHelp = true;
    game->ShowHelp(game->GetHelpTopic1(), 355, false);
    if (visit == 2) {
      EXPECT_EQ(game->GetHelpScene(), nullptr) << "met: shown once";
      break;
    }
    ASSERT_NE(game->GetHelpScene(), nullptr);
    Run(600);
    Calls().clear();
    Click(512, 354);
    ASSERT_TRUE(RunUntilGameState(355));
    EXPECT_EQ(Stored(u"game1", u"helpSeen"), "1") << "its end marks the game met";
    script->DestroyGame();
  }
}

TEST_F(HelpMusicTest, NotesBehindTheBoardLieBehindThePieces) {
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  PartsGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  for (const auto& [topic, priority] : std::vector<std::pair<int, int>>{{999, -10}, {998, -10}, {1, 5}, {80, 5}}) {
    game->ShowHelp(topic, 355, true);
    ASSERT_NE(game->GetHelpScene(), nullptr);
    EXPECT_EQ(game->GetHelpScene()->GetPriority(), priority) << topic;
  }
}

TEST_F(HelpMusicTest, AHelpShowsItsTextsAndLeadsToTheNextState) {
  // The puzzle's own texts (the game's ism, puzzle 1), one page: it waits
  // for its button however long the player takes.
  CutScene* scene = ShowQuestHelp(1, 355, false);
  ASSERT_NE(scene, nullptr);
  auto* game = dynamic_cast<PartsGame*>(script->GetCurrentGame());
  ASSERT_NE(game, nullptr);
  Run(500);
  EXPECT_EQ(SceneText(scene), "How to play the first puzzle.");
  EXPECT_EQ(ButtonSheet(scene), u"IMG_HELP_CLOSE") << "its only page says Got it";
  Run(60000);
  EXPECT_FALSE(GameStateAsked(355)) << "the help left by itself";
  EXPECT_EQ(SceneText(scene), "How to play the first puzzle.");
  EXPECT_TRUE(app.IsCutScenePlaying()) << "no pause while it plays";
  Click(512, 354);
  EXPECT_TRUE(RunUntilGameState(355)) << "the help ended in 313, which went on";
  EXPECT_TRUE(game->GetHud().menuButton->GetEnabled()) << "the HUD is back";
  // The game keeps the ended scene until its next help, but it plays no
  // more: the pause (the menu button, the paused popup) works again.
  EXPECT_EQ(game->GetHelpScene(), scene);
  EXPECT_FALSE(app.IsCutScenePlaying());
}

// A help of two pages: "Next" turns to the second, once, however quickly
// the player clicks again (while the page turns, or as the next comes up);
// "Got it" on the last ends the help at once.
TEST_F(HelpMusicTest, AHelpsButtonTurnsItsPagesAndEndsItOnTheLast) {
  CutScene* scene = ShowQuestHelp(1001, 356, true);
  ASSERT_NE(scene, nullptr);
  Run(600);
  EXPECT_EQ(SceneText(scene), "The first step's help.");
  EXPECT_EQ(ButtonSheet(scene), u"IMG_HELP_NEXT") << "the first page says Next";
  Click(512, 354);
  Frame(20);
  Click(512, 354);
  Run(250);
  Click(512, 354);
  Run(600);
  EXPECT_EQ(SceneText(scene), "The first step's second help.");
  EXPECT_EQ(ButtonSheet(scene), u"IMG_HELP_CLOSE") << "the last page says Got it";
  EXPECT_FALSE(scene->IsEnding()) << "a click meant for the first page ended the second";
  EXPECT_FALSE(GameStateAsked(356));
  Click(512, 354);
  const unsigned int clicked = Now();
  EXPECT_TRUE(RunUntilGameState(356));
  EXPECT_LT(Now() - clicked, 2000u) << "the button ended the help at once";
  EXPECT_TRUE(scene->IsEnding()) << "ended by its button";
  EXPECT_FALSE(app.IsCutScenePlaying());
}

// A player who clicks on as fast as the frames come while the page turns
// sees the next page come in as soon as after one click: no later click
// holds the turn back, turns past that page or ends the help.
TEST_F(HelpMusicTest, ClicksOnEveryFrameOfATurnTurnOnePageInItsTime) {
  CutScene* scene = ShowQuestHelp(1001, 356, true);
  ASSERT_NE(scene, nullptr);
  Run(600);
  ASSERT_EQ(SceneText(scene), "The first step's help.");
  app.OnMouseMove(512, 354, 0, 0, false, false, false, false);
  Frame();
  // The turn takes under 200 ms; the next page refuses presses for longer
  // than the clicks go on after it.
  for (int ms = 0; ms < 400; ms += 5) {
    app.OnLButtonDown(512, 354);
    app.OnLButtonUp(512, 354);
    Frame(5);
  }
  EXPECT_EQ(SceneText(scene), "The first step's second help.") << "the turn waited for the clicks to stop";
  Run(600);
  EXPECT_EQ(SceneText(scene), "The first step's second help.");
  EXPECT_FALSE(scene->IsEnding()) << "a click meant for the first page ended the second";
  EXPECT_FALSE(GameStateAsked(356));
}

// The notes behind a dimmed board go by themselves: the board waits for them.
TEST_F(HelpMusicTest, NotesBehindTheBoardGoByThemselves) {
  CutScene* scene = ShowQuestHelp(999, 357, true);
  ASSERT_NE(scene, nullptr);
  Run(600);
  EXPECT_EQ(SceneText(scene), "Behind the board.");
  EXPECT_TRUE(RunUntilGameState(357)) << "the note left by itself";
  EXPECT_FALSE(scene->IsEnding());
}

// A step's help that runs its time out (a scene file that times its pages)
// is followed by the next step's; the first step without a text of its own
// ends the run and play goes on.
TEST_F(HelpMusicTest, StepHelpsFollowEachOtherUntilAStepHasNoText) {
  sktest::WriteText("cfg/help.cfg",
                    sktest::ReadText(sktest::Content("cfg/help.cfg")) + "\n[State100]\nChangeState=12,7000\n");
  Resources::PurgeCfg(u"CFG_HELP");
  app.options->_gameOptions[GameOption::kHelpScenes] = true;
  PartsGame* game = Play(3);
  ASSERT_NE(game, nullptr);
  Calls().clear();
  game->ChangeStateWithHelp(1, 356, 1);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  EXPECT_EQ(game->GetHelpScene()->GetSceneId(), 1001);
  for (int i = 0; i < 800 && game->GetHelpScene() && game->GetHelpScene()->GetSceneId() == 1001; ++i) Frame(50);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  ASSERT_EQ(game->GetHelpScene()->GetSceneId(), 1101) << "the next step's help follows";
  Run(600);
  EXPECT_EQ(SceneText(game->GetHelpScene()), "The second step's help.");
  EXPECT_TRUE(RunUntilGameState(356)) << "the step without a text ends the run of helps";
  ASSERT_NE(game->GetHelpScene(), nullptr);
  EXPECT_EQ(game->GetHelpScene()->GetSceneId(), 1201) << "no help was tried after it";
  EXPECT_FALSE(app.IsCutScenePlaying());
}

// A help of two pages read and turned by its button: its words never fade
// while the panel stands, but give way to the next page's words, and at the
// end they leave together with the panel (no empty panel is left with its
// button).
TEST_F(HelpMusicTest, AHelpsWordsLeaveOnlyWithTheirPanel) {
  CutScene* scene = ShowFirstStepHelp();
  ASSERT_NE(scene, nullptr);
  Frame(20);  // the first scene is built
  const HelpParts parts = PartsOf(scene);
  CastMember* panel = parts.panel;
  CastMemberTextImage* words = parts.words;
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(words, nullptr);
  int alpha = words->GetAlpha();
  std::u16string text = words->GetText();
  int texts = 1;
  // Watches the words every frame; once the panel has gone (the scene's
  // members go soon after), no longer.
  bool stood = false;
  const auto watch = [&](int ms) {
    for (int t = 0; t < ms && !(stood && panel->GetAlpha() == 0); t += 20) {
      Frame(20);
      stood = stood || panel->GetAlpha() == 255;
      if (words->GetText() != text) {
        ++texts;
      } else if (panel->GetAlpha() == 255) {
        EXPECT_GE(words->GetAlpha(), alpha) << "the words fade at " << Now() << " ms while the panel stands";
      }
      alpha = words->GetAlpha();
      text = words->GetText();
    }
  };
  watch(1500);
  EXPECT_EQ(panel->GetAlpha(), 255) << "the panel stands";
  Click(512, 354);
  watch(1500);
  Click(512, 354);
  watch(3000);
  EXPECT_EQ(texts, 2) << "both pages' words showed";
  EXPECT_EQ(panel->GetAlpha(), 0) << "the panel left";
  EXPECT_EQ(words->GetAlpha(), 0) << "with its words";
}

// The shipped panel in the shipped fonts holds the tallest of the shipped
// sayings' help texts with the button close below it: no empty band under
// the words, none under the button.
TEST_F(HelpMusicTest, TheShippedPanelFitsTheTallestHelpAndItsButton) {
  shellkit::UseShippedFonts();
  CutScene* scene = ShowFirstStepHelp();
  ASSERT_NE(scene, nullptr);
  Run(600);
  const auto [panel, button, words] = PartsOf(scene);
  ASSERT_TRUE(panel && button && words);
  ConfigFile sayings(Text::Widen(sktest::Content("cfg/tanglorisms.cfg")), true);
  int tallest = 0;
  std::string tallestText;
  for (const std::u16string& section : sayings.GetSectionsThatStartWith(u""))
    for (const std::u16string& key : sayings.GetKeysInSection(section)) {
      if (key.size() < 2 || key[0] != u'h' || !std::isdigit(static_cast<unsigned char>(key[1]))) continue;
      words->SetText(sayings.Value(section, key, u"").Text(), false);
      if (words->GetH() > tallest) tallest = words->GetH(), tallestText = Text::Narrow(words->GetText());
    }
  ASSERT_GT(tallest, 0);
  // The fixture draws pictures of its own: the shipped ones' heights count.
  SDL_Surface* shippedPanel = IMG_Load(sktest::Content("images/help/panel.png").c_str());
  SDL_Surface* shippedButton = IMG_Load(sktest::Content("images/help/close.png").c_str());
  ASSERT_TRUE(shippedPanel && shippedButton);
  const int wordsEnd = words->GetY() + tallest;
  const int buttonEnd = button->GetY() + shippedButton->h;
  const int panelEnd = panel->GetY() + shippedPanel->h;
  SDL_FreeSurface(shippedPanel);
  SDL_FreeSurface(shippedButton);
  EXPECT_GE(button->GetY() - wordsEnd, 8) << tallestText;
  EXPECT_LE(button->GetY() - wordsEnd, 40) << "an empty band under the words: " << tallestText;
  EXPECT_GE(panelEnd - buttonEnd, 8) << "the button inside the panel";
  EXPECT_LE(panelEnd - buttonEnd, 32) << "an empty band under the button";
}

TEST_F(HelpMusicTest, RestartingEndsTheHelpAndPlaysThePuzzleAgain) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  game->TimesUp();
  game->ShowHelp(1, 355, false);
  ASSERT_NE(game->GetHelpScene(), nullptr);
  Calls().clear();
  game->RestartPuzzle();
  EXPECT_EQ(game->GetHelpScene(), nullptr);
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"Restart", "NewPuzzle"}));
}

TEST_F(HelpMusicTest, MusicFadesInWhenTheOptionsSayAndARestartKeepsIt) {
  ASSERT_TRUE(Audio::Open(1024, 22050, 0x8010, 2));
  ::mkdir("music", 0755);
  sktest::WriteWav("music/calm.ogg", 400);
  sktest::WriteWav("music/win.ogg", 400);
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);

  app.options->_gameOptions[GameOption::kPuzzleMusic] = false;
  game->PlayMusic();
  EXPECT_EQ(game->GetMusic(), nullptr) << "gameOption2 is off";

  // Music objects are told apart by their serial: a new one may take the
  // freed one's address.
  const auto playing = [game] { return game->GetMusic() ? game->GetMusic()->GetObjectId() : -1; };
  app.options->_gameOptions[GameOption::kPuzzleMusic] = true;
  game->PlayMusic();
  Music* music = game->GetMusic();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsValid());
  EXPECT_TRUE(Music::IsFadingIn());

  // The HUD's restart keeps the music that plays.
  int before = playing();
  ASSERT_TRUE(Press(game, u"restart"));
  game->PlayMusic();
  EXPECT_EQ(playing(), before);
  game->PlayMusic();
  EXPECT_NE(playing(), before) << "the next start plays it anew";
  ASSERT_NE(game->GetMusic(), nullptr);

  app.options->_gameOptions[GameOption::kWinMusic] = false;
  before = playing();
  game->PlayWinMusic();
  EXPECT_EQ(playing(), before);
  app.options->_gameOptions[GameOption::kWinMusic] = true;
  game->PlayWinMusic();
  EXPECT_NE(playing(), before);
  ASSERT_NE(game->GetMusic(), nullptr);
  script->DestroyGame();
  Music::Stop();
  Audio::Close();
}

// The console's m57 asks for "music5" and "winMusic7", which the game order
// lacks: each is named once however often it is asked for.
TEST_F(HelpMusicTest, AMusicNumberTheGameOrderLacksIsNamedOnce) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  app.options->_gameOptions[GameOption::kPuzzleMusic] = true;
  app.options->_gameOptions[GameOption::kWinMusic] = true;
  const size_t from = sktest::LogText().size();
  game->OnCheatCode(u'm', 57, u"");
  game->PlayMusic();
  game->PlayWinMusic();
  game->PlayWinMusic();
  EXPECT_EQ(game->GetMusic(), nullptr) << "nothing to play";
  const std::string log = sktest::LogText().substr(from);
  for (const std::string line : {"Music number 5 names no music: the game order has no [Music] music5\r\n",
                                 "Music number 7 names no music: the game order has no [Music] winMusic7\r\n"}) {
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said twice: " << line;
  }
}

TEST_F(HelpMusicTest, GameOptionsAreReadByIndexAndNothingOutsideThem) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 20; ++i) app.options->_gameOptions[i] = i % 3 == 0;
  const struct {
    int index, value;
  } cases[] = {{-1, -1}, {20, -1}, {0, 1}, {1, 0}, {3, 1}, {19, 0}, {18, 1}};
  for (const auto& c : cases) EXPECT_EQ(game->GetGameOption(c.index), c.value) << c.index;
}

TEST_F(HelpMusicTest, TheHelpTourShowsEveryTourTextAndCountsThem) {
  PartsGame* game = Play(1);
  ASSERT_NE(game, nullptr);
  Key(SDLK_g);  // the first developer key raises the level
  Key(SDLK_j);
  std::vector<std::string> captions{Caption()};
  for (int i = 0; i < 400 && game->HelpState().tourFamily != 0; ++i) {
    Frame(50);
    if (Caption() != captions.back()) captions.push_back(Caption());
  }
  EXPECT_EQ(game->HelpState().tourFamily, 0) << "the tour ended";
  EXPECT_EQ(captions, (std::vector<std::string>{"Display Help tanglor1:1", "Display Help special3:2", "End 2"}));
}

}  // namespace

// Every game screen of the content plays music with the music options on:
// its [globals] musicCode (n, read as 10 n + 1) names "music<n>" and
// "winMusic1" of the game order, and both files are shipped. A code that
// names no music leaves the puzzle silent with music switched on.
TEST(ShippedMusic, EveryGameScreensMusicCodeNamesShippedMusic) {
  namespace fs = std::filesystem;
  ConfigFile order(Text::Widen(sktest::Content("cfg/gameorder.cfg")), true);
  int games = 0;
  for (const auto& file : fs::directory_iterator(sktest::Content("cfg/minigames"))) {
    ConfigFile game(Text::Widen(file.path().string()), true);
    if (game.Value(u"gobals", u"program", u"").Text().empty()) continue;
    ++games;
    const int code = ConfigRange::Whole(&game, u"globals", u"musicCode", 21) * 10 + 1;
    for (const std::u16string& key : {Debug::SPN(u"music", code / 10), Debug::SPN(u"winMusic", code % 10)}) {
      const std::string music = Text::Narrow(order.Value(u"Music", key, u"").Text());
      EXPECT_FALSE(music.empty()) << file.path().filename() << ": no " << Text::Narrow(key) << " in the game order";
      if (!music.empty()) {
        EXPECT_TRUE(sktest::PathExists(sktest::Content(music))) << music;
      }
    }
  }
  EXPECT_GE(games, 15);
}

// Every mini-game's "?" opens a page of its own: the rules page its
// [globals] rulesIdx names is titled with the game's menu name, says how a
// move is made (a drag or a click), the dialog counts that page, and the
// rules picture has a frame for every page.
TEST(ShippedRules, EachMiniGamesHelpButtonOpensItsOwnPage) {
  ConfigFile rules(Text::Widen(sktest::Content("cfg/rules.cfg")), true);
  ConfigFile desc(Text::Widen(sktest::Content("cfg/gamedesc.cfg")), true);
  ConfigFile images(Text::Widen(sktest::Content("cfg/images.cfg")), true);
  const int pages = ConfigRange::Whole(&rules, u"background", u"pages", 0);
  const std::string sheet = Text::Narrow(images.Value(u"mainmenuimages", u"IMG_RULES", u"").Text());
  EXPECT_NE(sheet.find("rules.png," + std::to_string(pages) + ",1,"), std::string::npos) << sheet;
  // The dialog's layout leaves room for frames of 240 x 180.
  SDL_Surface* picture = IMG_Load(sktest::Content("images/dialogs/rules.png").c_str());
  ASSERT_NE(picture, nullptr) << "the made content";
  EXPECT_EQ(picture->w, pages * 240);
  EXPECT_EQ(picture->h, 180);
  SDL_FreeSurface(picture);
  std::set<int> pagesSeen;
  for (int game : {1, 2, 3, 4, 5, 6, 12, 13}) {
    const std::u16string section = Debug::SPN(u"game", game);
    const std::string file = "cfg/minigames/" + Text::Narrow(desc.Value(section, u"cfg", u"").Text()) + ".cfg";
    ConfigFile config(Text::Widen(sktest::Content(file)), true);
    const int page = ConfigRange::Whole(&config, u"globals", u"rulesIdx", 1);
    SCOPED_TRACE(file + ", page " + std::to_string(page));
    EXPECT_TRUE(pagesSeen.insert(page).second) << "a page shared with another game";
    EXPECT_LE(page, pages);
    const std::u16string pageSection = Debug::SPN(u"page", page);
    EXPECT_EQ(rules.Value(pageSection, u"title", u"").Text(), desc.Value(section, u"name", u"").Text());
    std::string rule = Text::Narrow(rules.Value(pageSection, u"rule", u"").Text());
    std::transform(rule.begin(), rule.end(), rule.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(rule.find("drag") != std::string::npos || rule.find("click") != std::string::npos) << rule;
  }
}

// Plates' page names the key that undoes, as the label on its screen does.
TEST(ShippedTexts, PlatesPageNamesTheUndoKeyOfItsLabel) {
  ConfigFile strings(Text::Widen(sktest::Content("cfg/strings.cfg")), true);
  ConfigFile rules(Text::Widen(sktest::Content("cfg/rules.cfg")), true);
  ConfigFile plates(Text::Widen(sktest::Content("cfg/minigames/plates.cfg")), true);
  const std::string label = Text::Narrow(strings.Value(u"text", u"Phrase12", u"").Text());
  const size_t colon = label.find(':');
  ASSERT_NE(colon, std::string::npos) << label;
  const std::string key = label.substr(0, colon);
  const int page = ConfigRange::Whole(&plates, u"globals", u"rulesIdx", 0);
  const std::string rule = Text::Narrow(rules.Value(Debug::SPN(u"page", page), u"rule", u"").Text());
  EXPECT_NE(rule.find(key), std::string::npos) << "the label names " << key << "; the page reads: " << rule;
}

// Gap War's page says what its boards ask of the player (swap tiles, turn
// some, match every edge), not gaps to fill, which no board has.
TEST(ShippedTexts, GapWarsPageSaysHowItIsPlayed) {
  ConfigFile desc(Text::Widen(sktest::Content("cfg/gamedesc.cfg")), true);
  std::string text = Text::Narrow(desc.Value(u"game6", u"desc1", u"").Text());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"swap", "turn", "edge"}) EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_EQ(text.find("gap"), std::string::npos) << text;
}
