// LinkIndex finds a link of a list by its target's object number without walking the list.
// Short lists are scanned (faster than hashing, and no memory); longer ones get an
// open-addressing table of positions, four bytes a slot, kept at most three quarters full.
// A slot also holds eight bits of its link's hash, so a probe seldom has to read a link that
// is not the one sought: the links of common words are too many to stay in the cache.
//
// The table's size follows from the number of links alone (see Slots), so the index keeps
// nothing but the table, and a list with more than kScanLimit links and no table has its
// table still to be built. A list read from a file gets its table only when it is first
// searched or grown: most lists of a loaded ovrin are only ever walked, and building every
// table would double the load.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>

#include "graph/link.h"

namespace ovrin {

class LinkIndex {
public:
    using Links = std::span<const clsLink>;

    // Lists up to this many links have no table: scanning two cache lines of links is as fast
    // as a table search, and a table for the many middling lists would cost a byte a link.
    static constexpr std::size_t kScanLimit = 16;

    // The position of the link towards target in links, or -1.
    std::int32_t Find(Links links, std::int32_t target) const {
        return Locate(links, target).position;
    }

    // Where a search ended: the position of the link towards the target, or -1 and, in a
    // list with a table, the empty slot a link towards it takes when it is appended.
    struct Probe {
        std::int32_t position;
        std::uint32_t slot;
    };

    // Find that also tells where a new link would be filed, so that adding it searches once.
    Probe Locate(Links links, std::int32_t target) const {
        if (Deferred(links.size())) {
            Rebuild(links);
        }
        return SearchForAdd(links, target);
    }

    // Starts loading what a search for target reads first, ahead of a Find. Always inlined:
    // out of line, a function that only prefetches counts as doing nothing, and the compiler
    // drops its calls.
    [[gnu::always_inline]] void Prefetch(Links links, std::int32_t target) const {
        if (mSlots) {
            __builtin_prefetch(&mSlots[Home(Hash(target), Slots(links.size()))]);
        } else if (!links.empty()) {
            __builtin_prefetch(links.data());
        }
    }

    // The second step ahead of a search, once Prefetch has loaded its slot: starts loading
    // the link the slot names, when it looks like the one sought.
    [[gnu::always_inline]] void PrefetchLink(Links links, std::int32_t target) const {
        if (mSlots) {
            const std::uint32_t hash = Hash(target);
            const std::uint32_t entry = mSlots[Home(hash, Slots(links.size()))];
            const Layout layout(links.size());
            if (entry != kEmpty && (entry & ~layout.positions) == layout.Tag(hash)) {
                __builtin_prefetch(&links[entry & layout.positions], 1);
            }
        }
    }

    // Files the link just appended at the end of links, whose search by Locate, just before,
    // ended at probe.
    void AppendedAt(Links links, const Probe& probe);

    // Files every link of links afresh (after links were removed or reordered).
    void Rebuild(Links links) const;

    // Rebuild for links whose targets ought to be distinct: false, leaving the index to be
    // rebuilt, when two links share a target.
    bool RebuildDistinct(Links links);

    // RebuildDistinct that leaves building the table to the first Find or AppendedAt, which
    // must be given the same links (grown or not). Checking the targets are distinct needs no
    // table when they lie close together, as a file's object numbers do.
    // lowest and highest are the smallest and the largest target of links.
    bool DeferDistinct(Links links, std::int32_t lowest, std::int32_t highest);

    // Bytes the table of a list of count links holds, for memory reports.
    std::size_t TableBytes(std::size_t count) const { return mSlots ? Slots(count) * 4 : 0; }

    // The number of slots of the table of a list of count links: 0 up to kScanLimit, then
    // the power of two that keeps it at most three quarters full. Doubling keeps the table
    // about half full on average and rebuilds it seldom: finer steps saved a byte a link but
    // made learning a third slower, most additions being searches for a target not there yet.
    static std::size_t Slots(std::size_t count) {
        if (count <= kScanLimit) {
            return 0;
        }
        return std::bit_ceil((count * 4 + 2) / 3);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // Lists longer than this keep whole positions in their slots, without hash bits.
    static constexpr std::size_t kMaxTagged = (std::size_t{1} << 24) - 2;

    // How the slots of a list of a given length are laid out: tag bits, then the position.
    struct Layout {
        explicit Layout(std::size_t count)
            : tagged(count <= kMaxTagged), positions(tagged ? 0x00FFFFFFu : 0xFFFFFFFFu) {}
        std::uint32_t Tag(std::uint32_t hash) const { return tagged ? (hash & 0xFF) << 24 : 0; }
        bool tagged;
        std::uint32_t positions;  // the bits of a slot that hold the position
    };

    static std::uint32_t Hash(std::int32_t target) {
        // Fibonacci hashing spreads consecutive object numbers; the top bits choose the slot
        // and the bottom byte tags it.
        return static_cast<std::uint32_t>(target) * 0x9E3779B1u;
    }
    static std::size_t Home(std::uint32_t hash, std::size_t slotCount) {
        return static_cast<std::size_t>((std::uint64_t{hash} * slotCount) >> 32);
    }
    // A list of count links that ought to have a table and has none yet.
    bool Deferred(std::size_t count) const { return !mSlots && count > kScanLimit; }
    // Whether growing a list from count - 1 links to count needs its table laid out afresh.
    static bool MustRebuild(std::size_t count) {
        return Slots(count) != Slots(count - 1) || count == kMaxTagged + 1;
    }
    Probe SearchForAdd(Links links, std::int32_t target) const;
    void Place(std::size_t slotCount, const Layout& layout, std::uint32_t position,
               std::int32_t target) const;
    bool PlaceDistinct(Links links, std::size_t slotCount, const Layout& layout,
                       std::uint32_t position);
    // A table of empty slots for a list of count links.
    void Size(std::size_t count) const;

    // The table is built on demand, so a search of a const list may build it.
    mutable std::unique_ptr<std::uint32_t[]> mSlots;  // tag and position; kEmpty: empty slot
};

}  // namespace ovrin
