// The clock won as a player wins it, in the test program, from what the face
// shows. Style 1: every disc whose number stands upside down is clicked
// (the numbers matched against the game's own number sheet, upright and
// turned). Style 5: with the numbers a plain sheet, each number (lit at home
// or not) a colour of its own, discs are swapped with disc 0 until each is
// home (a disc click exchanges it with disc 0). Each click waits for the
// face to come to rest. The face as style 1 starts is also the golden
// picture of the window run (tests/extra/unbuilt-screenshots.sh).
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tanglor3/unbuilt/ClockGame.h"
#include "tests/play/PlayKit.h"
#include "tests/play/WaitForStill.h"

namespace {

constexpr int kGame = 202;
constexpr const char* kName = "Clock Game";
constexpr int kDiscs = ClockGame::kDiscs;
// The top-left corners of the twelve slots round the face (cfg/minigames/
// clock.cfg: disc1 at one o'clock ... disc12 at twelve); discs are 80 wide,
// the numbers over them 60 (frames 0-11 unlit, 12-23 lit at home).
constexpr int kSlotXY[kDiscs][2] = {{586, 163}, {669, 246}, {700, 360}, {669, 474}, {586, 557}, {472, 588},
                                    {358, 557}, {275, 474}, {244, 360}, {275, 246}, {358, 163}, {472, 132}};
constexpr int kDisc = 80;
constexpr int kDiscHalf = kDisc / 2;
constexpr int kNumber = 60;
constexpr int kNumberFrames = 2 * kDiscs;
constexpr play::Region kFace{240, 128, 784, 672};
// Discs move for half a second, then the hand turns for as long.
constexpr int kQuietMs = 100;
// A flip takes 300 ms; the hand turns 200 ms later, as input opens again.
constexpr int kFlipQuietMs = 300;

// Puzzles 26 and 32 play styles 1 and 5; the game reads its seed from the
// section of the style's own table entry (Puzzle19 and Puzzle15).
play::PlaySetup Clock(int puzzle, const char* seedSection) {
  return play::PlaySetup().Game(kGame).Puzzle(puzzle).Edit("cfg/minigames/clock.cfg", seedSection, "seed1", "5");
}

// The puzzle is laid out (its caption names the puzzle and the style), its
// set-up's moves and flips and the hand's turn are over.
play::Screen WaitForTheFace(play::Player& play, int puzzle, int style,
                            const std::function<bool(const play::Screen&)>& shows) {
  play.WaitForCaption("Puzzle - " + std::to_string(puzzle) + ", " + std::to_string(style));
  play.WaitForLog("Splash state 101");  // the screen has faded in
  play.MoveTo(1010, 760);
  return play::WaitForStill(play, "the face at rest", kFace, kQuietMs, shows);
}

void ClickSlot(play::Player& play, int slot) {
  play.Click(kSlotXY[slot][0] + kDiscHalf, kSlotXY[slot][1] + kDiscHalf);
  play.MoveTo(1010, 760);  // a number under the pointer pulses
}

void ExpectWonAndRecorded(play::Player& play, int puzzle) {
  play.WaitForAttempt(kName, play::HistoryLine::kWon);
  play.Quit();
  play.ExpectWon(kName, puzzle);
  // (The progress file keeps no status past puzzle 25, so none for these.)
  play.Check(play.Progress().BestTime(kGame, puzzle).has_value(), "a best time in Robin.plr");
}

// ---- style 1: discs told upright or upside down by their looks

// What a disc of style 1 shows, each number frame (lit or not) over the
// disc's picture, as the game's pictures make it: a sheet of disc-wide
// frames, the upright ones followed (kNumberFrames on) by the same upside
// down.
play::Screen DiscsBothWays() {
  SDL_Surface* disc = IMG_Load("images/minigames/Clock/disc.png");
  SDL_Surface* numbers = IMG_Load("images/minigames/Clock/ClockNumbers.png");
  SDL_Surface* look = SDL_CreateRGBSurface(SDL_SWSURFACE, kDisc, kDisc, 32, 0xff, 0xff00, 0xff0000, 0);
  const int w = 2 * kNumberFrames * kDisc;
  std::vector<play::Rgb> pixels(static_cast<size_t>(w) * kDisc);
  for (int k = 0; disc && numbers && look && k < kNumberFrames; ++k) {
    SDL_FillRect(look, nullptr, 0);
    SDL_Rect discFrame{0, 0, kDisc, kDisc};
    SDL_BlitSurface(disc, &discFrame, look, nullptr);
    SDL_Rect numberFrame{static_cast<Sint16>(k * kNumber), 0, kNumber, kNumber};
    SDL_Rect at{(kDisc - kNumber) / 2, (kDisc - kNumber) / 2, 0, 0};
    SDL_BlitSurface(numbers, &numberFrame, look, &at);
    for (int y = 0; y < kDisc; ++y)
      for (int x = 0; x < kDisc; ++x) {
        const Uint32 p = static_cast<const Uint32*>(look->pixels)[y * look->pitch / 4 + x];
        const play::Rgb rgb{static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
                            static_cast<uint8_t>((p >> 16) & 0xff)};
        pixels[static_cast<size_t>(y) * w + k * kDisc + x] = rgb;
        pixels[static_cast<size_t>(kDisc - 1 - y) * w + (kNumberFrames + k) * kDisc + kDisc - 1 - x] = rgb;
      }
  }
  const bool made = disc && numbers && look;
  for (SDL_Surface* surface : {disc, numbers, look})
    if (surface) SDL_FreeSurface(surface);
  if (!made) throw play::PlayFailure("the clock's pictures could not be read");
  return play::Screen(w, kDisc, std::move(pixels));
}

struct SeenNumber {
  int number;  // 0-11 (1 to 12 o'clock)
  bool upsideDown;
};

// The disc (either way up) nearest to what a slot shows, inside the disc's
// rim (the face shows round it).
SeenNumber ReadNumber(const play::Screen& screen, const play::Screen& discs, int slot) {
  constexpr int kInside = 16;
  const int frame = screen.NearestFrame(kSlotXY[slot][0], kSlotXY[slot][1], discs, kDisc, 0, 2 * kNumberFrames - 1,
                                        {kInside, kInside, kDisc - kInside, kDisc - kInside});
  return {frame % kDiscs, frame >= kNumberFrames};
}

// ---- style 5: numbers told apart by their plain colours

// The disc whose number's colour fills a slot (the disc at rest there); -1
// for anything else.
int DiscIn(const play::Screen& screen, int slot) {
  const int frame = screen.PlainFrame(kSlotXY[slot][0] + kDiscHalf, kSlotXY[slot][1] + kDiscHalf, kNumber / 2 - 4, 0,
                                      kNumberFrames - 1);
  return frame < 0 ? -1 : frame % kDiscs;
}

// The disc in each slot, every disc once, or none.
std::optional<std::array<int, kDiscs>> ReadFace(const play::Screen& screen) {
  std::array<int, kDiscs> discAt{};
  std::array<bool, kDiscs> seen{};
  for (int slot = 0; slot < kDiscs; ++slot) {
    discAt[slot] = DiscIn(screen, slot);
    if (discAt[slot] < 0 || seen[discAt[slot]]) return std::nullopt;
    seen[discAt[slot]] = true;
  }
  return discAt;
}

}  // namespace

