// The finale on the shell's stage with a stepped clock, over the shipped
// layout: pointing at the right object moves the sequence on and any other
// does nothing; the three letters in any order, each moving once; the helps
// 72 to 75 in order, and every entry open at the end; what to point at beckons at each step, and the words
// wait clear of the creatures; the words' last glide takes them off the
// screen; a finale destroyed halfway leaves nothing behind; and the closing
// gallery shows each creature in its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "stagekit2/base/Color.h"
#include "stagekit2/smart/CutScene.h"
#include "stagekit2/smart/SmartNotifyKind.h"
#include "stagekit2/stage/Canvas.h"
#include "stagekit2/stage/Image.h"
#include "stagekit2/stage/ImageResource.h"
#include "tanglor3/minigames/Finale.h"
#include "tanglor3/minigames/FinalePiece.h"
#include "tests/minigames/MiniGameKit.h"

namespace {

// The finale with the state its help leads to in view.
class SeenFinale : public Finale {
 public:
  explicit SeenFinale(MyScript* script) : Finale(script) {}
  int NextAfterHelp() const { return GetHelpState().helpNextState; }
};

const GameFactory& FinaleTable() {
  static const GameFactory table{{{u"Finale", &GameFactory::MakeGame<SeenFinale>}}};
  return table;
}

const char* const kPuzzles = R"(
[gobals]
program=Finale
[globals]
musicCode=21
[Puzzle1]
help1=0
)";

class FinaleTest : public gamekit::GameStage {
 protected:
  FinaleTest()
      : GameStage("finale", kPuzzles, {"minigames/Finale", "interface/MainMenu/BigGloam"}, FinaleTable()) {}

  // The help on screen closed, as its button closes it.
  int CloseHelp(SeenFinale* finale) {
    CutScene* help = finale->GetHelpScene();
    if (!help) return 0;
    const int topic = finale->NextAfterHelp();
    finale->EndHelp(true);
    Run(100);
    return topic;
  }
  void Point(SeenFinale* finale, CastMemberImage* at) {
    finale->Notify(finale->GetGameScreen()->GetScreenObjectByCMI(at), -1, kSmartPointerEntered, 0);
  }
};

TEST_F(FinaleTest, PointingAtTheRightObjectMovesOnAndTheHelpsComeInOrder) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  ASSERT_LT(script->GetMenuUnlock(), MyScript::kEntries);
  std::vector<int> helps{CloseHelp(finale)};
  EXPECT_EQ(finale->GetPhase(), 1);
  Point(finale, finale->GetLetter(3));
  EXPECT_EQ(finale->GetPhase(), 1) << "a letter is not what phase 1 waits for";
  Point(finale, finale->GetWord(2));
  EXPECT_EQ(finale->GetPhase(), 2);
  Run(2600);
  EXPECT_EQ(finale->GetPhase(), 3);
  Point(finale, finale->GetWord(0));
  Run(2200);
  helps.push_back(CloseHelp(finale));
  EXPECT_EQ(finale->GetPhase(), 5);

  // The three letters in any order; one pointed at twice moves once.
  Point(finale, finale->GetLetter(5));
  Point(finale, finale->GetLetter(3));
  Point(finale, finale->GetLetter(3));
  EXPECT_EQ(finale->GetPhase(), 5);
  Point(finale, finale->GetLetter(1));
  EXPECT_EQ(finale->GetPhase(), 5) << "the second letter waits for its own phase";
  Point(finale, finale->GetLetter(4));
  EXPECT_EQ(finale->GetPhase(), 6);
  Run(1600);
  helps.push_back(CloseHelp(finale));
  EXPECT_EQ(finale->GetPhase(), 7);
  Point(finale, finale->GetLetter(1));
  EXPECT_EQ(finale->GetPhase(), 8);
  Run(5000);
  helps.push_back(CloseHelp(finale));
  // Each help leads to its own step: 72 to the words, 73 to the three
  // letters, 74 to the last letter, 75 to the gallery.
  EXPECT_EQ(helps, (std::vector<int>{Finale::kWordsAwake, Finale::kLettersAwake, Finale::kLastLetterAwake,
                                     Finale::kLettersGo}));

  // The gallery dissolves, then the pause menu opens outside a quest; every
  // entry is open, as the last help says.
  for (int i = 0; i < 100 && finale->GetShadowsGone() < Finale::kPieces; ++i) Run(500);
  EXPECT_EQ(finale->GetShadowsGone(), Finale::kPieces);
  Run(2100);
  EXPECT_EQ(Flow()->pauses, 1);
  EXPECT_EQ(script->GetMenuUnlock(), MyScript::kEntries);
}

