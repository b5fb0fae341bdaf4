#pragma once
// Keeps the timing of one game session and turns game starts and level ends
// into requests to the tracking service (WebUpdater kind 3, sent through
// the application object, which keeps one request at a time). Times are
// whole seconds of the tick count; a level's time leaves out its pauses.
#include <string>

#include "stagekit2/core/Debug.h"

class AppGame;
class SplashScript;

class Tracker : public Debug {
 public:
  // splash is the script the tracker reports for; the players file it names
  // the player from is the one the script copies from app.
  Tracker(AppGame* app, SplashScript* splash);
  ~Tracker() override;

  // A level begins: no pause yet.
  void TrackerLevelStart(int score, int lives);
  // true: a pause begins (one under way goes on); false: the pause under
  // way, if any, ends and counts.
  void TrackerLevelPaused(bool paused);
  int GetLevelTimeMinusPauses();
  void TrackerStartGame(const std::u16string& variant);
  void TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1, int misc2,
                       int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9, int misc10);

 private:
  static int Now();
  int PlayerId();
  int SessionId();
  void Send(const std::u16string& query);

  int _levelStartScore = 0;
  int _levelStartLives = 0;
  int _levelStartTime = 0;
  int _pauseTotal = 0;
  int _pauseStart = 0;
  // A pause counts once, however often its end is reported.
  bool _pauseUnderWay = false;
  AppGame* _app;
};
