/*
 * Searches, fills and rebuilds the open-addressing table of link positions for lists longer than
 * kScanLimit. Every search or insertion starts at the slot Home picks from the target's hash and
 * steps forward, wrapping at the end, until it meets the target or an empty slot; Slots keeps the
 * table at most three quarters full, so an empty slot always ends the walk. AppendedAt fills the
 * empty slot that SearchForAdd found during Locate, so the table must not change between the two
 * calls.
 */
#include "graph/link_index.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace ovrin {
namespace {

// Filing a long list's links, the table is larger than the cache: the slots are loaded this
// many links ahead.
constexpr std::size_t kPlaceAhead = 16;

}  // namespace

void LinkIndex::Place(std::size_t slotCount, const Layout& layout, std::uint32_t position,
                      std::int32_t target) const {
    const std::uint32_t hash = Hash(target);
    // Home maps the hash onto the slots by its top bits: a hash of 0x80000000 in 32 slots gives
    // (0x80000000 × 32) >> 32 = 16.
    std::size_t slot = Home(hash, slotCount);
    while (mSlots[slot] != kEmpty) {
        if (++slot == slotCount) {
            slot = 0;
        }
    }
    mSlots[slot] = layout.Tag(hash) | position;
}

LinkIndex::Probe LinkIndex::SearchForAdd(Links links, std::int32_t target) const {
    // With no table, the list is scanned in order, and the slot 0 returned here is never used,
    // because AppendedAt files nothing for such lists.
    if (!mSlots) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].lLinkNo() == target) {
                return {static_cast<std::int32_t>(i), 0};
            }
        }
        return {-1, 0};
    }
    const std::size_t slotCount = Slots(links.size());
    const Layout layout(links.size());
    const std::uint32_t hash = Hash(target);
    const std::uint32_t tag = layout.Tag(hash);
    for (std::size_t slot = Home(hash, slotCount);;) {
        const std::uint32_t entry = mSlots[slot];
        if (entry == kEmpty) {
            return {-1, static_cast<std::uint32_t>(slot)};
        }
        // The top byte of a slot holds eight hash bits, so a slot with a different tag is skipped
        // without reading its link; in an untagged layout both masks give zero and every slot's
        // link is read.
        if ((entry & ~layout.positions) == tag) {
            const std::uint32_t position = entry & layout.positions;
            if (links[position].lLinkNo() == target) {
                return {static_cast<std::int32_t>(position), static_cast<std::uint32_t>(slot)};
            }
        }
        if (++slot == slotCount) {
            slot = 0;
        }
    }
}

void LinkIndex::AppendedAt(Links links, const Probe& probe) {
    const std::size_t count = links.size();
    // Up to kScanLimit links there is no table, and a list that had no table before this link
    // keeps none.
    if (count <= kScanLimit || Deferred(count - 1)) {
        return;  // a deferred table is built over every link when it is first needed
    }
    // Going from 16 to 17 links (0 to 32 slots), to a larger power of two, or past kMaxTagged,
    // where slots lose their tags, every entry must be refiled.
    if (MustRebuild(count)) {
        Rebuild(links);
        return;
    }
    // The layout is unchanged here, so the slot where the probe ended is still empty and belongs
    // to the new last link.
    mSlots[probe.slot] = Layout(count).Tag(Hash(links.back().lLinkNo())) |
                         static_cast<std::uint32_t>(count - 1);
}

void LinkIndex::Size(std::size_t count) const {
    const std::size_t slotCount = Slots(count);
    mSlots = std::make_unique_for_overwrite<std::uint32_t[]>(slotCount);
    std::fill_n(mSlots.get(), slotCount, kEmpty);
}

void LinkIndex::Rebuild(Links links) const {
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        mSlots.reset();
        return;
    }
    Size(count);
    const std::size_t slotCount = Slots(count);
    const Layout layout(count);
    for (std::size_t i = 0; i < count; ++i) {
        // While link i is filed, the home slot of link i + 16 starts loading for writing, so its
        // cache miss overlaps the work in between.
        if (i + kPlaceAhead < count) {
            __builtin_prefetch(&mSlots[Home(Hash(links[i + kPlaceAhead].lLinkNo()), slotCount)], 1);
        }
        Place(slotCount, layout, static_cast<std::uint32_t>(i), links[i].lLinkNo());
    }
}

bool LinkIndex::PlaceDistinct(Links links, std::size_t slotCount, const Layout& layout,
                              std::uint32_t position) {
    const std::int32_t target = links[position].lLinkNo();
    const std::uint32_t hash = Hash(target);
    const std::uint32_t tag = layout.Tag(hash);
    std::size_t slot = Home(hash, slotCount);
    for (; mSlots[slot] != kEmpty;) {
        const std::uint32_t entry = mSlots[slot];
        // A link with the same target is already filed, so the remaining links are left unfiled
        // and the caller learns the targets are not distinct.
        if ((entry & ~layout.positions) == tag &&
            links[entry & layout.positions].lLinkNo() == target) {
            return false;
        }
        if (++slot == slotCount) {
            slot = 0;
        }
    }
    mSlots[slot] = tag | position;
    return true;
}

bool LinkIndex::RebuildDistinct(Links links) {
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
    const std::size_t slotCount = Slots(count);
    const Layout layout(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPlaceAhead < count) {
            __builtin_prefetch(&mSlots[Home(Hash(links[i + kPlaceAhead].lLinkNo()), slotCount)], 1);
        }
        if (!PlaceDistinct(links, slotCount, layout, static_cast<std::uint32_t>(i))) {
            return false;
        }
    }
    return true;
}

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

bool LinkIndex::DeferDistinct(Links links, std::int32_t lowest, std::int32_t highest) {
    const std::size_t count = links.size();
    if (count <= kScanLimit) {
        return RebuildDistinct(links);
    }
    const std::int64_t low = lowest;
    // The span is computed in 64 bits because targets from INT32_MIN to INT32_MAX give a span of
    // 2^32, which overflows 32 bits.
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
        // The bit index is the target minus lowest, so a target of lowest + 70 sits in word 1, bit
        // 6.
        const auto bit = static_cast<std::uint64_t>(links[checked].lLinkNo() - low);
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        if (seen[bit >> 6] & mask) {
            break;
        }
        seen[bit >> 6] |= mask;
    }
    // Clearing the bits of the first checked links restores the all-clear state, because the
    // duplicate that stopped the scan shares its bit with one of them.
    for (std::size_t i = 0; i < checked; ++i) {
        const auto bit = static_cast<std::uint64_t>(links[i].lLinkNo() - low);
        seen[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63));
    }
    mSlots.reset();  // built at the first search
    return checked == count;
}

}  // namespace ovrin