// The leftmost column of the member's picture where something shows (a glow
// fainter than this is lost on the backdrop), on the stage.
int FirstShownColumn(CastMemberImage* member) {
  constexpr int kFaint = 32;
  Canvas* canvas = member->GetImage()->GetCanvas();
  for (int x = 0; x < canvas->GetW(); ++x)
    for (int y = 0; y < canvas->GetH(); ++y)
      if (canvas->GetPixel(x, y).GetA() > kFaint) return member->GetScaledX() + x;
  return member->GetScaledX() + canvas->GetW();
}

TEST_F(FinaleTest, TheGatheredWordsLeaveTheScreenWhole) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  CloseHelp(finale);
  Point(finale, finale->GetWord(0));
  Run(2600);
  Point(finale, finale->GetWord(0));
  Run(1000);
  // Gathered: two lines of words side by side, none over its neighbour.
  for (int k : {0, 2}) {
    CastMemberImage* left = finale->GetWord(k);
    EXPECT_LE(left->GetScaledX() + left->GetScaledWidth(), finale->GetWord(k + 1)->GetScaledX()) << k;
  }
  Run(1200);
  for (int k = 0; k < Finale::kWords; ++k)
    EXPECT_GE(FirstShownColumn(finale->GetWord(k)), stage->GetStageW()) << "word " << k << " stays in view";
}

// Where the member's picture shows something, on the stage.
struct ShownArea {
  int x0, y0, x1, y1;
  bool Meets(const ShownArea& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
ShownArea ShownBox(CastMemberImage* member) {
  constexpr int kFaint = 32;
  Canvas* canvas = member->GetImage()->GetCanvas();
  ShownArea box{canvas->GetW(), canvas->GetH(), 0, 0};
  for (int y = 0; y < canvas->GetH(); ++y)
    for (int x = 0; x < canvas->GetW(); ++x) {
      if (canvas->GetPixel(x, y).GetA() <= kFaint) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    }
  const float scale = member->GetScale();
  const auto at = [scale](int from, int v) { return from + static_cast<int>(static_cast<float>(v) * scale); };
  const int x = member->GetScaledX(), y = member->GetScaledY();
  return {at(x, box.x0), at(y, box.y0), at(x, box.x1), at(y, box.y1)};
}

// At each step the way on is shown: what the player is to point at swells
// and shrinks by turns (the corner words, the words once they stand in
// their row, the three letters until each is pointed at, the "!"), and
// nothing else does; the words wait in their row clear of every creature.
TEST_F(FinaleTest, WhatToPointAtBeckonsAndTheWaitingWordsStandClearOfTheCreatures) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  CloseHelp(finale);
  const auto beckoning = [finale] {
    std::vector<int> which;
    for (int k = 0; k < Finale::kWords; ++k) which.push_back(finale->IsBeckoning(finale->GetWord(k)) ? 1 : 0);
    for (int k = 0; k < Finale::kLetters; ++k) which.push_back(finale->IsBeckoning(finale->GetLetter(k)) ? 1 : 0);
    return which;
  };
  using Marks = std::vector<int>;
  EXPECT_EQ(beckoning(), (Marks{1, 1, 1, 1, 0, 0, 0, 0, 0, 0})) << "the corner words";
  const float cornerScale = finale->GetWord(0)->GetScale();
  float most = cornerScale;
  for (int i = 0; i < 100; ++i, Frame(10)) most = std::max(most, finale->GetWord(0)->GetScale());
  EXPECT_GT(most, cornerScale * 1.1f) << "a word in its corner swells";
  Point(finale, finale->GetWord(1));
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the words fly";
  Run(2600);
  ASSERT_EQ(finale->GetPhase(), 3);
  EXPECT_EQ(beckoning(), (Marks{1, 1, 1, 1, 0, 0, 0, 0, 0, 0})) << "the words in their row";
  for (int k = 0; k < Finale::kWords; ++k) {
    const ShownArea word = ShownBox(finale->GetWord(k));
    EXPECT_TRUE(word.x0 >= 0 && word.y0 >= 0 && word.x1 <= stage->GetStageW() && word.y1 <= stage->GetStageH())
        << "word " << k << " in view";
    for (int p = 0; p < Finale::kPieces; ++p) {
      if (FinalePiece* piece = finale->GetPiece(p)) {
        EXPECT_FALSE(word.Meets(ShownBox(piece))) << "word " << k << " stands on creature " << p + 1;
      }
    }
    for (int l = 0; l < Finale::kLetters; ++l)
      EXPECT_FALSE(word.Meets(ShownBox(finale->GetLetter(l)))) << "word " << k << " stands on letter " << l;
  }
  Point(finale, finale->GetWord(2));
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the words gather";
  Run(2200);
  CloseHelp(finale);
  ASSERT_EQ(finale->GetPhase(), 5);
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 0, 0, 1, 1, 1})) << "B, R and A";
  Point(finale, finale->GetLetter(4));
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 0, 0, 1, 0, 1})) << "R has joined the row";
  Point(finale, finale->GetLetter(3));
  Point(finale, finale->GetLetter(5));
  Run(1600);
  CloseHelp(finale);
  ASSERT_EQ(finale->GetPhase(), 7);
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 1, 0, 0, 0, 0})) << "the \"!\"";
  Point(finale, finale->GetLetter(1));
  EXPECT_EQ(beckoning(), (Marks{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FinaleTest, AFinaleDestroyedHalfwayLeavesItsPiecesOnce) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  for (int k = 0; k < Finale::kPieces; ++k) ASSERT_NE(finale->GetPiece(k), nullptr) << k;
  CloseHelp(finale);
  Point(finale, finale->GetWord(0));
  Run(500);
  script->DestroyGame();
  Run(100);
  // Nothing of the finale is left to draw (ASan reports a second delete).
  EXPECT_EQ(script->GetCurrentGame(), nullptr);
}

TEST_F(FinaleTest, APieceWithoutAFinaleLeavesAtItsNextMove) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  auto* piece = new FinalePiece(nullptr, cast(), MyScript::LoadBigGloamImage(1));
  ASSERT_NE(piece->GetCast(), nullptr);
  piece->Move(10, 10, true);
  EXPECT_EQ(piece->GetCast(), nullptr) << "it left its cast, which deletes it";
  Run(20);
}

