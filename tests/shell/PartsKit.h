#pragma once
// The common game parts on the shell's stage: the screen flow with a test
// game that starts and wins its puzzles as the games do (BeginPuzzle,
// RecordWin), the shipped HUD layout (content/cfg/common.cfg) and help
// scenes (content/cfg/help.cfg, helpnotes.cfg) over plain-colour pictures
// (tests/fixtures/gameparts/make-pictures.py), and the fixture game file
// and sayings of tests/fixtures/gameparts/cfg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/File.h"
#include "stagekit2/members/CastMemberButton.h"
#include "stagekit2/members/CastMemberTextImage.h"
#include "tanglor3/shell/Piece.h"
#include "tests/shell/FlowKit.h"
#include "tests/support/AttemptLines.h"

namespace partskit {

using sktest::Rgba;

// The colours of the fixture pictures' frames.
inline const Rgba kButton[4] = {{200, 60, 60, 255}, {60, 200, 60, 255}, {60, 60, 200, 255}, {120, 120, 120, 255}};
inline const Rgba kHover[8] = {{250, 0, 0, 255},   {0, 250, 0, 255},   {0, 0, 250, 255},   {250, 250, 0, 255},
                               {0, 250, 250, 255}, {250, 0, 250, 255}, {250, 130, 0, 255}, {130, 0, 250, 255}};
inline const Rgba kMeter[6] = {{10, 10, 10, 255},    {50, 50, 50, 255},    {90, 90, 90, 255},
                               {130, 130, 130, 255}, {170, 170, 170, 255}, {210, 210, 210, 255}};

// The test game: each puzzle begins with BeginPuzzle and the count-up
// clock, and a win is recorded with RecordWin before the game leaves
// through state 302.
class PartsGame : public flowkit::TestGame {
 public:
  explicit PartsGame(MyScript* script) : TestGame(script), madeAt(script->Now()) { SetName(u"PartsGame"); }

  // A picture game reads its picture with its options.
  void ReadOptions() override {
    LoadPuzzleSection();
    if (picturesInOptions) GetPictureName();
  }

  void NewPuzzle() override {
    Note("NewPuzzle");
    BeginPuzzle();
    StartClock();
    playing = 1;
  }
  void PuzzleSolved() override {
    Note("PuzzleSolved");
    RecordWin();
    playing = 0;
    GetMiniScript()->ChangeState(kAfterSolved, 100);
  }
  void ShowHint(int value) override { Note("ShowHint " + std::to_string(value)); }
  void Restart() override {
    Note("Restart");
    MiniGame::Restart();
  }
  void TimesUp() override {
    ++timesUp;
    MiniGame::TimesUp();
  }
  int timesUp = 0;
  bool picturesInOptions = false;
  // The stage time the game was made at.
  unsigned int madeAt;

  // The contract's protected parts, for the tests.
  using TestGame::Clocks;
  using TestGame::Files;
  using TestGame::HelpState;
  using TestGame::Rewards;
  using TestGame::Rules;
};

// Where a centred text member's words stand: their width in the middle of
// its box, its full height.
inline Rectangle ShownText(CastMemberTextImage* text) {
  return Rectangle(static_cast<int16_t>(text->GetX() + (text->GetW() - text->GetTextW()) / 2),
                   static_cast<int16_t>(text->GetY()), static_cast<int16_t>(text->GetTextW()),
                   static_cast<int16_t>(text->GetH()));
}

inline const GameFactory& PartsTable() {
  static const GameFactory table{{{u"TestGame", &GameFactory::MakeGame<PartsGame>}}};
  return table;
}

// The flow, noting what the HUD asks of it.
class PartsScript : public flowkit::FlowScript {
 public:
  using FlowScript::FlowScript;
  void ShowGameRules(int page) override { rulesPages.push_back(page); }
  bool ShowPausedPopup() override {
    ++popups;
    return popupShows;
  }
  void PauseGame() override { ++pauses; }

  std::vector<int> rulesPages;
  int popups = 0;
  bool popupShows = true;
  int pauses = 0;
};

class PartsStage : public flowkit::FlowStage {
 protected:
  static void SetUpTestSuite() {
    FlowStage::SetUpTestSuite();
    static bool made = false;
    if (made) return;
    ASSERT_TRUE(sktest::DrawFixturePictures("gameparts", sktest::WorkDir()))
        << "the fixture pictures could not be drawn";
    made = true;
  }

