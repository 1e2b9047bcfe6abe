#include "memory_counter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gLiveBytes{0};

// Blocks are counted at the size the allocator hands out (their usable size).
void* Counted(void* block) {
    if (block != nullptr) {
        gLiveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    }
    return block;
}

void Uncount(void* block) {
    if (block != nullptr) {
        gLiveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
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
        gLiveBytes.fetch_sub(before, std::memory_order_relaxed);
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
    return gLiveBytes.load();
}

}  // namespace ovrin::bench
