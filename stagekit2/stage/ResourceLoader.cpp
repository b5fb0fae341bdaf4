/*
 * Serves load requests on a background thread. Callers append them to a process-wide queue; the
 * thread takes the oldest unserved one, hands its configuration section to the reader registered
 * for its type, marks it loaded and tells its listener. Beside the queue stands a list of records
 * of the sections being read or already read, which keeps ReadLoadSection from loading a section
 * twice. The queue, the records and the readers each have their own lock, and no two are held
 * together. A reader must be registered before its kind is served, or the request counts as loaded
 * with nothing read.
 */
#include "stagekit2/stage/ResourceLoader.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/ConfigRange.h"
#include "stagekit2/core/ConfigRegistry.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/platform/Ticks.h"
#include "stagekit2/stage/CueListener.h"

namespace {

struct LoadRecord {
  ConfigFile* cfg;  // compared, never owned
  std::u16string section;
  bool done;
};

// Process-wide, and never destroyed: requests and records may be looked at
// from objects that outlive static destruction order.
struct LoaderState {
  // The loader keeps its own reference to the request it serves, so a
  // request cleared meanwhile on the main thread is never freed under it.
  std::mutex queueLock;
  // Oldest first. A served request without a listener stays here until it is cleared, so its
  // loaded flag can still be asked for.
  std::vector<std::shared_ptr<QueuedResources>> queue;
  // Woken (under the queue lock) by a new request, a resume or a stop.
  std::condition_variable wake;
  std::mutex recordLock;
  std::vector<LoadRecord> records;
  std::mutex readerLock;
  // Indexed by ResourceType, 0 to 5; a null slot means no reader for that kind.
  std::array<ResourceLoader::SectionReader, 6> readers{};
  std::atomic<int> nextRequestId{1};
};

LoaderState& TheLoaderState() {
  static LoaderState* state = new LoaderState;
  return *state;
}

constexpr uint32_t kPassDelayMs = 1;
constexpr uint32_t kPausedDelayMs = 100;

ResourceLoader::SectionReader ReaderFor(ResourceType type) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.readerLock);
  // A value outside the six slots yields null instead of reading past the array.
  return type >= 0 && type < static_cast<int>(s.readers.size()) ? s.readers[type] : nullptr;
}

// The caller must hold queueLock. The shared pointer returned keeps the request alive after the
// lock is released.
std::shared_ptr<QueuedResources> FirstUnloadedLocked(LoaderState& s) {
  for (const auto& request : s.queue)
    if (!request->loaded) return request;
  return nullptr;
}

std::shared_ptr<QueuedResources> FirstUnloaded() {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  return FirstUnloadedLocked(s);
}

// Wakes a loader waiting for work; taking the lock first means a loader
// about to wait either sees the change or is already waiting.
void WakeLoader() {
  LoaderState& s = TheLoaderState();
  { std::lock_guard<std::mutex> guard(s.queueLock); }
  s.wake.notify_all();
}

// Finds a record under the record lock; the predicate sees each in order.
template <typename Action>
bool WithRecord(ConfigFile* cfg, const std::u16string& section, Action action) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.recordLock);
  for (LoadRecord& r : s.records) {
    if (r.cfg == cfg && r.section == section) {
      // Runs under the record lock, which one thread cannot take twice, so an action must not call
      // anything that looks up or adds records.
      action(r);
      return true;
    }
  }
  return false;
}

// The pair's record is added only when none exists, in one step, so two
// threads reading the same section never both load it.
bool ClaimSection(ConfigFile* cfg, const std::u16string& section) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.recordLock);
  for (const LoadRecord& r : s.records)
    if (r.cfg == cfg && r.section == section) return false;
  s.records.push_back(LoadRecord{cfg, section, false});
  return true;
}