  // table: the classes the fixture game files' programs build.
  explicit PartsStage(const std::string& gameLines = "firstCheck=1\nindevelopment=1\ndoHistory=1\n",
                      const std::string& hudLayout = "", const GameFactory& table = PartsTable(),
                      const std::string& desc = "gamedesc.cfg")
      : FlowStage(gameLines, desc) {
    sktest::WriteText("cfg/common.cfg",
                      hudLayout.empty() ? sktest::ReadText(sktest::Content("cfg/common.cfg")) : hudLayout);
    sktest::WriteText("cfg/help.cfg", sktest::ReadText(sktest::Content("cfg/help.cfg")));
    sktest::WriteText("cfg/helpnotes.cfg", sktest::ReadText(sktest::Content("cfg/helpnotes.cfg")));
    Resources::RegisterCfgName(u"CFG_HELP_NOTES", u"cfg/helpnotes.cfg");
    // Read afresh: a test may have changed the scene or sayings files.
    Resources::PurgeCfg(u"CFG_HELP");
    Resources::PurgeCfg(u"CFG_HELP_NOTES");
    Resources::PurgeCfg(u"CFG_TANGLORISMS");
    sktest::WriteText("cfg/minigames/testgame.cfg", sktest::ReadText(sktest::Fixture("gameparts/cfg/testgame.cfg")));
    sktest::WriteText("cfg/sayings.cfg", sktest::ReadText(sktest::Fixture("gameparts/cfg/sayings.cfg")));
    Resources::RegisterCfgName(u"CFG_TANGLORISMS", u"cfg/sayings.cfg");
    Resources::RegisterImageResourceName(u"IMG_HELP_CLOSE", u"images/help/close.png,4,1,perpixel");
    Resources::RegisterImageResourceName(u"IMG_HELP_NEXT", u"images/help/next.png,4,1,perpixel");
    for (const char16_t* name : kFonts) Resources::RegisterFontName(name, shellkit::kSansBold + u",16");
    script = std::make_unique<PartsScript>(stage->GetClock(), table);
    stage->SetScript(script.get());
    script->ChangeState(MyScript::kPlaying, 1);
    MiniGame::StartNewRun();
    Ready();
  }
  ~PartsStage() override {
    app.SetAccessLevel(Framework::kPlayer);
    // The pieces and help scenes go with the game at the frame's end; then
    // the pictures they showed.
    if (script) {
      script->DestroyGame();
      Frame();
    }
    script.reset();
    for (int k = 1; k <= 15; ++k) Resources::PurgeImageResource(Debug::SPN(u"GameCoin", k));
    Resources::PurgeImageResource(u"IMG_HELP_CLOSE");
    Resources::PurgeImageResource(u"IMG_HELP_NEXT");
    for (const char16_t* name : kFonts) Resources::PurgeFont(name);
    // The play history is the test's own: the next test begins without one.
    File::Delete(u"GameHistory.txt");
  }

  PartsScript* Flow() { return static_cast<PartsScript*>(script.get()); }

  // Entry n's game built and past its first states (puzzle: the flow's current one).
  PartsGame* Play(int n, int puzzle = 1) {
    script->ChoosePuzzle(puzzle);
    StartEntry(n);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    return static_cast<PartsGame*>(flowkit::TestGame::live);
  }

  // The HUD object of that name.
  CastMemberImage* Hud(PartsGame* game, const std::u16string& name) {
    ScreenObject* object = game->GetHudScreen()->GetScreenObjectByWhoAmI(name, false);
    return object ? object->_member : nullptr;
  }
  // The HUD's event for the object, as its button reports a click.
  bool Press(PartsGame* game, const std::u16string& name, int value = 1, int kind = 1) {
    ScreenObject* object = game->GetHudScreen()->GetScreenObjectByWhoAmI(name, false);
    return object && game->Notify(object, value, kind, 0);
  }
  static std::string TextOf(CastMemberTextImage* text) { return text ? Text::Narrow(text->GetText()) : "<none>"; }
  static std::string Caption() {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title ? title : "";
  }
  // The history file's lines without their tick stamps.
  static std::vector<std::string> HistoryLines() {
    const std::string path = Text::Narrow(File::ChooseReadPath(u"GameHistory.txt"));
    std::vector<std::string> lines;
    std::string text = sktest::ReadText(path);
    size_t from = 0;
    while (from < text.size()) {
      size_t end = text.find("\r\n", from);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(from, end - from);
      if (line.size() >= 12 && line.compare(10, 2, ": ") == 0) line = line.substr(12);
      lines.push_back(line);
      from = end + 2;
    }
    return lines;
  }

  // The results ("Won", "Lost", "Did Not Finish") of the attempt lines logged after `from`.
  static std::vector<std::string> AttemptResults(size_t from) { return sktest::LoggedResults(from); }

  static constexpr const char16_t* kFonts[] = {u"FONT_SMALL", u"FONT_BUTTON", u"FONT_WELCOME", u"FONT_TEXT"};
};

}  // namespace partskit
