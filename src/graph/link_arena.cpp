/*
 * The slow paths of LinkArena: opening a block when the current one lacks room, summing the bytes
 * of the chain of adopted arenas, and copying stored records in with streaming stores and a fence.
 */
#include "graph/link_arena.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ovrin {

// Links are placed in the blocks by copying their bytes.
static_assert(std::is_trivially_copyable_v<clsLink> && std::is_trivially_destructible_v<clsLink>);

clsLink* LinkArena::AllocateInNewBlock(std::size_t count) {
    // A request over 32768 links gets an exact-size block and leaves the current block untouched.
    // Otherwise the new block doubles the last one, clamped to 512..131072 links. For example,
    // after a 512-link block, a 600-link request gets 1024.
    const bool own = count > kMaxBlockLinks / 4;
    const std::size_t links =
        own ? count
            : std::max(count, std::clamp(2 * mBlockLinks, kFirstBlockLinks, kMaxBlockLinks));
    if (links > std::numeric_limits<std::size_t>::max() / sizeof(clsLink)) {
        throw std::bad_alloc();
    }
    // Reserving before malloc means emplace_back cannot throw and leak the block.
    mBlocks.reserve(mBlocks.size() + 1);
    // With at least one link, a zero count still asks for real memory, so nullptr means failure.
    void* block = std::malloc(std::max<std::size_t>(links, 1) * sizeof(clsLink));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    clsLink* const room = static_cast<clsLink*>(block);
    mBlocks.emplace_back(room);
    mBytes += links * sizeof(clsLink);
    if (own) {
        return room;  // the block being filled stays the current one
    }
    mBlockLinks = links;
    mBlockStart = room;
    mNext = room + count;
    mEnd = room + links;
    return room;
}

std::size_t LinkArena::HeapBytes() const {
    std::size_t bytes = 0;
    for (const LinkArena* arena = this; arena != nullptr; arena = arena->mAdopted.get()) {
        bytes += arena->mBytes;
    }
    return bytes;
}

void LinkArena::Fill(clsLink* room, const char* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t record = 0;
        std::memcpy(&record, records + i * sizeof(clsLink), sizeof record);
        Place(room + i, record);
    }
}

void LinkArena::Settle() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace ovrin
