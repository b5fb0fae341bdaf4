#pragma once
// The binding to the Flash player control library, found at run time by name.
// Twelve entry points are required; the two that answer an ExternalInterface
// call are optional. While the library is not bound every operation here
// answers at once with its empty value (0, null, false), so callers need no
// check of their own. The window messages a player window understands become
// SendMessage calls through the library's own window entry points; a library
// without them binds but can make no player window.
//
// Process-wide and main-thread only: the Framework loads it at start-up and
// frees it at shut-down, Flash members and the stage's movie calls use it.
#include <cstdint>
#include <string>

#include "stagekit2/platform/DynamicLibrary.h"
#include "stagekit2/platform/FlashPlayerAbi.h"

class ConfigFile;
class Debug;
struct SDL_Surface;

class FlashPlayerControl {
 public:
  static FlashPlayerControl& Get();

  // ---- the binding ----
  // Loads the library and resolves its entry points; true when every
  // required one is there (otherwise the library is let go again).
  bool Load();
  // Frees a bound library; 1 when it did, 0 when nothing was bound.
  int Unload();
  bool IsLoaded() const { return _bound; }
  // Whether the optional answer to ExternalInterface calls is there.
  bool CanSetReturnValue() const;

  // ---- entry points; each answers 0 / does nothing while unbound ----
  int RegisterWindowClassEx(const void* image, uint32_t size);
  int IsFlashInstalled();
  int RegisterWindowClass();
  uint32_t GetUsingFlashVersion();
  int UnregisterWindowClass();
  int SetEventListener(FlashWindow window, FlashEventListener listener, uintptr_t user);
  int Play(FlashWindow window);
  int Stop(FlashWindow window);
  void PutAudioVolume(int32_t volume);
  // Success when not negative; the reply (malloc'd by the library) becomes text.
  int32_t CallFunction(FlashWindow window, const std::u16string& request, std::u16string& reply);
  // False when the entry point is missing or the window is null.
  bool SetReturnValue(FlashWindow window, const std::string& answer);

  // ---- player windows ----
  // The window every player window is a child of (the application's).
  void SetParentWindow(void* parent) { _parent = parent; }
  void* GetParentWindow() const { return _parent; }
  // A player window at (0, 0); null when unbound or the library makes none.
  FlashWindow CreatePlayerWindow(int w, int h, uint32_t style = FLASH_STYLE_CHILD, uint32_t exStyle = 0);
  void DestroyPlayerWindow(FlashWindow window);
  // A plain message; 0 without a window.
  intptr_t Send(FlashWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // A message with a block: true when the player answered with a result of 0 or more.
  bool Send(FlashWindow window, uint32_t message, FlashMessageBlock& block);
  // Sends value; true on success.
  bool SendValue(FlashWindow window, uint32_t message, intptr_t value);
  // Asks for a value; true with value set on success.
  bool Ask(FlashWindow window, uint32_t message, intptr_t& value);
  // The current frame as a bitmap (delete it with DeleteBitmap); null on failure.
  FlashBitmap* GetFrameBitmap(FlashWindow window);
  void DeleteBitmap(FlashBitmap* bitmap);

  // ---- what the Framework asks of Flash ----
  // Load, then register the player window class from "flash9b.ocx" or
  // "flash8.ocx" in the working folder, else from the installed control.
  bool InitPlayer(Debug& log);
  // Unregisters the window class and unloads, when bound.
  void FreePlayer();
  // "Initialized flash version: a.b.c.d", when bound.
  void DumpVersion(Debug& log);
  // The sound-effect volume (0 to 128) for the player: volume x 655.35, truncated.
  void PutSoundVolume(int volume);
  static int32_t PlayerVolumeFor(int volume);

  // ---- picture helpers ----
  // Copies the rows of area (top-down frame coordinates) from 32-bit
  // bottom-up bits of a frame of frameW x frameH into surface at (toX, toY),
  // clipped to both; a surface that is not 32-bit gets nothing. False when
  // the surface could not be locked.
  static bool CopyUpsideDownRows(const uint32_t* bits, int frameW, int frameH, int areaX, int areaY, int areaW,
                                 int areaH, SDL_Surface* surface, int toX, int toY);
  // current directory + "\" + movie, as the player loads it.
  static std::string MoviePath(const std::u16string& movie);

  // ---- calls into a movie ----
  // The XML request of a call: <invoke name="NAME" returntype="xml"> with one
  // <string> element per argument inside <arguments> when there are any. The
  // name and arguments are escaped, so text with "<" or "&" stays text.
  static std::u16string InvokeRequest(const std::u16string& name, const std::u16string* arguments, int count);
  // Calls the function on the window; the reply, empty when the call failed.
  std::u16string Invoke(FlashWindow window, const std::u16string& name, const std::u16string* arguments, int count,
                        bool& ok);
  // Every key of the section as key "=" value "&": the flash variables of a movie.
  static std::u16string FlashVariables(ConfigFile& config, const std::u16string& section);

 private:
  FlashPlayerControl() = default;
  void* Entry(int index) const;
  void* Window(int index) const;

  Platform::DynamicLibrary _library;
  bool _bound = false;
  void* _parent = nullptr;
};

// The names the rest of the library knows the binding by.
bool LoadFlashPlayerControl();
int UnloadFlashPlayerControl();
bool IsFlashPlayerControlLoaded();
int SetFlashWindowListener(FlashWindow window, FlashEventListener listener, uintptr_t user);
