#pragma once
// Tanglor 3's application object: the game's name, version and window, and
// the screen flow that runs on the main stage. Until the game's own screens
// exist, the flow is the library's main menu: the splash pages, the menu's
// resources loading behind the loading animation, the menu itself, and the
// quit sequence of the quit button and the close box.
#include <string>

#include "stagekit2/core/Framework.h"

class MainMenuScript;

class MyFramework : public Framework {
 public:
  MyFramework();
  ~MyFramework() override;
  MyFramework(const MyFramework&) = delete;
  MyFramework& operator=(const MyFramework&) = delete;

  // The one application object of the process, or null.
  static MyFramework* GetInstance() { return s_instance; }

  bool OnInit(int argc, char** argv) override;
  // The frame of the library, then the script's own per-frame step.
  void DoIt() override;

  std::u16string GetGameName() override { return u"MyFramework"; }
  // The window is 1024 x 768 whatever game.cfg says.
  int GetAppWidth() override { return 1024; }
  int GetAppHeight() override { return 768; }
  int GetCPUThreshold() override { return 600; }

  MainMenuScript* GetMyScript() const { return _myScript; }

 private:
  static MyFramework* s_instance;
  std::u16string _windowTitle;
  MainMenuScript* _myScript = nullptr;
};
