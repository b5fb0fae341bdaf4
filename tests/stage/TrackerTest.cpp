// The play tracker on a clock the test steps: its records reach a small
// tracking server of the test's own byte for byte, with the level's time and
// its pauses counted once each.
#include "stagekit2/stage/Tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "stagekit2/app/Framework.h"
#include "stagekit2/core/ConfigFilePlayers.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/core/LocalHttpServer.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/WaitUntil.h"

namespace {

// An application object with the test's players file and a known session.
class TrackedApp : public sktest::StandInFramework {
 public:
  explicit TrackedApp(ConfigFilePlayers* players) { _players = players; }
  ~TrackedApp() override { _players = nullptr; }
  int GetSessionId() override { return 4242; }
};

class TrackerTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    Debug::SetProductName(u"Tanglor 3");
    Debug::SetProductVersion(u"1.2 beta");
    players = std::make_unique<ConfigFilePlayers>(u"players.cfg");
    players->AddPlayer(u"Ann");
    players->SetCurrentPlayer(u"Ann");
    app = std::make_unique<TrackedApp>(players.get());
    ticks.Set(100000);
  }
  void TearDown() override {
    app.reset();
    players.reset();  // its last flush goes before the test's files do
    ConfigTest::TearDown();
  }
  // The request line the tracking server received for what send() sent.
  std::string Received(const std::function<void()>& send) {
    LocalHttpServer server("HTTP/1.1 200 OK\r\n\r\nKVU*ok");
    const std::string text = "[WebServices]\ntrackinghost=127.0.0.1\ntrackingport=" + std::to_string(server.Port()) +
                             "\ntimeout=4000\n";
    sktest::WriteText("services.cfg", text);
    Resources::RegisterCfg(new ConfigFile(u"services.cfg"), u"CFG_GLOBALS");
    send();
    EXPECT_TRUE(WaitUntil([&] { return server.Served(); }));
    Resources::DestroyCfgs();
    const std::string request = server.Request();
    EXPECT_EQ(request.substr(request.find("\r\n")), "\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return request.substr(0, request.find("\r\n"));
  }
  std::string Id() { return std::to_string(players->GetCurrentPlayerId()); }

  SteppedTicks ticks;
  std::unique_ptr<ConfigFilePlayers> players;
  std::unique_ptr<TrackedApp> app;
};

TEST_F(TrackerTest, AGameStartIsSentWithItsTextsEscaped) {
  Tracker tracker(app.get(), nullptr);
  EXPECT_EQ(tracker.GetName(), u"Tracker");
  EXPECT_EQ(Received([&] { tracker.TrackerStartGame(u"easy&fast"); }),
            "GET /gametrack/Track?cmd=startgame&id=" + Id() +
                "&session=4242&time=100&name=Tanglor%203&var=easy%26fast&ver=1.2%20beta&api=1 HTTP/1.1");
}

TEST_F(TrackerTest, ALevelEndCountsEachPauseOnce) {
  Tracker tracker(app.get(), nullptr);
  tracker.TrackerLevelPaused(false);  // nothing under way: nothing counts
  tracker.TrackerLevelStart(500, 3);
  ticks.Advance(10000);
  for (int pause = 0; pause < 2; ++pause) {
    tracker.TrackerLevelPaused(true);
    ticks.Advance(5000);
    tracker.TrackerLevelPaused(false);
    ticks.Advance(3000);
    tracker.TrackerLevelPaused(false);  // a second end of the same pause
  }
  ticks.Advance(1999);  // whole seconds only
  EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 27 - 10);
  EXPECT_EQ(Received([&] { tracker.TrackerLevelEnd(4, 900, 1, 2, 61, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10); }),
            "GET /gametrack/Track?cmd=endlevel&id=" + Id() +
                "&session=4242&level=4&btime=100&etime=127&bscore=500&escore=900&blives=3&elives=1&endcause=2"
                "&prevtime=61&pausetime=10&misc1=1&misc2=2&misc3=3&misc4=4&misc5=5&misc6=6&misc7=7&misc8=8"
                "&misc9=9&misc10=10 HTTP/1.1");

  // The next level starts with no pause counted; a pause reported twice
  // counts from its first report.
  tracker.TrackerLevelStart(0, 3);
  ticks.Advance(4000);
  EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 4);
  tracker.TrackerLevelPaused(true);
  ticks.Advance(6000);
  tracker.TrackerLevelPaused(true);
  ticks.Advance(2000);
  tracker.TrackerLevelPaused(false);
  EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 4);
}

}  // namespace
