#pragma once
// The binding to the ad-serving library, found at run time by name. The
// twenty-three required entry points must all be there (five game-state ones
// are optional); then the server is made and set up from the base folder's
// "Scripts/vmConfig.js". While the library is not bound every operation here
// returns at once with its empty value (0, null), whatever the caller passes.
// Process-wide and main-thread only.
#include <cstdint>
#include <string>

#include "stagekit2/platform/AdServingAbi.h"
#include "stagekit2/platform/DynamicLibrary.h"

class AdLibrary {
 public:
  static AdLibrary& Get();

  // True at once when already bound (the first base folder stays).
  bool Init(const std::string& basePath);
  void Free();
  bool IsLoaded() const { return _loaded; }
  void SetAdapter(void* adapter);
  const std::string& GetBasePath() const { return _basePath; }

  // ---- server ----
  AdGameState CreateGameState(int code);
  // basePath + "Scripts/vmInitial.js" opens the placement; null = no ad.
  AdPlacement CreatePlacement(int width, int height, bool flag, AdStatusCallback callback, void* user,
                              AdGameState state);

  // ---- a placement; each does nothing and answers 0 for a null placement too ----
  void Play(AdPlacement p);
  void Stop(AdPlacement p);
  void Pause(AdPlacement p);
  // The ad's current picture: 24-bit, width x 3 bytes a row, bottom row first; null when none.
  const uint8_t* Update(AdPlacement p);
  int GetIsMute(AdPlacement p);
  void SetIsMute(AdPlacement p, bool mute);
  int GetWidth(AdPlacement p);
  int GetHeight(AdPlacement p);
  int GetIsLooping(AdPlacement p);
  int GetIsRunning(AdPlacement p);
  int CanClick(AdPlacement p);
  void OnClick(AdPlacement p);
  void Release(AdPlacement p);
  int CheckPropSupport(AdPlacement p, int property);

 private:
  AdLibrary() = default;
  void* Entry(int index) const;

  Platform::DynamicLibrary _library;
  bool _loaded = false;
  AdServer _server = nullptr;
  std::string _basePath;
};

// The names a game binds the ad library with.
bool VelmoraInit(const std::string& basePath);
void VelmoraFree();
void VelmoraSetAdapater(void* adapter);
