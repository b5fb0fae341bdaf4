#pragma once
// One background load request and its kind. The request queue owns these
// records; the loader thread serves them oldest first.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

class CueListener;

// What a load request brings in. Each kind is served by the reader registered
// for it with the loader; a kind without a reader is still marked loaded.
enum ResourceType : int32_t {
  RESOURCE_VARIOUS = 0,  // up to ten resources named in the request itself
  RESOURCE_SOUNDS = 1,
  RESOURCE_MUSIC = 2,
  RESOURCE_FONTS = 3,
  RESOURCE_IMAGES = 4,  // sprite sheets
  RESOURCE_CFGS = 5,    // configuration files
};

struct QueuedResources {
  static constexpr int kNameCount = 10;

  int32_t id = 0;
  ResourceType type = RESOURCE_VARIOUS;
  std::u16string configName;  // registered name of the file holding the section
  std::u16string section;
  CueListener* listener = nullptr;  // borrowed; told once the request is served
  std::atomic<bool> loaded{false};   // set on the loader thread, polled on the main thread
  int32_t userValue = 0;
  std::array<std::u16string, kNameCount> names;  // for RESOURCE_VARIOUS only
};
