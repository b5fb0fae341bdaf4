#pragma once
// Memory made present ahead of its first writes: one call maps every page of
// a range, where writing a fresh range page by page takes one fault each
// (dear in a virtual machine, where a large picture's first fill can cost
// more than its copy).
#include <cstddef>

namespace Platform {

// Makes the whole pages inside [start, start + bytes) present and writable,
// keeping their contents. False when the system cannot (the range is then
// left as it was and its pages come in on first use, as usual).
bool PopulatePages(void* start, size_t bytes);

}  // namespace Platform
