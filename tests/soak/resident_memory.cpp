/*
 * Samples the process's memory afresh on each call, keeping nothing between calls.
 */
#include "soak/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace soak {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    // The first field is read only to reach the second; a failed open also returns here.
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace soak
