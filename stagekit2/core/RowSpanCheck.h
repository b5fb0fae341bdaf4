#pragma once
// Pixel loops that walk whole rows run without the sanitizers' checks of each
// pixel (SK_ROW_LOOP): with them, the blend alone was a quarter of a frame of
// the sanitized builds, unvectorized. Each row's span is checked once before
// its loop instead (CheckRowSpan), so a row that runs off its buffer is still
// reported.
#include <cstddef>

#define SK_ROW_LOOP __attribute__((no_sanitize("address", "undefined")))

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>

inline void CheckRowSpan(const void* begin, size_t bytes) {
  if (void* bad = __asan_region_is_poisoned(const_cast<void*>(begin), bytes)) {
    // An ordinary read of the first bad byte, which the runtime reports.
    (void)*static_cast<const volatile char*>(bad);
  }
}
#else
inline void CheckRowSpan(const void*, size_t) {}
#endif
