/*
 * Decodes images on background threads and hands each finished surface to one caller. Start enters
 * each new path in a shared map as undecoded and gives the list to a thread; Decode fills the
 * entries in and signals; Take waits for its entry, removes it and returns the surface. One mutex
 * guards the map and the thread list, while the decoding itself runs outside it.
 */
#include "stagekit2/stage/PicturePrefetch.h"

#include <SDL/SDL_image.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/platform/ThreadName.h"
#include "stagekit2/stage/ImageFile.h"

namespace {

struct Picture {
  bool decoded = false;
  SDL_Surface* surface = nullptr;
};

struct Store {
  std::mutex mutex;
  std::condition_variable decoded;
  std::map<std::u16string, Picture> pictures;
  std::vector<std::thread> threads;
  // A program leaving without Clear still waits for its decodings.
  ~Store() {
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

namespace pictureprefetch {

void Decode(std::vector<std::u16string> paths) {
  Platform::NameThisThread("Prefetch");
  Store& store = TheStore();
  for (const std::u16string& path : paths) {
    Debug log(u"Canvas", 0);
    SDL_Surface* surface = ImageFile::Load(path, log);
    std::lock_guard<std::mutex> lock(store.mutex);
    // A failed decode is stored too, as a null surface marked decoded, so Take returns instead of
    // waiting forever.
    store.pictures[path] = {true, surface};
    store.decoded.notify_all();
  }
}

}  // namespace pictureprefetch

}  // namespace

void PicturePrefetch::Start(const std::vector<std::u16string>& paths) {
  Store& store = TheStore();
  std::vector<std::u16string> wanted;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    for (const std::u16string& given : paths) {
      // Keyed as a load names its file.
      const std::u16string path = StringUtils::Trim(given);
      // The undecoded entry goes in before the thread exists, so a Take made right after Start
      // finds it and waits.
      if (!path.empty() && store.pictures.emplace(path, Picture{}).second) wanted.push_back(path);
    }
    if (wanted.empty()) return;
  }
  // The image library sets up its decoders on first use, unguarded: here,
  // before any other thread may decode.
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  std::lock_guard<std::mutex> lock(store.mutex);
  store.threads.emplace_back(pictureprefetch::Decode, std::move(wanted));
}

SDL_Surface* PicturePrefetch::Take(const std::u16string& path) {
  Store& store = TheStore();
  std::unique_lock<std::mutex> lock(store.mutex);
  auto it = store.pictures.end();
  store.decoded.wait(lock, [&] {
    // Looked up afresh at each wake-up, since another Take may have erased the entry while this
    // one slept.
    it = store.pictures.find(path);
    return it == store.pictures.end() || it->second.decoded;
  });
  if (it == store.pictures.end()) return nullptr;
  SDL_Surface* surface = it->second.surface;
  store.pictures.erase(it);
  return surface;
}

void PicturePrefetch::Clear() {
  Store& store = TheStore();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    // Swapped out so the joins run without the lock, which Decode needs to store its results.
    threads.swap(store.threads);
  }
  for (std::thread& thread : threads) thread.join();
  std::lock_guard<std::mutex> lock(store.mutex);
  for (auto& [path, picture] : store.pictures) SDL_FreeSurface(picture.surface);
  store.pictures.clear();
}
