#pragma once
// The empty game: the least a game screen gives its driver. It builds the
// game's screen and the HUD, plays its music and begins a puzzle that nothing
// on the screen can solve. It is won only from outside (the developer key w,
// a skip that scores): the win is recorded and the screen leaves 5 s later.
// The HUD's skip and menu leave it without a win. The shipped game never
// builds it; the test program does, as "FullPicGame".
#include "tanglor3/shell/MiniGame.h"

class CastMember;
class ScreenObject;

class FullPicGame : public MiniGame {
 public:
  // After a win, the screen leaves (state 302) this much later.
  static constexpr int kLeaveMs = 5000;
  // A state entered while the game is paused is tried again this often.
  static constexpr int kPausedRetryMs = 10;

  explicit FullPicGame(MyScript* script);
  ~FullPicGame() override;

  void Initialize() override;
  void PuzzleSolved() override;
  void NewPuzzle() override;
  void StartPlay() override;
  // Held while paused; otherwise nothing happens in the game's own states.
  void DoState(int state) override;
  // Never solved by itself: the check only gives the player the input back.
  void CheckSolved() override;
  // A member of the game's cast let go: the cast deletes it as the frame
  // ends (at once when the game has no cast).
  void RemoveMember(CastMember* member);
  // The screen's objects and the frame step are the base game's own.
  void Engage(ScreenObject* object) override;
  void DoIt() override;
};
