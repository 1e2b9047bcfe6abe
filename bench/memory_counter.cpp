#include "memory_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gLiveBytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    gLiveBytes += malloc_usable_size(block);
    return block;
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        gLiveBytes -= malloc_usable_size(block);
        std::free(block);
    }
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
