#pragma once
// The input-method module: one back end at a time (from the platform's table
// or supplied by the caller) turns an input method's composition into a
// first-in first-out queue of events that the application reads with plain
// functions, exported from the library under these names.
//
// Results: 0 success, 1 a back end is already active, 2 out of memory, 3 a
// text event without text, 4 an unknown event type, 8 no usable back end;
// a back end's own init failure code is passed on as it is.
//
// Main thread only: the queue has no lock.
#include <cstdint>

#include "stagekit2/platform/InputMethodBackends.h"

// The kinds of event, and what GetCurrentMessage reports for an empty queue.
enum InputMethodEventType : uint32_t {
  IM_OPENED = 0,
  IM_COMPOSITION = 1,
  IM_RESULT = 2,
  IM_CLOSED = 3,
  IM_NO_EVENT = 4,
};

extern "C" {

// Starts the first back end of the platform's table whose probe succeeds.
int InputMethod_Init();
// Installs the caller's back end (the module keeps its own copy of the name).
int InputMethod_InitFromOther(const char* name, int (*probe)(), int (*init)(), void (*quit)(), void (*reset)());
// Stops the active back end and frees the queue; nothing without one.
void InputMethod_Quit();
// Frees every queued event, then cancels the back end's composition.
void InputMethod_Reset();
// Appends an event. Composition and result events copy text (zero-terminated)
// and keep position (in bytes of the text: 2 per character); opened and
// closed events keep neither.
int InputMethod_PostEvent(uint32_t type, const char16_t* text, int32_t position);
int InputMethod_GetEventNumber();
// The head event's type; IM_NO_EVENT when the queue is empty.
uint32_t InputMethod_GetCurrentMessage();
// The head event's text; null when there is none. Valid until the event goes.
const char16_t* InputMethod_GetCurrentEditingString();
int32_t InputMethod_GetCurrentCursorPosition();
// Drops the head event; nothing on an empty queue.
void InputMethod_MoveNextEvent();
// The active back end's name; null without one.
const char* InputMethod_GetInputMethodName();

}  // extern "C"
