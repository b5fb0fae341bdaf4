/*
 * Binds the player library at run time and wraps its functions in methods that check the looked-up
 * address before calling it. Load fills two address tables; Entry and Window read them and answer
 * null until _bound is set, so a wrapper needs to test only its own address. Window messages go
 * through the plain Send; its block form adds a result slot, and SendValue and Ask build on that.
 * InitPlayer loads the library and then registers a window class, and FreePlayer undoes both in
 * reverse order. Static helpers copy frames and build the text of movie calls.
 */
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/core/ConfigRange.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "stagekit2/core/ConfigFile.h"
#include "stagekit2/core/Debug.h"
#include "stagekit2/core/File.h"
#include "stagekit2/core/MultiType.h"
#include "stagekit2/core/SurfacePixels.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/core/TextFormat.h"
#include "stagekit2/platform/Paths.h"

namespace {

// The control's entry points, in the order they are looked up.
enum ControlEntry {
  // These values index g_controlEntries, so both lists must keep the same order. An entry inserted
  // into only one of them would make later lookups call a function through the wrong type.
  kRegisterFlashWindowClassEx,
  kFPCIsFlashInstalled,
  kRegisterFlashWindowClass,
  kGetUsingFlashVersion,
  kUnregisterFlashWindowClass,
  kFPCSetEventListener,
  kFPC_Play,
  kFPC_Stop,
  kFPC_PutAudioVolume,
  kFPC_GetAudioVolume,
  kFPCCallFunctionW,
  kFPCCallFunctionBSTR,
  kFPCSetReturnValueA,
  kFPCSetReturnValueW,
  kControlEntryCount
};

// True marks a required entry. The two SetReturnValue entries may stay null in a bound library.
Platform::EntryPoint g_controlEntries[kControlEntryCount] = {
    {"RegisterFlashWindowClassEx", true, nullptr},
    {"FPCIsFlashInstalled", true, nullptr},
    {"RegisterFlashWindowClass", true, nullptr},
    {"GetUsingFlashVersion", true, nullptr},
    {"UnregisterFlashWindowClass", true, nullptr},
    {"FPCSetEventListener", true, nullptr},
    {"FPC_Play", true, nullptr},
    {"FPC_Stop", true, nullptr},
    {"FPC_PutAudioVolume", true, nullptr},
    {"FPC_GetAudioVolume", true, nullptr},
    {"FPCCallFunctionW", true, nullptr},
    {"FPCCallFunctionBSTR", true, nullptr},
    {"FPCSetReturnValueA", false, nullptr},
    {"FPCSetReturnValueW", false, nullptr},
};

// The player windows' own calls; without them the library binds but shows nothing.
enum WindowEntry { kFPCCreateWindow, kFPCDestroyWindow, kFPCSendMessage, kFPCDeleteBitmap, kWindowEntryCount };

// All four are optional, so a window method has to cope with a null address even while the library
// is bound.
Platform::EntryPoint g_windowEntries[kWindowEntryCount] = {
    {"FPCCreateWindow", false, nullptr},
    {"FPCDestroyWindow", false, nullptr},
    {"FPCSendMessage", false, nullptr},
    {"FPCDeleteBitmap", false, nullptr},
};

using RegisterExFn = int (*)(const void*, uint32_t);
using IntFn = int (*)();
using VersionFn = uint32_t (*)();
using ListenerFn = int (*)(FlashWindow, FlashEventListener, uintptr_t);
using WindowFn = int (*)(FlashWindow);
using VolumeFn = int (*)(int32_t);
using CallFn = int32_t (*)(FlashWindow, const char16_t*, char16_t**);
using ReturnValueFn = int (*)(FlashWindow, const char*);
using CreateWindowFn = FlashWindow (*)(uint32_t, uint32_t, int32_t, int32_t, int32_t, int32_t, void*);
using SendFn = intptr_t (*)(FlashWindow, uint32_t, uintptr_t, intptr_t);
using DeleteBitmapFn = void (*)(FlashBitmap*);

// The first file of the list that can be read, whole; false when none can.
bool ReadControlFile(std::vector<char>& bytes) {
  // The order is a preference: the second name is tried only when the first cannot be read.
  for (const char* name : {"flash9b.ocx", "flash8.ocx"}) {
    std::vector<unsigned char> read;
    if (!File::ReadBytes(Platform::ResolvePath(name), read)) continue;
    bytes.assign(read.begin(), read.end());
    return true;
  }
  return false;
}

}  // namespace

FlashPlayerControl& FlashPlayerControl::Get() {
  static FlashPlayerControl control;
  return control;
}

