#pragma once
// The scripted player: what a scenario does to the running game, and all it
// may do. It plays only through input (SDL events pushed into the game's
// queue: pointer moves, clicks, drags, keys), it sees only the screen (the
// pixels of SDL's screen surface, the window caption, the debug log), and,
// only where a game keeps from view what the player must place, it reads the
// game's fields, never writing one and never calling a game operation.
//
// The scenario's code runs on a thread of its own but never beside the game:
// the game's main thread, at the end of every frame, hands the turn to the
// scenario and waits until the scenario gives it back by waiting (for frames
// or for a condition). Whatever touches SDL or the game (events, pixels,
// fields, the log) is run on the main thread during that turn. A condition
// is checked on the main thread once a frame without waking the scenario.
//
// Waits are bounded only so that a broken game cannot hang the suite; nothing
// asserts how long anything took. A bound counts the game's frames, not the
// wall clock's seconds: a busy machine frames slower, and the verdict must
// not change with it. A wait that runs out (or a failed check)
// ends the scenario: the screen is saved, the game is asked to quit, and the
// scenario fails with what it was waiting for.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/play/PlaySetup.h"
#include "tests/play/PlayVerdict.h"
#include "tests/play/Rgb.h"

class MiniGame;
class MyScript;

namespace play {

// A copy of the whole screen, for reading a board without a frame per pixel.
class Screen {
 public:
  Screen() = default;
  Screen(int w, int h, std::vector<Rgb> pixels) : _w(w), _h(h), _pixels(std::move(pixels)) {}
  int W() const { return _w; }
  int H() const { return _h; }
  // Black outside the screen.
  Rgb At(int x, int y) const;
  // A picture file of the game's as it would show over black, to compare
  // with what the screen shows (a sheet's frames against the pieces).
  static Screen Picture(const std::string& path);
  // Which frame of a one-row sheet (frames frameW wide, first..last) shows
  // at (x, y): the one whose pixels in the frame's area (every second pixel
  // of x0..x1, y0..y1) are nearest to the screen's.
  struct Area {
    int x0, y0, x1, y1;
  };
  int NearestFrame(int x, int y, const Screen& sheet, int frameW, int first, int last, Area area) const;
  // The mean difference per channel (0-255) between the screen at (x, y) and
  // the picture at (px, py), over every second pixel of the area: near 0
  // where the screen shows that part of the picture.
  double Difference(int x, int y, const Screen& picture, int px, int py, Area area) const;
  bool operator==(const Screen&) const = default;
  // Which frame of a one-row plain sheet (columns first..last, PlaySetup's
  // PlainSheet) fills (x, y) and the four corners `inset` away round it: a
  // piece at rest there shows its colour at all five; -1 for none.
  int PlainFrame(int x, int y, int inset, int first, int last) const;

 private:
  int _w = 0, _h = 0;
  std::vector<Rgb> _pixels;
};

// What ends a scenario: a wait that ran out, a failed check, a game that
// ended before its time.
class PlayFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Player {
 public:
  // Seconds a wait may take unless it says otherwise. A bound of n seconds
  // lets the game run n x kFramesPerSecond frames: as many as an idle machine
  // frames in that time (a frame lasts a sixtieth of a second at least). A
  // busy machine frames slower while the game's clock keeps up with the wall
  // clock, so whatever the game shows within n seconds on an idle machine it
  // shows within as many frames on a busy one.
  static constexpr int kPatience = 30;
  static constexpr int kFramesPerSecond = 60;
  static constexpr long FramesIn(int seconds) { return static_cast<long>(seconds) * kFramesPerSecond; }

