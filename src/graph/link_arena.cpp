#include "graph/link_arena.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>

namespace ovrin {

// Links are placed in the blocks by copying their bytes.
static_assert(std::is_trivially_copyable_v<clsLink> && std::is_trivially_destructible_v<clsLink>);

clsLink* LinkArena::AllocateInNewBlock(std::size_t count) {
    const bool own = count > kMaxBlockLinks / 4;
    const std::size_t links =
        own ? count : std::max(count, std::clamp(2 * mBlockLinks, kFirstBlockLinks, kMaxBlockLinks));
    if (links > std::numeric_limits<std::size_t>::max() / sizeof(clsLink)) {
        throw std::bad_alloc();
    }
    mBlocks.reserve(mBlocks.size() + 1);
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
    mNext = room + count;
    mEnd = room + links;
    return room;
}

}  // namespace ovrin
