/*
 * Binds a dynamic library's functions by name and forwards typed calls to them. Init opens the
 * library, fills the g_adEntries table and makes the one server that the server calls use; from
 * then on Entry hands out addresses by AdEntry index. Each wrapper casts its address to the
 * matching function type before calling it. Free shuts the server down and empties the table,
 * after which Entry answers null again and the wrappers fall back to their empty results.
 */
#include "stagekit2/members/AdLibrary.h"

namespace {

// The ad library's entry points, in the order they are looked up.
enum AdEntry {
  // These values index g_adEntries, so a new entry must go in the same place in both lists. A
  // mismatch still compiles, but calls a different function through the wrong type.
  kPlayVmAd,
  kStopVmAd,
  kPauseVmAd,
  kUpdateVmAd,
  kGetVmAdIsMute,
  kSetVmAdIsMute,
  kGetVmAdWidth,
  kGetVmAdHeight,
  kGetVmAdIsLooping,
  kGetVmAdIsRunning,
  kCanVmAdClick,
  kOnVmAdClick,
  kReleaseVmAd,
  kCheckVmAdPropSupport,
  kCreateVmAdServing,
  kDeleteVmAdServing,
  kInitVmAdServing,
  kTerminateVmAdServing,
  kCreatePlacement,
  kCreateGameState,
  kVmSetWrapperAdapter,
  kSetVmAdDimensions,
  kGetVmAdProperties,
  kGetGameState,
  kSetCustomGameState,
  kGetCustomGameState,
  kRemoveCustomGameState,
  kClearCustomGameStates,
  kAdEntryCount
};

// Each row holds the exported name, whether binding fails without it, and the address, which is
// null until resolved. The order is that of AdEntry.
Platform::EntryPoint g_adEntries[kAdEntryCount] = {
    {"PlayVmAd", true, nullptr},
    {"StopVmAd", true, nullptr},
    {"PauseVmAd", true, nullptr},
    {"UpdateVmAd", true, nullptr},
    {"GetVmAdIsMute", true, nullptr},
    {"SetVmAdIsMute", true, nullptr},
    {"GetVmAdWidth", true, nullptr},
    {"GetVmAdHeight", true, nullptr},
    {"GetVmAdIsLooping", true, nullptr},
    {"GetVmAdIsRunning", true, nullptr},
    {"CanVmAdClick", true, nullptr},
    {"OnVmAdClick", true, nullptr},
    {"ReleaseVmAd", true, nullptr},
    {"CheckVmAdPropSupport", true, nullptr},
    {"CreateVmAdServing", true, nullptr},
    {"DeleteVmAdServing", true, nullptr},
    {"InitVmAdServing", true, nullptr},
    {"TerminateVmAdServing", true, nullptr},
    {"CreatePlacement", true, nullptr},
    {"CreateGameState", true, nullptr},
    {"VmSetWrapperAdapter", true, nullptr},
    {"SetVmAdDimensions", true, nullptr},
    {"GetVmAdProperties", true, nullptr},
    {"GetGameState", false, nullptr},
    {"SetCustomGameState", false, nullptr},
    {"GetCustomGameState", false, nullptr},
    {"RemoveCustomGameState", false, nullptr},
    {"ClearCustomGameStates", false, nullptr},
};

using PlacementFn = void (*)(AdPlacement);
using PlacementIntFn = int (*)(AdPlacement);
using SetIntFn = void (*)(AdPlacement, int);
using PropFn = int (*)(AdPlacement, int);
using UpdateFn = void (*)(AdPlacement, const uint8_t**, uint32_t*);
using CreateServerFn = AdServer (*)();
using InitServerFn = void (*)(AdServer, const char*);
using ServerFn = void (*)(AdServer);
using PlacementMakeFn = AdPlacement (*)(AdServer, const char*, int, int, int, AdStatusCallback, void*, AdGameState);
using GameStateFn = AdGameState (*)(AdServer, int);
using AdapterFn = void (*)(AdServer, void*);

}  // namespace

// The instance is made on the first call and shared by the whole process, as is the table of entry
// points.
AdLibrary& AdLibrary::Get() {
  static AdLibrary library;
  return library;
}

// The _loaded test keeps callers from using the table before Init has finished or after Free. The
// index is not checked, so pass AdEntry values below kAdEntryCount.
void* AdLibrary::Entry(int index) const { return _loaded ? g_adEntries[index].address : nullptr; }

bool AdLibrary::Init(const std::string& basePath) {
  if (_loaded) return true;
  _library.Open("VmAdServingT25.dll");
  // If resolving fails, the addresses found so far are cleared and the library closed, so a later
  // Init starts afresh.
  if (!Platform::ResolveEntryPoints(_library, g_adEntries, kAdEntryCount)) {
    Platform::ClearEntryPoints(g_adEntries, kAdEntryCount);
    _library.Close();
    return false;
  }
  _basePath = basePath;
  // The table is read directly here because Entry still answers null until _loaded is set below.
  _server = Platform::EntryAs<CreateServerFn>(g_adEntries[kCreateVmAdServing].address)();
  // The parts are joined as they stand, so the base path must end in a separator: "game/" gives
  // "game/Scripts/vmConfig.js".
  const std::string config = _basePath + "Scripts/vmConfig.js";
  Platform::EntryAs<InitServerFn>(g_adEntries[kInitVmAdServing].address)(_server, config.c_str());
  _loaded = true;
  return true;
}