PLAY_SCENARIO(ClockGame, FlippedDiscsTurnedUpright, Clock(26, "Puzzle19").InWindowBy("unbuilt-screenshots.sh")) {
  const play::Screen discs = DiscsBothWays();
  const play::Screen face = WaitForTheFace(play, 26, 1, {});
  play.Screenshot("clock-face");
  std::vector<int> turned;
  for (int slot = 0; slot < kDiscs; ++slot) {
    const SeenNumber seen = ReadNumber(face, discs, slot);
    play.Check(seen.number == slot, "the number " + std::to_string(slot + 1) + " read at its hour");
    if (seen.upsideDown) turned.push_back(slot);
  }
  play.Check(turned.size() == 5, "five discs start upside down");
  for (size_t i = 0; i < turned.size(); ++i) {
    ClickSlot(play, turned[i]);
    if (i + 1 == turned.size()) break;  // the last flip wins: the discs then turn and leave
    play::WaitForStill(
        play, "the number at " + std::to_string(turned[i] + 1) + " o'clock upright", kFace, kFlipQuietMs,
        [&discs, slot = turned[i]](const play::Screen& screen) { return !ReadNumber(screen, discs, slot).upsideDown; });
  }
  ExpectWonAndRecorded(play, 26);
}

PLAY_SCENARIO(
    ClockGame, SortedBySwapsWithDiscZero,
    Clock(32, "Puzzle15").PlainSheet("images/minigames/Clock/ClockNumbers.png", kNumberFrames, 1, kNumber, kNumber)) {
  auto discAt = *ReadFace(WaitForTheFace(play, 32, 5, [](const play::Screen& s) { return ReadFace(s).has_value(); }));
  for (int clicks = 0;; ++clicks) {
    std::array<int, kDiscs> slotOf{};
    for (int slot = 0; slot < kDiscs; ++slot) slotOf[discAt[slot]] = slot;
    int disc = -1;
    if (slotOf[0] != 0) {
      disc = slotOf[0];  // the disc whose home disc 0 holds goes there
    } else {
      for (int k = 1; k < kDiscs && disc < 0; ++k)
        if (slotOf[k] != k) disc = k;
    }
    play.Check(disc >= 0, "a disc away from home before the win");
    if (clicks == 2 * kDiscs) play.Fail("the discs never came home");
    ClickSlot(play, slotOf[disc]);
    std::swap(discAt[slotOf[disc]], discAt[slotOf[0]]);
    bool home = true;
    for (int slot = 0; slot < kDiscs; ++slot) home = home && discAt[slot] == slot;
    if (home) break;  // the discs then turn and leave
    play::WaitForStill(play, "the discs swapped", kFace, kQuietMs,
                       [&discAt](const play::Screen& screen) { return ReadFace(screen) == discAt; });
  }
  ExpectWonAndRecorded(play, 32);
}
