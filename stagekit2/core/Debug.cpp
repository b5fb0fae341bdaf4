/*
 * Keeps one process-wide log, debug.txt, and a table of the named objects that write to it. The
 * first object built fixes the log folder, looks for the crash marker of an earlier run and opens
 * the log if that is allowed; each object takes an id and a table entry, which its destructor
 * clears. Formatted messages pass the level and switch checks, get the object's full name where
 * the level calls for it, and are written under one recursive lock. Closing the log reports names
 * still in the table and removes the marker, so the next start can tell whether this run got that
 * far.
 */
#include "stagekit2/core/Debug.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <vector>

#include "stagekit2/base/Rectangle.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/LogFile.h"
#include "stagekit2/core/OutputFile.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Notice.h"
#include "stagekit2/platform/Paths.h"

namespace {

// kLastId has to stay below kTableSize: StoreTableName caps the table at that size and then
// indexes it by id without a further check.
constexpr int kTableSize = 100000;
constexpr int kLastId = 99998;
constexpr int kRestartId = 999;
const char16_t kFrameworkVersion[] = u"3.002";

// Process-wide state of the log. Made once and never freed: objects that are
// destroyed during static destruction still find it.
struct LogState {
  // Recursive because the functions here nest: Init holds it while it calls the crash check,
  // LogFolder and StoreTableName, which each take it again. A plain mutex would deadlock there.
  std::recursive_mutex lock;
  LogFile* logFile = nullptr;
  // Names of the live objects by id; grows with the ids handed out, an
  // object's name is let go (memory and all) when it is destroyed.
  std::vector<std::u16string> table;
  int idCounter = 0;
  bool crashCheckDone = false;
  bool forceDebugOn = false;
  // Lines written since the last flush: a flush every frame costs nothing
  // on the frames that logged nothing.
  bool unflushed = false;
  // The folder of the log and its side files, fixed when the log first opens
  // so that a later change of the local-files switch cannot split them.
  std::u16string logFolder;
  bool logFolderKnown = false;
  std::u16string productName = u"Unknown";
  std::u16string productShortName = u"Unknown";
  std::u16string productVersion = u"Unknown";
};

// Built on first use, so a Debug object constructed during another file's static initialization
// finds a ready state; the language makes that first call thread-safe.
LogState& TheLogState() {
  static LogState* state = new LogState;
  return *state;
}

// Switches and counts read without the state's lock. Their constant initial values are in place
// before any static constructor runs.
std::atomic<bool> g_loggingSwitch{true};
std::atomic<bool> g_useDebugVar{false};
std::atomic<int> g_forceDebugFlush{0};
std::atomic<int> g_forceLocalFiles{0};
std::atomic<int> g_liveObjects{0};

std::u16string LogFolder() {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (!state.logFolderKnown) {
    // Absolute either way, so the file rule leaves these paths alone even
    // when the local-files switch changes later in the run.
    if (g_forceLocalFiles.load() == 0) {
      state.logFolder = File::GetAppDataFolder();
    } else {
      state.logFolder = Text::Widen(Platform::WorkingFolder());
    }
    state.logFolderKnown = true;
  }
  return state.logFolder;
}

// Paths the platform layer found only without regard to case.
void LogPlatformNotice(const std::string& text) {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (state.logFile && Debug::_AllowDebugDotText.load() && g_loggingSwitch.load()) {
    state.logFile->OutLine(u"(Platform): " + Text::Widen(text));
    state.unflushed = true;
  }
}

// Named after the time of the start that finds the marker, not of the crash itself. tm_mon counts
// from 0 and tm_year from 1900, hence the additions. The name goes down to the minute, so two
// starts within one minute get the same name.
std::u16string CrashFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Text::Format(u"crash_%02d_%02d_%02d_%02d%02d.txt", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                      local.tm_hour, local.tm_min);
}

}  // namespace

std::atomic<bool> Debug::_AllowDebugDotText{true};

// ---- construction ----

Debug::Debug() { Init(std::u16string()); }

Debug::Debug(std::u16string name, int value) : m_value(value) { Init(name); }

Debug::Debug(const Debug& other) : m_value(other.m_value) {
  // A copy is an object of its own: it takes its own id and table entry.
  Init(other.m_name);
  // These follow Init because Init clears the texts and resets the log level and the flag; copied
  // earlier, they would be lost.
  m_pos = other.m_pos;
  m_size = other.m_size;
  m_shortName = other.m_shortName;
  m_logLevel = other.m_logLevel;
  m_debugFlag = other.m_debugFlag;
}

// The target keeps its own id, log level and debug flag. The name goes through SetName so that the
// table entry changes with it.
Debug& Debug::operator=(const Debug& other) {
  if (this == &other) return *this;
  SetName(other.m_name);
  m_pos = other.m_pos;
  m_size = other.m_size;
  m_shortName = other.m_shortName;
  m_value = other.m_value;
  return *this;
}

