#include "graph/links.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "graph/channels.h"
#include "graph/numbers.h"
#include "graph/random.h"

namespace ovrin {

// Every word holds three lists, so a byte more here is three more per word.
static_assert(sizeof(clsLinks) <= 24);
// The array is moved and grown with realloc.
static_assert(std::is_trivially_copyable_v<clsLink> && std::is_trivially_destructible_v<clsLink>);

clsLinks::clsLinks(clsLinks&& other) noexcept
    : mLinks(std::move(other.mLinks)),
      mIndex(std::move(other.mIndex)),
      mCount(other.mCount),
      mInArena(other.mInArena),
      mlOccs(other.mlOccs) {
    other.mCount = 0;
    other.mInArena = 0;
    other.mDrawMark = 0;
    other.mlOccs = 0;
}

clsLinks& clsLinks::operator=(clsLinks&& other) noexcept {
    if (this != &other) {
        LetGoOfArena();
        mLinks = std::move(other.mLinks);
        mIndex = std::move(other.mIndex);
        mCount = other.mCount;
        mInArena = other.mInArena;
        mDrawMark = 0;
        mlOccs = other.mlOccs;
        other.mCount = 0;
        other.mInArena = 0;
        other.mDrawMark = 0;
        other.mlOccs = 0;
    }
    return *this;
}

namespace {

// Arrays up to this size are moved rather than reallocated (see Reallocate).
constexpr std::size_t kCopiedBytes = 1024;

}  // namespace

std::uint32_t clsLinks::RoomFor(std::uint32_t count) {
    if (count <= 3) {
        return count == 0 ? 0 : 3;
    }
    const std::uint64_t needed = std::uint64_t{count} + 1;
    const std::uint64_t power = std::bit_ceil(needed);
    const std::uint64_t threeQuarters = power / 4 * 3;
    return static_cast<std::uint32_t>((threeQuarters >= needed ? threeQuarters : power) - 1);
}

void clsLinks::Reallocate(std::uint32_t capacity) {
    if (capacity == 0) {
        LetGoOfArena();
        mLinks.reset();
        return;
    }
    const std::size_t bytes = std::size_t{capacity} * sizeof(clsLink);
    if (mInArena || bytes <= kCopiedBytes) {
        // An arena keeps its copy: the list takes the links it keeps into an array of its own.
        // A small array moves by malloc, copy and free, which the allocator's per-thread
        // caches serve without a lock, where realloc locks the heap the array came from: an
        // import may grow lists on another thread than the one that made them, and two
        // threads growing lists of one heap would wait for each other at every growth.
        void* own = std::malloc(bytes);
        if (own == nullptr) {
            throw std::bad_alloc();
        }
        if (mLinks) {
            std::memcpy(own, mLinks.get(),
                        std::min<std::size_t>(capacity, mCount) * sizeof(clsLink));
        }
        LetGoOfArena();
        mLinks.reset(static_cast<clsLink*>(own));
        return;
    }
    void* moved = std::realloc(mLinks.get(), bytes);
    if (moved == nullptr) {
        throw std::bad_alloc();
    }
    (void)mLinks.release();  // realloc has freed or kept it
    mLinks.reset(static_cast<clsLink*>(moved));
}

void clsLinks::Reserve(std::size_t count) {
    if (count > kMaxCount - mCount) {
        throw std::bad_alloc();
    }
    const std::uint32_t room = RoomFor(static_cast<std::uint32_t>(mCount + count));
    if (room > Capacity()) {
        Reallocate(room);
    }
}

void clsLinks::Clear() {
    Changed();
    LetGoOfArena();
    mLinks.reset();
    mCount = 0;
    mIndex.Rebuild(Links());
}

clsLink* clsLinks::Add(std::int32_t lLinkNo, std::int32_t lOccs, Channels& channels) {
    Changed();
    const LinkIndex::Probe probe = mIndex.Locate(Links(), lLinkNo);
    clsLink* link = nullptr;
    if (probe.position < 0) {
        if (mCount == Capacity()) {
            if (mCount == kMaxCount) {
                throw std::bad_alloc();
            }
            Reallocate(RoomFor(mCount + 1));
        }
        link = &mLinks[mCount];
        *link = clsLink(lLinkNo, lOccs);  // made and initialised, as Create does
        mCount = mCount + 1;
        mIndex.AppendedAt(Links(), probe);
    } else {
        link = &mLinks[static_cast<std::size_t>(probe.position)];
        link->WriteMade(SaturatingAdd(link->lOccs(), lOccs), channels);
    }
    mlOccs = SaturatingAdd(mlOccs, lOccs);
    return link;
}

clsLink* clsLinks::Find(std::int32_t lLinkObjNo) {
    Changed();  // the link may be written through
    const std::int32_t position = mIndex.Find(Links(), lLinkObjNo);
    return position < 0 ? nullptr : &mLinks[static_cast<std::size_t>(position)];
}

const clsLink* clsLinks::Find(std::int32_t lLinkObjNo) const {
    const std::int32_t position = mIndex.Find(Links(), lLinkObjNo);
    return position < 0 ? nullptr : &mLinks[static_cast<std::size_t>(position)];
}

std::int64_t clsLinks::SumLinkOccs() const {
    std::int64_t total = 0;
    for (const clsLink& link : *this) {
        total += link.lOccs();
    }
    return total;
}

const clsLink* clsLinks::GetRandom() const {
    const std::int64_t total = SumLinkOccs();
    if (total < 1) {
        return nullptr;
    }
    std::int64_t remainder = RandomBelow(total);
    for (const clsLink& link : *this) {
        remainder -= link.lOccs();
        if (remainder < 0) {
            return &link;
        }
    }
    Fatal("clsLinks:GetRandom walked past the last link");
}

}  // namespace ovrin