  Player(std::string scenario, const PlaySetup& setup);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // ---- pointer and keys; each event in a frame of its own ----
  // The pointer moves to (x, y) (with the left button held while pressed).
  void MoveTo(int x, int y);
  // The pointer to the screen's bottom right corner, where it covers no
  // picture a scenario looks at.
  void MoveToRest() { MoveTo(kRestX, kRestY); }
  static constexpr int kRestX = 1010, kRestY = 760;
  // Press and release of the left button at one point.
  void Click(int x, int y);
  // A click that may come too soon for the game, which then refuses its
  // press and says so in the log (a dialog that has just come or gone, a
  // button just up): clicked again until taken holds (checked as WaitFor's
  // condition), each time once the game has either taken it or said no.
  void ClickUntil(int x, int y, const std::string& what, std::function<bool()> taken, int seconds = kPatience);
  template <class F>
  void ClickUntilFlow(int x, int y, const std::string& what, F f, int seconds = kPatience) {
    ClickUntil(
        x, y, what, [this, f] { return static_cast<bool>(f(std::as_const(Flow()))); }, seconds);
  }
  void Press(int x, int y);
  void Release(int x, int y);
  // A drag: press at from, one motion per frame along the straight path in
  // steps, then, where pieces rescale as they near their place, a pause of
  // holdMs on the game's clock before the release at to.
  void Drag(int fromX, int fromY, int toX, int toY, int steps = 12, int holdMs = 0);
  // The pointer moves from one point to another, one motion per frame along
  // the straight path in steps (the button held or not, as it is).
  void MoveInSteps(int fromX, int fromY, int toX, int toY, int steps);
  // A key press and release with its SDL key code and the character it
  // types (0 for none).
  void Key(SDLKey sym, char16_t unicode = 0, SDLMod mod = KMOD_NONE);
  // Each character as a key: letters, digits, space, "[", "]", "-", and
  // "\n" for Enter; capitals with shift.
  void Type(const std::string& text);

  // ---- time ----
  void Frames(int n = 1);
  // The frames the game has run so far.
  long FramesRun();
  // Waits until the game's stage clock has moved on by ms, and the screen
  // shows it: a frame is drawn at the clock's time when it begins, and a busy
  // machine's frame may last long past the mark.
  void GameMs(int ms);

  // ---- seeing ----
  Rgb Pixel(int x, int y);
  Screen Look();
  // The screen once it stands still (fades, glides and blinks over): three
  // looks in a row, a few frames apart, agree.
  Screen LookStill(int seconds = kPatience);
  // The window caption (the game's captions show with indevelopment 1).
  std::string Caption();
  // The screen saved in the working folder, and returned as its path: as
  // <name>.png in a window (PLAY_WINDOW), for a failure, or with PLAY_SHOTS
  // set in the environment, where a copy goes to that folder as
  // <Suite>.<Name>-<name>.png (for golden pictures); else as <name>.bmp
  // (also when ImageMagick is missing).
  std::string Screenshot(const std::string& name);

  // ---- waiting ----
  // condition is checked on the main thread once a frame, first at once; it
  // must not call the Player (it runs where the Player's calls are served).
  void WaitFor(const std::string& what, std::function<bool()> condition, int seconds = kPatience);
  // The debug log read in order: the first line from the reading mark on that
  // holds text; the mark moves past it. Answers the line.
  std::string WaitForLog(const std::string& text, int seconds = kPatience);
  // The reading mark to the log's end (later waits see only new lines).
  void SkipLog();
  void WaitForCaption(const std::string& text, int seconds = kPatience);
  void WaitForPixel(int x, int y, Rgb colour, int tolerance = 3, int seconds = kPatience);
  // f(const MyScript&) holds, checked on the main thread once a frame: a
  // signal of the screen flow (the next puzzle, the game on screen).
  template <class F>
  void WaitForFlow(const std::string& what, F f, int seconds = kPatience) {
    Await(what, [this, f] { return static_cast<bool>(f(std::as_const(Flow()))); }, seconds);
  }
  // An attempt line of the game (its debug name) with that result in the log.
  HistoryLine WaitForAttempt(const std::string& game, HistoryLine::Result result, int seconds = kPatience);

  // ---- reading the game, only what it keeps from view ----
  // f(const Game&) on the main thread; fails when the game on screen is not a Game.
  template <class Game, class F>
  auto Read(F f) {
    return OnMain([this, &f] { return f(CurrentGame<Game>()); });
  }
  // f(const MyScript&) on the main thread.
  template <class F>
  auto ReadFlow(F f) {
    return OnMain([this, &f] { return f(std::as_const(Flow())); });
  }

