#pragma once
// The background loader: load requests queued on the main thread and served
// oldest first on the loader thread, and the load records that keep a
// (configuration, section) pair from ever being loaded twice. Each kind of
// request is served by the section reader registered for its ResourceType;
// `Resources` derives this class and starts the thread.
//
// A load section lists one resource per line: the key is the name it is
// registered under, the value a list of fields separated by ",".
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stagekit2/core/Thread.h"
#include "stagekit2/stage/QueuedResources.h"

class ConfigFile;
class CueListener;

class ResourceLoader : public Thread {
 public:
  // Loads the section of one request. cfg is null for a request by names
  // (and when the named configuration cannot be found); request is null when
  // a reader is called directly instead of for a queued request.
  using SectionReader = void (*)(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);
  using EntryReader = std::function<void(const std::u16string& key, const std::u16string& value)>;

  explicit ResourceLoader(MessageHandler* parent);
  // Stops the loader and waits for it before the queue and records go.
  ~ResourceLoader() override;

  // The loader body: requests served oldest first, 1 ms apart; with none it
  // sleeps until one is queued, the loader resumes or is stopped; while
  // paused it looks again every 100 ms.
  int OnExecute() override;
  void OnStop() override;
  void OnPause() override;
  void OnResume() override;

  // The reader that serves requests of a type; null serves nothing (the
  // request is still marked loaded and cued).
  static void SetSectionReader(ResourceType type, SectionReader reader);

  // ---- queueing (main thread) ----
  // A section of a registered configuration. The request id, or -1 when the
  // section is already queued, being loaded or loaded, or when the
  // configuration is not registered.
  static int Queue(ResourceType type, const std::u16string& configName, const std::u16string& section,
                   CueListener* listener, int userValue);
  // Up to ten resources by name, of any kind; always queued.
  static int Queue(CueListener* listener, const std::u16string& name1 = {}, const std::u16string& name2 = {},
                   const std::u16string& name3 = {}, const std::u16string& name4 = {},
                   const std::u16string& name5 = {}, const std::u16string& name6 = {},
                   const std::u16string& name7 = {}, const std::u16string& name8 = {},
                   const std::u16string& name9 = {}, const std::u16string& name10 = {});

  // ---- queries ----
  // The oldest request not yet loaded; still owned by the queue.
  static QueuedResources* GetFirstUnloadedQueuedResource();
  static bool ResourcesInQueue(const std::u16string& configName, const std::u16string& section);
  // The loaded flag of the first matching request; false when none matches
  // (a request with a listener leaves the queue once served).
  static bool ResourcesLoadedInQueue(int id);
  static bool ResourcesLoadedInQueue(const std::u16string& configName, const std::u16string& section);
  // A load record for the pair exists and is done.
  static bool ResourcesLoaded(ConfigFile* cfg, const std::u16string& section);
  static bool ResourcesLoaded(const std::u16string& configName, const std::u16string& section);
  // A load record for the pair exists, done or not.
  static bool ResourcesLoadingOrLoaded(ConfigFile* cfg, const std::u16string& section);
  static bool ResourcesLoadingOrLoaded(const std::u16string& configName, const std::u16string& section);
  // A load record exists, or a request for the configuration's registered
  // name and the section is queued.
  static bool ResourcesQueuedOrLoaded(ConfigFile* cfg, const std::u16string& section);

  // ---- removal ----
  static void ClearQueuedResource(int id);
  static void ClearQueuedResource(const std::u16string& configName, const std::u16string& section);
  static void ClearAllQueuedResources();
  static void ClearResourceLoadedRecords();

  // ---- load records (section readers) ----
  // Appends a record without looking for an existing one.
  static void RegisterResourceLoading(ConfigFile* cfg, const std::u16string& section);
  static void MarkResourceAsDoneLoading(ConfigFile* cfg, const std::u16string& section);

  // ---- what every section reader does ----
  // Claims the pair (nothing more when it was claimed before), hands each
  // key of the section with its value to entry in key order, and marks the
  // pair done. An entry with an empty value is skipped with a log line.
  static void ReadLoadSection(ConfigFile* cfg, const std::u16string& section, QueuedResources* request,
                              const EntryReader& entry);
  // The fields of an entry's value.
  static std::vector<std::u16string> SplitLoadFields(const std::u16string& value);
  // Names once an entry's field after its file that is none of flags within
  // the first most such fields, or lies past them: the reader ignores it.
  static void SayUnusedFields(ConfigFile* cfg, const std::u16string& section, const std::u16string& key,
                              const std::u16string& value, size_t most,
                              std::initializer_list<std::u16string_view> flags);
  // The 1 ms a reader yields after each object it creates for a request, so
  // the main thread's frames keep the processor while a group loads.
  static void PauseAfterCreating(QueuedResources* request);

  // The reader of configuration-file sections: "path [, delay]". Registers
  // the path under the key and, unless delayed, opens and registers the file.
  static void CreateCfgs(ConfigFile* cfg, const std::u16string& section, QueuedResources* request);

 private:
  // The oldest request not yet loaded, waiting for one; null when the loader
  // stops or pauses meanwhile.
  std::shared_ptr<QueuedResources> NextRequest();
};