// Answering null while unbound keeps half-resolved addresses out of use during Load. The index is
// not checked and must be a ControlEntry below kControlEntryCount.
void* FlashPlayerControl::Entry(int index) const { return _bound ? g_controlEntries[index].address : nullptr; }

void* FlashPlayerControl::Window(int index) const { return _bound ? g_windowEntries[index].address : nullptr; }

// ---------------------------------------------------------------- binding

bool FlashPlayerControl::Load() {
  if (_bound) return true;
  _library.Open("FlashPlayerControl.dll");
  // Both tables are filled before the verdict, but only this result decides it, since the window
  // entries are optional.
  const bool all = Platform::ResolveEntryPoints(_library, g_controlEntries, kControlEntryCount);
  Platform::ResolveEntryPoints(_library, g_windowEntries, kWindowEntryCount);
  if (!all) {
    // Nothing is used from a library that lacks a required entry point.
    Platform::ClearEntryPoints(g_controlEntries, kControlEntryCount);
    // The addresses point into the library, so they are cleared before it closes.
    Platform::ClearEntryPoints(g_windowEntries, kWindowEntryCount);
    _library.Close();
    return false;
  }
  _bound = true;
  return true;
}

int FlashPlayerControl::Unload() {
  if (!_bound) return 0;
  // Cleared first, so Entry and Window already answer null while the tables and the library are
  // being released.
  _bound = false;
  Platform::ClearEntryPoints(g_controlEntries, kControlEntryCount);
  Platform::ClearEntryPoints(g_windowEntries, kWindowEntryCount);
  return _library.Close() ? 1 : 0;
}

bool FlashPlayerControl::CanSetReturnValue() const { return Entry(kFPCSetReturnValueA) != nullptr; }

// ---------------------------------------------------------------- entry points

int FlashPlayerControl::RegisterWindowClassEx(const void* image, uint32_t size) {
  void* f = Entry(kRegisterFlashWindowClassEx);
  return f ? Platform::EntryAs<RegisterExFn>(f)(image, size) : 0;
}

int FlashPlayerControl::IsFlashInstalled() {
  void* f = Entry(kFPCIsFlashInstalled);
  return f ? Platform::EntryAs<IntFn>(f)() : 0;
}

int FlashPlayerControl::RegisterWindowClass() {
  void* f = Entry(kRegisterFlashWindowClass);
  return f ? Platform::EntryAs<IntFn>(f)() : 0;
}

uint32_t FlashPlayerControl::GetUsingFlashVersion() {
  void* f = Entry(kGetUsingFlashVersion);
  return f ? Platform::EntryAs<VersionFn>(f)() : 0;
}

int FlashPlayerControl::UnregisterWindowClass() {
  void* f = Entry(kUnregisterFlashWindowClass);
  return f ? Platform::EntryAs<IntFn>(f)() : 0;
}

int FlashPlayerControl::SetEventListener(FlashWindow window, FlashEventListener listener, uintptr_t user) {
  void* f = Entry(kFPCSetEventListener);
  // A null window is answered here and does not reach the library, so 0 can also mean that no call
  // was made.
  return f && window ? Platform::EntryAs<ListenerFn>(f)(window, listener, user) : 0;
}

int FlashPlayerControl::Play(FlashWindow window) {
  void* f = Entry(kFPC_Play);
  return f && window ? Platform::EntryAs<WindowFn>(f)(window) : 0;
}

int FlashPlayerControl::Stop(FlashWindow window) {
  void* f = Entry(kFPC_Stop);
  return f && window ? Platform::EntryAs<WindowFn>(f)(window) : 0;
}

void FlashPlayerControl::PutAudioVolume(int32_t volume) {
  if (void* f = Entry(kFPC_PutAudioVolume)) Platform::EntryAs<VolumeFn>(f)(volume);
}

int32_t FlashPlayerControl::CallFunction(FlashWindow window, const std::u16string& request, std::u16string& reply) {
  reply.clear();
  void* f = Entry(kFPCCallFunctionBSTR);
  // Negative means failure, so a call that could not be made reads like one that failed.
  if (!f || !window) return -1;
  char16_t* answer = nullptr;
  const int32_t hr = Platform::EntryAs<CallFn>(f)(window, request.c_str(), &answer);
  if (answer) {
    // The text is kept only on success, but the buffer is freed either way, because a set answer
    // belongs to this method whatever the result.
    if (hr >= 0) reply.assign(answer, Text::Length(answer));
    std::free(answer);
  }
  return hr;
}