Debug::~Debug() {
  LogState& state = TheLogState();
  {
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (m_id >= 0 && static_cast<size_t>(m_id) < state.table.size())
      std::u16string().swap(state.table[static_cast<size_t>(m_id)]);
  }
  g_liveObjects.fetch_sub(1);
}

void Debug::Init(const std::u16string& name) {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  m_useDebugVar = g_useDebugVar.load();
  // Must come before the log is opened below, while debug.txt still holds what the earlier run
  // wrote. It runs even when no log is allowed.
  if (!state.crashCheckDone) CheckAndSaveDebugFileIfPriorCrash();
  if (!state.logFile && _AllowDebugDotText.load()) {
    state.logFile = new LogFile(LogFolder() + u"debug.txt", false);
    Platform::SetNoticeSink(&LogPlatformNotice);
  }
  m_name = name;
  m_pos.clear();
  m_size.clear();
  m_idText.clear();
  m_sourceFile.clear();
  m_shortName.clear();
  m_sourceLine = 0;
  // ForceDebugOn marks just the next object built, on whatever thread: that object takes the mark
  // here and clears it for those after it.
  m_forced = state.forceDebugOn ? 1 : 0;
  state.forceDebugOn = false;
  // After id 99998 the counter stands at 99999, so the next object gets 999 and the counter goes
  // on from 1000. Ids are not unique from then on.
  m_id = state.idCounter > kLastId ? kRestartId : state.idCounter;
  state.idCounter = m_id + 1;
  g_liveObjects.fetch_add(1);
  StoreTableName();
  m_idText = Text::Format(u"%d", m_id);
  m_logLevel = 0;
  m_debugFlag = true;
}

void Debug::StoreTableName() {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  const size_t id = static_cast<size_t>(m_id);
  // Doubling keeps the number of reallocations low: with 4 entries, id 4 grows the table to max(5,
  // 8) = 8.
  if (id >= state.table.size())
    state.table.resize(std::min<size_t>(std::max<size_t>(id + 1, state.table.size() * 2), kTableSize));
  state.table[id] = m_name.empty() ? std::u16string(u"noname") : m_name;
}

void Debug::DebugFinal(std::u16string) {}

std::u16string Debug::GetCopyright() { return u"stagekit2 framework - Copyright (c) Brindlewick. All rights reserved."; }

// ---- identity ----

void Debug::SetName(std::u16string name) {
  m_name = std::move(name);
  StoreTableName();
}

std::u16string Debug::GetName() const { return m_name; }
void Debug::SetShortName(std::u16string name) { m_shortName = std::move(name); }
std::u16string Debug::GetShortName() const { return m_shortName; }
void Debug::SetPos(std::u16string text) { m_pos = std::move(text); }
void Debug::SetSize(std::u16string text) { m_size = std::move(text); }
void Debug::SetId(std::u16string text) { m_idText = std::move(text); }

// The number after the dashes is the count of live objects at this moment, not part of the
// identity: an object "Stage" with id 12, no position or size and 340 objects alive gives
// "(Stage:::12---340)".
std::u16string Debug::GetFullName() const {
  if (!m_shortName.empty()) return u"(" + m_shortName + u")";
  return u"(" + m_name + u":" + m_pos + u":" + m_size + u":" + m_idText + u"---" +
         Text::Format(u"%d", g_liveObjects.load()) + u")";
}

int Debug::GetTrackLifetime() { return 0; }
bool Debug::IsHeapValid() { return true; }
void Debug::DumpProfile() {}

// ---- logging ----

bool Debug::OkToLog() {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  return g_loggingSwitch.load() && m_debugFlag && state.logFile != nullptr;
}

void Debug::DebugVar2(int level, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  DebugVar2V(level, format, args);
  va_end(args);
}

// Level 0 and negative levels pass the level test whatever the object's log level is; a positive
// one must lie below it. At log level 3, levels 1 and 2 are written and 3 is not; at the initial 0
// no positive level is. A forced object skips this test and OkToLog, but still needs an open log
// and _AllowDebugDotText.
void Debug::DebugVar2V(int level, const char16_t* format, va_list args) {
  LogState& state = TheLogState();
  if (m_forced != 1) {
    if (level > 0 && !(level < GetLogLevel())) return;
    if (!OkToLog()) return;
  }
  {
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (!_AllowDebugDotText.load() || !state.logFile) return;
    std::u16string message;
    // The place given to DebugSet heads the next error line only: clearing the line number uses it
    // up. Level -99 is the raw form, written without place or object name, and leaves a pending
    // place untouched.
    if (level < 0 && level != -99 && m_sourceLine != 0) {
      message = Text::Format(u"\n\n----> Code: %d   File: %ls   Line: %d\n\n***Error***      ", level,
                             m_sourceFile.c_str(), m_sourceLine);
      m_sourceLine = 0;
    }
    // Formatting uses up a va_list, so it works on a copy and leaves the caller's as it was.
    va_list copy;
    va_copy(copy, args);
    message += Text::FormatV(format ? format : u"", copy);
    va_end(copy);
    if (level >= 0) state.logFile->OutLine(GetFullName() + u": " + message);
    else if (level == -99) state.logFile->OutLine(message);
    else state.logFile->ErrLine(level, GetFullName() + u": " + message);
    state.unflushed = true;
    DebugFinal(message);
  }
  if (g_forceDebugFlush.load() != 0) DebugFlush();
}

