#include "stagekit2/core/Thread.h"

#include "stagekit2/core/Text.h"
#include "stagekit2/platform/ThreadName.h"

Thread::Thread() { SetName(u"Thread"); }

Thread::Thread(MessageHandler* parent) : MessageHandler(parent) { SetName(u"Thread"); }

Thread::~Thread() {
  if (m_running) {
    m_running = false;
    Thread::OnStop();  // a subclass's hook is gone by now
  }
  Join();
}

void Thread::Join() {
  if (!m_thread) return;
  SDL_WaitThread(m_thread, nullptr);
  m_thread = nullptr;
  m_threadId = 0;
}

void Thread::StopAndWait() {
  if (m_running) Stop();
  Join();
}

SDL_Thread* Thread::GetThread() { return m_thread; }
uint32_t Thread::GetThreadID() { return m_threadId; }

void Thread::Start() {
  if (m_running) return;
  // A thread stopped earlier has been told to end; collect it before
  // starting the next, so no finished thread is left unjoined.
  Join();
  m_running = true;
  m_returnValue = 0;
  OnStart();
  m_thread = SDL_CreateThread(&Thread::ThreadFunction, this);
  if (!m_thread) {
    DebugVar2(-1, u"Thread could not be created: %ls", Text::Widen(SDL_GetError()).c_str());
    m_running = false;
    return;
  }
  m_threadId = SDL_GetThreadID(m_thread);
}

void Thread::Stop() {
  m_running = false;
  OnStop();
}

void Thread::Pause() {
  m_paused = true;
  OnPause();
}

void Thread::Resume() {
  m_paused = false;
  OnResume();
}

void Thread::Kill() {
  // Stopped through Stop, so that a body asleep waiting for work is woken.
  Stop();
  if (!m_thread) return;
  Join();
  m_executing = false;
  m_returnValue = -1;
}

bool Thread::IsExecuting() { return m_executing; }
bool Thread::IsPaused() { return m_paused; }
bool Thread::IsRunning() { return m_running; }
int Thread::GetReturnValue() { return m_returnValue; }

int Thread::OnExecute() {
  m_returnValue = 0;
  return 0;
}

void Thread::OnStart() {}
void Thread::OnStop() {}
void Thread::OnPause() {}
void Thread::OnResume() {}

int Thread::ThreadFunction(void* object) {
  auto* thread = static_cast<Thread*>(object);
  Platform::NameThisThread(Text::Narrow(thread->GetName()));
  thread->m_executing = true;
  const int result = thread->OnExecute();
  // A body that ended by itself is stopped (and its hook run) before it
  // reports that it no longer executes, so a watcher never sees a finished
  // thread whose stop has not happened yet.
  if (thread->m_running) thread->Stop();
  thread->m_executing = false;
  return result;
}