bool FlashPlayerControl::SetReturnValue(FlashWindow window, const std::string& answer) {
  void* f = Entry(kFPCSetReturnValueA);
  if (!f || !window) return false;
  // The library's own return value is dropped: true means the answer was handed over, not that it
  // was accepted.
  Platform::EntryAs<ReturnValueFn>(f)(window, answer.c_str());
  return true;
}

// ---------------------------------------------------------------- player windows

FlashWindow FlashPlayerControl::CreatePlayerWindow(int w, int h, uint32_t style, uint32_t exStyle) {
  void* f = Window(kFPCCreateWindow);
  // The library takes the extended style before the style, the reverse of this method's
  // parameters. _parent is read at creation, so SetParentWindow has to come first to have an
  // effect.
  return f ? Platform::EntryAs<CreateWindowFn>(f)(exStyle, style, 0, 0, w, h, _parent) : nullptr;
}

void FlashPlayerControl::DestroyPlayerWindow(FlashWindow window) {
  void* f = Window(kFPCDestroyWindow);
  if (f && window) Platform::EntryAs<WindowFn>(f)(window);
}

intptr_t FlashPlayerControl::Send(FlashWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  void* f = Window(kFPCSendMessage);
  return f && window ? Platform::EntryAs<SendFn>(f)(window, message, wParam, lParam) : 0;
}

bool FlashPlayerControl::Send(FlashWindow window, uint32_t message, FlashMessageBlock& block) {
  // The result starts at -1, so a player that ignores the message counts as failed. It is read as
  // soon as the send returns, so the answer has to be written within the call.
  block.result = -1;
  if (!Window(kFPCSendMessage) || !window) return false;
  Send(window, message, 0, reinterpret_cast<intptr_t>(&block));
  return block.result >= 0;
}

bool FlashPlayerControl::SendValue(FlashWindow window, uint32_t message, intptr_t value) {
  FlashMessageBlock block{value, -1};
  return Send(window, message, block);
}

bool FlashPlayerControl::Ask(FlashWindow window, uint32_t message, intptr_t& value) {
  FlashMessageBlock block{0, -1};
  // On failure value keeps what the caller put in it, which is why GetFrameBitmap starts from 0.
  if (!Send(window, message, block)) return false;
  value = block.value;
  return true;
}

FlashBitmap* FlashPlayerControl::GetFrameBitmap(FlashWindow window) {
  intptr_t value = 0;
  if (!Ask(window, FPCM_GET_FRAME_BITMAP, value)) return nullptr;
  return reinterpret_cast<FlashBitmap*>(value);
}

void FlashPlayerControl::DeleteBitmap(FlashBitmap* bitmap) {
  void* f = Window(kFPCDeleteBitmap);
  if (f && bitmap) Platform::EntryAs<DeleteBitmapFn>(f)(bitmap);
}

// ---------------------------------------------------------------- Framework services

bool FlashPlayerControl::InitPlayer(Debug& log) {
  // The failures further down leave the library bound, so FreePlayer still has it to unload.
  if (!Load()) return false;
  std::vector<char> image;
  // A readable control file settles the matter: if its registration fails, the installed control
  // is not tried. That one is used only when neither file can be read.
  if (ReadControlFile(image)) {
    if (RegisterWindowClassEx(image.data(), static_cast<uint32_t>(image.size())) != 0) return true;
    log.DebugOut(u"Error : RegisterFlashWindowClassEx() failed.");
    return false;
  }
  if (!IsFlashInstalled()) return false;
  if (RegisterWindowClass() != 0) return true;
  log.DebugOut(u"Error : RegisterFlashWindowClass() failed.");
  return false;
}

void FlashPlayerControl::FreePlayer() {
  if (!_bound) return;
  // This must precede Unload, after which the address is gone and the call would do nothing.
  UnregisterWindowClass();
  Unload();
}

void FlashPlayerControl::DumpVersion(Debug& log) {
  if (!_bound) return;
  const uint32_t v = GetUsingFlashVersion();
  // Each part is one byte, highest first: 0x09002F00 prints as 9.0.47.0.
  log.DebugOut(Text::Format(u"Initialized flash version: %d.%d.%d.%d", static_cast<int>(v >> 24),
                                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                  static_cast<int>(v & 0xFF)));
}

// A volume of 50 gives 32767.5, cut to 32767, and 128 gives 83884.8, cut to 83884. Nothing is
// clamped here, so the range is up to the caller.
int32_t FlashPlayerControl::PlayerVolumeFor(int volume) { return static_cast<int32_t>(volume * 655.35); }

void FlashPlayerControl::PutSoundVolume(int volume) {
  if (_bound) PutAudioVolume(PlayerVolumeFor(volume));
}

// ---------------------------------------------------------------- picture helpers

