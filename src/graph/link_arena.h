// LinkArena holds the link arrays of the lists a file fills, in a few large blocks rather than
// one allocation per list: a large ovrin loads hundreds of thousands of lists. A list whose
// array lives in an arena never frees it; it moves to an array of its own the first time its
// length changes. The arena must outlive every list that uses it; its blocks go with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "graph/link.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ovrin {

class LinkArena {
public:
    // Room for count links (uninitialised), which stays until the arena goes.
    clsLink* Allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(mEnd - mNext)) {
            return AllocateInNewBlock(count);
        }
        clsLink* room = mNext;
        mNext += count;
        return room;
    }

    // Copies count stored records into room, around the cache: an arena is written once, as a
    // file is read, with far more than the cache holds, and read later.
    static void Fill(clsLink* room, const char* records, std::size_t count);
    // Makes what Fill wrote visible to other threads as ordinary writes are.
    static void Settle();

    // Writes one stored record into the arena, around the cache, as Fill does.
    [[gnu::always_inline]] static void Place(clsLink* at, std::uint64_t record) {
#if defined(__SSE2__) && defined(__x86_64__)
        _mm_stream_si64(reinterpret_cast<long long*>(at), static_cast<long long>(record));
#else
        std::memcpy(static_cast<void*>(at), &record, sizeof record);
#endif
    }
    // Gives back the room the last Allocate gave, when nothing was allocated since.
    void GiveBack(clsLink* room, std::size_t count) {
        if (room + count == mNext && count <= static_cast<std::size_t>(mNext - mBlockStart)) {
            mNext = room;
        }
    }

    // Bytes of all blocks, those of the arenas adopted included, for memory reports.
    std::size_t HeapBytes() const;

    // Keeps the blocks of another arena, which a second thread filled, for as long as this
    // one lives; this one goes on allocating from its own.
    void Adopt(std::unique_ptr<LinkArena> other) noexcept {
        other->mAdopted = std::move(mAdopted);
        mAdopted = std::move(other);
    }

    LinkArena() = default;
    LinkArena(const LinkArena&) = delete;
    LinkArena& operator=(const LinkArena&) = delete;

private:
    // Blocks start small, for small files, and double up to kMaxBlockLinks; a list of more
    // than a quarter of that gets a block of its own, so no block is left more than a quarter
    // empty.
    static constexpr std::size_t kFirstBlockLinks = 512;
    static constexpr std::size_t kMaxBlockLinks = 128 * 1024;

    clsLink* AllocateInNewBlock(std::size_t count);

    struct Free {
        void operator()(clsLink* links) const { std::free(links); }
    };
    std::vector<std::unique_ptr<clsLink[], Free>> mBlocks;
    clsLink* mBlockStart = nullptr;
    clsLink* mNext = nullptr;
    clsLink* mEnd = nullptr;
    std::size_t mBlockLinks = 0;
    std::size_t mBytes = 0;
    std::unique_ptr<LinkArena> mAdopted;  // the last adopted, which holds those before it
};

}  // namespace ovrin
