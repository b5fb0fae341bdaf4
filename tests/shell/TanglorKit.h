#pragma once
// The main puzzle on the shell's stage with a stepped clock: the screen flow
// builds game 17 ("TanglorGame", the shipped file cfg/minigames/tanglor.cfg
// with its layout and puzzles; a test writes the keys of the puzzle it plays) over a catalogue of sixteen plain-colour
// objects (cfg/gameobjects.cfg of the fixture) and plain pictures of the
// screen (tests/fixtures/tanglorboard/make-pictures.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "tanglor3/shell/ScorePopup.h"
#include "tanglor3/shell/TanglorGame.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tests/shell/BoardKit.h"
#include "tests/shell/PartsKit.h"

namespace tanglorkit {

// A puzzle's keys and their values.
using Keys = std::map<std::string, std::string>;

// The game with its protected state in view.
class SeenTanglor : public TanglorGame {
 public:
  explicit SeenTanglor(MyScript* script) : TanglorGame(script) { live = this; }
  ~SeenTanglor() override {
    if (live == this) live = nullptr;
  }
  Pt GridOrigin() const { return area.GridOrigin(); }
  bool HintsAllowed() const { return GetRules().hintsAllowed; }
  int ShowsCounter() const { return numbers.showCounter; }
  // The count at laps, as a new puzzle's is: nothing shows it yet.
  void SetLapsQuietly(int count) { laps.Restart(count); }
  CastMemberImage* Light(int k) const { return laps.Lights()[k]; }
  static int LightTurn() { return LapCountdown::LightTurn(); }
  using TanglorGame::options;
  // The play rules' counters and marks.
  int Points(ScoreTally::Kind kind) const { return tally.Points(kind); }
  using TanglorGame::Clocks;
  using TanglorGame::feedWalk;
  using TanglorGame::Rules;
  // A state of the game's script waits to run.
  bool StateWaits() const { return GetMiniScript()->GetNextState() != -1; }
  using TanglorGame::screen;
  using TanglorGame::watch;
  CastMemberImage* LapsBox() const { return laps.Plate(); }
  CastMemberTextImage* LapsCounter() const { return laps.Counter(); }
  // The play's longest idle spell at seconds (play began at 0, a click came then).
  void SetLongestIdle(int seconds) {
    watch.BeginPlay(0);
    watch.Clicked(seconds);
  }
  using TanglorGame::numbers;
  using TanglorGame::PointTheWayInQuest;
  // The counter's blinks asked for, in order.
  void BlinkCounter(int times) override {
    blinks.push_back(times);
    TanglorGame::BlinkCounter(times);
  }
  std::vector<int> blinks;
  // The pairs of copies held apart in depth, as (object, first layer), in order.
  void SeparatePair(int object, int layerPair) override {
    separated.emplace_back(object, layerPair);
    TanglorGame::SeparatePair(object, layerPair);
  }
  std::vector<std::pair<int, int>> separated;
  static inline SeenTanglor* live = nullptr;
};

inline const GameFactory& TanglorTable() {
  static const GameFactory table{{{u"TanglorGame", &GameFactory::MakeGame<SeenTanglor>}}};
  return table;
}

inline const std::string kCatalogue = "[Objects]\ngood=12\nother=4\nalternates=0\n[Collection1]\nnum=-1\n";

// The pictures the score pop-ups fly: the digits and the chain bonuses.
constexpr const char16_t* kPopupPictures[] = {u"Numbers", u"DoubleBonus", u"TripleBonus", u"QuadBonus", u"SuperBonus"};

class TanglorStage : public partskit::PartsStage {
 protected:
  static void SetUpTestSuite() {
    PartsStage::SetUpTestSuite();
    boardkit::DrawPictures();
  }

