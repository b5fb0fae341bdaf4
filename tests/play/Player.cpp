/*
 * Runs a scenario's body on a thread of its own, in turns with the game's main thread. The game
 * calls Frame once a frame; it tests the condition the scenario waits for and, when that holds or
 * time is up, hands over the turn and stands still while it serves the scenario's jobs. Input,
 * looks and log reads are built on two calls: RunOnMain, which has the main thread do a job, and
 * Await, which gives the turn back. _lock guards the hand-over and _wake signals each change. A
 * failure is thrown as PlayFailure, ends the body and reaches the result file through Finish.
 */
#include "tests/play/Player.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "stagekit2/core/Debug.h"
#include "stagekit2/stage/AnimationManager.h"
#include "stagekit2/stage/GameTime.h"
#include "tanglor3/shell/MiniGame.h"
#include "tanglor3/shell/MyFramework.h"
#include "tanglor3/shell/MyScript.h"
#include "tests/play/WaitForStill.h"
#include "tests/support/TestSupport.h"

namespace play {

namespace {

// Where the game keeps its files: the working folder (the run forces local files).
constexpr const char* kLog = "debug.txt";
constexpr const char* kHistory = "GameHistory.txt";
constexpr const char* kGameOptions = "game.cfg";
constexpr const char* kResult = "play-result.txt";

// The caller holds the surface's lock and has checked the coordinates. Rows are found by pitch,
// since a row may be longer than its pixels.
Rgb PixelOf(SDL_Surface* surface, int x, int y) {
  const int bpp = surface->format->BytesPerPixel;
  const uint8_t* at = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
  uint32_t value = 0;
  switch (bpp) {
    case 4:
      value = *reinterpret_cast<const uint32_t*>(at);
      break;
    case 2:
      value = *reinterpret_cast<const uint16_t*>(at);
      break;
    case 3:
      // A three-byte pixel has no integer type to be read through, so its value is put together in
      // the machine's byte order, as SDL_GetRGB expects it.
      value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (at[0] << 16 | at[1] << 8 | at[2]) : (at[2] << 16 | at[1] << 8 | at[0]);
      break;
    default:
      value = *at;
      break;
  }
  Rgb c;
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

namespace player {

// What a character types: its key code and shift.
SDLKey KeyOf(char c, bool* shift) {
  *shift = c >= 'A' && c <= 'Z';
  // SDL names letter keys by their small letters, so 'A' is the key 'a' with shift held. Other
  // characters go out under their own code without shift.
  if (*shift) return static_cast<SDLKey>(c - 'A' + 'a');
  if (c == '\n') return SDLK_RETURN;
  return static_cast<SDLKey>(static_cast<unsigned char>(c));
}

}  // namespace player

}  // namespace

// Points outside give a default Rgb, so comparisons near an edge need no range checks of their
// own.
Rgb Screen::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return {};
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)];
}

Screen Screen::Picture(const std::string& path) {
  SDL_Surface* picture = IMG_Load(path.c_str());
  if (!picture) throw PlayFailure("the picture " + path + " could not be read");
  // The masks put red in the lowest byte of each 32-bit value, whatever the format of the file;
  // the loop below relies on that.
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0xff, 0xff00, 0xff0000, 0);
  SDL_BlitSurface(picture, nullptr, rgba, nullptr);
  SDL_FreeSurface(picture);
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      // The pitch counts bytes and the pointer steps by four, hence the division.
      const Uint32 p = static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
      pixels.push_back({static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
                        static_cast<uint8_t>((p >> 16) & 0xff)});
    }
  Screen screen(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return screen;
}

// The mean difference per channel, taken at every second pixel each way. The area is relative to
// both corners, and its x1 and y1 are left out: 0 to 4 each way samples 4 pixels, 12 channel
// values, so one red value that is off by 30 gives 2.5. An empty area gives 0, the same as a
// perfect match.
double Screen::Difference(int x, int y, const Screen& picture, int px, int py, Area area) const {
  long sum = 0, count = 0;
  for (int dy = area.y0; dy < area.y1; dy += 2)
    for (int dx = area.x0; dx < area.x1; dx += 2) {
      const Rgb a = At(x + dx, y + dy);
      const Rgb b = picture.At(px + dx, py + dy);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      count += 3;
    }
  return count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count);
}

