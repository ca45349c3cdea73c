// The pool behind routine frames, steps objects, runs of steps and routine statuses: blocks of
// a few size classes carved from 64 KiB slabs and reused through free lists. Frames of
// routines started one after another are adjacent, which keeps the frame loop's walk over
// thousands of routines streaming through memory. Slabs are never returned to the system (a
// frame may outlive any pool owner at exit); the pool belongs to the thread that starts the
// routines. Under AddressSanitizer blocks come from the plain heap instead, so that a use of a
// destroyed frame is still caught.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/engine/routine.h"

namespace engine {
namespace {

constexpr std::size_t granule = 64;               // a cache line
constexpr std::size_t largestPooled = 4096;       // larger blocks go to the heap
constexpr std::size_t classes = largestPooled / granule;
constexpr std::size_t slabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

class FramePool {
public:
    void* allocate(std::size_t size) {
        const std::size_t cls = (size + granule - 1) / granule - 1;
        if (FreeBlock* b = free_[cls]) {
            free_[cls] = b->next;
            return b;
        }
        const std::size_t block = (cls + 1) * granule;
        if (cursor_[cls] + block > end_[cls]) {
            void* slab = std::aligned_alloc(granule, slabBytes);
            if (!slab) throw std::bad_alloc();
            cursor_[cls] = static_cast<char*>(slab);
            end_[cls] = cursor_[cls] + slabBytes;
        }
        void* p = cursor_[cls];
        cursor_[cls] += block;
        return p;
    }
    void release(void* p, std::size_t size) noexcept {
        const std::size_t cls = (size + granule - 1) / granule - 1;
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free_[cls];
        free_[cls] = b;
    }

private:
    FreeBlock* free_[classes] = {};
    char* cursor_[classes] = {};
    char* end_[classes] = {};
};

FramePool& pool() {
    thread_local FramePool* p = new FramePool;  // never freed: see the file comment
    return *p;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

}  // namespace

void* routine_pool::allocate(std::size_t size) {
    if (!pooled || size > largestPooled) return ::operator new(size);
    return pool().allocate(size);
}

void routine_pool::release(void* block, std::size_t size) noexcept {
    if (!pooled || size > largestPooled) {
        ::operator delete(block);
        return;
    }
    pool().release(block, size);
}

void* Routine::promise_type::operator new(std::size_t size) { return routine_pool::allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    routine_pool::release(frame, size);
}

// Steps objects are much smaller than frames, so they fall in size classes of their own and
// sit next to each other rather than between frames.
void* FrameSteps::operator new(std::size_t size) { return routine_pool::allocate(size); }

void FrameSteps::operator delete(void* block, std::size_t size) noexcept { routine_pool::release(block, size); }

}  // namespace engine
