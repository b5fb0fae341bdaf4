#pragma once
// What a scenario file includes (see tests/play/README.md). A scenario is the
// game of its setup played by a scripted player from the first frame:
//
//   PLAY_SCENARIO(FullPicGame, WonWithKeyW, play::PlaySetup().Game(201)) {
//     play.WaitForCaption("FullPicGame");
//     play.Key(SDLK_w, u'w');
//     play.WaitForAttempt("FullPicGame", play::HistoryLine::kWon);
//     play.Quit();
//     play.ExpectWon("FullPicGame", 1);
//   }
//
// Inside the body, `play` is the Player (tests/play/Player.h). Files named
// *.play.cpp anywhere under tests/ join the test program Tanglor3Tests; each
// scenario is the CTest test "play.<Suite>.<Name>" (label "play").
#include "tests/play/PlayScenarios.h"
#include "tests/play/PlaySetup.h"
#include "tests/play/PlayVerdict.h"
#include "tests/play/Player.h"

#define PLAY_SCENARIO_AS(suite, name, setup, listed)                                                     \
  static void suite##_##name##_Play(::play::Player& play);                                              \
  [[maybe_unused]] static const int suite##_##name##_Registered =                                        \
      ::play::PlayScenarios::Add(#suite, #name, setup, &suite##_##name##_Play, listed);                  \
  static void suite##_##name##_Play([[maybe_unused]] ::play::Player& play)

// A scenario and its test.
#define PLAY_SCENARIO(suite, name, setup) PLAY_SCENARIO_AS(suite, name, setup, true)
// A scenario that only the harness's own tests run (no test of its own).
#define PLAY_SCENARIO_UNLISTED(suite, name, setup) PLAY_SCENARIO_AS(suite, name, setup, false)
