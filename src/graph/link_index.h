// LinkIndex finds a link of a list by its target's object number without walking the list.
// Short lists are scanned (faster than hashing, and no memory); longer ones get an
// open-addressing table of positions, four bytes a slot, kept at most three quarters full.
// A slot also holds eight bits of its link's hash, so a probe seldom has to read a link that
// is not the one sought: the links of common words are too many to stay in the cache.
// A list read from a file gets its table only when it is first searched or grown: most lists
// of a loaded ovrin are only ever walked, and building every table would double the load.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/link.h"

namespace ovrin {

class LinkIndex {
public:
    // Lists up to this many links have no table.
    static constexpr std::size_t kScanLimit = 8;

    // The position of the link towards target in links, or -1.
    std::int32_t Find(const std::vector<clsLink>& links, std::int32_t target) const {
        if (mDeferred) {
            Rebuild(links);
        }
        return Search(links, target);
    }

    // Where a search ended: the position of the link towards the target, or -1 and, in a
    // list with a table, the empty slot a link towards it takes when it is appended.
    struct Probe {
        std::int32_t position;
        std::uint32_t slot;
    };

    // Find that also tells where a new link would be filed, so that adding it searches once.
    Probe Locate(const std::vector<clsLink>& links, std::int32_t target) const {
        if (mDeferred) {
            Rebuild(links);
        }
        return SearchForAdd(links, target);
    }

    // Starts loading what a search for target reads first, ahead of a Find.
    void Prefetch(const std::vector<clsLink>& links, std::int32_t target) const {
        if (mSlots && !mDeferred) {
            __builtin_prefetch(&mSlots[Hash(target) >> (32 - mBits)]);
        } else if (!links.empty()) {
            __builtin_prefetch(links.data());
        }
    }

    // The second step ahead of a search, once Prefetch has loaded its slot: starts loading
    // the link the slot names, when it looks like the one sought.
    void PrefetchLink(const std::vector<clsLink>& links, std::int32_t target) const {
        if (mSlots && !mDeferred) {
            const std::uint32_t hash = Hash(target);
            const std::uint32_t entry = mSlots[hash >> (32 - mBits)];
            if (entry != kEmpty && (entry & ~PositionMask()) == Tag(hash)) {
                __builtin_prefetch(&links[entry & PositionMask()], 1);
            }
        }
    }

    // Files the link just appended at the end of links.
    void Appended(const std::vector<clsLink>& links);
    // The same for a link whose search by Locate, just before, ended at probe.
    void AppendedAt(const std::vector<clsLink>& links, const Probe& probe);

    // Files every link of links afresh (after links were removed or reordered).
    void Rebuild(const std::vector<clsLink>& links) const;

    // Rebuild for links whose targets ought to be distinct: false, leaving the index to be
    // rebuilt, when two links share a target.
    bool RebuildDistinct(const std::vector<clsLink>& links);

    // RebuildDistinct that leaves building the table to the first Find or Appended, which
    // must be given the same links (grown or not). Checking the targets are distinct needs no
    // table when they lie close together, as a file's object numbers do.
    // lowest and highest are the smallest and the largest target of links.
    bool DeferDistinct(const std::vector<clsLink>& links, std::int32_t lowest,
                       std::int32_t highest);

    // Leaves building the table to the first Find or Appended, for links whose targets are
    // known to be distinct.
    void Defer(const std::vector<clsLink>& links) {
        mSlots.reset();
        mBits = 0;
        mDeferred = links.size() > kScanLimit;
    }

    // Bytes the table holds, for memory reports.
    std::size_t TableBytes() const {
        return mSlots && !mDeferred ? (std::size_t{1} << mBits) * 4 : 0;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // Lists longer than this keep whole positions in their slots, without hash bits.
    static constexpr std::size_t kMaxTagged = (std::size_t{1} << 24) - 2;

    static std::uint32_t Hash(std::int32_t target);
    std::uint32_t Tag(std::uint32_t hash) const { return mTagged ? (hash & 0xFF) << 24 : 0; }
    std::uint32_t PositionMask() const { return mTagged ? 0x00FFFFFFu : 0xFFFFFFFFu; }
    std::int32_t Search(const std::vector<clsLink>& links, std::int32_t target) const {
        return SearchForAdd(links, target).position;
    }
    Probe SearchForAdd(const std::vector<clsLink>& links, std::int32_t target) const;
    // Whether a list of count links needs its table built afresh before it can file another.
    bool MustRebuild(std::size_t count) const {
        return !mSlots || count * 4 > (std::size_t{1} << mBits) * 3 ||
               (mTagged && count > kMaxTagged);
    }
    void Place(std::uint32_t position, std::int32_t target) const;
    bool PlaceDistinct(const std::vector<clsLink>& links, std::uint32_t position);
    void Size(std::size_t count) const;

    // The table is built on demand, so a search of a const list may build it.
    mutable std::unique_ptr<std::uint32_t[]> mSlots;  // tag and position; kEmpty: empty slot
    mutable std::uint32_t mBits = 0;                  // the table has 2^mBits slots
    mutable bool mTagged = true;
    mutable bool mDeferred = false;  // the table is still to be built
};

}  // namespace ovrin
