#pragma once
// The main puzzle's watch over the player: how long they have been idle (and
// their longest idle spell), the automatic hints and the hint button's
// flashes it gives, the running hint search and the look of the hinted
// pair, the first object of a doubles puzzle kept for its hint, and when
// the first match's second help is due. Times in seconds of the game's
// clock, the second help's in milliseconds; what is shown is the game's.
#include "tanglor3/shell/HintSearch.h"
#include "tanglor3/shell/TanglorPiece.h"

class IdleWatch {
 public:
  // A new puzzle at now: no hint given, none searched, nothing due.
  void Reset(int now);
  // A frame at now. A long gap since the last frame was a pause, not idle
  // time: the marks restart at now and false is answered.
  bool Frame(int now);
  // Play begins at now: the laying and the doors were no idle time.
  void BeginPlay(int now);
  // A press on a piece at now.
  void Pressed(int now) { lastClick = now; }
  // A click that counts at now: the spell since the last one counts toward
  // the longest, and the idle time restarts.
  void Clicked(int now);
  // The idle time restarts at now.
  void Restart(int now) { idleMark = now; }
  // Something shown to the player puts the idle time off by seconds.
  void PutOff(int seconds) { idleMark += seconds; }
  int IdleFor(int now) const { return now - idleMark; }
  int SinceClick(int now) const { return now - lastClick; }
  int LongestIdle() const { return longestIdle; }
  int LastClick() const { return lastClick; }

  // The automatic hints given this puzzle.
  int AutoHints() const { return autoHints; }
  void CountAutoHint() { ++autoHints; }
  // The hint button may flash once more (at most most times a search):
  // true, and counted; false once it flashed enough.
  bool Flash(int most);
  // A hint search from the first object at now: the flashes count again
  // and the idle time restarts.
  void StartSearch(int value, int now);
  HintSearch& Search() { return search; }
  const HintSearch& Search() const { return search; }
  const TanglorPiece::HintLook& Look() const { return look; }
  void SetLook(const TanglorPiece::HintLook& hintLook) { look = hintLook; }

  // A doubles puzzle's first object laid, kept for its hint (the first kept stays).
  void KeepDouble(int object);
  bool HasDouble() const { return doubleObject >= 0; }
  // The object kept, or -1; it is kept no more.
  int TakeDouble();

  // The second help is due at dueMs (0: not waiting, or shown).
  void AskHelpTwoAt(unsigned int dueMs) { helpTwoDueMs = dueMs; }
  unsigned int HelpTwoDueMs() const { return helpTwoDueMs; }
  bool HelpTwoWaits() const { return helpTwoDueMs != 0; }
  // A press puts a waiting help off until quietMs after nowMs.
  void PutOffHelpTwo(unsigned int nowMs, unsigned int quietMs);

 private:
  // A gap between frames longer than this (seconds) was a pause.
  static constexpr int kPauseSeconds = 2;

  int autoHints = 0;
  // Flashes of the hint button since the last search.
  int hintFlashes = 0;
  HintSearch search;
  // How the hinted pair shows itself (the game file's [globals] keys).
  TanglorPiece::HintLook look;
  // The last activity, the last click and the previous frame; -1: no frame yet.
  int idleMark = 0;
  int lastClick = 0;
  int previousFrame = -1;
  int longestIdle = 0;
  unsigned int helpTwoDueMs = 0;
  int doubleObject = -1;
};
