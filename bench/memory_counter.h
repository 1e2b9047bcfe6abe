// Counts the heap bytes a benchmark program holds, through its own malloc family.
#pragma once

#include <cstddef>

namespace ovrin::bench {

// Bytes allocated and not yet freed, as the allocator hands them out (usable size).
std::size_t LiveHeapBytes();

}  // namespace ovrin::bench