// Frame k starts at k * frameW in the sheet's top row. The lowest k wins a tie. There is no
// threshold: some frame is answered even when none resembles the screen, and first when the range
// is empty.
int Screen::NearestFrame(int x, int y, const Screen& sheet, int frameW, int first, int last, Area area) const {
  int best = first;
  double bestDifference = -1;
  for (int k = first; k <= last; ++k) {
    const double difference = Difference(x, y, sheet, k * frameW, 0, area);
    if (bestDifference < 0 || difference < bestDifference) best = k, bestDifference = difference;
  }
  return best;
}

int Screen::PlainFrame(int x, int y, int inset, int first, int last) const {
  constexpr int kTolerance = 12;
  for (int k = first; k <= last; ++k) {
    const Rgb colour = SheetColour(k, 0);
    if (!At(x, y).Near(colour, kTolerance)) continue;
    // The middle picks the frame and the four points around it confirm it. If one is off, the
    // piece is covered or out of place, and no other frame is tried: the sheet's colour levels lie
    // 70 apart, well beyond the tolerance.
    for (int dy : {-inset, inset})
      for (int dx : {-inset, inset})
        if (!At(x + dx, y + dy).Near(colour, kTolerance)) return -1;
    return k;
  }
  return -1;
}

Player::Player(std::string scenario, const PlaySetup& setup) : _scenario(std::move(scenario)), _setup(setup) {}

// Destroying a std::thread that can still be joined ends the program, so the body's end is waited
// for here.
Player::~Player() {
  if (_thread.joinable()) _thread.join();
}

// ---------------------------------------------------------------- the hand-over

void Player::Start(std::function<void(Player&)> body) {
  // The thread starts at once, but RunBody holds the body back until the first turn is given.
  _thread = std::thread([this, body = std::move(body)] { RunBody(body); });
}

void Player::RunBody(const std::function<void(Player&)>& body) {
  {
    std::unique_lock<std::mutex> lock(_lock);
    // The first turn comes from Frame, or from GameEnded or Finish when the game never got that
    // far.
    _wake.wait(lock, [this] { return _scenarioTurn; });
  }
  try {
    body(*this);
    // Inside the try, so that a game that does not end after the quit fails the scenario too.
    if (!GameOver()) Quit();
  } catch (const PlayFailure& failure) {
    _failure = failure.what();
  } catch (const std::exception& error) {
    _failure = std::string("the scenario threw: ") + error.what();
  }
  // Must come before _bodyDone is set: the screenshot and the quit still need Frame to serve them.
  if (!_failure.empty()) EndAfterFailure();
  std::lock_guard<std::mutex> lock(_lock);
  // Both flags change under one lock, so Frame leaves its serving loop with no job waiting, and
  // later frames take the path for a finished body.
  _bodyDone = true;
  _scenarioTurn = false;
  _wake.notify_all();
}

void Player::EndAfterFailure() {
  {
    std::lock_guard<std::mutex> lock(_lock);
    // Lifts the overall bound. Once that has passed, it would otherwise cut short the wait in Quit
    // at the very next frame.
    _ending = true;
  }
  if (GameOver()) return;
  try {
    // Trouble with the picture is swallowed, so that _failure keeps the reason the scenario really
    // failed.
    const std::string shot = Screenshot("failure");
    std::fprintf(stderr, "play: the screen at the failure: %s\n", shot.c_str());
  } catch (const std::exception&) {
  }
  try {
    Quit();
  } catch (const std::exception&) {
  }
}

