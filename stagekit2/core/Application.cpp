#include "stagekit2/core/Application.h"

#include <vector>

#include "stagekit2/core/ImeHandler.h"
#include "stagekit2/core/JoystickXInput.h"
#include "stagekit2/core/Text.h"
#include "stagekit2/platform/FramePause.h"
#include "stagekit2/platform/Ticks.h"

Application* Application::_theApplication = nullptr;
std::atomic<bool> Application::_quit{false};
std::atomic<int> Application::_quitCode{0};
uint32_t Application::_idleTime = 0;
bool Application::_allowDropShadows = true;
bool Application::_allowDialogDropShadows = true;
JoystickXInput* Application::_joysticks[kPadCount] = {};
ImeHandler* Application::_ime = nullptr;

Application::Application() {
  SetName(u"Application");
  _quit = false;
  _quitCode = 0;
  _idleTime = 0;
  if (_theApplication) {
    _quit = true;
    _quitCode = -2;
  }
  SetApplication(this);
  m_seed = Ticks::Now();

  if (SDL_Init(SDL_INIT_EVERYTHING) != 0) {
    // SDL's own reason always: without it the log says only that it failed.
    DebugVar2(-1, u"Failed to Init SDL: %ls", Text::Widen(SDL_GetError()).c_str());
    _quit = true;
    _quitCode = -1;
  } else {
    // Nothing here sets SDL timers, and SDL's timer part keeps a thread that
    // wakes every millisecond for them: it goes (the tick count stays).
    SDL_QuitSubSystem(SDL_INIT_TIMER);
  }
  SDL_EnableUNICODE(1);
  SDL_EnableKeyRepeat(500, 60);
}

Application::~Application() {
  if (_theApplication == this) _theApplication = nullptr;
}

void Application::SetApplication(Application* app) { _theApplication = app; }

bool Application::OnInit(int, char**) {
  DebugInit();
  for (JoystickXInput*& pad : _joysticks) {
    delete pad;  // left over only when a previous run never reached OnExit
    pad = new JoystickXInput();
  }
  JoystickXInput::Initialize(true);
  for (int i = 0; i < kPadCount; ++i) _joysticks[i]->SetID(i);
  return true;
}

void Application::OnExit() {
  JoystickXInput::Shutdown();
  for (JoystickXInput*& pad : _joysticks) {
    delete pad;
    pad = nullptr;
  }
  if (_quitCode == 0)
    DebugOut(u"Exiting with code ", 0);
  else if (GetDebugVarFlag())
    DebugVar2(-1, u"Exiting (Possibly Abnormally) with code %d", _quitCode.load());
}

void Application::OnEvent(SDL_Event*) {}
void Application::OnIdle(unsigned int) {}
void Application::DoIt() {}
unsigned int Application::GetSeed() { return m_seed; }

void Application::OnIdle() {
  if (_theApplication) _theApplication->RunIdleStep();
}

void Application::RunIdleStep() {
  const uint32_t now = Ticks::Now();
  if (_idleTime == 0) {
    _idleTime = now;
    OnIdle(0u);
  } else {
    OnIdle(now - _idleTime);
  }
}

int Application::Execute(int argc, char** argv) {
  Application* app = _theApplication;
  if (!app) return -3;
  if (!app->OnInit(argc, argv)) {
    app->OnExit();
    return -4;
  }

  while (!_quit) {
    Platform::FramePause::FrameBegins();
    int taken = 0;
    bool motionKept = false;
    SDL_Event keptMotion{};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ++taken;
      if (event.type == SDL_QUIT) {
        _quit = true;
        break;  // later events stay queued
      }
      // A burst of motion costs one handler call: the last one of the burst.
      // A button ends the burst, so that a press is handled where the
      // pointer stands when it comes, not where it stood before.
      if (event.type == SDL_MOUSEMOTION) {
        keptMotion = event;
        motionKept = true;
      } else {
        if (motionKept && (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)) {
          app->OnEvent(&keptMotion);
          motionKept = false;
        }
        app->OnEvent(&event);
      }
      _idleTime = 0;
    }

    PollPads(app);

    if (_quit) break;
    if (_ime) _ime->ImeCheck();
    if (taken == 0)
      app->RunIdleStep();
    else if (motionKept)
      app->OnEvent(&keptMotion);
    app->DoIt();
    // The frame's log lines reach the file now: the last ones before a hang
    // are the ones a designer needs. Nothing written, nothing done.
    Debug::DebugFlush();
  }

  app->OnExit();
  return _quitCode;
}

void Application::PollPads(Application* app) {
  for (int i = 0; i < kPadCount; ++i) {
    JoystickXInput* pad = _joysticks[i];
    if (!pad) continue;
    pad->UpdateJoystickState();
    if (!pad->IsConnected()) continue;
    std::vector<SDL_Event*> events;
    pad->Joystick_PollEvent(&events, i);
    // The loop owns the records; handlers must not keep them.
    for (SDL_Event* e : events) {
      app->OnEvent(e);
      delete e;
    }
  }
}

void Application::Quit(int code) {
  _quitCode = code;
  _quit = true;
}

bool Application::IsQuitting() { return _quit; }
int Application::GetQuitCode() { return _quitCode; }
Application* Application::GetApplication() { return _theApplication; }

JoystickXInput* Application::GetJoystick(int index) {
  if (index < 0 || index >= kPadCount) return nullptr;
  JoystickXInput* pad = _joysticks[index];
  return pad && pad->IsConnected() ? pad : nullptr;
}

ImeHandler* Application::GetIme() { return _ime; }
void Application::SetIme(ImeHandler* ime) { _ime = ime; }

void Application::AllowDropShadows(bool on) { _allowDropShadows = on; }
void Application::AllowDialogDropShadows(bool on) { _allowDialogDropShadows = on; }
bool Application::DropShadowsAllowed() { return _allowDropShadows; }
bool Application::DialogDropShadowsAllowed() { return _allowDropShadows && _allowDialogDropShadows; }
