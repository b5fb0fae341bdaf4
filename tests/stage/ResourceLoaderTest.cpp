/*
 * Checks loading in the background: requests go into a static queue, a loader thread serves them
 * in order, and load records and cues show the outcome. Two test readers replace the ones for
 * sounds and for requests by names; they write what they receive to a Recording, which can also
 * hold a reader inside a chosen section so that a test sees the queue in the middle of a load. The
 * readers are plain functions and reach the fixture's Recording through a global pointer, so the
 * loader must be gone before that pointer is cleared. Tests that start the loader poll with
 * WaitUntil, because the answers come from another thread.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/CueListener.h"
#include "stagekit2/stage/Resources.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

namespace {

// What the test reader saw, in order, and the sections it must hold back
// until the test lets them go.
class Recording {
 public:
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_);
    log_.push_back(line);
  }
  // Returns a copy made under the lock, so a test can compare it while the loader thread goes on
  // adding lines.
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> guard(m_);
    return log_;
  }
  bool Has(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_);
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }
  // Has an effect only if it comes before the reader reaches the section, so tests call it before
  // they start the loader or queue the request. The sections form a set: one Release undoes
  // several Holds.
  void Hold(const std::string& section) {
    std::lock_guard<std::mutex> guard(m_);
    held_.insert(section);
  }
  void Release(const std::string& section) {
    std::lock_guard<std::mutex> guard(m_);
    held_.erase(section);
    cv_.notify_all();
  }
  // Blocks the calling reader until the section is not held. The condition is checked under the
  // lock before the first sleep, so a Release that came earlier is not missed and a section nobody
  // held passes at once. While it sleeps the mutex is free, which lets the test call Has and
  // Release.
  void WaitWhileHeld(const std::string& section) {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [&] { return held_.count(section) == 0; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::string> log_;
  std::set<std::string> held_;
};

// Set by SetUp and cleared at the end of TearDown. The readers use it without a null check, so
// none may run outside that span.
Recording* g_recording = nullptr;

// Stands in for the readers of sounds, music and the rest.
void TestReader(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  const std::string name = Text::Narrow(section);
  g_recording->Add("begin " + name + (request ? "" : " direct"));
  // The begin line is logged before this wait: a test that sees "begin SoundsA" knows that the
  // loader is inside the section and stays there until the release.
  g_recording->WaitWhileHeld(name);
  // The callback gets each entry with its value untouched, so "b1.ogg,delay" arrives with its
  // suffix. For a section already on record it is not called at all, and the log then shows begin
  // and end with nothing between them.
  ResourceLoader::ReadLoadSection(cfg, section, request, [](const std::u16string& key, const std::u16string& value) {
    g_recording->Add(Text::Narrow(key) + "=" + Text::Narrow(value));
  });
  g_recording->Add("end " + name);
}

// Puts a semicolon after each name, so empty places in the request show up as bare semicolons. It
// needs a request, and the "cfg " prefix would reveal a configuration passed along with names,
// which have none.
void NamesReader(ConfigFile* cfg, const std::u16string&, QueuedResources* request) {
  std::string names;
  for (const auto& n : request->names) names += Text::Narrow(n) + ";";
  g_recording->Add(std::string(cfg ? "cfg " : "") + "names " + names);
}

// Filled by position in LoadCueRecorder::Cue, so the order of the fields must match the list
// there.
struct CueSeen {
  int type, id, kind;
  std::u16string configName, section;
  int userValue;
  uint32_t thread;
};

class LoadCueRecorder : public CueListener {
 public:
  void Cue(CueTypes type, int id, ResourceType kind, std::u16string configName, std::u16string section,
           int userValue) override {
    std::lock_guard<std::mutex> guard(m_);
    // The thread id is taken here, inside the call, because that is the only place where it tells
    // who delivered the cue.
    seen_.push_back({type, id, kind, configName, section, userValue, SDL_ThreadID()});
  }
  std::vector<CueSeen> Seen() {
    std::lock_guard<std::mutex> guard(m_);
    return seen_;
  }

 private:
  std::mutex m_;
  std::vector<CueSeen> seen_;
};

std::atomic<int> g_pausedWaits{0};
// Counts the 100 ms waits that a paused loader makes and sleeps just 1 ms whatever was asked, so
// that a test can watch several of them pass quickly.
void CountingDelay(uint32_t ms) {
  if (ms == 100) ++g_pausedWaits;
  SDL_Delay(1);
}

// SoundsB has two entries, one with a suffix, so that the log shows both the order within a
// section and the raw values.
constexpr char kAudio[] =
    "[SoundsA]\r\na1 = a1.ogg\r\n"
    "[SoundsB]\r\nb1 = b1.ogg,delay\r\nb2 = b2.ogg\r\n"
    "[SoundsC]\r\nc1 = c1.ogg\r\n";

class Loader : public ::testing::Test {
 protected:
  Recording recording;

  void SetUp() override {
    g_recording = &recording;
    Debug::_AllowDebugDotText = true;
    // A file name no other test of this program uses: configuration files
    // leave scrambled copies behind that later reads of the name prefer.
    sktest::WriteText(sktest::WorkDir() + "/loader-audio.cfg", kAudio);
    Resources::RegisterCfgName(u"CFG_AUDIO", u"loader-audio.cfg");
    ResourceLoader::SetSectionReader(RESOURCE_SOUNDS, &TestReader);
    ResourceLoader::SetSectionReader(RESOURCE_VARIOUS, &NamesReader);
  }
  void TearDown() override {
    // The loader goes first: its thread calls the readers, works on the queue and the
    // configurations and writes to g_recording, which the lines below take away one after the
    // other.
    loader.reset();
    ResourceLoader::SetSectionReader(RESOURCE_SOUNDS, nullptr);
    ResourceLoader::SetSectionReader(RESOURCE_VARIOUS, nullptr);
    ResourceLoader::ClearAllQueuedResources();
    ResourceLoader::ClearResourceLoadedRecords();
    Resources::DestroyCfgs();
    Ticks::Replace(nullptr, nullptr);
    g_recording = nullptr;
  }

  // The constructor already starts the thread. When a loader exists, the new one is built before
  // the assignment deletes the old, so the old one should have ended by then.
  void StartLoader() { loader = std::make_unique<Resources>(nullptr); }

  std::unique_ptr<Resources> loader;
};

using sktest::LogText;

TEST_F(Loader, QueueRefusesWhatIsQueuedLoadedOrUnknown) {
  // No loader thread: requests wait in the queue.
  const int a = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0);
  // Accepted requests get an id of at least 1, which keeps -1 free to mean refused.
  EXPECT_GE(a, 1);
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0), -1);  // queued already
  EXPECT_TRUE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"SoundsA"));
  EXPECT_FALSE(Resources::ResourcesLoadedInQueue(a));
  EXPECT_EQ(Resources::GetFirstUnloadedQueuedResource()->id, a);

  // An unregistered configuration is refused, with a log line.
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_NOWHERE", u"SoundsA", nullptr, 0), -1);
  EXPECT_NE(LogText().find("no configuration is registered as CFG_NOWHERE"), std::string::npos);

  // Requests by names are never refused; ids keep counting up.
  const int n1 = Resources::Queue(nullptr, u"x");
  const int n2 = Resources::Queue(nullptr, u"x");
  // Two refusals lie between these requests, the duplicate and the unknown configuration, and
  // neither used up an id: if a is 7, n1 is 8 and n2 is 9.
  EXPECT_EQ(n1, a + 1);
  EXPECT_EQ(n2, a + 2);

  // A section read directly counts as loaded: queueing it is then refused.
  ConfigFile* audio = Resources::GetCfg(u"CFG_AUDIO");
  // Runs on the test's own thread with no request, which is why the log says "direct". The load
  // record comes from ReadLoadSection, not from the queue.
  TestReader(audio, u"SoundsB", nullptr);
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"SoundsB"));
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsB", nullptr, 0), -1);
  TestReader(audio, u"SoundsB", nullptr);  // a second read finds the record and reads nothing
  EXPECT_EQ(recording.Log(), (std::vector<std::string>{"begin SoundsB direct", "b1=b1.ogg,delay", "b2=b2.ogg",
                                                       "end SoundsB", "begin SoundsB direct", "end SoundsB"}));

  Resources::ClearQueuedResource(u"CFG_AUDIO", u"SoundsA");
  EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"SoundsA"));
  EXPECT_GE(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0), 1);  // never loaded: allowed
  Resources::ClearQueuedResource(n1);
  // SoundsA was cleared and queued anew, so it stands at the end: n1, n2, SoundsA. With n1 gone,
  // n2 is the first.
  EXPECT_EQ(Resources::GetFirstUnloadedQueuedResource()->id, n2);
  Resources::ClearAllQueuedResources();
  EXPECT_EQ(Resources::GetFirstUnloadedQueuedResource(), nullptr);
}

TEST_F(Loader, ServesInQueueOrderWhileTheMainThreadLooksOn) {
  // Both holds come before the loader starts, or it could run through the sections before the test
  // looks. SoundsC needs none, as it waits behind SoundsB.
  recording.Hold("SoundsA");
  recording.Hold("SoundsB");
  const int a = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0);
  const int b = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsB", nullptr, 0);
  const int c = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsC", nullptr, 0);
  StartLoader();

  ASSERT_TRUE(WaitUntil([&] { return recording.Has("begin SoundsA"); }));
  EXPECT_FALSE(recording.Has("begin SoundsB"));
  EXPECT_FALSE(Resources::ResourcesLoadedInQueue(a));
  EXPECT_FALSE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"SoundsA"));
  EXPECT_EQ(Resources::GetFirstUnloadedQueuedResource()->id, a);
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0), -1);

  // Lets SoundsA finish and brings the loader to a stop inside SoundsB. That gives a fixed state
  // to check: the first loaded, the second in progress, the third untouched.
  recording.Release("SoundsA");
  ASSERT_TRUE(WaitUntil([&] { return recording.Has("begin SoundsB"); }));
  EXPECT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(a); }));
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"SoundsA"));
  EXPECT_FALSE(Resources::ResourcesLoadedInQueue(b));
  EXPECT_TRUE(Resources::ResourcesLoadingOrLoaded(u"CFG_AUDIO", u"SoundsA"));
  EXPECT_FALSE(recording.Has("begin SoundsC"));

  recording.Release("SoundsB");
  // Requests are served in order, so waiting for the last one is enough for the log to be
  // complete.
  ASSERT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(c); }));
  EXPECT_EQ(recording.Log(),
            (std::vector<std::string>{"begin SoundsA", "a1=a1.ogg", "end SoundsA", "begin SoundsB", "b1=b1.ogg,delay",
                                      "b2=b2.ogg", "end SoundsB", "begin SoundsC", "c1=c1.ogg", "end SoundsC"}));

  // Without a listener a served request stays until its owner clears it.
  EXPECT_TRUE(Resources::ResourcesLoadedInQueue(u"CFG_AUDIO", u"SoundsB"));
  Resources::ClearQueuedResource(u"CFG_AUDIO", u"SoundsB");
  EXPECT_FALSE(Resources::ResourcesLoadedInQueue(u"CFG_AUDIO", u"SoundsB"));
  // The record of loaded sections is separate from the queue, so clearing the request does not
  // undo it. TearDown has to clear both, or the next test could not queue the same sections.
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"SoundsB"));
  EXPECT_EQ(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsB", nullptr, 0), -1);  // loaded for good
}

TEST_F(Loader, AListenerHearsOnceOnTheLoaderThreadAndTheRequestGoes) {
  LoadCueRecorder listener;
  const int section = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", &listener, 42);
  const int named = Resources::Queue(&listener, u"one", u"two");
  // An empty configuration name is accepted here, whereas the unregistered CFG_NOWHERE is refused.
  const int other = Resources::Queue(static_cast<ResourceType>(9), u"", u"", &listener, 5);
  StartLoader();
  ASSERT_TRUE(WaitUntil([&] { return listener.Seen().size() == 3; }));
  // The third cue can be seen before its request has left the queue, so the count of cues alone
  // would leave a race. ResourcesLoadedInQueue is false both for a request still waiting and for
  // one that is gone, so the first condition is needed to rule out the waiting case.
  ASSERT_TRUE(WaitUntil([&] { return !Resources::GetFirstUnloadedQueuedResource() && !Resources::ResourcesLoadedInQueue(other); }));

  const std::vector<CueSeen> seen = listener.Seen();
  ASSERT_EQ(seen.size(), 3u);
  const struct {
    int id, kind;
    std::u16string configName, section;
    int userValue;
  } expected[] = {
      {section, RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", 42},
      {named, RESOURCE_VARIOUS, u"", u"", 0},
      {other, 9, u"", u"", 5},  // a kind nobody serves is still reported
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].type, CUE_RESOURCE_LOADED);
    EXPECT_EQ(seen[i].id, expected[i].id);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_EQ(seen[i].configName, expected[i].configName);
    EXPECT_EQ(seen[i].section, expected[i].section);
    EXPECT_EQ(seen[i].userValue, expected[i].userValue);
    // Cues come on the loader's thread, not on the one that queued the request, so a listener has
    // to guard what it shares, as LoadCueRecorder does with its mutex.
    EXPECT_EQ(seen[i].thread, loader->GetThreadID());
    EXPECT_FALSE(Resources::ResourcesLoadedInQueue(expected[i].id));
  }
  EXPECT_TRUE(recording.Has("names one;two;;;;;;;;;"));
  EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_AUDIO", u"SoundsA"));
}

TEST_F(Loader, PausedServesNothingUntilResumed) {
  // Replaced before the thread exists, so that it uses the counting delay from its first wait.
  Ticks::Replace(nullptr, &CountingDelay);
  StartLoader();
  loader->Pause();
  const int before = g_pausedWaits;
  ASSERT_TRUE(WaitUntil([&] { return g_pausedWaits > before; }));  // the loader has seen the pause
  const int id = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0);
  const int queued = g_pausedWaits;
  // Asks for three more waits, for example from 4 to 7. One of them may belong to a pass begun
  // before the request was queued; the others show passes that left it alone.
  ASSERT_TRUE(WaitUntil([&] { return g_pausedWaits > queued + 2; }));
  EXPECT_FALSE(Resources::ResourcesLoadedInQueue(id));
  EXPECT_TRUE(recording.Log().empty());

  loader->Resume();
  ASSERT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(id); }));
}

// Some thread of this process has that name.
bool ThreadNamed(const std::string& name) {
  DIR* tasks = ::opendir("/proc/self/task");
  if (!tasks) return false;
  bool found = false;
  while (const dirent* task = ::readdir(tasks))
    if (sktest::ReadText(std::string("/proc/self/task/") + task->d_name + "/comm") == name + "\n") found = true;
  ::closedir(tasks);
  return found;
}

std::atomic<int> g_passDelays{0};
// Counts the 1 ms delays and, unlike CountingDelay, sleeps as long as asked, so that the timing of
// the loader stays real.
void CountingPassDelay(uint32_t ms) {
  if (ms == 1) ++g_passDelays;
  SDL_Delay(ms);
}

// An idle loader sleeps until a request comes, instead of looking every
// millisecond; it serves the request, then yields once to the main thread.
TEST_F(Loader, IdleItSleepsUntilARequestComes) {
  Ticks::Replace(nullptr, &CountingPassDelay);
  StartLoader();
  ASSERT_TRUE(WaitUntil([&] { return loader->IsExecuting(); }));
  EXPECT_TRUE(ThreadNamed(Text::Narrow(loader->GetName()))) << "the thread carries the loader's name";
  // Cleared once the thread runs, so that delays made while it started do not count.
  g_passDelays = 0;
  SDL_Delay(50);  // long enough for dozens of passes of a loader that polls
  EXPECT_EQ(g_passDelays, 0);
  const int id = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0);
  ASSERT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(id); }));
  // The yield comes after the request is marked as loaded, so it needs a wait of its own.
  ASSERT_TRUE(WaitUntil([&] { return g_passDelays >= 1; }));
  loader->Stop();
  ASSERT_TRUE(WaitUntil([&] { return !loader->IsExecuting(); })) << "a stop wakes it";
  Ticks::Replace(nullptr, nullptr);
}

TEST_F(Loader, StopKillAndDestroyingARunningLoader) {
  StartLoader();
  ASSERT_TRUE(WaitUntil([&] { return loader->IsExecuting(); }));
  loader->Stop();
  ASSERT_TRUE(WaitUntil([&] { return !loader->IsExecuting(); }));
  // Queued while no thread runs: the request stays in the queue, and the same object serves it
  // after Start.
  const int id = Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsA", nullptr, 0);
  loader->Start();
  ASSERT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(id); }));

  loader->Kill();
  // Checked without a wait, so Kill must return only when the thread has ended.
  EXPECT_EQ(loader->GetReturnValue(), -1);
  EXPECT_FALSE(loader->IsExecuting());

  // Deleting a loader that nobody stopped stops it and waits, rather than
  // waiting for good or freeing what its thread still uses.
  StartLoader();
  recording.Hold("SoundsC");
  Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"SoundsC", nullptr, 0);
  ASSERT_TRUE(WaitUntil([&] { return recording.Has("begin SoundsC"); }));
  // Released before the delete, because the destructor waits for the thread and a held section
  // would keep that thread in WaitWhileHeld.
  recording.Release("SoundsC");
  loader.reset();
  EXPECT_EQ(Resources::GetFirstUnloadedQueuedResource(), nullptr);
}

TEST_F(Loader, ConfigurationSectionsRegisterAndOpenFiles) {
  sktest::WriteText(sktest::WorkDir() + "/one.cfg", "[s]\r\nk = 1\r\n");
  sktest::WriteText(sktest::WorkDir() + "/two.cfg", "[s]\r\nk = 2\r\n");
  sktest::WriteText(sktest::WorkDir() + "/loads.cfg",
                    "[Cfgs]\r\nCFG_ONE = one.cfg\r\nCFG_TWO = two.cfg,delay\r\nCFG_EMPTY =\r\n");
  Resources::RegisterCfgName(u"CFG_LOADS", u"loads.cfg");
  StartLoader();
  // The fixture sets no reader for RESOURCE_CFGS, so this request runs the library's own one.
  const int id = Resources::Queue(RESOURCE_CFGS, u"CFG_LOADS", u"Cfgs", nullptr, 0);
  ASSERT_TRUE(WaitUntil([&] { return Resources::ResourcesLoadedInQueue(id); }));

  // One map holds the opened files and the other the registered names. An entry with the delay
  // suffix is at first in the names map alone, until GetCfg asks for it.
  EXPECT_EQ(Resources::GetCfgsMap().count(u"CFG_ONE"), 1u);  // opened at once
  EXPECT_EQ(Resources::GetCfgsMap().count(u"CFG_TWO"), 0u);  // opened on first use
  EXPECT_EQ(Resources::GetCfgNamesMap().count(u"CFG_TWO"), 1u);
  EXPECT_EQ(Resources::GetCfgNamesMap().count(u"CFG_EMPTY"), 0u);  // skipped, and said so
  EXPECT_NE(LogText().find("Entry CFG_EMPTY of load section Cfgs has no value; skipped"), std::string::npos);
  ConfigFile* one = Resources::GetCfg(u"CFG_ONE");
  EXPECT_EQ(static_cast<int>(static_cast<double>(one->Value(u"s", u"k", u""))), 1);
  EXPECT_EQ(static_cast<int>(static_cast<double>(Resources::GetCfg(u"CFG_TWO")->Value(u"s", u"k", u""))), 2);

  // The same section read again opens nothing twice.
  Resources::CreateCfgs(Resources::GetCfg(u"CFG_LOADS"), u"Cfgs", nullptr);
  // The pointer is compared, not the contents: a pointer handed out earlier must survive a second
  // read of the section.
  EXPECT_EQ(Resources::GetCfg(u"CFG_ONE"), one);
}

}  // namespace