// Obeys the global switch and the object's flag but knows no levels, and it does not act on the
// forced flush as DebugVar2V does.
void Debug::LogNow(const std::u16string& text) {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (g_loggingSwitch.load() && m_debugFlag && state.logFile) {
    state.logFile->OutLine(GetFullName() + u": " + text);
    state.unflushed = true;
  }
}

void Debug::DebugOut(const std::u16string& text) { LogNow(text); }

void Debug::DebugOut(const std::u16string& text, int n) { LogNow(Text::Format(u"%ls %d", text.c_str(), n)); }

void Debug::DebugOut(const std::u16string& a, const std::u16string& b) { LogNow(a + u" " + b); }

// Needs only an open log: neither the global switch nor an object's flag holds these lines back.
void Debug::DebugRaw(const std::u16string& text) {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (state.logFile) {
    state.logFile->OutLine(text);
    state.unflushed = true;
  }
}

void Debug::DebugSet(const char* file, int line) {
  m_sourceFile = file ? Text::WidenSigned(file) : std::u16string();
  m_sourceLine = line;
}

// The text is passed as an argument, not as the format, so a percent sign in it is written as it
// stands. Level -2 sends it down the error path.
void Debug::DebugCatch(const std::u16string& text) {
  Debug passing;
  passing.DebugVar2(-2, u"%ls", text.c_str());
}

void Debug::DebugFlush() {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (state.logFile && state.unflushed) state.logFile->Flush();
  state.unflushed = false;
}

// Set the product name and version before this, or the heading shows "Unknown" for them.
void Debug::DebugInit() {
  DebugRaw(std::u16string(50, u'-'));
  DebugRaw(GetCopyright());
  DebugRaw(Text::Format(u"Framework version: %ls", kFrameworkVersion));
  DebugRaw(Text::Format(u"%ls Version: %ls (%ls)", GetProductName().c_str(), GetProductVersion().c_str(),
                        GetProductDistributor().c_str()));
  DebugRaw(std::u16string(49, u'-'));
}

void Debug::SetLogLevel(int level) {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  m_logLevel = level;
}

int Debug::GetLogLevel() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  return m_logLevel;
}

void Debug::SetDebugFlag(bool on) {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  m_debugFlag = on;
}

bool Debug::GetDebugFlag() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  return m_debugFlag;
}

void Debug::DebugOn(bool global) {
  SetDebugFlag(true);
  if (global) g_loggingSwitch.store(true);
}

// With global set, this object's own flag goes off too, so a later DebugOn(true) on another object
// brings back the switch but not this object's lines.
void Debug::DebugOff(bool global) {
  SetDebugFlag(false);
  if (global) g_loggingSwitch.store(false);
}

void Debug::ForceDebugOn() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  TheLogState().forceDebugOn = true;
}

// Each object copies this switch when it is built, so a change reaches only objects built
// afterwards.
void Debug::UseDebugVar(bool on) { g_useDebugVar.store(on); }
void Debug::ForceDebugFlush(int on) { g_forceDebugFlush.store(on); }
// To move the log it must be set before the first Debug object is built, since LogFolder reads it
// once and keeps the answer.
void Debug::ForceLocalFiles(int on) { g_forceLocalFiles.store(on); }
int Debug::GetForceLocalFiles() { return g_forceLocalFiles.load(); }

// ---- crash marker and exit ----

void Debug::CheckAndSaveDebugFileIfPriorCrash() {
  LogState& state = TheLogState();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  // Set before any file work, so that a Debug object built while the check runs does not start it
  // again.
  state.crashCheckDone = true;
  const std::u16string folder = LogFolder();
  // CloseDebugFile removes the marker, so one found here is taken as a crash and the old log is
  // moved aside. YesSaveCrash.txt selects a name with the time in it; otherwise the log becomes
  // LastCrash.txt.
  if (FileExists(folder + u"crash.txt")) {
    const std::u16string kept = FileExists(folder + u"YesSaveCrash.txt") ? CrashFileName() : u"LastCrash.txt";
    // Never replaces: with the name taken, debug.txt stays and the new log
    // empties it.
    File::Rename((folder + u"debug.txt").c_str(), (folder + kept).c_str());
  }
  WriteSemaphoreFile(folder + u"crash.txt");
}

