#include "tanglor3/shell/MyFramework.h"

#include "stagekit2/core/Application.h"
#include "stagekit2/core/ConfigFileGame.h"
#include "stagekit2/dialogs/CastMemberDialog.h"
#include "stagekit2/platform/CloseRequests.h"
#include "stagekit2/stage/AnimationManager.h"
#include "tanglor3/shell/MyScript.h"
#include "tanglor3/shell/SplashFurniture.h"

MyFramework* MyFramework::s_instance = nullptr;

MyFramework::MyFramework(const GameFactory& factory) : _factory(factory) {
  s_instance = this;
  _windowTitle = u"Tanglor 3";
  SetMyTitle(_windowTitle);
  // The games' developer captions stay hidden unless OnInit unlocks them.
  LockTitle(true);
  CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
  // The release the build names (the package's version too).
  Debug::SetProductVersion(u"" TANGLOR3_VERSION);
  Debug::SetProductName(u"_gameName");
  Debug::SetProductNameShort(u"T3");
  // The studio splash's pictures decode while audio and the window open.
  SplashFurniture::Prefetch();
}

MyFramework::~MyFramework() {
  delete _myScript;
  _myScript = nullptr;
  if (s_instance == this) s_instance = nullptr;
}

bool MyFramework::OnInit(int argc, char** argv) {
  Application::AllowDropShadows(true);
  if (!Framework::OnInit(argc, argv)) return false;
  AnimationManager* stage = GetAnimationManager();
  _myScript = new MyScript(stage->GetClock(), _factory);
  stage->SetScript(_myScript);
  if (GetGameOptions() && GetGameOptions()->_inDevelopment != 0) LockTitle(false);
  return true;
}

void MyFramework::DoIt() {
  // A close request of the desktop session takes the close box's way.
  if (Platform::TakeCloseRequest()) {
    SDL_Event close{};
    close.type = SDL_QUIT;
    OnWindowEvent(close);
  }
  Framework::DoIt();
  if (_myScript) _myScript->DoIt();
}
