#pragma once
// The main puzzle on the shell's stage with a stepped clock: the screen flow
// builds game 17 ("TanglorGame", the shipped file cfg/minigames/tanglor.cfg
// with its layout and puzzles) over a catalogue of sixteen plain-colour
// objects (cfg/gameobjects.cfg of the fixture) and plain pictures of the
// screen (tests/fixtures/tanglorboard/make-pictures.py). A test may replace
// a puzzle's keys before the game reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tests/shell/PartsKit.h"

namespace tanglorkit {

// The game with its protected state in view.
class SeenTanglor : public TanglorGame {
 public:
  explicit SeenTanglor(MyScript* script) : TanglorGame(script) { live = this; }
  ~SeenTanglor() override {
    if (live == this) live = nullptr;
  }
  void SetQuestMode(int on) { questMode = on; }
  const Pt& GridOrigin() const { return gridOrigin; }
  bool HintsAllowed() const { return hintsAllowed; }
  int ShowsCounter() const { return showCounter; }
  using TanglorGame::lapsLeft;
  using TanglorGame::options;
  static inline SeenTanglor* live = nullptr;
};

inline const GameFactory& TanglorTable() {
  static const GameFactory table{{{u"TanglorGame", &GameFactory::MakeGame<SeenTanglor>}}};
  return table;
}

inline const std::string kCatalogue = "[Objects]\ngood=12\nother=4\nalternates=0\n[Collection1]\nnum=-1\n";

class TanglorStage : public partskit::PartsStage {
 protected:
  static void SetUpTestSuite() {
    PartsStage::SetUpTestSuite();
    static bool made = false;
    if (made) return;
    const std::string command = "/usr/bin/python3 '" + sktest::Fixture("tanglorboard/make-pictures.py") + "' '" +
                                sktest::WorkDir() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the fixture pictures could not be drawn";
    made = true;
  }

  explicit TanglorStage(const std::string& gameLines = "", const std::string& catalogue = kCatalogue)
      : PartsStage(Prepare(catalogue) + "firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n" + gameLines,
                   "", TanglorTable(), "../../tanglorboard/cfg/gamedesc.cfg") {
    Resources::PurgeCfg(u"CFG_TANGLORISMS");
    Resources::RegisterCfgName(u"CFG_TANGLORISMS", Text::Widen(sktest::Content("cfg/tanglorisms.cfg")));
  }
  ~TanglorStage() override {
    // The members first: they show frames of these sheets.
    script.reset();
    for (const char16_t* name : {u"IMG_TANGLOR_SLICE", u"IMG_TANGLOR_BOX",
                                 u"images/Pics/TanglorBackgrounds/FullJigsaw.png"})
      Resources::PurgeImageResource(name);
    for (int n = 1; n <= TanglorGame::kGloamKinds; ++n)
      Resources::PurgeImageResource(Debug::SPN(u"Badge images/interface/MainMenu/BigGloam/S", n) + u".png");
    Resources::PurgeCfg(u"CFG_GAME_OBJECTS");
  }

  // Files the flow reads as it is made.
  static std::string Prepare(const std::string& catalogue) {
    ::mkdir("cfg", 0755);
    ::mkdir("cfg/minigames", 0755);
    sktest::WriteText("cfg/gameobjects.cfg", catalogue);
    Resources::PurgeCfg(u"CFG_GAME_OBJECTS");
    Resources::RegisterCfgName(u"CFG_GAME_OBJECTS", u"cfg/gameobjects.cfg");
    sktest::WriteText("cfg/treadmill.cfg", sktest::ReadText(sktest::Content("cfg/treadmill.cfg")));
    Resources::PurgeCfg(u"CFG_TREADMILL");
    Resources::RegisterCfgName(u"CFG_TREADMILL", u"cfg/treadmill.cfg");
    Resources::RegisterImageResourceName(u"IMG_TANGLOR_SLICE", u"images/tanglortest/slice.png,2,1,perpixel");
    Resources::RegisterImageResourceName(u"IMG_TANGLOR_BOX", u"images/tanglortest/box.png,1,1,perpixel");
    return "";
  }

  // The shipped game file, with the keys of puzzle n replaced by these.
  void UsePuzzle(int n, const std::map<std::string, std::string>& keys) {
    std::string text = sktest::ReadText(sktest::Content("cfg/minigames/tanglor.cfg"));
    const std::string head = "[Puzzle" + std::to_string(n) + "]\n";
    const size_t at = text.find(head);
    if (at != std::string::npos) {
      const size_t end = text.find("\n[", at + 1);
      text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    text += "\n" + head;
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    files[n] = text;
  }

  // Game 17 built on puzzle n and laid (its doors open); quest mode as asked.
  SeenTanglor* Build(int n = 1, const std::map<std::string, std::string>& keys = {}, bool laid = true) {
    UsePuzzle(n, keys);
    sktest::WriteText("cfg/minigames/tanglor.cfg", files[n]);
    Resources::PurgeCfg(u"CFG_tanglor");
    script->GetCatalogue().PreloadImages(1000);
    script->currentPuzzle = n;
    StartEntry(17);
    EXPECT_TRUE(RunUntilState(MyScript::kBuildGame));
    Run(100);
    SeenTanglor* game = SeenTanglor::live;
    if (game && laid) RunUntilLaid(game);
    return game;
  }
  // Frames until every object is laid and the board shows (bounded).
  void RunUntilLaid(SeenTanglor* game) {
    for (int i = 0; i < 3000 && !game->IsLaid(); ++i) Frame(10);
    Run(200);
  }
  // The game's keys read again for puzzle n as they are now written.
  void Reread(SeenTanglor* game, int n, const std::map<std::string, std::string>& keys) {
    ConfigFile* config = Resources::GetCfg(u"CFG_tanglor");
    const std::u16string section = Debug::SPN(u"Puzzle", n);
    config->DeleteSection(section);
    for (const auto& [key, value] : keys) config->Write(section, Text::Widen(key), Text::Widen(value));
    script->currentPuzzle = n;
    game->ReadOptions();
  }

  std::map<int, std::string> files;
};

}  // namespace tanglorkit