void AdLibrary::Free() {
  if (!_loaded) return;
  // The server must be ended while its code is still mapped, so the library is closed last.
  // Addresses left in the table after that would point into unloaded code.
  Platform::EntryAs<ServerFn>(g_adEntries[kTerminateVmAdServing].address)(_server);
  _loaded = false;
  _server = nullptr;
  Platform::ClearEntryPoints(g_adEntries, kAdEntryCount);
  _library.Close();
}

// The adapter is passed on unchecked, null included. Before Init the call is dropped and not
// remembered, so it has to be made again once the library is bound.
void AdLibrary::SetAdapter(void* adapter) {
  if (void* f = Entry(kVmSetWrapperAdapter)) Platform::EntryAs<AdapterFn>(f)(_server, adapter);
}

AdGameState AdLibrary::CreateGameState(int code) {
  void* f = Entry(kCreateGameState);
  return f ? Platform::EntryAs<GameStateFn>(f)(_server, code) : nullptr;
}

AdPlacement AdLibrary::CreatePlacement(int width, int height, bool flag, AdStatusCallback callback, void* user,
                                       AdGameState state) {
  void* f = Entry(kCreatePlacement);
  if (!f) return nullptr;
  // The path lives in a local string, so the pointer handed over is valid only until this function
  // returns.
  const std::string script = _basePath + "Scripts/vmInitial.js";
  return Platform::EntryAs<PlacementMakeFn>(f)(_server, script.c_str(), width, height, flag ? 1 : 0, callback, user,
                                               state);
}

namespace {

// A call on a placement: nothing without a bound entry point or a placement.
void Call(void* f, AdPlacement p) {
  if (f && p) Platform::EntryAs<PlacementFn>(f)(p);
}

// A 0 can be the library's own answer or mean that nothing could be asked; callers can't tell the
// two apart.
int Ask(void* f, AdPlacement p) { return f && p ? Platform::EntryAs<PlacementIntFn>(f)(p) : 0; }

}  // namespace

// Entry is looked up on each call, so these wrappers stay usable across Free and a new Init. A
// placement made before Free belongs to the old server, though, and the null test doesn't catch
// that.
void AdLibrary::Play(AdPlacement p) { Call(Entry(kPlayVmAd), p); }
void AdLibrary::Stop(AdPlacement p) { Call(Entry(kStopVmAd), p); }
void AdLibrary::Pause(AdPlacement p) { Call(Entry(kPauseVmAd), p); }
void AdLibrary::OnClick(AdPlacement p) { Call(Entry(kOnVmAdClick), p); }
void AdLibrary::Release(AdPlacement p) { Call(Entry(kReleaseVmAd), p); }
int AdLibrary::GetIsMute(AdPlacement p) { return Ask(Entry(kGetVmAdIsMute), p); }
int AdLibrary::GetWidth(AdPlacement p) { return Ask(Entry(kGetVmAdWidth), p); }
int AdLibrary::GetHeight(AdPlacement p) { return Ask(Entry(kGetVmAdHeight), p); }
int AdLibrary::GetIsLooping(AdPlacement p) { return Ask(Entry(kGetVmAdIsLooping), p); }
int AdLibrary::GetIsRunning(AdPlacement p) { return Ask(Entry(kGetVmAdIsRunning), p); }
int AdLibrary::CanClick(AdPlacement p) { return Ask(Entry(kCanVmAdClick), p); }

void AdLibrary::SetIsMute(AdPlacement p, bool mute) {
  void* f = Entry(kSetVmAdIsMute);
  if (f && p) Platform::EntryAs<SetIntFn>(f)(p, mute ? 1 : 0);
}

int AdLibrary::CheckPropSupport(AdPlacement p, int property) {
  void* f = Entry(kCheckVmAdPropSupport);
  return f && p ? Platform::EntryAs<PropFn>(f)(p, property) : 0;
}

const uint8_t* AdLibrary::Update(AdPlacement p) {
  void* f = Entry(kUpdateVmAd);
  if (!f || !p) return nullptr;
  // The library writes the picture's address here. Starting from null means that a call which
  // writes nothing reads as no picture. Nothing is copied, so the caller gets the library's own
  // pointer.
  const uint8_t* bits = nullptr;
  // The function type requires this second output, but its value is dropped; callers get the size
  // from GetWidth and GetHeight.
  uint32_t unused = 0;
  Platform::EntryAs<UpdateFn>(f)(p, &bits, &unused);
  return bits;
}

// ---------------------------------------------------------------- the names a game uses

bool VelmoraInit(const std::string& basePath) { return AdLibrary::Get().Init(basePath); }

void VelmoraFree() { AdLibrary::Get().Free(); }

void VelmoraSetAdapater(void* adapter) { AdLibrary::Get().SetAdapter(adapter); }
