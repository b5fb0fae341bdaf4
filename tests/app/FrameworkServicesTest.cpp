// The framework's services: frame-rate figures, player titles, the rich
// saved-game file and countdown timers, on a clock the test steps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stagekit2/core/File.h"
#include "stagekit2/core/RichSavedGame.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/CpuSpeed.h"
#include "stagekit2/platform/DataFolders.h"
#include "stagekit2/stage/Timer.h"
#include "stagekit2/stage/TimerListener.h"
#include "tests/stage/StageKit.h"
#include "tests/support/StandInFramework.h"
#include "tests/support/SteppedTicks.h"
#include "tests/support/TestSupport.h"

namespace {

// The average reads 0 until the window is full; the twentieth sample makes 2100 / 20 = 105. The
// next one, a 1, pushes out the oldest 10, and 2091 / 20 gives 104 in whole numbers.
TEST(FrameworkServices, MovingAverageOfTheLastTwentySamples) {
  sktest::StandInFramework app;
  for (int i = 1; i <= 19; ++i) {
    app.SetFPS(i * 10);
    EXPECT_EQ(app.GetMovingAverageFPS(), 0) << "sample " << i;
  }
  EXPECT_EQ(app.GetFPS(), 190);
  app.SetFPS(200);
  EXPECT_EQ(app.GetMovingAverageFPS(), 105);  // (10 + ... + 200) / 20
  app.SetFPS(1);
  EXPECT_EQ(app.GetMovingAverageFPS(), (2100 - 10 + 1) / 20) << "the oldest sample leaves the window";
  EXPECT_EQ(app.GetFPS(), 1);
}

// The main stage reports a sample every half second of its clock.
class RateApp : public TestApp {
 public:
  void SetFPS(int fps) override { Framework::SetFPS(fps); }
  int GetMovingAverageFPS() override { return Framework::GetMovingAverageFPS(); }
};

// Eleven frames at 50 ms span half a second and read as 22 a second; the first window's extra
// frame makes twelve, hence 24.
TEST(FrameworkServices, MainStageReportsFrameRateOnTheSteppedClock) {
  SteppedTicks ticks;
  ticks.Set(1000);
  RateApp app;
  auto stage = app.MakeStage();
  for (int frame = 0; frame < 20; ++frame) {
    ticks.Advance(50);
    stage->DoIt();
  }
  // Frames every 50 ms; the stage counts the frames of each half second,
  // both ends included (the first window also its opening frame).
  EXPECT_EQ(app.GetFPS(), 24);
  EXPECT_EQ(app.GetMovingAverageFPS(), 0) << "fewer than twenty samples";
  for (int frame = 0; frame < 400; ++frame) {
    ticks.Advance(50);
    stage->DoIt();
  }
  EXPECT_EQ(app.GetFPS(), 22);
  EXPECT_EQ(app.GetMovingAverageFPS(), 22);
}

TEST(FrameworkServices, PlayerTitlesByRating) {
  sktest::StandInFramework app;
  app.GetPlayerTitles().Add(u"Novice", Pt(0, 1000));
  app.GetPlayerTitles().Add(u"Expert", Pt(1000, 2000));
  // A range takes in its lower end and leaves out its upper: 1000 belongs to Expert and 2000 to
  // nobody. The offset is added to the index found, so 999 with 1 gives 0 + 1 = 1, while 1500 with
  // 1 gives 2, past the list, and so -1.
  const struct {
    int rating, offset, index;
  } cases[] = {{1500, 0, 1}, {1500, 1, -1}, {2500, 0, -1}, {0, 0, 0}, {999, 1, 1}, {1000, -1, 0}, {2000, 0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(app.GetTitleIndexWithRating(c.rating, c.offset), c.index) << c.rating << " " << c.offset;
  EXPECT_EQ(app.GetPlayerTitle(1500, 0), u"Expert");
  EXPECT_EQ(app.GetPlayerTitle(2500, 0), u"");
  EXPECT_EQ(app.GetPlayerTitleRange(1500, -1), Pt(0, 1000));
  EXPECT_EQ(app.GetPlayerTitleRange(2500, 0), Pt(-1, -1));
  // A title is renamed by rating, while a range is changed by index. 1200 picks the title whose
  // range holds it, so 1999 in the same range also reads Master.
  app.SetPlayerTitle(1200, u"Master");
  EXPECT_EQ(app.GetPlayerTitle(1999, 0), u"Master");
  app.SetPlayerTitleRange(0, Pt(0, 1100));
  app.SetPlayerTitleRange(5, Pt(1, 2));  // outside the list: nothing
  // 1050 now lies in both ranges, 0 to 1100 and 1000 to 2000; the first match in the list wins.
  EXPECT_EQ(app.GetTitleIndexWithRating(1050, 0), 0);
  EXPECT_EQ(app.GetPlayerRating(), 1500);
}

// ---------------------------------------------------------------- rich saved games

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first. The top byte is cast before its shift because a uint8_t promotes to int,
  // where 0x80 or more shifted by 24 would not fit. The caller makes sure that four bytes exist at
  // that place.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Reads 16-bit units, low byte first. Only a unit with both bytes zero ends the text, as the high
// byte of a plain letter is zero already. The tests assert the file's size before they scan it.
std::u16string TextAt(const std::vector<uint8_t>& b, size_t at) {
  std::u16string text;
  for (size_t i = at; b[i] || b[i + 1]; i += 2) text += static_cast<char16_t>(b[i] | (b[i + 1] << 8));
  return text;
}

class SavingApp : public sktest::StandInFramework {
 public:
  std::u16string GetGameName() override { return u"Tanglor"; }
  bool WriteRichSavedGameAppData(FILE* file) override { return std::fwrite("DATA", 1, 4, file) == 4; }
};

// The 8232-byte header is 40 bytes of fixed fields and four text slots of 2048 bytes, at 40, 2088,
// 4136 and 6184: 40 + 4 * 2048 = 8232. The game's own data follows it, and the thumbnail's bytes
// close the file.
TEST(FrameworkServices, RichSavedGameHeaderLayout) {
  SavingApp app;
  sktest::WriteBytes("thumb.png", {1, 2, 3, 4, 5});
  ASSERT_EQ(app.WriteRichSavedGame(u"slot1", u"sav", u"Game1", -16, u"{01234567-89ab-CDEF-0123-456789ABCDEF}",
                                   u"thumb.png"),
            1);
  const std::string folder = Platform::UserProfileFolder() + "Saved Games/Brindlewick/Game1";
  const std::string path = folder + "/slot1.sav";
  const std::vector<uint8_t> b = sktest::ReadBytes(path);
  ASSERT_EQ(b.size(), 8232u + 4u + 5u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RGMH");
  EXPECT_EQ(U32(b, 4), 1u);
  EXPECT_EQ(U32(b, 8), 8232u);
  EXPECT_EQ(U32(b, 12), 0xFFFFFFF0u) << "the offset is sign-extended to 64 bits";
  EXPECT_EQ(U32(b, 16), 0xFFFFFFFFu);
  EXPECT_EQ(U32(b, 20), 5u);
  // The first three groups are stored as little-endian numbers, so 01234567 becomes 67 45 23 01
  // and 89ab becomes AB 89, while the last eight bytes keep the order of the text. Lower-case
  // digits are read like capitals.
  const std::vector<uint8_t> guid = {0x67, 0x45, 0x23, 0x01, 0xAB, 0x89, 0xEF, 0xCD,
                                     0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 24, b.begin() + 40), guid);
  EXPECT_EQ(TextAt(b, 40), u"Tanglor");
  EXPECT_EQ(TextAt(b, 2088), Text::Widen(path));
  EXPECT_EQ(TextAt(b, 4136), u"");
  EXPECT_EQ(TextAt(b, 6184), u"");
  EXPECT_EQ(std::string(b.begin() + 8232, b.begin() + 8236), "DATA");
  EXPECT_EQ(std::vector<uint8_t>(b.end() - 5, b.end()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

  // Without a thumbnail or a valid id: size 0, no bytes, an all-zero id.
  ASSERT_EQ(app.WriteRichSavedGame(u"slot2", u"sav", u"Game1", 0, u"{not-a-guid}", u"missing.png"), 1);
  const std::vector<uint8_t> c = sktest::ReadBytes(folder + "/slot2.sav");
  ASSERT_EQ(c.size(), 8236u);
  EXPECT_EQ(U32(c, 20), 0u);
  EXPECT_EQ(std::vector<uint8_t>(c.begin() + 24, c.begin() + 40), std::vector<uint8_t>(16, 0));
}

TEST(FrameworkServices, RichSavedGameReportsFailure) {
  SavingApp app;
  const std::string folder = Platform::UserProfileFolder() + "Saved Games/Brindlewick/Game2";
  // This save leaves the Game2 folder in place, which the mkdir below needs as its parent; without
  // it no folder would stand in the way of the second save.
  ASSERT_EQ(app.WriteRichSavedGame(u"ok", u"sav", u"Game2", 0, u"", u""), 1);
  ::mkdir((folder + "/taken.sav").c_str(), 0755);  // a folder where the file should go
  EXPECT_EQ(app.WriteRichSavedGame(u"taken", u"sav", u"Game2", 0, u"", u""), 0);
  sktest::WriteText(Platform::UserProfileFolder() + "Saved Games/Brindlewick/Game3", "a file, not a folder");
  EXPECT_EQ(app.WriteRichSavedGame(u"x", u"sav", u"Game3", 0, u"", u""), 0);
}

TEST(FrameworkServices, GuidTexts) {
  const struct {
    const char16_t* text;
    bool ok;
  } cases[] = {{u"{01234567-89AB-CDEF-0123-456789ABCDEF}", true},
               {u"{01234567-89AB-CDEF-0123-456789ABCDE}", false},
               {u"01234567-89AB-CDEF-0123-456789ABCDEF", false},
               {u"{01234567-89AB-CDEF-0123-456789ABCDEG}", false},
               {u"", false}};
  for (const auto& c : cases) {
    RichSavedGame::Guid guid;
    // Starts from 99 so that the check after a rejected text shows data1 being cleared, not just
    // left alone.
    guid.data1 = 99;
    EXPECT_EQ(RichSavedGame::ParseGuidString(c.text, guid), c.ok) << Text::Narrow(c.text);
    if (!c.ok) {
      EXPECT_EQ(guid.data1, 0u);
    }
  }
}

TEST(FrameworkServices, ProcessorCheckSetsTheDetailLevel) {
  EXPECT_EQ(Platform::MeasureCpuSpeed(1, 0), 0u);
  EXPECT_EQ(Platform::MeasureCpuSpeed(0, 20), 0u);
  TestApp app;
  // Each threshold rules its own option: a speed under _cpuThreshold turns high detail off, one
  // under _cpuSbThreshold turns double buffering off. One is set out of reach and the other to 0,
  // then they are swapped, so both options are seen both ways.
  app.options._checkCpu = true;
  app.options._cpuThreshold = 1000000;  // no processor reaches a terahertz
  app.options._cpuSbThreshold = 0;
  app.DoCPUCheck();
  EXPECT_FALSE(app.options._highDetail);
  EXPECT_TRUE(app.options._allowDoubleBuffered);
  app.options._cpuThreshold = 0;
  app.options._cpuSbThreshold = 1000000;
  app.DoCPUCheck();
  EXPECT_TRUE(app.options._highDetail);
  EXPECT_FALSE(app.options._allowDoubleBuffered);
  // The double-buffering choice was written at once; later tests start from defaults.
  std::remove((File::GetAppDataFolderAsString() + "game.cfg").c_str());
  std::remove("game.cfg");
}

// ---------------------------------------------------------------- timers

class TimerLog : public TimerListener {
 public:
  void TimerStarted(int, unsigned int r) override { events.push_back("started " + std::to_string(r)); }
  void TimerAdjusted(int, unsigned int r) override { events.push_back("adjusted " + std::to_string(r)); }
  void TimerPause(int, unsigned int r) override { events.push_back("pause " + std::to_string(r)); }
  void TimerUnpause(int, unsigned int r) override { events.push_back("unpause " + std::to_string(r)); }
  // The cast to int lets a remaining time below zero show as a negative number and not as a huge
  // unsigned one.
  void TimerStopped(int, unsigned int r) override { events.push_back("stopped " + std::to_string(static_cast<int>(r))); }
  void TimerTicked(int, unsigned int r, int n) override {
    events.push_back("tick " + std::to_string(static_cast<int>(r)) + " x" + std::to_string(n));
  }
  void TimerExpired(int) override { events.push_back("expired"); }
  std::vector<std::string> events;
};

// Members are built in the order they stand: the clock, the app, then the stage it makes. A test's
// timers are locals of its body, so they go before the stage and the log they point to.
struct Timers : ::testing::Test {
  Timers() { ticks.Set(1000); }
  void Frame(unsigned int ms) {
    ticks.Advance(ms);
    stage->DoIt();
  }
  SteppedTicks ticks;
  TestApp app;
  std::unique_ptr<AnimationManager> stage = app.MakeStage();
  TimerLog log;
};

// Twelve frames count as eleven, which leaves 3000 - 1100 = 1900. A tick needs more than its 1000
// ms to have passed since the last, so with 100 ms frames it comes after 1100: at 1900, then at
// 800. The 2000 ms of pause would have used up the 1900 left, had they counted.
TEST_F(Timers, CountsDownInTicksAndPausedTimeDoesNotCount) {
  Timer timer(nullptr, 1, stage.get(), &log);
  Frame(10);
  timer.Start(3000, 1000);
  for (int i = 0; i < 12; ++i) Frame(100);  // counting starts at the first frame after Start
  timer.Pause();
  for (int i = 0; i < 20; ++i) Frame(100);  // 2000 ms paused
  timer.Unpause();
  for (int i = 0; i < 20; ++i) Frame(100);
  const std::vector<std::string> want = {"started 3000", "tick 1900 x1", "pause 1900", "unpause 1900",
                                         "tick 800 x1",  "stopped 0",    "expired"};
  EXPECT_EQ(log.events, want);
  EXPECT_FALSE(timer.Started());
}

TEST_F(Timers, AddIsClampedToTheDuration) {
  Timer timer(nullptr, 1, stage.get(), &log);
  Frame(10);
  timer.Start(3000, 1000);
  Frame(10);
  for (int i = 0; i < 20; ++i) Frame(100);
  EXPECT_EQ(timer.GetTimeRemaining(), 1000);
  // 1000 + 5000 would be 6000; with true as its second argument Add stops at the duration of 3000.
  // Subtract stops at 0 in the same way below.
  timer.Add(5000, true);
  EXPECT_EQ(timer.GetTimeRemaining(), 3000);
  Frame(100);
  EXPECT_EQ(timer.GetTimeRemaining(), 2900) << "the raised time counts on from there";
  timer.Subtract(9000, true);
  EXPECT_EQ(timer.GetTimeRemaining(), 0);
}

// Time given or taken in the frame of Start, before the timer's first step,
// still counts once counting begins.
TEST_F(Timers, AdjustedBeforeTheFirstStepCountsFromThere) {
  Frame(10);
  Timer bonus(nullptr, 1, stage.get(), &log);
  bonus.Start(3000, 1000);
  bonus.Add(2000, false);
  Timer penalty(nullptr, 2, stage.get(), nullptr);
  penalty.Start(3000, 1000);
  penalty.Subtract(1000, false);
  // The first frame only starts the counting and takes its 100 ms from neither timer; the second
  // does, giving 4900 and 1900. With false as the second argument there is no cap, so 5000 stands
  // above the duration of 3000.
  Frame(100);
  EXPECT_EQ(bonus.GetTimeRemaining(), 5000);
  EXPECT_EQ(penalty.GetTimeRemaining(), 2000);
  Frame(100);
  EXPECT_EQ(bonus.GetTimeRemaining(), 4900);
  EXPECT_EQ(penalty.GetTimeRemaining(), 1900);
  EXPECT_TRUE(bonus.Running());
  EXPECT_EQ(log.events, (std::vector<std::string>{"started 3000", "adjusted 5000"}));
}

TEST(TimerWithoutStage, PauseAndZeroIntervalAreSafe) {
  TimerLog log;
  Timer timer(nullptr, 2, nullptr, &log);
  // An interval of 0 counts like one of 1 ms, which makes 500 ticks of 500 ms.
  timer.Start(500, 0);
  EXPECT_EQ(timer.GetTicksRemaining(), 500) << "an interval of 0 never divides";
  timer.Pause();
  timer.Unpause();
  timer.DoIt();
  EXPECT_EQ(log.events, (std::vector<std::string>{"started 500", "pause 500", "unpause 500"}));
}

}  // namespace