// Runs on the main thread and returns at once while the scenario's wait goes on; otherwise it
// keeps the game standing until the scenario waits again or ends.
void Player::Frame() {
  std::unique_lock<std::mutex> lock(_lock);
  ++_frames;
  if (_gameOver) return;
  if (_bodyDone) {
    // The scenario is over but the game still runs: it is asked to quit once.
    if (!_quitPushed) {
      _quitPushed = true;
      lock.unlock();
      Push(SDL_Event{.type = SDL_QUIT});
    }
    return;
  }
  bool over = false;
  // The bound is looked at before the condition, so past it the scenario fails even if the
  // condition would hold now. The message keeps what was being awaited.
  if (!_ending && _frames > FramesIn(_setup.BoundSeconds())) {
    _awaited = "the scenario's end within its " + std::to_string(_setup.BoundSeconds()) + " s (" +
               std::to_string(FramesIn(_setup.BoundSeconds())) + " frames), while waiting for " + _awaited;
    _timedOut = over = true;
  } else if (!_condition) {
    over = true;  // the scenario's first turn
  } else {
    // Called on a copy with the lock open, so that a condition may itself call GameOver, which
    // takes the same lock.
    const std::function<bool()> condition = _condition;
    lock.unlock();
    const bool holds = condition();
    lock.lock();
    if (holds)
      over = true;
    else if (_frames > _lastFrame)
      _timedOut = over = true;
  }
  if (!over) return;
  _condition = nullptr;
  _scenarioTurn = true;
  _wake.notify_all();
  // Serve the scenario's turn until it waits again.
  for (;;) {
    // Wakes for a job or for the returned turn. No frame passes between the jobs of one turn, so
    // several looks in a row see the same screen.
    _wake.wait(lock, [this] { return !_scenarioTurn || _work; });
    if (!_work) break;
    // The job lives in RunOnMain's caller. The pointer stays good because RunOnMain does not
    // return before _work is null again.
    const std::function<void()>* work = _work;
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*work)();
    } catch (...) {
      // An exception of the job belongs to the scenario: it is carried over to RunOnMain and
      // thrown there, not into the game's loop.
      failure = std::current_exception();
    }
    lock.lock();
    _workFailure = failure;
    _work = nullptr;
    _wake.notify_all();
  }
}

// Releases a scenario that is still waiting. From here on RunOnMain throws, and Await accepts the
// end only where its caller asked for it.
void Player::GameEnded() {
  std::lock_guard<std::mutex> lock(_lock);
  _gameOver = true;
  _condition = nullptr;
  _scenarioTurn = true;
  _wake.notify_all();
}

bool Player::GameOver() const {
  // The mutex is not recursive, so this must not be called with _lock held.
  std::lock_guard<std::mutex> lock(_lock);
  return _gameOver;
}

bool Player::Finish() {
  {
    // A game that never framed (a second copy, a failed start) still lets the
    // scenario run to its failure.
    std::lock_guard<std::mutex> lock(_lock);
    _gameOver = true;
    _scenarioTurn = true;
    _wake.notify_all();
  }
  // Joined before _failure is read: after that no other thread writes it, so no lock is needed.
  if (_thread.joinable()) _thread.join();
  const bool passed = _failure.empty();
  WriteResult(passed);
  return passed;
}

void Player::WriteResult(bool passed) {
  std::ofstream out(kResult, std::ios::trunc);
  // A passed run of 300 frames writes "passed" and "frames 300"; a failed one adds the reason
  // below them.
  out << (passed ? "passed" : "failed") << "\nframes " << _frames << "\n";
  if (!passed) out << _failure << "\n";
}

// For the scenario's thread, in its turn: the job is left for Frame's serving loop, and the call
// blocks until it is done.
void Player::RunOnMain(const std::function<void()>& work) {
  std::unique_lock<std::mutex> lock(_lock);
  if (_gameOver) throw PlayFailure("the game has ended: the scenario can no longer play or look");
  _work = &work;
  _workFailure = nullptr;
  _wake.notify_all();
  _wake.wait(lock, [this] { return _work == nullptr; });
  // The exchange clears the stored exception, so it is thrown only once.
  if (_workFailure) std::rethrow_exception(std::exchange(_workFailure, nullptr));
}

