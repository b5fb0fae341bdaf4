#pragma once
// The fake Flash player control and ad-serving libraries the binding tests
// bind (built by tests/members/CMakeLists.txt, one folder per variant), and
// a handle on the same loaded copy to steer the fake and read its call log.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "stagekit2/core/Debug.h"
#include "stagekit2/members/AdLibrary.h"
#include "stagekit2/members/FlashMovieScreen.h"
#include "stagekit2/members/FlashPlayerControl.h"
#include "stagekit2/platform/DynamicLibrary.h"
#include "tests/support/TestSupport.h"

namespace fakelib {

inline std::string Folder(const std::string& variant) { return std::string(SK_FAKE_LIBS) + "/" + variant; }

// Opens the fake the binding will find (or has found) in variant's folder.
class Fake {
 public:
  Fake(const std::string& variant, const char* library, const char* prefix) : _prefix(prefix) {
    Platform::DynamicLibrary::SetLibraryFolder(Folder(variant));
    EXPECT_TRUE(_library.Open(library)) << variant;
    Reset();
  }
  std::string Log() const {
    auto f = reinterpret_cast<const char* (*)()>(Symbol("Log"));
    return f ? f() : "";
  }
  void Reset() {
    if (auto f = reinterpret_cast<void (*)()>(Symbol("Reset"))) f();
  }
  void Set(const char* name, long value) {
    if (auto f = reinterpret_cast<void (*)(const char*, long)>(Symbol("Set"))) f(name, value);
  }
  void* Symbol(const std::string& name) const { return _library.Symbol((_prefix + name).c_str()); }

 private:
  Platform::DynamicLibrary _library;
  std::string _prefix;
};

class FakeFlash : public Fake {
 public:
  explicit FakeFlash(const std::string& variant = "flash_full")
      : Fake(variant, "FlashPlayerControl.dll", "FakeFlash") {}
  FlashWindow LastWindow() const {
    auto f = reinterpret_cast<FlashWindow (*)()>(Symbol("LastWindow"));
    return f ? f() : nullptr;
  }
  void Notify(FlashWindow window, FlashNotifyHeader* header) {
    if (auto f = reinterpret_cast<void (*)(FlashWindow, FlashNotifyHeader*)>(Symbol("Notify"))) f(window, header);
  }
};

class FakeAds : public Fake {
 public:
  explicit FakeAds(const std::string& variant = "ads_full") : Fake(variant, "VmAdServingT25.dll", "FakeAd") {}
  void Status(unsigned long status, unsigned long flags) {
    if (auto f = reinterpret_cast<void (*)(unsigned long, unsigned long)>(Symbol("Status"))) f(status, flags);
  }
};

// Leaves no binding, player window or library folder behind for the next test.
class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::_AllowDebugDotText = true;
    Release();
  }
  void TearDown() override { Release(); }
  static void Release() {
    FlashMovieScreen::Get().CloseFullScreen();
    FlashMovieScreen::Get().CloseBackground();
    FlashPlayerControl::Get().Unload();
    AdLibrary::Get().Free();
    Platform::DynamicLibrary::SetLibraryFolder("");
  }
  // No library anywhere: the folder holds none and the system has none.
  static void NoLibraries() { Platform::DynamicLibrary::SetLibraryFolder(Folder("none")); }
};

using sktest::LogText;

// The fake Flash player's frames: top-down (x, y) holds this.
inline Uint32 FramePixel(int x, int y) { return 0xFF000000u | (Uint32(y) << 12) | Uint32(x); }

// Lines of the fake's log from the first one that starts with from.
inline std::string From(const std::string& log, const std::string& from) {
  const size_t at = log.find(from);
  return at == std::string::npos ? std::string() : log.substr(at);
}

}  // namespace fakelib
