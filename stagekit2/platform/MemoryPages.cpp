/*
 * Narrows a byte range to its whole pages and has madvise fault them in for writing.
 */
#include "stagekit2/platform/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14 and later; older kernels refuse it
#endif

namespace Platform {

bool PopulatePages(void* start, size_t bytes) {
  static const uintptr_t kPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // The start rounds up and the end down: with 4096-byte pages, 100..9000 becomes 4096..8192.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kPage - 1);
  if (!start || end <= begin) return false;
  return ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
}

}  // namespace Platform
