// The finale played as a player plays it: the pointer passes over the word or
// letter the help asks for until the screen answers, each help is closed with
// its button; the gallery shows each creature in its frame, and once it has
// dissolved the game goes back to the menu by itself.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "stagekit2/members/CastMemberImage.h"
#include "tanglor3/minigames/Finale.h"
#include "tanglor3/minigames/FinalePiece.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/play/PlayKit.h"

namespace {

// The help's "Got it" button: a point of its face beside the label, and its middle.
constexpr int kFaceX = 450, kFaceY = 354;
const play::Rgb kHelpFaceColour{37, 118, 137};
constexpr int kCloseX = 512, kCloseY = 354;
// How many passes the player makes before giving up on a step.
constexpr int kPatientPasses = 150;
// Pixels between two points of a pass: less than a stroke of a half-size word.
constexpr int kPassStep = 5;

bool HelpShown(play::Player& play) { return play.Pixel(kFaceX, kFaceY).Near(kHelpFaceColour, 12); }

// shot names the screenshot taken once the help stands (none when empty).
void CloseFinaleHelp(play::Player& play, const std::string& shot = "") {
  play.MoveToRest();
  play.WaitForPixel(kFaceX, kFaceY, kHelpFaceColour, 12);
  // The panel fades in before its button takes a click.
  play.GameMs(500);
  if (!shot.empty()) play.Screenshot(shot);
  play.Click(kCloseX, kCloseY);
  play.MoveToRest();
  for (int wait = 0; HelpShown(play); ++wait) {
    if (wait == kPatientPasses) play.Fail("the help stayed after its button was clicked");
    play.GameMs(100);
  }
}

// An object on screen: its middle and its size.
struct ObjectBox {
  int x, y, w, h;
};

// The pointer comes in from its resting place and crosses the object along
// its middle line, close enough to meet a stroke of a word or a letter.
void PassOver(play::Player& play, const ObjectBox& box) {
  play.MoveToRest();
  for (int dx = -box.w / 2 + 4; dx <= box.w / 2 - 4; dx += kPassStep) play.MoveTo(box.x + dx, box.y);
  play.MoveToRest();
}

// Passes over the objects, a little time between rounds, until done() holds.
template <class Done>
void PointUntil(play::Player& play, const std::vector<ObjectBox>& boxes, const std::string& what, Done done) {
  for (int pass = 0; pass < kPatientPasses; ++pass) {
    for (const ObjectBox& box : boxes) PassOver(play, box);
    if (done()) return;
    play.GameMs(100);
  }
  play.Fail("the screen never answered the pointer: " + what);
}

// How many samples of the box look different now.
int ChangedSamples(play::Player& play, const play::Screen& before, const ObjectBox& box) {
  const play::Screen now = play.Look();
  int changed = 0;
  for (int y = box.y - box.h / 2; y <= box.y + box.h / 2; y += 4)
    for (int x = std::max(0, box.x - box.w / 2); x <= box.x + box.w / 2; x += 4) {
      const play::Rgb a = before.At(x, y), b = now.At(x, y);
      changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 40;
    }
  return changed;
}

// "You" in its corner (half size); "Well" in the row where the words wait.
const ObjectBox kYouInCorner{58, 715, 150, 60};
const ObjectBox kWellInRow{268, 592, 140, 60};
// The letters B, R and A, then the "!".
const std::vector<ObjectBox> kFirstLetters{{631, 703, 64, 64}, {214, 703, 64, 64}, {647, 64, 64, 64}};
const ObjectBox kBang{350, 64, 64, 64};

// The gallery stands whole: every picture gone from its place, every frame
// grown to full size and shown at full strength, none dissolving yet.
bool GalleryStands(const MyScript& flow) {
  const auto* finale = dynamic_cast<const Finale*>(flow.GetCurrentGame());
  if (!finale || finale->GetShadowsGone() > 0) return false;
  for (int k = 0; k < Finale::kPieces; ++k) {
    CastMemberImage* frame = finale->GetShadow(k + 1);
    FinalePiece* piece = finale->GetPiece(k);
    if (!frame || !frame->IsVisible() || frame->GetAlpha() < 255 || frame->GetScale() < 1.0f) return false;
    if (piece && piece->IsVisible()) return false;
  }
  return true;
}

// Each frame of the standing gallery holds its creature: the middle of the
// frame does not look like the middle of the empty frame.
void CheckEachFrameHoldsACreature(play::Player& play, const play::Screen& screen) {
  const play::Screen empty = play::Screen::Picture("images/minigames/Finale/galleryFrame.png");
  const std::vector<std::pair<int, int>> corners = play.ReadFlow([](const MyScript& flow) {
    std::vector<std::pair<int, int>> at;
    if (const auto* finale = dynamic_cast<const Finale*>(flow.GetCurrentGame()))
      for (int k = 0; k < Finale::kPieces; ++k)
        if (CastMemberImage* frame = finale->GetShadow(k + 1)) at.emplace_back(frame->GetScaledX(), frame->GetScaledY());
    return at;
  });
  play.Check(corners.size() == Finale::kPieces, "the gallery has all its frames");
  const int w = empty.W(), h = empty.H();
  for (size_t k = 0; k < corners.size(); ++k) {
    const double difference =
        screen.Difference(corners[k].first, corners[k].second, empty, 0, 0, {w / 3, h / 3, w * 2 / 3, h * 2 / 3});
    play.Check(difference > 40, "gallery frame " + std::to_string(k + 1) +
                                    " holds a creature (its middle differs from the empty frame's by " +
                                    std::to_string(difference) + ")");
  }
}

}  // namespace