int Append(std::unique_ptr<QueuedResources> request) {
  LoaderState& s = TheLoaderState();
  request->id = s.nextRequestId++;
  // Kept aside because request is empty after the move, and the loader may already have served and
  // removed the record by the return.
  const int id = request->id;
  {
    std::lock_guard<std::mutex> guard(s.queueLock);
    s.queue.push_back(std::shared_ptr<QueuedResources>(std::move(request)));
  }
  s.wake.notify_all();
  return id;
}

bool IsSectionType(ResourceType type) { return type >= RESOURCE_SOUNDS && type <= RESOURCE_CFGS; }

}  // namespace

ResourceLoader::ResourceLoader(MessageHandler* parent) : Thread(parent) {
  SetName(u"Resources");
  SetSectionReader(RESOURCE_CFGS, &ResourceLoader::CreateCfgs);
}

ResourceLoader::~ResourceLoader() {
  // Stopping comes first, so that no reader adds records or serves a request while both lists are
  // emptied.
  StopAndWait();
  ClearAllQueuedResources();
  ClearResourceLoadedRecords();
}

void ResourceLoader::SetSectionReader(ResourceType type, SectionReader reader) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.readerLock);
  if (type >= 0 && type < static_cast<int>(s.readers.size())) s.readers[type] = reader;
}

void ResourceLoader::OnStop() { WakeLoader(); }
void ResourceLoader::OnPause() { WakeLoader(); }
void ResourceLoader::OnResume() { WakeLoader(); }

// Returns null when the loader was stopped or paused, for then the predicate ends before its
// assignment; OnExecute tests both states again.
std::shared_ptr<QueuedResources> ResourceLoader::NextRequest() {
  LoaderState& s = TheLoaderState();
  std::unique_lock<std::mutex> lock(s.queueLock);
  std::shared_ptr<QueuedResources> request;
  // Asleep until there is work, or the loader is stopped or paused.
  s.wake.wait(lock, [&] { return !IsRunning() || IsPaused() || (request = FirstUnloadedLocked(s)); });
  return request;
}

int ResourceLoader::OnExecute() {
  while (IsRunning()) {
    // While paused, NextRequest returns at once without a request, so without this delay the loop
    // would spin.
    if (IsPaused()) {
      Ticks::Delay(kPausedDelayMs);
      continue;
    }
    if (std::shared_ptr<QueuedResources> request = NextRequest()) {
      ConfigFile* cfg = request->configName.empty() ? nullptr : ConfigRegistry::GetCfg(request->configName);
      if (SectionReader reader = ReaderFor(request->type)) reader(cfg, request->section, request.get());
      // Set after the reader has returned, also when there was none: otherwise FirstUnloadedLocked
      // would pick the same request again and again.
      request->loaded = true;
      if (request->listener) {
        // Told on this thread; the listener only records the result.
        request->listener->Cue(CUE_RESOURCE_LOADED, request->id, request->type, request->configName,
                               request->section, request->userValue);
        // Drops the queue's reference; the local one keeps the request alive to the end of this
        // block.
        ClearQueuedResource(request->id);
      }
      // The main thread's frames keep the processor between requests.
      Ticks::Delay(kPassDelayMs);
    }
  }
  return GetReturnValue();
}

int ResourceLoader::Queue(ResourceType type, const std::u16string& configName, const std::u16string& section,
                          CueListener* listener, int userValue) {
  ConfigFile* cfg = ConfigRegistry::GetCfg(configName);
  if (!cfg && IsSectionType(type)) {
    Debug(u"Resources", 0)
        .DebugVar2(-1, u"Cannot queue section %ls: no configuration is registered as %ls", section.c_str(),
                   configName.c_str());
    return -1;
  }
  // For a registered configuration, asking again for a pair still queued or recorded gives -1, not
  // a second request.
  if (ResourcesQueuedOrLoaded(cfg, section)) return -1;
  auto request = std::make_unique<QueuedResources>();
  request->type = type;
  request->configName = configName;
  request->section = section;
  request->listener = listener;
  request->userValue = userValue;
  return Append(std::move(request));
}

