#pragma once
// The main puzzle's conveyor on the shell's stage: a belt configuration and
// plain-colour pictures of the test's own (tests/fixtures/tanglorboard/
// make-pictures.py), a stand-in game that records what the belt asks of it,
// pieces to put on the belt, and the debug log's sound lines as the oracle
// of what was played (no sound is loaded in the tests).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/stage/Cast.h"
#include "stagekit2/stage/Resources.h"
#include "tanglor3/shell/TanglorPiece.h"
#include "tanglor3/shell/TreadMill.h"
#include "tanglor3/shell/TreadMillOwner.h"
#include "tanglor3/shell/TreadMillSlice.h"
#include "tests/shell/ShellKit.h"

namespace boardkit {

inline const std::string kBelt =
    "[TreadMillSlice]\nwidth=80\npos=0,666\nboxPosUp=0,560\nboxPosDown=40,680\n"
    "imgName=IMG_TEST_SLICE\nboxName=IMG_TEST_BOX\n";

// What the belt asked of its game, in order.
class BeltOwner : public TreadMillOwner {
 public:
  void FeedPiece(int slice) override { feeds.push_back(slice); }
  TanglorPiece* NextFeedPiece() override { return makePiece ? makePiece() : nullptr; }
  void FillBox(int box) override { filled.push_back(box); }
  void ReleasePiece(TanglorPiece* piece) override { released.push_back(piece); }
  void MatchSlicePiece(TanglorPiece* picked, TanglorPiece* riding) override { matches.push_back({picked, riding}); }
  void LapStep() override { ++lapSteps; }
  void SetCountdown(int laps) override {
    lapsLeft = laps;
    countdowns.push_back(laps);
  }
  void BlinkCounter(int times) override { blinks.push_back(times); }
  void CheckSolved() override { ++solvedChecks; }
  bool BeltPaused() override { return paused; }
  bool BeltAnimated() override { return animated; }
  bool BeltSoundOn() override { return sound; }
  int GetLapsLeft() override { return lapsLeft; }
  GameStyle GetGameStyle() override { return static_cast<GameStyle>(style); }

  std::vector<int> feeds;
  std::vector<int> filled;
  std::vector<TanglorPiece*> released;
  std::vector<std::pair<TanglorPiece*, TanglorPiece*>> matches;
  int lapSteps = 0;
  std::vector<int> countdowns;
  std::vector<int> blinks;
  int solvedChecks = 0;
  bool paused = false;
  bool animated = true;
  bool sound = true;
  int lapsLeft = 0;
  int style = 2;
  std::function<TanglorPiece*()> makePiece;
};

// The fixture pictures, drawn once for the test program.
inline void DrawPictures() {
  static bool made = false;
  if (made) return;
  ASSERT_TRUE(sktest::DrawFixturePictures("tanglorboard", sktest::WorkDir()))
      << "the fixture pictures could not be drawn";
  made = true;
}

class BeltStage : public shellkit::ShellStage {
 protected:
  static void SetUpTestSuite() {
    ShellStage::SetUpTestSuite();
    DrawPictures();
  }

  BeltStage() {
    Debug::ForceLocalFiles(1);
    Resources::RegisterImageResourceName(u"IMG_TEST_SLICE", u"images/tanglortest/slice.png,2,1,perpixel");
    Resources::RegisterImageResourceName(u"IMG_TEST_BOX", u"images/tanglortest/box.png,1,1,perpixel");
    Resources::RegisterImageResourceName(u"IMG_TEST_PIECE", u"images/tanglortest/piece.png,1,1,perpixel");
    Resources::RegisterImageResourceName(u"IMG_TEST_NUMBER", u"images/tanglortest/number.png,10,1,perpixel");
  }
  ~BeltStage() override {
    // The members first: they show frames of these sheets.
    stage.reset();
    for (const char16_t* name : {u"IMG_TEST_SLICE", u"IMG_TEST_BOX", u"IMG_TEST_PIECE", u"IMG_TEST_NUMBER"})
      Resources::PurgeImageResource(name);
    Debug::ForceLocalFiles(localFiles);
  }

  Cast* cast() { return stage->GetCast(); }

  // A belt of the given configuration on the stage, its game the owner.
  TreadMill* MakeBelt(const std::string& text = kBelt) {
    RegisterText(u"CFG_TREADMILL", "treadmill.cfg", text);
    return new TreadMill(cast(), &owner, Resources::GetCfg(u"CFG_TREADMILL"));
  }
  // An object picture of number id, on the stage.
  TanglorPiece* MakePiece(int id) {
    auto* piece = new TanglorPiece(nullptr, cast(), Resources::GetImageResource(u"IMG_TEST_PIECE"));
    piece->objectId = id;
    piece->Show();
    return piece;
  }

  // How many times the log says the named sound was asked for in this test.
  int Played(const std::string& sound) const {
    const std::string text = sktest::LogText().substr(logFrom);
    const std::string line = "Sound not found - " + sound + " ";
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  }

  BeltOwner owner;
  // The next test finds the files where it would alone.
  const int localFiles = Debug::GetForceLocalFiles();
  // The log holds the tests before this one too.
  const size_t logFrom = sktest::LogText().size();
};

}  // namespace boardkit