  explicit TanglorStage(const std::string& gameLines = "", const std::string& catalogue = kCatalogue)
      : PartsStage(Prepare(catalogue) + "firstCheck=1\nindevelopment=1\ndoHistory=1\ngameOption12=0\n" + gameLines,
                   "", TanglorTable(), "../../tanglorboard/cfg/gamedesc.cfg") {
    Resources::PurgeCfg(u"CFG_TANGLORISMS");
    Resources::RegisterCfgName(u"CFG_TANGLORISMS", Text::Widen(sktest::Content("cfg/tanglorisms.cfg")));
  }
  ~TanglorStage() override {
    // The game's members first, at the frame's end: they show frames of these sheets.
    if (script) {
      // Score pop-ups still flying outlive the game on the stage.
      std::vector<ScorePopup*> popups;
      for (CastMember* member : cast()->GetCastMembers())
        if (auto* popup = dynamic_cast<ScorePopup*>(member)) popups.push_back(popup);
      for (ScorePopup* popup : popups) popup->SetCast(nullptr);
      script->DestroyGame();
      Frame();
    }
    script.reset();
    for (const char16_t* name : {u"IMG_TANGLOR_SLICE", u"IMG_TANGLOR_BOX",
                                 u"images/Pics/TanglorBackgrounds/FullJigsaw.png", u"images/minigames/Tanglor/Tile.png"})
      Resources::PurgeImageResource(name);
    // The pop-ups' pictures go with the program, as the game never lets them
    // go: a suite that registers them leaves them registered for the next,
    // whose game loads one at its first scoring match.
    for (const char16_t* name : kPopupPictures) Resources::PurgeImageResource(name);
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
    sktest::WriteText("cfg/minigames/tanglor.cfg", sktest::ReadText(sktest::Content("cfg/minigames/tanglor.cfg")));
    return "";
  }

  // Game 17 built on puzzle n and laid (its doors open); quest mode as asked.
  SeenTanglor* Build(int n = 1, const Keys& keys = {}, bool laid = true) {
    // The flow registers the file under this name too; the loaded file is the one it gets.
    Resources::RegisterCfgName(u"CFG_tanglor", u"cfg/minigames/tanglor.cfg");
    WriteKeys(Resources::GetCfg(u"CFG_tanglor"), n, keys);
    script->GetCatalogue().PreloadImages(1000);
    script->ChoosePuzzle(n);
    StartEntry(17);
    // Coarse frames: the build counts states, not milliseconds.
    const size_t from = script->states.size();
    auto built = [&] {
      for (size_t k = from; k < script->states.size(); ++k)
        if (script->states[k] == MyScript::kBuildGame) return true;
      return false;
    };
    for (int i = 0; i < 400 && !built(); ++i) Frame(50);
    EXPECT_TRUE(built());
    Run(100, 50);
    SeenTanglor* game = SeenTanglor::live;
    if (game && laid) RunUntilLaid(game);
    return game;
  }
  // Frames until every object is laid and the board shows (bounded).
  void RunUntilLaid(SeenTanglor* game) {
    for (int i = 0; i < 3000 && !game->IsLaid(); ++i) Frame(10);
    Run(200, 50);
  }
  // Frames until play begins (the doors open, the input free; bounded).
  void RunUntilPlay(SeenTanglor* game) {
    for (int i = 0; i < 1000 && game->IsInputLocked(); ++i) Frame(50);
  }
  // Game n built on these keys, and its play begun.
  SeenTanglor* Play(int n, const Keys& keys) {
    SeenTanglor* game = Build(n, keys);
    if (game) RunUntilPlay(game);
    return game;
  }
  // The paired objects with a first copy on the board, in object order.
  static std::vector<int> Paired(SeenTanglor* game) {
    std::vector<int> found;
    for (int object = 0; object < TanglorGame::kObjects; ++object)
      if (game->GetRole(object) == TanglorGame::kPaired && game->GetPiece(0, object)) found.push_back(object);
    return found;
  }
  // How often what stands in text.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Every piece of the board, in object and layer order.
  static std::vector<TanglorPiece*> BoardPieces(SeenTanglor* game) {
    std::vector<TanglorPiece*> found;
    for (int object = 0; object < TanglorGame::kObjects; ++object)
      for (int layer = 0; layer < TanglorGame::kLayers; ++layer)
        if (TanglorPiece* piece = game->GetPiece(layer, object)) found.push_back(piece);
    return found;
  }

  // The game's keys read again for puzzle n as they are now written.
  void Reread(SeenTanglor* game, int n, const Keys& keys) {
    WriteKeys(Resources::GetCfg(u"CFG_tanglor"), n, keys);
    script->ChoosePuzzle(n);
    game->ReadOptions();
  }

  // Puzzle n's section holds these keys alone.
  static void WriteKeys(ConfigFile* config, int n, const Keys& keys) {
    const std::u16string section = Debug::SPN(u"Puzzle", n);
    config->DeleteSection(section);
    for (const auto& [key, value] : keys) config->Write(section, Text::Widen(key), Text::Widen(value));
  }
};

}  // namespace tanglorkit
