/*
 * Keeps one active back end and a queue of its events behind plain C functions. Both init
 * functions probe and start a back end, then hand its name and callbacks to a single shared
 * Module. Events are appended by InputMethod_PostEvent and read from the head with the GetCurrent
 * functions, which leave the queue alone until InputMethod_MoveNextEvent drops that head. Failed
 * allocations in activation and posting are turned into result codes.
 */
#include "stagekit2/core/InputMethod.h"

#include <deque>
#include <new>
#include <optional>
#include <string>

namespace {

// Text is absent for opened and closed events, which differs from a composition whose text is
// empty.
struct MethodEvent {
  uint32_t type;
  // A zero-terminated copy for the events that carry text.
  std::optional<std::u16string> text;
  int32_t position;
};


// The callbacks may be null and are checked before each call.
struct Module {
  bool active = false;
  std::string name;
  void (*quit)() = nullptr;
  void (*reset)() = nullptr;
  std::deque<MethodEvent> queue;
};

Module& TheModule() {
  static Module module;
  return module;
}

void Activate(const char* name, void (*quit)(), void (*reset)()) {
  Module& m = TheModule();
  // Anything queued before activation, including events posted during the back end's init, is
  // discarded here.
  m.queue.clear();
  m.name = name ? name : "";
  m.quit = quit;
  m.reset = reset;
  // Set last: if copying the name throws, the module has not become active.
  m.active = true;
}

// Activate, answering 0; 2 when there is no memory for it, after the
// backend's quit has run and nothing is left active.
int ActivateOrQuit(const char* name, void (*quit)(), void (*reset)()) {
  try {
    Activate(name, quit, reset);
  } catch (const std::bad_alloc&) {
    // The back end's init has already succeeded at this point, so it has to be shut down again.
    if (quit) quit();
    TheModule().active = false;
    return 2;
  }
  return 0;
}

}  // namespace

extern "C" {

int InputMethod_Init() {
  Module& m = TheModule();
  if (m.active) return 1;
  const InputMethodBackend* chosen = nullptr;
  // The table ends at a null entry and may itself be null. An entry without a probe is passed
  // over.
  for (const InputMethodBackend* const* b = Platform::InputMethodBackends(); b && *b; ++b) {
    if ((*b)->probe && (*b)->probe() != 0) {
      chosen = *b;
      break;
    }
  }
  if (!chosen) return 8;
  if (chosen->init) {
    const int result = chosen->init();
    // A failed init ends the search with its own code; later entries are not tried.
    if (result != 0) {
      if (chosen->quit) chosen->quit();
      return result;
    }
  }
  return ActivateOrQuit(chosen->name, chosen->quit, chosen->reset);
}

int InputMethod_InitFromOther(const char* name, int (*probe)(), int (*init)(), void (*quit)(), void (*reset)()) {
  Module& m = TheModule();
  if (m.active) return 1;
  if (!probe || probe() == 0) return 8;
  if (init) {
    const int result = init();
    if (result != 0) return result;
  }
  return ActivateOrQuit(name, quit, reset);
}

void InputMethod_Quit() {
  Module& m = TheModule();
  if (!m.active) return;
  // Runs before the queue is cleared, so events posted while the back end stops are dropped as
  // well.
  if (m.quit) m.quit();
  m.queue.clear();
  m.name.clear();
  m.quit = nullptr;
  m.reset = nullptr;
  m.active = false;
}

void InputMethod_Reset() {
  Module& m = TheModule();
  // Cleared before the callback, so whatever the back end posts while cancelling stays queued for
  // the reader.
  m.queue.clear();
  if (m.active && m.reset) m.reset();
}

int InputMethod_PostEvent(uint32_t type, const char16_t* text, int32_t position) {
  // Also turns away IM_NO_EVENT, which is a reply for an empty queue and not an event. No active
  // back end is needed to post.
  if (type > IM_CLOSED) return 4;
  const bool carriesText = type == IM_COMPOSITION || type == IM_RESULT;
  if (carriesText && !text) return 3;
  try {
    MethodEvent e{type, std::nullopt, carriesText ? position : 0};
    if (carriesText) e.text = std::u16string(text);
    TheModule().queue.push_back(std::move(e));
  } catch (const std::bad_alloc&) {
    return 2;
  }
  return 0;
}

int InputMethod_GetEventNumber() { return static_cast<int>(TheModule().queue.size()); }

uint32_t InputMethod_GetCurrentMessage() {
  const Module& m = TheModule();
  return m.queue.empty() ? IM_NO_EVENT : m.queue.front().type;
}

const char16_t* InputMethod_GetCurrentEditingString() {
  const Module& m = TheModule();
  if (m.queue.empty() || !m.queue.front().text) return nullptr;
  // The pointer leads into the head event, so MoveNextEvent, Reset and Quit end its life; posting
  // more events does not.
  return m.queue.front().text->c_str();
}

int32_t InputMethod_GetCurrentCursorPosition() {
  const Module& m = TheModule();
  return m.queue.empty() ? 0 : m.queue.front().position;
}

void InputMethod_MoveNextEvent() {
  Module& m = TheModule();
  if (!m.queue.empty()) m.queue.pop_front();
}

const char* InputMethod_GetInputMethodName() {
  const Module& m = TheModule();
  return m.active ? m.name.c_str() : nullptr;
}

}  // extern "C"
