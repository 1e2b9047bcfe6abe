#include "memory_counter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
// Each thread counts in a slot of its own, a cache line apart from the others: one count that
// every thread changed at each malloc and free would pass its cache line from core to core
// and slow down whatever the benchmark measures on several threads. A block freed by another
// thread than the one that made it is taken off that thread's slot; only the sum counts.
constexpr std::size_t kSlots = 64;
struct alignas(64) Slot {
    std::atomic<std::int64_t> bytes{0};
};
Slot gSlots[kSlots];
std::atomic<std::size_t> gNextSlot{0};
// Plain thread-local data, set without allocating: malloc may use it on any thread.
thread_local std::size_t tSlot = kSlots;

std::atomic<std::int64_t>& ThisThreadsCount() {
    if (tSlot == kSlots) {
        tSlot = gNextSlot.fetch_add(1, std::memory_order_relaxed) % kSlots;
    }
    return gSlots[tSlot].bytes;
}

// Blocks are counted at the size the allocator hands out (their usable size).
void* Counted(void* block) {
    if (block != nullptr) {
        ThisThreadsCount().fetch_add(static_cast<std::int64_t>(malloc_usable_size(block)),
                                     std::memory_order_relaxed);
    }
    return block;
}

void Uncount(void* block) {
    if (block != nullptr) {
        ThisThreadsCount().fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                                     std::memory_order_relaxed);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc: only blocks from operator new are counted.
constexpr bool kCountsMalloc = false;
#else
constexpr bool kCountsMalloc = true;
#endif
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// The program's malloc family is replaced by one that counts and hands on to glibc's own, so
// blocks that containers take straight from malloc or grow with realloc are counted as well
// as those from operator new.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
    return Counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return Counted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    const std::size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved != nullptr || size == 0) {
        ThisThreadsCount().fetch_sub(static_cast<std::int64_t>(before), std::memory_order_relaxed);
        Counted(moved);
    }
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    void* aligned = Counted(__libc_memalign(alignment, size));
    if (aligned == nullptr) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}

void free(void* block) {
    Uncount(block);
    __libc_free(block);
}
}  // extern "C"
#endif

namespace {
void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return kCountsMalloc ? block : Counted(block);
}

void Release(void* block) noexcept {
    if (!kCountsMalloc) {
        Uncount(block);
    }
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace ovrin::bench {

std::size_t LiveHeapBytes() {
    std::int64_t live = 0;
    for (const Slot& slot : gSlots) {
        live += slot.bytes.load();
    }
    return static_cast<std::size_t>(live);
}

}  // namespace ovrin::bench
