#include "stagekit2/stage/AppServices.h"

AppServices* AppServices::Get() {
  // Only the application that says it serves these layers is one: the
  // registration is core's, made for any application object.
  Application* app = Application::GetApplication();
  return app && app->ServesLayersAbove() ? static_cast<AppServices*>(app) : nullptr;
}

AppScreen* RunningApp::Screen() { return AppServices::Get(); }

AppInput* RunningApp::Input() { return AppServices::Get(); }

AppStages* RunningApp::Stages() { return AppServices::Get(); }

AppGame* RunningApp::Game() { return AppServices::Get(); }

AppSound* RunningApp::Sound() { return AppServices::Get(); }

bool RunningApp::HighDetail() {
  AppScreen* screen = Screen();
  return screen ? screen->GetHighDetail() : true;
}

bool RunningApp::HasInputFocus() {
  AppInput* input = Input();
  return input ? input->HasInputFocus() : true;
}
