#include "graph/link_index.h"

#include <algorithm>
#include <bit>

namespace ovrin {

std::uint32_t LinkIndex::Hash(std::int32_t target) {
    // Fibonacci hashing spreads consecutive object numbers over the table; the top bits
    // choose the slot and the bottom byte tags it.
    return static_cast<std::uint32_t>(target) * 0x9E3779B1u;
}

void LinkIndex::Place(std::uint32_t position, std::int32_t target) const {
    const std::uint32_t mask = (1u << mBits) - 1;
    const std::uint32_t hash = Hash(target);
    std::uint32_t slot = hash >> (32 - mBits);
    while (mSlots[slot] != kEmpty) {
        slot = (slot + 1) & mask;
    }
    mSlots[slot] = Tag(hash) | position;
}

LinkIndex::Probe LinkIndex::SearchForAdd(const std::vector<clsLink>& links,
                                         std::int32_t target) const {
    if (!mSlots) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].lLinkNo() == target) {
                return {static_cast<std::int32_t>(i), 0};
            }
        }
        return {-1, 0};
    }
    const std::uint32_t mask = (1u << mBits) - 1;
    const std::uint32_t hash = Hash(target);
    const std::uint32_t tag = Tag(hash);
    const std::uint32_t tagMask = ~PositionMask();
    for (std::uint32_t slot = hash >> (32 - mBits);; slot = (slot + 1) & mask) {
        const std::uint32_t entry = mSlots[slot];
        if (entry == kEmpty) {
            return {-1, slot};
        }
        if ((entry & tagMask) == tag) {
            const std::uint32_t position = entry & PositionMask();
            if (links[position].lLinkNo() == target) {
                return {static_cast<std::int32_t>(position), slot};
            }
        }
    }
}

void LinkIndex::Appended(const std::vector<clsLink>& links) {
    const std::size_t count = links.size();
    if (count <= kScanLimit || mDeferred) {
        return;  // a deferred table is built over every link when it is first needed
    }
    if (MustRebuild(count)) {
        Rebuild(links);
        return;
    }
    Place(static_cast<std::uint32_t>(count - 1), links.back().lLinkNo());
}

void LinkIndex::AppendedAt(const std::vector<clsLink>& links, const Probe& probe) {
    const std::size_t count = links.size();
    if (count <= kScanLimit || mDeferred) {
        return;
    }
    if (MustRebuild(count)) {
        Rebuild(links);
        return;
    }
    mSlots[probe.slot] = Tag(Hash(links.back().lLinkNo())) | static_cast<std::uint32_t>(count - 1);
}

void LinkIndex::Rebuild(const std::vector<clsLink>& links) const {
    mDeferred = false;
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        mSlots.reset();
        mBits = 0;
        return;
    }
    const std::size_t slots = std::bit_ceil(count * 2);
    mBits = static_cast<std::uint32_t>(std::countr_zero(slots));
    mTagged = count <= kMaxTagged;
    mSlots = std::make_unique_for_overwrite<std::uint32_t[]>(slots);
    std::fill_n(mSlots.get(), slots, kEmpty);
    for (std::size_t i = 0; i < count; ++i) {
        Place(static_cast<std::uint32_t>(i), links[i].lLinkNo());
    }
}

}  // namespace ovrin

namespace ovrin {

void LinkIndex::Size(std::size_t count) const {
    const std::size_t slots = std::bit_ceil(count * 2);
    mBits = static_cast<std::uint32_t>(std::countr_zero(slots));
    mTagged = count <= kMaxTagged;
    mSlots = std::make_unique_for_overwrite<std::uint32_t[]>(slots);
    std::fill_n(mSlots.get(), slots, kEmpty);
}

bool LinkIndex::PlaceDistinct(const std::vector<clsLink>& links, std::uint32_t position) {
    const std::int32_t target = links[position].lLinkNo();
    const std::uint32_t mask = (1u << mBits) - 1;
    const std::uint32_t hash = Hash(target);
    const std::uint32_t tag = Tag(hash);
    const std::uint32_t tagMask = ~PositionMask();
    std::uint32_t slot = hash >> (32 - mBits);
    for (; mSlots[slot] != kEmpty; slot = (slot + 1) & mask) {
        const std::uint32_t entry = mSlots[slot];
        if ((entry & tagMask) == tag && links[entry & PositionMask()].lLinkNo() == target) {
            return false;
        }
    }
    mSlots[slot] = tag | position;
    return true;
}

bool LinkIndex::RebuildDistinct(const std::vector<clsLink>& links) {
    mDeferred = false;
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        Rebuild(links);
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (links[i].lLinkNo() == links[j].lLinkNo()) {
                    return false;
                }
            }
        }
        return true;
    }
    Size(count);
    // A long list's table is larger than the cache: start loading the slots a little ahead.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            __builtin_prefetch(&mSlots[Hash(links[i + kAhead].lLinkNo()) >> (32 - mBits)], 1);
        }
        if (!PlaceDistinct(links, static_cast<std::uint32_t>(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace ovrin

namespace ovrin {
namespace {

// Targets further apart than this are checked through a table instead.
constexpr std::uint64_t kMaxSpan = std::uint64_t{1} << 23;

// One bit per object number from the smallest target of a list: all clear between uses, so
// each check costs only the bits it sets and clears.
std::vector<std::uint64_t>& SeenBits() {
    thread_local std::vector<std::uint64_t> bits;
    return bits;
}

}  // namespace

bool LinkIndex::DeferDistinct(const std::vector<clsLink>& links, std::int32_t lowest,
                              std::int32_t highest) {
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        return RebuildDistinct(links);
    }
    const std::int64_t low = lowest;
    const auto span = static_cast<std::uint64_t>(std::int64_t{highest} - low + 1);
    if (span > kMaxSpan) {
        return RebuildDistinct(links);
    }
    std::vector<std::uint64_t>& seen = SeenBits();
    if (seen.size() * 64 < span) {
        seen.resize((span + 63) / 64);
    }
    std::size_t checked = 0;
    for (; checked < count; ++checked) {
        const auto bit = static_cast<std::uint64_t>(links[checked].lLinkNo() - low);
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        if (seen[bit >> 6] & mask) {
            break;
        }
        seen[bit >> 6] |= mask;
    }
    for (std::size_t i = 0; i < checked; ++i) {
        const auto bit = static_cast<std::uint64_t>(links[i].lLinkNo() - low);
        seen[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63));
    }
    mSlots.reset();
    mBits = 0;
    mDeferred = checked == count;
    return mDeferred;
}

}  // namespace ovrin
