/*
 * Gathers a level's start values and pause time and turns them into query strings handed to the
 * application object; without one nothing is sent and the ids are 0. TrackerLevelStart has to come
 * before the level's pauses and its end, because it clears the pause total and records the values
 * that TrackerLevelEnd reports.
 */
#include "stagekit2/stage/Tracker.h"

#include "stagekit2/core/ConfigFilePlayers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/core/WebUpdater.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/AppServices.h"

Tracker::Tracker(AppGame* app, SplashScript*) : Debug(u"Tracker", 0), _app(app) {}

Tracker::~Tracker() = default;

// The division drops part seconds: 5999 ms give 5.
int Tracker::Now() { return static_cast<int>(Ticks::Now() / 1000); }

int Tracker::PlayerId() {
  ConfigFilePlayers* players = _app ? _app->GetPlayers() : nullptr;
  return players ? players->GetCurrentPlayerId() : 0;
}

int Tracker::SessionId() { return _app ? _app->GetSessionId() : 0; }

void Tracker::Send(const std::u16string& query) {
  if (_app) _app->CreateNewWebUpdater(WebUpdater::kTracking, query, u"");
}

void Tracker::TrackerLevelStart(int score, int lives) {
  _pauseTotal = 0;
  // A pause left over from before the level is forgotten, so a later report of its end adds
  // nothing.
  _pauseUnderWay = false;
  _levelStartScore = score;
  _levelStartLives = lives;
  _levelStartTime = Now();
}

void Tracker::TrackerLevelPaused(bool paused) {
  if (paused) {
    // A pause reported again while under way counts from its first report.
    if (!_pauseUnderWay) _pauseStart = Now();
    _pauseUnderWay = true;
    return;
  }
  if (!_pauseUnderWay) return;
  _pauseTotal += Now() - _pauseStart;
  _pauseUnderWay = false;
}

// Started at 100 with a pause from 110 to 130, a level at 160 gives 160 - 20 - 100 = 40. A pause
// is taken off once it has ended.
int Tracker::GetLevelTimeMinusPauses() { return Now() - _pauseTotal - _levelStartTime; }

void Tracker::TrackerStartGame(const std::u16string& variant) {
  // Texts are escaped here: the query goes out as it is.
  Send(Text::Format(u"cmd=startgame&id=%d&session=%d&time=%d&name=%ls&var=%ls&ver=%ls&api=1", PlayerId(), SessionId(),
              Now(), StringUtils::URLEncode(Debug::GetProductName()).c_str(), StringUtils::URLEncode(variant).c_str(),
              StringUtils::URLEncode(Debug::GetProductVersion()).c_str()));
}

void Tracker::TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1, int misc2,
                              int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9,
                              int misc10) {
  // The pause total goes out beside the begin and end times, not subtracted from them. Arguments
  // match the format by position, so both lists must change together.
  Send(Text::Format(u"cmd=endlevel&id=%d&session=%d&level=%d&btime=%d&etime=%d&bscore=%d&escore=%d&blives=%d&elives=%d"
              u"&endcause=%d&prevtime=%d&pausetime=%d&misc1=%d&misc2=%d&misc3=%d&misc4=%d&misc5=%d&misc6=%d"
              u"&misc7=%d&misc8=%d&misc9=%d&misc10=%d",
              PlayerId(), SessionId(), level, _levelStartTime, Now(), _levelStartScore, endScore, _levelStartLives,
              endLives, endCause, prevTime, _pauseTotal, misc1, misc2, misc3, misc4, misc5, misc6, misc7, misc8, misc9,
              misc10));
}