  // ---- the end and the verdict ----
  // The game quits (a quit event) and every file it keeps is written back;
  // the scenario goes on to read them. Nothing may touch the game after.
  void Quit();
  // Waits for the game to end by itself (a farewell the scenario asked for).
  void WaitForGameEnd(int seconds = kPatience);
  bool GameOver() const;
  // The play history, the debug log and the files of the working folder.
  std::vector<HistoryLine> History();
  std::vector<HistoryLine> LogHistory();
  std::string Log();
  ProgressFile Progress();
  // game.cfg [game] key as the game left it.
  std::string GameOption(const std::string& key);
  // "Won" under the game's debug name, in GameHistory.txt and in the log
  // (puzzle 0: any); answers the history's line.
  HistoryLine ExpectWon(const std::string& game, int puzzle = 0);
  void Check(bool condition, const std::string& what);
  [[noreturn]] void Fail(const std::string& what);

  const PlaySetup& Setup() const { return _setup; }

  // ---- the harness's side (PlayRun) ----
  // Starts the scenario's thread; it waits for the first frame.
  void Start(std::function<void(Player&)> body);
  // The main thread, once a frame: the scenario's turn when its wait is over.
  void Frame();
  // The main thread, after the game's main loop and its objects are gone.
  void GameEnded();
  // Joins the scenario; true when it passed. The outcome is written to
  // play-result.txt for the harness's supervisor.
  bool Finish();
  const std::string& Failure() const { return _failure; }

 private:
  // Runs f on the main thread during the scenario's turn and answers its result.
  template <class F>
  auto OnMain(F f) {
    using R = std::decay_t<decltype(f())>;
    if constexpr (std::is_void_v<R>) {
      RunOnMain([&f] { f(); });
    } else {
      std::optional<R> result;
      RunOnMain([&f, &result] { result.emplace(f()); });
      return std::move(*result);
    }
  }
  void RunOnMain(const std::function<void()>& work);
  // Gives the turn to the game until condition holds on the main thread (or
  // the bound passes: then a failure naming what).
  // gameEnd: the game ending is what is awaited (else it is a failure).
  void Await(const std::string& what, std::function<bool()> condition, int seconds, bool gameEnd = false);
  void Push(SDL_Event event);
  // A frame passes between each event and the next.
  void PushAndWait(SDL_Event event);
  // The left button pressed or released at (x, y), the pointer moved there first.
  void Button(int x, int y, bool down);
  MiniGame& AnyGame();
  template <class Game>
  const Game& CurrentGame() {
    const Game* game = dynamic_cast<const Game*>(&AnyGame());
    if (!game) throw PlayFailure("the game on screen is not the one the scenario reads");
    return *game;
  }
  MyScript& Flow();
  // The main thread's side of the log: new lines read, the reading mark.
  void ReadNewLog();
  bool LogHolds(const std::string& text, std::string* line);
  unsigned int StageTime();
  void RunBody(const std::function<void(Player&)>& body);
  // The scenario's turn ended badly: screen saved, the game asked to quit.
  void EndAfterFailure();
  void WriteResult(bool passed);

  std::string _scenario;
  PlaySetup _setup;
  std::thread _thread;

  // The hand-over between the main thread and the scenario's.
  mutable std::mutex _lock;
  std::condition_variable _wake;
  bool _scenarioTurn = false;
  const std::function<void()>* _work = nullptr;
  std::exception_ptr _workFailure;
  std::function<bool()> _condition;
  std::string _awaited;
  long _lastFrame = 0;
  bool _timedOut = false;
  bool _gameOver = false;
  bool _bodyDone = false;
  // After a failure the scenario's bound no longer runs: the game must quit.
  bool _ending = false;
  bool _quitPushed = false;

  long _frames = 0;
  bool _leftHeld = false;
  int _pointerX = 0, _pointerY = 0;
  std::string _logText;
  size_t _logMark = 0;
  std::string _failure;
};

}  // namespace play