bool FlashPlayerControl::CopyUpsideDownRows(const uint32_t* bits, int frameW, int frameH, int areaX, int areaY,
                                            int areaW, int areaH, SDL_Surface* surface, int toX, int toY) {
  // Having nothing to copy counts as success; false is kept for a surface that could not be
  // locked, which CopyFrame reports as a failed copy.
  if (!bits || !surface || frameW <= 0 || frameH <= 0) return true;
  if (surface->format->BytesPerPixel != 4) return true;
  // Clip the area to the frame, then to the surface.
  int x0 = std::max(areaX, 0);
  int y0 = std::max(areaY, 0);
  int x1 = std::min(areaX + areaW, frameW);
  int y1 = std::min(areaY + areaH, frameH);
  // These turn a frame coordinate into a surface one. With areaX 0 and toX -5, dx is -5, so x0
  // rises to 5 and frame column 5 lands in surface column 0.
  const int dx = toX - areaX, dy = toY - areaY;
  x0 = std::max(x0, -dx);
  y0 = std::max(y0, -dy);
  x1 = std::min(x1, surface->w - dx);
  y1 = std::min(y1, surface->h - dy);
  // Tested before locking, so an empty overlap needs no lock and the copy below gets a positive
  // width.
  if (x0 >= x1 || y0 >= y1) return true;
  SurfacePixels pixels(surface);
  if (!pixels.Ok()) return false;
  for (int y = y0; y < y1; ++y) {
    // Bottom-up bits store the top row last: in a frame 600 high, y 0 reads stored row 599. Rows
    // are taken to lie exactly frameW pixels apart. The size_t cast keeps the product from being
    // computed in int.
    const uint32_t* from = bits + static_cast<size_t>(frameH - 1 - y) * frameW + x0;
    std::copy(from, from + (x1 - x0), pixels.Row32(y + dy) + x0 + dx);
  }
  return true;
}

std::string FlashPlayerControl::MoviePath(const std::u16string& movie) {
  // Beside the working folder's own files; from the root when it cannot be told.
  const std::string folder = Platform::WorkingFolder();
  return Platform::ResolvePath((folder.empty() ? std::string("/") : folder) + Text::Narrow(movie));
}

// ---------------------------------------------------------------- calls into a movie

namespace {

// Escaping while walking the input keeps the ampersand of an inserted entity from being escaped
// again. Quotes are covered because the name goes into a quoted attribute.
void AppendEscaped(std::u16string& out, const std::u16string& text) {
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&apos;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::u16string FlashPlayerControl::InvokeRequest(const std::u16string& name, const std::u16string* arguments,
                                                 int count) {
  std::u16string request = u"<invoke name=\"";
  AppendEscaped(request, name);
  request += u"\" returntype=\"xml\">";
  // A null array is treated like a count of 0, and the arguments element is left out altogether.
  if (count > 0 && arguments) {
    request += u"<arguments>";
    for (int i = 0; i < count; ++i) {
      request += u"<string>";
      AppendEscaped(request, arguments[i]);
      request += u"</string>";
    }
    request += u"</arguments>";
  }
  request += u"</invoke>";
  return request;
}

std::u16string FlashPlayerControl::Invoke(FlashWindow window, const std::u16string& name,
                                          const std::u16string* arguments, int count, bool& ok) {
  std::u16string reply;
  // The flag tells a failed call from one that succeeded with an empty reply, since both return an
  // empty string.
  ok = CallFunction(window, InvokeRequest(name, arguments, count), reply) >= 0;
  return ok ? reply : std::u16string();
}

std::u16string FlashPlayerControl::FlashVariables(ConfigFile& config, const std::u16string& section) {
  std::u16string text;
  // Keys a and b with the values 1 and 2 give "a=1&b=2&": the last ampersand stays. A section
  // without keys gives an empty text.
  for (const std::u16string& key : config.GetKeysInSection(section)) {
    text += key;
    text += u"=";
    text += static_cast<std::u16string>(ConfigRange::Text(&config, section, key, u"NoDefault"));
    text += u"&";
  }
  return text;
}

// ---------------------------------------------------------------- the names callers use

bool LoadFlashPlayerControl() { return FlashPlayerControl::Get().Load(); }

// Acts on the one shared instance, so a single call unbinds the library for all users, however
// many times it was loaded.
int UnloadFlashPlayerControl() { return FlashPlayerControl::Get().Unload(); }

bool IsFlashPlayerControlLoaded() { return FlashPlayerControl::Get().IsLoaded(); }

int SetFlashWindowListener(FlashWindow window, FlashEventListener listener, uintptr_t user) {
  return FlashPlayerControl::Get().SetEventListener(window, listener, user);
}