// The checks here go by the file's presence; the 1 inside is not read back.
void Debug::WriteSemaphoreFile(const std::u16string& path) {
  OutputFile marker(path, ENCRYPTION_NONE, ENCODING_8BIT, OPENMODE_TEXT);
  if (marker.OpenW()) marker.WriteLine(std::u16string(u"1"), true);
  marker.Close();
}

bool Debug::FileExists(const std::u16string& path) { return File::Exists(path); }

// The choice is kept as a file because it is read at the next start, when the marker of this run
// is examined.
void Debug::SaveCrashCheck(int on) {
  const std::u16string path = LogFolder() + u"YesSaveCrash.txt";
  if (on) {
    if (!FileExists(path)) WriteSemaphoreFile(path);
  } else if (FileExists(path)) {
    File::Delete(path.c_str());
  }
}

// Belongs at the very end of the run: Init opens a log whenever none is open, so an object built
// afterwards would start one again.
void Debug::CloseDebugFile() {
  LogState& state = TheLogState();
  { Debug profile(u"Debug using DumpProfile", 0); }
  Debug* report = new Debug(u"Debug using DebugVar2", 0);
  int idCounter = 0;
  std::vector<std::pair<int, std::u16string>> leftOver;
  {
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    idCounter = state.idCounter;
    // The report object holds the newest id, idCounter - 1, and is left out by the bound: with the
    // counter at 50 it has 49 and the loop ends at 48. Names are copied out first, so the table
    // may change while the lines are written.
    for (int id = 4; id <= idCounter - 2 && id < static_cast<int>(state.table.size()); ++id) {
      const std::u16string& name = state.table[static_cast<size_t>(id)];
      if (!name.empty()) leftOver.emplace_back(id, name);
    }
  }
  for (const auto& [id, name] : leftOver) report->DebugVar2(0, u"Object Not Cleaned UP: %d-%ls", id, name.c_str());
  if (!leftOver.empty())
    report->DebugVar2(0, u"You Left %d objects not cleaned up - out of %d objects used", static_cast<int>(leftOver.size()),
                      idCounter - 3);
  else
    report->DebugVar2(0, u"Total objects used - %d", idCounter - 3);
  {
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    // The sink goes first, so that no platform notice is directed at a log being deleted. The
    // report object can outlive the log, as its destructor touches only the table and the count.
    Platform::SetNoticeSink(nullptr);
    delete state.logFile;
    state.logFile = nullptr;
  }
  File::Delete((LogFolder() + u"crash.txt").c_str());
  delete report;
}

// ---- product texts ----

void Debug::SetProductName(const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  TheLogState().productName = name;
}

void Debug::SetProductNameShort(const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  TheLogState().productShortName = name;
}

void Debug::SetProductVersion(const std::u16string& version) {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  TheLogState().productVersion = version;
}

// Returned as a copy made under the lock, so another thread setting the name cannot change the
// text in the caller's hands.
std::u16string Debug::GetProductName() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  return TheLogState().productName;
}

std::u16string Debug::GetProductNameShort() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  return TheLogState().productShortName;
}

std::u16string Debug::GetProductVersion() {
  std::lock_guard<std::recursive_mutex> guard(TheLogState().lock);
  return TheLogState().productVersion;
}

std::u16string Debug::GetProductDistributor() { return u"BWK"; }

// ---- conversions ----

const char16_t* Debug::C2W(const char* text) {
  if (!text) return nullptr;
  m_wide = Text::WidenSigned(text);
  return m_wide.c_str();
}

const char* Debug::W2C(const char16_t* text) {
  if (!text) return nullptr;
  m_narrow = Text::Narrow(std::u16string_view(text));
  return m_narrow.c_str();
}

std::string Debug::WS2S(const std::u16string& text) { return Text::Narrow(text); }

std::u16string Debug::S2WS(const std::string& text) { return Text::WidenSigned(text); }

std::u16string Debug::SPN(const std::u16string& text, int n) { return Text::Format(u"%ls%d", text.c_str(), n); }

// Goes by the switch as it stood when this object was built. The coordinates are cut to whole
// numbers, and the finished line then passes DebugVar2's usual checks.
void Debug::DebugRect(int level, const std::u16string& text, Rectangle& rect) {
  if (!m_useDebugVar) return;
  const std::u16string line = Text::Format(u"%ls - %d, %d, %d, %d", text.c_str(), static_cast<int>(rect.x),
                                           static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h));
  DebugVar2(level, u"%ls", line.c_str());
}