int ResourceLoader::Queue(CueListener* listener, const std::u16string& name1, const std::u16string& name2,
                          const std::u16string& name3, const std::u16string& name4, const std::u16string& name5,
                          const std::u16string& name6, const std::u16string& name7, const std::u16string& name8,
                          const std::u16string& name9, const std::u16string& name10) {
  auto request = std::make_unique<QueuedResources>();
  request->type = RESOURCE_VARIOUS;
  request->listener = listener;
  request->names = {name1, name2, name3, name4, name5, name6, name7, name8, name9, name10};
  return Append(std::move(request));
}

// Borrowed from the queue: the pointer holds only as long as the request stays there.
QueuedResources* ResourceLoader::GetFirstUnloadedQueuedResource() { return FirstUnloaded().get(); }

bool ResourceLoader::ResourcesInQueue(const std::u16string& configName, const std::u16string& section) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  return std::any_of(s.queue.begin(), s.queue.end(),
                     [&](const auto& r) { return r->configName == configName && r->section == section; });
}

// False means not yet served or not in the queue. A request with a listener is removed once told,
// so its id answers false again afterwards.
bool ResourceLoader::ResourcesLoadedInQueue(int id) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  for (const auto& r : s.queue)
    if (r->id == id) return r->loaded;
  return false;
}

bool ResourceLoader::ResourcesLoadedInQueue(const std::u16string& configName, const std::u16string& section) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  for (const auto& r : s.queue)
    if (r->configName == configName && r->section == section) return r->loaded;
  return false;
}

bool ResourceLoader::ResourcesLoaded(ConfigFile* cfg, const std::u16string& section) {
  bool done = false;
  WithRecord(cfg, section, [&](const LoadRecord& r) { done = r.done; });
  return done;
}

bool ResourceLoader::ResourcesLoaded(const std::u16string& configName, const std::u16string& section) {
  ConfigFile* cfg = ConfigRegistry::GetCfg(configName);
  return cfg && ResourcesLoaded(cfg, section);
}

bool ResourceLoader::ResourcesLoadingOrLoaded(ConfigFile* cfg, const std::u16string& section) {
  // The action is empty because finding a record is the answer, whether it is done or not.
  return WithRecord(cfg, section, [](const LoadRecord&) {});
}

bool ResourceLoader::ResourcesLoadingOrLoaded(const std::u16string& configName, const std::u16string& section) {
  ConfigFile* cfg = ConfigRegistry::GetCfg(configName);
  return cfg && ResourcesLoadingOrLoaded(cfg, section);
}

// Records are matched by pointer but queued requests by name, so the queue is searched under the
// configuration's own name; one without a name can only be found by its record.
bool ResourceLoader::ResourcesQueuedOrLoaded(ConfigFile* cfg, const std::u16string& section) {
  if (ResourcesLoadingOrLoaded(cfg, section)) return true;
  if (!cfg) return false;
  const std::u16string name = cfg->GetCfgFileName();
  return !name.empty() && ResourcesInQueue(name, section);
}

void ResourceLoader::ClearQueuedResource(int id) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  auto found = std::find_if(s.queue.begin(), s.queue.end(), [&](const auto& r) { return r->id == id; });
  if (found != s.queue.end()) s.queue.erase(found);
}

void ResourceLoader::ClearQueuedResource(const std::u16string& configName, const std::u16string& section) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  auto found = std::find_if(s.queue.begin(), s.queue.end(),
                            [&](const auto& r) { return r->configName == configName && r->section == section; });
  if (found != s.queue.end()) s.queue.erase(found);
}

// A request being served is out of reach: it runs to its end and its listener is still told.
void ResourceLoader::ClearAllQueuedResources() {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.queueLock);
  s.queue.clear();
}

// Forgets what was loaded, so the same sections can be claimed and read again.
void ResourceLoader::ClearResourceLoadedRecords() {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.recordLock);
  s.records.clear();
}