// Gives the turn to the game until the condition holds, the time is up or the game ends. The
// condition runs on the main thread while this thread sleeps here, which is why callers may let it
// capture their local variables by reference.
void Player::Await(const std::string& what, std::function<bool()> condition, int seconds, bool gameEnd) {
  // Already there: no frame needs to pass.
  if (!GameOver() && condition && OnMain(condition)) return;
  std::unique_lock<std::mutex> lock(_lock);
  if (!_gameOver) {
    _condition = std::move(condition);
    _awaited = what;
    // Time is counted in frames from now on, so a slow machine does not shorten the wait.
    _lastFrame = _frames + FramesIn(seconds);
    _timedOut = false;
    _scenarioTurn = false;
    _wake.notify_all();
    _wake.wait(lock, [this] { return _scenarioTurn; });
  }
  // Uses _awaited rather than what, since Frame rewrites it when the overall bound was the one
  // that ran out.
  if (_timedOut) throw PlayFailure("waited in vain for " + _awaited);
  if (_gameOver && !gameEnd) throw PlayFailure("the game ended while the scenario waited for " + what);
}

// ---------------------------------------------------------------- input

void Player::Push(SDL_Event event) {
  if (SDL_PushEvent(&event) != 0) throw PlayFailure("the game's event queue is full");
}

// The event is queued on the main thread and a frame then passes, so inputs given in a row do not
// all land in one frame.
void Player::PushAndWait(SDL_Event event) {
  OnMain([this, &event] { Push(event); });
  Frames(1);
}

void Player::MoveTo(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = _leftHeld ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0;
  event.motion.x = static_cast<Uint16>(x);
  event.motion.y = static_cast<Uint16>(y);
  // The step from the last position: from (100, 50) to (130, 40) it is 30 and -10. Button leaves
  // _leftHeld up to date, so motions during a drag carry the held button.
  event.motion.xrel = static_cast<Sint16>(x - _pointerX);
  event.motion.yrel = static_cast<Sint16>(y - _pointerY);
  _pointerX = x;
  _pointerY = y;
  PushAndWait(event);
}

void Player::Button(int x, int y, bool down) {
  // A real mouse cannot press where it is not, so the pointer travels there first, which takes a
  // frame of its own.
  if (x != _pointerX || y != _pointerY) MoveTo(x, y);
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  _leftHeld = down;
  PushAndWait(event);
}

void Player::Press(int x, int y) { Button(x, y, true); }

void Player::Release(int x, int y) { Button(x, y, false); }

void Player::Click(int x, int y) {
  Press(x, y);
  Release(x, y);
}

void Player::ClickUntil(int x, int y, const std::string& what, std::function<bool()> taken, int seconds) {
  // Each of the game's refusals says this (the stage's, a dialog's, a button's).
  static const std::string kRefused = "refuses a press";
  for (int tries = 0; tries < 10; ++tries) {
    // The log's length before the click: only a refusal written after it counts for this try.
    // _logMark is not touched, so WaitForLog can still find these lines.
    const size_t from = OnMain([this] {
      ReadNewLog();
      return _logText.size();
    });
    bool refused = false;
    Click(x, y);
    Await(
        what + " (or the press refused)",
        [this, &taken, &refused, from] {
          // Asked first, so success wins over a refusal logged at the same time. The limit in
          // seconds holds for each try, not for all ten together.
          if (taken()) return true;
          ReadNewLog();
          refused = _logText.find(kRefused, from) != std::string::npos;
          return refused;
        },
        seconds);
    if (!refused) return;
  }
  Fail("the game refused every press for " + what);
}

void Player::Drag(int fromX, int fromY, int toX, int toY, int steps, int holdMs) {
  Press(fromX, fromY);
  MoveInSteps(fromX, fromY, toX, toY, steps);
  // Held at the goal before the release; the pointer is already there, so Release sends no further
  // motion.
  if (holdMs > 0) GameMs(holdMs);
  Release(toX, toY);
}

