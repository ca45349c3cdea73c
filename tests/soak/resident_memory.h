// The process's resident memory, as the kernel counts it: the second field of /proc/self/statm
// (pages in RAM) times the page size. 0 when it cannot be read.
#pragma once

#include <cstddef>

namespace soak {

[[nodiscard]] std::size_t residentBytes();

}  // namespace soak