PLAY_SCENARIO(Finale, PlayedToTheEndByPointing, play::PlaySetup().InWindowBy("finale-memory-screenshots.sh").Game(11).Puzzle(1).Bound(120)) {
  play.WaitForCaption("Finale");
  CloseFinaleHelp(play, "first-help");  // point at a word in a corner
  // The words wake when one of them is pointed at: "You" leaves its corner.
  const play::Screen still = play.Look();
  PointUntil(play, {kYouInCorner}, "\"You\" leaving its corner",
             [&] { return ChangedSamples(play, still, kYouInCorner) > 40; });
  // Once they stand in their row, a word pointed at again sends them away;
  // the next help asks for the letters.
  PointUntil(play, {kWellInRow}, "the words gathering and going", [&] { return HelpShown(play); });
  CloseFinaleHelp(play);
  PointUntil(play, kFirstLetters, "B, R and A joining the row", [&] { return HelpShown(play); });
  CloseFinaleHelp(play);
  PointUntil(play, {kBang}, "the \"!\" joining the row", [&] { return HelpShown(play); });
  CloseFinaleHelp(play, "gallery-help");  // the gallery
  // The creatures leave their places for the gallery's frames, each its own.
  play.WaitForFlow("the gallery standing whole", GalleryStands);
  const play::Screen gallery = play.Look();
  play.Screenshot("gallery");
  CheckEachFrameHoldsACreature(play, gallery);
  // The gallery dissolves picture by picture; then the finale goes back to the menu.
  play.WaitForFlow(
      "the finale leaving for the menu", [](const MyScript& flow) { return flow.GetCurrentGame() == nullptr; }, 60);
  play.Quit();
  // Played to its end, the finale is done: solved in the .plr, won in the history.
  play.Check(play.Progress().Stat(11, 1) == 'c', "the finale's puzzle solved in the .plr");
  play.Check(play::Attempts(play.History(), "Finale", play::HistoryLine::kWon, 1).size() == 1,
             "one won attempt of the finale in the play history");
  play.Check(play::Attempts(play.History(), "Finale", play::HistoryLine::kDidNotFinish, 1).empty(),
             "no unfinished attempt of the finale");
}