void Player::MoveInSteps(int fromX, int fromY, int toX, int toY, int steps) {
  steps = std::max(steps, 1);
  // Multiplying before dividing makes the last step land exactly on the goal: from 0 to 10 in 4
  // steps goes 2, 5, 7, 10.
  for (int i = 1; i <= steps; ++i) MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
}

void Player::Key(SDLKey sym, char16_t unicode, SDLMod mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.keysym.unicode = unicode;
  PushAndWait(event);
  // The same event is sent again, so the release carries the same key, modifier and character as
  // the press.
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  PushAndWait(event);
}

void Player::Type(const std::string& text) {
  for (char c : text) {
    bool shift = false;
    const SDLKey sym = player::KeyOf(c, &shift);
    // The Return key types a carriage return, so a newline in the text is sent as '\r'.
    Key(sym, c == '\n' ? u'\r' : static_cast<char16_t>(static_cast<unsigned char>(c)),
        shift ? KMOD_LSHIFT : KMOD_NONE);
  }
}

// ---------------------------------------------------------------- time

long Player::FramesRun() {
  return OnMain([this] { return _frames; });
}

void Player::Frames(int n) {
  const long target = FramesRun() + n;
  // _frames is read without the lock because the condition runs on the main thread, the one that
  // counts it. From frame 200, three frames wait for 203; zero or fewer return at once.
  Await(std::to_string(n) + " frame(s)", [this, target] { return _frames >= target; }, kPatience);
}

// Must run on the main thread. Gives 0 while there is no application, stage or clock.
unsigned int Player::StageTime() {
  MyFramework* app = MyFramework::GetInstance();
  AnimationManager* stage = app ? app->GetAnimationManager() : nullptr;
  return stage && stage->GetClock() ? stage->GetClock()->Time() : 0;
}

void Player::GameMs(int ms) {
  const unsigned int target = OnMain([this] { return StageTime(); }) + static_cast<unsigned int>(ms);
  // This is the stage's clock, not the wall's: if it stands still, the wait runs out and fails.
  Await(std::to_string(ms) + " ms of the game's clock", [this, target] { return StageTime() >= target; },
        kPatience);
  Frames(1);
}

// ---------------------------------------------------------------- seeing

Rgb Player::Pixel(int x, int y) {
  // Without a screen, or outside it, the answer is a default Rgb rather than a failure.
  return OnMain([x, y] {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return Rgb{};
    SDL_LockSurface(screen);
    const Rgb c = PixelOf(screen, x, y);
    SDL_UnlockSurface(screen);
    return c;
  });
}

Screen Player::LookStill(int seconds) {
  return WaitForStill(*this, "the screen to stand still", kWholeScreen, [this] { Frames(3); }, {}, seconds);
}

Screen Player::Look() {
  return OnMain([] {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) return Screen();
    std::vector<Rgb> pixels(static_cast<size_t>(screen->w) * static_cast<size_t>(screen->h));
    const SDL_PixelFormat* f = screen->format;
    // Scenarios look a frame at a time while pieces move: the usual 32-bit
    // screen is read straight, without a call per pixel.
    const bool plain32 = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    SDL_LockSurface(screen);
    Rgb* out = pixels.data();
    for (int y = 0; y < screen->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch);
      // A loss of 0 means a full eight bits per channel, so mask and shift give the value
      // directly. Other formats go through PixelOf, which finds the pixel itself and does not use
      // row.
      for (int x = 0; x < screen->w; ++x, ++out)
        *out = plain32 ? Rgb{static_cast<uint8_t>((row[x] & f->Rmask) >> f->Rshift),
                             static_cast<uint8_t>((row[x] & f->Gmask) >> f->Gshift),
                             static_cast<uint8_t>((row[x] & f->Bmask) >> f->Bshift)}
                       : PixelOf(screen, x, y);
    }
    SDL_UnlockSurface(screen);
    return Screen(screen->w, screen->h, std::move(pixels));
  });
}

std::string Player::Caption() {
  return OnMain([] {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return std::string(title ? title : "");
  });
}

