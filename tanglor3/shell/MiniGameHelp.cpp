// Help scenes (cut scenes of cfg/help.cfg whose texts come from the sayings
// file), the puzzle and win music, the moment that says a board is solved,
// the player's game options, and the developer's tour through every help
// text.
#include <algorithm>
#include <iterator>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "stagekit2/stage/Music.h"
#include "stagekit2/stage/Resources.h"
#include "stagekit2/stage/Sound.h"
#include "tanglor3/shell/HelpScene.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MiniScript.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/PlayerStats.h"

namespace {

namespace minigamehelp {
constexpr int kMusicFadeMs = 2000;
// Help scenes of these topics lie behind the pieces; the others in front.
constexpr int kBehindPriority = -10;
constexpr int kFrontPriority = 5;
}  // namespace minigamehelp

// The title of a solved board swells this much, this often, each way in this time.
constexpr double kSolvedSwell = 1.25;
constexpr int kSolvedSwells = 2;
constexpr int kSolvedSwellMs = 300;
constexpr int kNoHelpMs = 10;

constexpr const char16_t* kHelpScenes = u"CFG_HELP";
// The notes behind a dimmed board go by themselves: the board waits for them.
constexpr const char16_t* kNoteScenes = u"CFG_HELP_NOTES";
constexpr const char16_t* kShared = u"shared";
// Names the meeting of a puzzle's helps whose rules differ from the game's
// usual ones; helps that say the same share a name.
constexpr const char16_t* kMetApart = u"metApart";
// The puzzle's first help topic: a first meeting's help when the puzzle has none.
constexpr int kIntroTopic = 1;

// The tour: the sayings sections of each family, then the shared texts.
constexpr const char16_t* kTourFamilies[] = {u"tanglor",   u"special", u"fulljigsaw", u"lightsout", u"duvevorad",
                                             u"gapwar",    u"rackem",  u"sliders",    u"stretch",   u"jigsaw"};
constexpr int kSharedFamily = static_cast<int>(std::size(kTourFamilies)) + 1;
constexpr int kTourTopics = 40;
constexpr int kTourTriesPerTopic = 2;
constexpr int kTourSharedTries = 10000;

void Caption(const std::u16string& text) {
  if (Framework* app = Framework::GetApp()) app->SetMyTitle(text);
}

}  // namespace

int MiniGame::GetGameOption(int i) {
  if (i < 0 || i >= ConfigFileGame::kGameOptionCount) return -1;
  ConfigFileGame* options = GameOptions();
  return options && options->_gameOptions[i] ? 1 : 0;
}

// ---------------------------------------------------------------- help scenes

bool MiniGame::FirstMeeting() {
  return playerStats && !playerStats->HelpSeen(myScript->GetFlow().gameId, HelpMeeting());
}

std::u16string MiniGame::HelpMeeting() {
  // The puzzle's own texts name it: a first puzzle's help standing in is the game's.
  if (!files.ismConfig || files.ism.empty() || !introSection.empty()) return {};
  const std::u16string name = ConfigRange::Text(files.ismConfig, secondSayingSection, kMetApart, u"");
  // Kept as part of a key of the player's file.
  const bool keyable = std::all_of(name.begin(), name.end(), [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
  });
  if (keyable) return name;
  ConfigRange::Say(files.ismConfig, secondSayingSection, kMetApart, name,
                   u"is no name of letters, digits and _: met with the game");
  return {};
}

bool MiniGame::GameHelpsHere() {
  if (!questMode) return FirstMeeting();
  // The Quest tells its story through its steps' helps; a tour only strings
  // games together (every step its own), and its helps are the games'.
  const FlowState& flow = myScript->GetFlow();
  if (flow.allQuest == 0 || flow.questMainGame == MyScript::kQuestEntry) return true;
  return playerStats && !metAtSetup;
}

bool MiniGame::HelpScenesOn() {
  ConfigFileGame* options = GameOptions();
  return GameOptionOn(GameOption::kHelpScenes) && !(options && options->_inDevelopment == 3);
}

