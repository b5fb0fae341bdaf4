#pragma once
// The input-method back ends this platform offers. SDL 1.2 hands the window
// no composition from an input method, so the one back end here reports that
// it cannot be used; applications still get plain key input, and the
// input-method queue stays usable with a back end of the caller's.

// One back end: its name and its four operations.
struct InputMethodBackend {
  const char* name;
  // Non-zero when the back end can be used.
  int (*probe)();
  // 0 on success, otherwise an error code.
  int (*init)();
  void (*quit)();
  // Cancels the composition in progress; may be null.
  void (*reset)();
};

namespace Platform {

// The back ends to try, in order, ending with a null entry.
const InputMethodBackend* const* InputMethodBackends();
// Puts another table in place of the platform's (tests bring a back end of
// their own this way); null restores the platform's.
void UseInputMethodBackends(const InputMethodBackend* const* table);

}  // namespace Platform