void ResourceLoader::RegisterResourceLoading(ConfigFile* cfg, const std::u16string& section) {
  LoaderState& s = TheLoaderState();
  std::lock_guard<std::mutex> guard(s.recordLock);
  s.records.push_back(LoadRecord{cfg, section, false});
}

void ResourceLoader::MarkResourceAsDoneLoading(ConfigFile* cfg, const std::u16string& section) {
  WithRecord(cfg, section, [](LoadRecord& r) { r.done = true; });
}

// Claims the section, passes each entry with a value to the reader in the order of the key list,
// then marks the section done. A null configuration or a section claimed before returns at once,
// even if another thread is still reading it.
void ResourceLoader::ReadLoadSection(ConfigFile* cfg, const std::u16string& section, QueuedResources* request,
                                     const EntryReader& entry) {
  if (!cfg || !ClaimSection(cfg, section)) return;
  for (const std::u16string& key : cfg->GetKeysInSection(section)) {
    const std::u16string value = ConfigRange::Text(cfg, section, key, u"");
    if (value.empty()) {
      cfg->DebugVar2(-1, u"Entry %ls of load section %ls has no value; skipped", key.c_str(), section.c_str());
      continue;
    }
    entry(key, value);
  }
  MarkResourceAsDoneLoading(cfg, section);
}

std::vector<std::u16string> ResourceLoader::SplitLoadFields(const std::u16string& value) {
  std::vector<std::u16string> fields;
  StringUtils::SplitString(value, u",", fields, false);
  return fields;
}

// Field 0 is the resource itself and is not checked. Later fields are reported when they stand
// past position most or match no flag: with most 1 and the flag delay, "a.cfg,delay,x" reports x,
// and "a.cfg,fast" reports fast.
void ResourceLoader::SayUnusedFields(ConfigFile* cfg, const std::u16string& section, const std::u16string& key,
                                     const std::u16string& value, size_t most,
                                     std::initializer_list<std::u16string_view> flags) {
  const std::vector<std::u16string> fields = SplitLoadFields(value);
  std::u16string unused;
  for (size_t i = 1; i < fields.size(); ++i)
    if (i > most || std::find(flags.begin(), flags.end(), fields[i]) == flags.end())
      unused += (unused.empty() ? u"" : u", ") + fields[i];
  if (!unused.empty())
    ConfigRange::Say(cfg, section, key, value, u"has fields it cannot use (" + unused + u"): they are ignored");
}

// Pauses only when a queued request is being served; with a null request the reading goes on
// without delay.
void ResourceLoader::PauseAfterCreating(QueuedResources* request) {
  if (request) Ticks::Delay(kPassDelayMs);
}

void ResourceLoader::CreateCfgs(ConfigFile* cfg, const std::u16string& section, QueuedResources* request) {
  ReadLoadSection(cfg, section, request, [cfg, &section, request](const std::u16string& key, const std::u16string& value) {
    const std::vector<std::u16string> fields = SplitLoadFields(value);
    const std::u16string& path = fields[0];
    SayUnusedFields(cfg, section, key, value, 1, {u"delay"});
    // Both warnings only report: the entry is registered all the same.
    if (path == cfg->GetFileName())
      ConfigRange::Say(cfg, section, key, value, u"names this list itself: it is read as any configuration");
    else if (File::IsFolderOrDevice(path))
      ConfigRange::Say(cfg, section, key, value, u"names a folder or a device, no file: it reads as an empty configuration");
    // Comes before the delay test, so a delayed entry is known by name and path although no
    // ConfigFile is made for it here: key "main" with "main.cfg,delay" registers the name and
    // returns.
    ConfigRegistry::RegisterCfgName(key, path);
    if (fields.size() > 1 && fields[1] == u"delay") return;
    ConfigRegistry::RegisterCfg(new ConfigFile(path, false, false, false, false), key);
    PauseAfterCreating(request);
  });
}
