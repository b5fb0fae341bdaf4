#pragma once
// Tanglor 3's application object: the game's name, version and window, and
// the screen flow MyScript that runs on the main stage from the first frame
// to the last.
#include <string>

#include "stagekit2/app/Framework.h"
#include "tanglor3/shell/GameFactory.h"

class MyScript;

class MyFramework : public Framework {
 public:
  // The screen flow builds its games from factory's table.
  explicit MyFramework(const GameFactory& factory = GameFactory::Shipped());
  ~MyFramework() override;
  MyFramework(const MyFramework&) = delete;
  MyFramework& operator=(const MyFramework&) = delete;

  // The one application object of the process, or null.
  static MyFramework* GetInstance() { return s_instance; }

  bool OnInit(int argc, char** argv) override;
  // The frame of the library, then the script's own per-frame step.
  void DoIt() override;

  std::u16string GetGameName() override { return u"MyFramework"; }
  // The window is 1024 x 768 whatever game.cfg says; every screen of the
  // game is laid out for it.
  static constexpr int kScreenW = 1024;
  static constexpr int kScreenH = 768;
  int GetAppWidth() override { return kScreenW; }
  int GetAppHeight() override { return kScreenH; }
  int GetCPUThreshold() override { return 600; }

  MyScript* GetMyScript() const { return _myScript; }

 private:
  static MyFramework* s_instance;
  std::u16string _windowTitle;
  const GameFactory& _factory;
  MyScript* _myScript = nullptr;
};