std::string Player::Screenshot(const std::string& name) {
  const std::string png = name + ".png";
  std::string shot;
  if (std::getenv("PLAY_WINDOW")) {
    // In a real window, what the X server shows (the game waits meanwhile,
    // so the picture is one frame's). Xvfb now and then refuses a client.
    const std::string grab = "import -window root '" + png + "' 2>/dev/null";
    // Up to five tries; if none succeeds, shot stays empty and the BMP path below takes over.
    for (int i = 0; i < 5 && shot.empty(); ++i)
      if (std::system(grab.c_str()) == 0) shot = png;
  }
  if (shot.empty()) {
    const std::string bmp = name + ".bmp";
    const bool saved = OnMain([&bmp] {
      SDL_Surface* screen = SDL_GetVideoSurface();
      return screen && SDL_SaveBMP(screen, bmp.c_str()) == 0;
    });
    if (!saved) throw PlayFailure("the screen could not be saved as " + bmp);
    // A PNG when ImageMagick is there, for the pictures people look at (a
    // failure's) and the golden ones (PLAY_SHOTS); the others stay BMP:
    // encoding a PNG took a quarter of a headless play's processor time.
    shot = bmp;
    if (name == "failure" || std::getenv("PLAY_SHOTS")) {
      const std::string convert = "convert '" + bmp + "' '" + png + "' 2>/dev/null";
      if (std::system(convert.c_str()) == 0) {
        shot = png;
        // The BMP goes only once the PNG is made; if the conversion fails, the BMP is the answer.
        std::remove(bmp.c_str());
      }
    }
  }
  if (const char* shots = std::getenv("PLAY_SHOTS")) {
    // The scenario's name in front keeps equal names of different scenarios apart: "pics/win.bmp"
    // becomes "<scenario>-win.bmp". Without a slash, rfind gives npos, and adding 1 wraps to 0,
    // the whole name.
    const std::string copy = "cp '" + shot + "' '" + std::string(shots) + "/" + _scenario + "-" +
                             shot.substr(shot.rfind('/') + 1) + "'";
    if (std::system(copy.c_str()) != 0) throw PlayFailure("the screen could not be copied to " + std::string(shots));
  }
  return shot;
}

// ---------------------------------------------------------------- waiting

void Player::WaitFor(const std::string& what, std::function<bool()> condition, int seconds) {
  Await(what, std::move(condition), seconds);
}

