#pragma once
// Which pages of memory are present, for tests of memory made present ahead.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "stagekit2/platform/MemoryPages.h"

namespace sktest {

inline size_t PageSize() { return static_cast<size_t>(::sysconf(_SC_PAGESIZE)); }

// Whether each whole page inside [start, start + bytes) is present.
inline std::vector<bool> WholePagesPresent(const void* start, size_t bytes) {
  const uintptr_t page = PageSize();
  const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
  if (end <= first) return {};
  std::vector<unsigned char> flags((end - first) / page);
  if (::mincore(reinterpret_cast<void*>(first), end - first, flags.data()) != 0) return {};
  std::vector<bool> present;
  for (unsigned char f : flags) present.push_back((f & 1) != 0);
  return present;
}

// Whether this kernel can make pages present ahead (a fresh page tried).
inline bool CanPopulatePages() {
  void* page = ::mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return false;
  const bool can = Platform::PopulatePages(page, PageSize());
  ::munmap(page, PageSize());
  return can;
}

}  // namespace sktest
