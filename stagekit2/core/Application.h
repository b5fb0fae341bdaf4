#pragma once
// The process's one application object and its main loop. The program
// builds the object (SDL starts here), runs Execute, deletes the object and
// ends with the status Execute returned. The loop never sleeps: each pass
// drains SDL's queue, polls the four game pads, calls OnIdle (passes without
// events) or routes the pass's last mouse motion, then DoIt. A mouse button
// routes the motion kept before it first, so that it acts where the pointer
// stands.
#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "stagekit2/core/MessageHandler.h"

class ImeHandler;
class JoystickXInput;

class Application : public MessageHandler {
 public:
  static constexpr int kPadCount = 4;

  // Registers this object; a second live object makes the program quit
  // with -2, a failed SDL start with -1.
  Application();
  // Forgets the registration, so nothing reaches a deleted object.
  ~Application() override;

  // Writes the log banner and creates and starts the pad readers.
  virtual bool OnInit(int argc, char** argv);
  virtual void OnEvent(SDL_Event* event);
  // Milliseconds since the first event-free pass of the current idle stretch.
  virtual void OnIdle(unsigned int elapsed);
  // Stops and frees the pad readers; logs the exit code.
  virtual void OnExit();
  virtual void DoIt();
  virtual unsigned int GetSeed();
  // True when a host program embeds the game and owns its window; the video
  // wrapper then hands out surfaces of its own in place of the screen's.
  virtual bool IsEmbeddedInQuarl3Host() { return false; }
  // True for the application the layers above serve through their own
  // interfaces; the registration below is then the one they ask.
  virtual bool ServesLayersAbove() const { return false; }

  // The idle step for a caller that drives its own loop.
  void OnIdle();

  // The main loop. Returns the quit code; -3 with no application object,
  // -4 when OnInit fails.
  static int Execute(int argc, char** argv);
  // Ends the loop at the end of the current pass; safe from any thread.
  // The quit code of a game that found its content lacking once it ran (the
  // menu's fonts would not open), having said which on standard error.
  static constexpr int kQuitContentLacking = -6;
  static void Quit(int code);
  static bool IsQuitting();
  static int GetQuitCode();
  // The one registration of the running application, for every layer.
  static Application* GetApplication();
  // The reader of a connected pad, else null.
  static JoystickXInput* GetJoystick(int index);
  static ImeHandler* GetIme();
  // The IME slot; borrowed. The library never fills it by itself.
  static void SetIme(ImeHandler* ime);

  static void AllowDropShadows(bool on);
  static void AllowDialogDropShadows(bool on);
  static bool DropShadowsAllowed();
  // Only when both switches are on.
  static bool DialogDropShadowsAllowed();

 protected:
  // For a host that drives its own loop: the quit flag and the start of the
  // idle stretch, set directly.
  static void SetQuitFlag(bool quit) { _quit = quit; }
  static void SetIdleTime(uint32_t ms) { _idleTime = ms; }

 private:
  static void SetApplication(Application* app);
  static void PollPads(Application* app);
  void RunIdleStep();

  uint32_t m_seed = 0;

  static Application* _theApplication;
  static std::atomic<bool> _quit;
  static std::atomic<int> _quitCode;
  static uint32_t _idleTime;
  static bool _allowDropShadows;
  static bool _allowDialogDropShadows;
  static JoystickXInput* _joysticks[kPadCount];
  static ImeHandler* _ime;
};
