// Counts heap allocations of the whole program through a replaced global operator new.
// Include it in exactly one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// These replacements pair malloc with free by design; the compiler cannot see that the
// replaced operator new is the only allocator in play.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_alloc {
inline std::atomic<long> count{0};
}

void* operator new(std::size_t n) {
    bench_alloc::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
