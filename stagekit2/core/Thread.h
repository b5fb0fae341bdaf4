#pragma once
// One worker thread behind a small object. Start, Stop, Pause and Resume set
// flags that the body (OnExecute) polls; the hooks let a subclass react.
// The flags are read by one thread and written by another, so they are atomic.
#include <SDL.h>
#include <SDL_thread.h>

#include <atomic>
#include <cstdint>

#include "stagekit2/core/MessageHandler.h"

class Thread : public MessageHandler {
 public:
  Thread();
  explicit Thread(MessageHandler* parent);
  // Clears running and waits for the body to return.
  ~Thread() override;

  virtual SDL_Thread* GetThread();
  virtual uint32_t GetThreadID();
  // Nothing when already running.
  virtual void Start();
  // Asks the body to end; does not wait.
  virtual void Stop();
  virtual void Pause();
  virtual void Resume();
  virtual bool IsExecuting();
  virtual bool IsPaused();
  virtual bool IsRunning();
  // Ends the thread: stops the body, waits for it, and leaves the return
  // value -1. Never cuts the body off mid-way, where it might hold a lock.
  virtual void Kill();
  virtual int GetReturnValue();

  // The body, run on the thread; the base does nothing and returns 0.
  virtual int OnExecute();
  virtual void OnStart();
  virtual void OnStop();
  virtual void OnPause();
  virtual void OnResume();

 protected:
  // The SDL thread entry; its argument is the Thread object.
  static int ThreadFunction(void* thread);
  void SetReturnValue(int value) { m_returnValue = value; }
  // Stops the body and waits for its thread to end. A subclass whose body
  // calls virtual operations does this first in its own destructor, before
  // its part of the object is gone.
  void StopAndWait();

 private:
  void Join();

  std::atomic<bool> m_running{false};
  std::atomic<int> m_returnValue{0};
  SDL_Thread* m_thread = nullptr;  // touched by the controlling thread only
  std::atomic<uint32_t> m_threadId{0};
  std::atomic<bool> m_executing{false};
  std::atomic<bool> m_paused{false};
};
