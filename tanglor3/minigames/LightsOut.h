#pragma once
// The lights puzzle: a 5 x 5 grid of lights, each showing one of colors + 1
// states (a light's state is the frame its picture shows, 0 dark). Pressing
// a light advances it and its four neighbours spacing cells away; the
// puzzle is solved when every light of the active square (maxIJ on a side,
// optionally wrapped into a torus) is dark. In "lines" mode one light per
// column is left, and a press advances the recently pressed columns by the
// digits of a number (or every other column by one), with the newest
// columns optionally locked. Four switches toggle for show as the player
// plays.
//
// The board is scrambled by 1000 random presses of the active square, so it
// is always solvable. Every draw comes from the puzzle's seeded C-runtime
// sequence, and the first puzzle is seeded as a restart is: a stored seed
// gives the same board either way.
#include <array>
#include <string>

#include "tanglor3/shell/MiniGame.h"

class CastMemberImage;

class LightsOut : public MiniGame {
 public:
  static constexpr int kSide = 5;
  static constexpr int kCells = kSide * kSide;
  static constexpr int kSwitches = 4;
  static constexpr int kDigits = 5;
  // Identifiers of the screen objects that take clicks.
  static constexpr int kFirstSwitchId = 100;
  // The flicker before a round: states 350 to 374, 50 ms apart.
  enum LightsState {
    kFlickerFirst = kFirstGameState,
    kFlickerLast = kFirstGameState + 24,
    kBeginRound = kFirstGameState + 25,
    kLeaveLights = kFirstGameState + 26,
  };
  static constexpr int kFlickerMs = 50;
  static constexpr int kScramblePresses = 1000;
  // The highest state a light's picture shows.
  static constexpr int kMaxColors = 5;
  // The row whose lights stay in lines mode.
  static constexpr int kLinesRow = 2;

  explicit LightsOut(MyScript* script);
  ~LightsOut() override;

  void Initialize() override;
  void NewPuzzle() override;
  void StartPlay() override;
  void DoState(int state) override;
  void ReadOptions() override;
  void Engage(ScreenObject* object) override;
  bool Notify(ScreenObject* object, int value, int kind, int action) override;

  // ---- the rules ----
  // A light and its four neighbours advance.
  void Press(int column, int row);
  // One light advances (wrapping into the square with wrap; outside the
  // square nothing happens without it).
  void AdvanceLight(int column, int row);
  bool InActiveSquare(int column, int row) const;
  bool IsSolved() const;
  void Scramble();
  void SetupLines();
  // A press in lines mode; false when the column is locked.
  bool LinesPress(int column, int row);
  // Every light of the column shows v, brought into 0 to colors.
  void SetColumn(int column, int v);
  // lines' decimal digits, lowest first, each with lines' sign; lines
  // becomes the count of digits.
  void DecodeLines();
  void BeginRound();

  // ---- what tests and the scripted player read ----
  // The state light (column, row) shows; 0 for a light the layout lacks.
  int State(int column, int row) const;
  CastMemberImage* GetLight(int column, int row) const { return lights[Index(column, row)]; }
  CastMemberImage* GetBase(int column, int row) const { return bases[Index(column, row)]; }
  CastMemberImage* GetSwitch(int k) const { return switches[k]; }
  int GetColors() const { return colors; }
  int GetSpacing() const { return spacing; }
  int GetMaxIJ() const { return maxIJ; }
  int GetOffset() const { return offset; }
  int GetWrap() const { return wrap; }
  int GetLines() const { return lines; }
  int GetLocks() const { return locks; }
  int GetBump() const { return bump; }
  int GetBumpStep() const { return bumpStep; }
  const std::array<int, kDigits>& GetDigits() const { return digits; }
  const std::array<int, kDigits>& GetHistory() const { return history; }
  int IsPuzzleOpen() const { return puzzleOpen; }

 protected:
  // The board's sounds: "AU_CLOCK_" + n.
  virtual void PlayNote(int n);

 private:
  // Where cell (c, r) stands: its light, and the base under it that takes the click.
  static constexpr int kLightX = 270;
  static constexpr int kLightY = 116;
  static constexpr int kBaseX = 269;
  static constexpr int kBaseY = 116;
  static constexpr int kPitch = 100;

  // The win: a coin from each column's middle light, the solved board a
  // moment in view, and then the next puzzle.
  static constexpr int kCoinDelayMs = 50;
  static constexpr int kCoinStepMs = 100;
  static constexpr int kAfterWinMs = 2000;

  static int Index(int column, int row) { return row * kSide + column; }
  void SetState(int column, int row, int state);
  // Switch k between its frames 0 and 1.
  void ToggleSwitch(int k);
  // Every light shows a random state 1 to 5.
  void Flicker();
  // The top panel's middle box says what it holds: the player's best time
  // for the puzzle, or that there is none yet (in a quest too: it scores nothing there).
  void ShowBestBox();
  // "AU_CLOCK_" + 1, 3, 5, 7 or 9.
  void PlayOddNote();
  void Won();

  std::array<CastMemberImage*, kCells> lights{};
  std::array<CastMemberImage*, kCells> bases{};
  std::array<CastMemberImage*, kSwitches> switches{};
  // The pictures the screen's file gives the lights and their bases.
  std::u16string lightsPicture;
  std::u16string basesPicture;

  int colors = 1;
  int spacing = 1;
  int maxIJ = kSide;
  int offset = 0;
  int wrap = 0;
  int lines = 0;
  int locks = 0;
  int bump = 0;
  std::array<int, kDigits> digits{};
  std::array<int, kDigits> history{};
  int bumpStep = 1;
  // The game's time of the flicker's first step.
  unsigned int flickerStart = 0;
};