TEST_F(FinaleTest, EachPicturesBadgeIsDrawnIntoItsSheetAsIntoItsPicture) {
  // Badges that differ from the pictures they are drawn into.
  for (int k : {0, Finale::kPieces - 1}) {
    auto* badge = new CastMemberImage(cast(), new Image(MyScript::LoadBigGloamImage(k == 0 ? 2 : 1), 0, 0, true, true),
                                      0, 0, 1, true);
    badge->DeleteOnRemovedFromCast(true);
    script->Menu().shadows[k] = badge;
  }
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  for (int k : {0, Finale::kPieces - 1}) {
    Image* picture = finale->GetPiece(k)->GetImage();
    ASSERT_NE(picture, nullptr);
    Canvas* own = picture->GetCanvas();
    ImageResource* sheet = picture->GetImageResource();
    ASSERT_NE(sheet, nullptr);
    Image* badge = script->Menu().shadows[k]->GetImage();
    int inBadge = 0, differ = 0;
    for (int y = 50; y < 50 + badge->GetSurfaceH() && y < own->GetH(); y += 3)
      for (int x = 50; x < 50 + badge->GetSurfaceW() && x < own->GetW(); x += 3) {
        const Color a = own->GetPixel(x, y), b = sheet->GetPixel(x, y);
        ++inBadge;
        differ += a.GetR() != b.GetR() || a.GetG() != b.GetG() || a.GetB() != b.GetB();
      }
    EXPECT_GT(inBadge, 0) << k;
    EXPECT_EQ(differ, 0) << "picture " << k + 1 << ": the sheet lacks the badge the picture shows";
  }
}

TEST_F(FinaleTest, EachGalleryFrameShowsItsCreatureOnceThePicturesLeave) {
  SeenFinale* finale = Play<SeenFinale>();
  ASSERT_NE(finale, nullptr);
  CloseHelp(finale);
  // The gallery comes in, grows while the pictures fade, and stands whole
  // before its first frame dissolves.
  finale->DoState(Finale::kGalleryIn);
  Run(1300);
  Run(1100);
  ASSERT_EQ(finale->GetShadowsGone(), 0);
  Canvas empty(u"images/minigames/Finale/galleryFrame.png", Canvas::kOwnPixelFormat);
  ASSERT_GT(empty.GetW(), 0);
  for (int k = 0; k < Finale::kPieces; ++k) {
    CastMemberImage* frame = finale->GetShadow(k + 1);
    ASSERT_NE(frame, nullptr) << k;
    EXPECT_TRUE(frame->IsVisible()) << "frame " << k + 1;
    EXPECT_FALSE(finale->GetPiece(k)->IsVisible()) << "picture " << k + 1 << " left its place";
    // What the frame shows in its middle third is not the empty window.
    Canvas* shown = frame->GetImage()->GetCanvas();
    ASSERT_EQ(shown->GetW(), empty.GetW()) << k;
    int samples = 0, differ = 0;
    for (int y = empty.GetH() / 3; y < empty.GetH() * 2 / 3; y += 2)
      for (int x = empty.GetW() / 3; x < empty.GetW() * 2 / 3; x += 2) {
        const Color a = shown->GetPixel(x, y), b = empty.GetPixel(x, y);
        ++samples;
        differ += std::abs(a.GetR() - b.GetR()) + std::abs(a.GetG() - b.GetG()) + std::abs(a.GetB() - b.GetB()) > 60;
      }
    EXPECT_GT(differ, samples / 2) << "frame " << k + 1 << " shows an empty window";
  }
}

}  // namespace
