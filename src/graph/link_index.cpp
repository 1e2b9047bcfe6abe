#include "graph/link_index.h"

#include <algorithm>
#include <bit>

namespace ovrin {

std::uint32_t LinkIndex::Hash(std::int32_t target) {
    // Fibonacci hashing spreads consecutive object numbers over the table; the top bits
    // choose the slot and the bottom byte tags it.
    return static_cast<std::uint32_t>(target) * 0x9E3779B1u;
}

void LinkIndex::Place(std::uint32_t position, std::int32_t target) {
    const std::uint32_t mask = (1u << mBits) - 1;
    const std::uint32_t hash = Hash(target);
    std::uint32_t slot = hash >> (32 - mBits);
    while (mSlots[slot] != kEmpty) {
        slot = (slot + 1) & mask;
    }
    mSlots[slot] = Tag(hash) | position;
}

std::int32_t LinkIndex::Find(const std::vector<clsLink>& links, std::int32_t target) const {
    if (!mSlots) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].lLinkNo() == target) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }
    const std::uint32_t mask = (1u << mBits) - 1;
    const std::uint32_t hash = Hash(target);
    const std::uint32_t tag = Tag(hash);
    const std::uint32_t tagMask = ~PositionMask();
    for (std::uint32_t slot = hash >> (32 - mBits);; slot = (slot + 1) & mask) {
        const std::uint32_t entry = mSlots[slot];
        if (entry == kEmpty) {
            return -1;
        }
        if ((entry & tagMask) == tag) {
            const std::uint32_t position = entry & PositionMask();
            if (links[position].lLinkNo() == target) {
                return static_cast<std::int32_t>(position);
            }
        }
    }
}

void LinkIndex::Appended(const std::vector<clsLink>& links) {
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        return;
    }
    if (!mSlots || count * 4 > (std::size_t{1} << mBits) * 3 || (mTagged && count > kMaxTagged)) {
        Rebuild(links);
        return;
    }
    Place(static_cast<std::uint32_t>(count - 1), links.back().lLinkNo());
}

void LinkIndex::Rebuild(const std::vector<clsLink>& links) {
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

void LinkIndex::Size(std::size_t count) {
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
    for (std::size_t i = 0; i < count; ++i) {
        if (!PlaceDistinct(links, static_cast<std::uint32_t>(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace ovrin