void MiniGame::ShowHelp(int topic, int nextState, bool shared) {
  const bool note = topic == 999 || topic == 998;
  // The puzzle's own helps teach the game: a game that forces its first help
  // to show in every mode (the jigsaw, the plates) shows it once per player
  // and game all the same. A help forced by a countdown that ran out says
  // where play stands, and shows whatever.
  const bool teaches =
      !note && !shared && !clocks.timedOut && topic != 0 && (topic == help.helpTopic1 || topic == help.helpTopic2);
  if (help.forceHelp && teaches && !GameHelpsHere()) help.forceHelp = false;
  if (!help.forceHelp) {
    // The notes behind a dimmed board are a quest's alone.
    const bool helpsHere = note ? questMode != 0 : GameHelpsHere();
    if (!HelpScenesOn() || !helpsHere) {
      miniScript->ChangeState(nextState, kNoHelpMs);
      if (!buttonsKeptOff) EnableButtons(true);
      return;
    }
  }
  helpForced = help.forceHelp && !teaches;
  help.forceHelp = false;
  const char16_t* scenes = note ? kNoteScenes : kHelpScenes;
  if (ConfigFile* help = Resources::GetCfg(scenes)) help->AllowFlushes(false);
  EndHelp(false);
  EnableButtons(false);
  help.helpNextState = nextState;
  const int priority = note ? minigamehelp::kBehindPriority : minigamehelp::kFrontPriority;
  ConfigFile* texts = nullptr;
  std::u16string section;
  if (shared) {
    texts = files.ismConfig;
    section = kShared;
  } else if (!files.ism.empty()) {
    texts = files.ismConfig;
    section = topic == kIntroTopic && !introSection.empty() ? introSection : secondSayingSection;
  }
  helpScene = new HelpScene(cast, scenes, miniScript, topic, kHelpFinished, priority, texts, section);
  // On disk at once: a tester reads which helps a run showed.
  DebugVar2(0, u"Help %d shows", topic);
  DebugFlush();
}

void MiniGame::EndHelp(bool notify) {
  if (!helpScene) return;
  CutScene* scene = helpScene;
  helpScene = nullptr;
  scene->Destroy(notify);
  scene->SetCast(nullptr);
}

void MiniGame::RestartPuzzle() {
  EndHelp(false);
  myScript->RestartPuzzle();
}

void MiniGame::RestartByButton() {
  myScript->QueueClick();
  help.keepMusic = true;
  RestartPuzzle();
}

// ---------------------------------------------------------------- music

void MiniGame::PlayMusicFile(const std::u16string& name) {
  if (name.empty()) return;
  delete help.music;
  help.music = Music::LoadMusic(name);
  Music::FadeIn(help.music, minigamehelp::kMusicFadeMs, -1, 0.0);
  // The mixer's own word: music switched off (no device) is told apart from a file that plays.
  DebugVar2(0, u"Music %ls %ls", name.c_str(), Music::IsPlaying() ? u"plays" : u"is silent");
  DebugFlush();
}

void MiniGame::PlayMusic() {
  if (!GameOptionOn(GameOption::kPuzzleMusic)) return;
  if (help.keepMusic) {
    help.keepMusic = false;
    return;
  }
  PlayMusicFile(myScript->GetMusicName(files.musicCode / 10, false));
}

void MiniGame::PlayWinMusic() {
  if (!GameOptionOn(GameOption::kWinMusic)) return;
  PlayMusicFile(myScript->GetMusicName(files.musicCode % 10, true));
}

// ---------------------------------------------------------------- the solved moment

void MiniGame::ShowSolved() {
  Sound::Play(u"COIN_SOLVED");
  if (!hud.theTitle) return;
  // A title faded out over the board comes back whole.
  hud.theTitle->FadeStop();
  hud.theTitle->SetAlpha(255);
  hud.theTitle->SetText(Resources::GetString(u"Solved"), false);
  hud.theTitle->Show();
  hud.theTitle->SetBlinkByScaling(kSolvedSwell);
  hud.theTitle->Blink(kSolvedSwells, kSolvedSwellMs);
}

// ---------------------------------------------------------------- the help tour

void MiniGame::StartHelpTour() {
  help.tourFamily = 1;
  tourTopic = 1;
  tourTry = 0;
  BrowseHelpTopics();
}

void MiniGame::BrowseHelpTopics() {
  if (!files.ismConfig) {
    help.tourFamily = 0;
    return;
  }
  while (help.tourFamily != 0) {
    const int t = ++tourTry;
    const std::u16string section =
        help.tourFamily == kSharedFamily ? std::u16string(kShared) : SPN(kTourFamilies[help.tourFamily - 1], tourTopic);
    if (!ConfigRange::Text(files.ismConfig, section, SPN(u"ht", t * 10 + 1), u"").empty()) {
      EndHelp(false);
      Caption(Text::Format(u"Display Help %s:%d", section.c_str(), t));
      ++tourScenes;
      helpScene = new HelpScene(cast, kHelpScenes, miniScript, t, kHelpFinished, minigamehelp::kFrontPriority,
                                files.ismConfig, section);
      return;
    }
    if (help.tourFamily == kSharedFamily) {
      if (t > kTourSharedTries) {
        Caption(Text::Format(u"End %d", tourScenes));
        help.tourFamily = 0;
      }
      continue;
    }
    if (t > kTourTriesPerTopic) {
      tourTry = 0;
      if (++tourTopic > kTourTopics) {
        tourTopic = 1;
        ++help.tourFamily;
      }
    }
  }
}