// _logText mirrors the file from its start, so its length is also the place to read on from. The
// flush comes first, to bring the game's latest lines into the file.
void Player::ReadNewLog() {
  Debug::DebugFlush();
  std::ifstream in(kLog, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(_logText.size()));
  _logText.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the whole line around the first match after _logMark and moves the mark past it, so a
// line is answered once. With "a", "b x", "c" and the text "x", the match is at 4, the line is "b
// x" and the mark moves to 6.
bool Player::LogHolds(const std::string& text, std::string* line) {
  ReadNewLog();
  const size_t at = _logText.find(text, _logMark);
  if (at == std::string::npos) return false;
  const size_t start = _logText.rfind('\n', at);
  const size_t end = _logText.find('\n', at);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  *line = _logText.substr(from, (end == std::string::npos ? _logText.size() : end) - from);
  _logMark = end == std::string::npos ? _logText.size() : end + 1;
  return true;
}

// Lines written before this call count too if they lie after the mark; call SkipLog first to
// accept only new ones.
std::string Player::WaitForLog(const std::string& text, int seconds) {
  std::string line;
  Await("\"" + text + "\" in the log", [this, &text, &line] { return LogHolds(text, &line); }, seconds);
  return line;
}

void Player::SkipLog() {
  OnMain([this] {
    ReadNewLog();
    _logMark = _logText.size();
  });
}

void Player::WaitForCaption(const std::string& text, int seconds) {
  // The condition already runs on the main thread, so it asks SDL directly.
  Await("the caption \"" + text + "\"", [&text] {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    return title && std::string(title).find(text) != std::string::npos;
  }, seconds);
}

void Player::WaitForPixel(int x, int y, Rgb colour, int tolerance, int seconds) {
  Await("the colour " + colour.Text() + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")",
        [x, y, colour, tolerance] {
          SDL_Surface* screen = SDL_GetVideoSurface();
          if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return false;
          SDL_LockSurface(screen);
          const Rgb c = PixelOf(screen, x, y);
          SDL_UnlockSurface(screen);
          return c.Near(colour, tolerance);
        },
        seconds);
}

HistoryLine Player::WaitForAttempt(const std::string& game, HistoryLine::Result result, int seconds) {
  HistoryLine found;
  Await(std::string("an attempt of ") + game + " that ends \"" + ResultName(result) + "\" in the log",
        [this, &game, result, &found] {
          std::string line;
          // Goes through all new attempt lines in one frame. Those that do not match are used up
          // as well: a later wait will not see them, though LogHistory, which reads the file
          // afresh, will.
          while (LogHolds(": P: ", &line)) {
            const std::vector<HistoryLine> lines = Attempts(ReadHistory(line), game, result);
            if (!lines.empty()) {
              found = lines.front();
              return true;
            }
          }
          return false;
        },
        seconds);
  return found;
}

// ---------------------------------------------------------------- the game

MiniGame& Player::AnyGame() {
  MiniGame* game = Flow().GetCurrentGame();
  if (!game) throw PlayFailure("no game is on screen");
  return *game;
}

// Throws instead of answering null, so a scenario that reaches for the flow too early or too late
// fails with a clear reason.
MyScript& Player::Flow() {
  MyFramework* app = MyFramework::GetInstance();
  MyScript* script = app ? app->GetMyScript() : nullptr;
  if (!script) throw PlayFailure("the screen flow is not running");
  return *script;
}

// ---------------------------------------------------------------- the end and the verdict

void Player::Quit() {
  OnMain([this] { Push(SDL_Event{.type = SDL_QUIT}); });
  {
    std::lock_guard<std::mutex> lock(_lock);
    // Tells Frame that a quit is on its way, so it does not push a second one when the body is
    // done.
    _quitPushed = true;
  }
  // The condition never holds: only the game's end finishes this wait well, and the last argument
  // makes that end welcome.
  Await("the game to end after a quit", [] { return false; }, kPatience, true);
}

void Player::WaitForGameEnd(int seconds) { Await("the game to end", [] { return false; }, seconds, true); }

std::vector<HistoryLine> Player::History() { return ReadHistory(sktest::ReadText(kHistory)); }

std::vector<HistoryLine> Player::LogHistory() { return ReadHistory(Log()); }

std::string Player::Log() {
  // Once the game is over there is no main loop to serve the flush and OnMain would throw, so the
  // file is read as it stands.
  if (!GameOver()) OnMain([] { Debug::DebugFlush(); });
  return sktest::ReadText(kLog);
}

ProgressFile Player::Progress() { return ProgressFile::Read(_setup.PlayerName() + ".plr"); }

// Read from the file, so it shows what the game has written, not a change it still holds in
// memory.
std::string Player::GameOption(const std::string& key) { return ConfigValue(sktest::ReadText(kGameOptions), "game", key); }

// The win must stand in both the history and the log. The first matching line of the history is
// answered.
HistoryLine Player::ExpectWon(const std::string& game, int puzzle) {
  const std::vector<HistoryLine> history = Attempts(History(), game, HistoryLine::kWon, puzzle);
  Check(!history.empty(), "a \"Won\" line of " + game + " in GameHistory.txt");
  Check(!Attempts(LogHistory(), game, HistoryLine::kWon, puzzle).empty(), "a \"Won\" line of " + game + " in debug.txt");
  return history.front();
}

void Player::Check(bool condition, const std::string& what) {
  if (!condition) Fail("expected " + what);
}

// The exception unwinds the scenario's body up to RunBody, which keeps the text as the reason.
void Player::Fail(const std::string& what) { throw PlayFailure(what); }

}  // namespace play
