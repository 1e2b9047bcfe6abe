// LinkIndex finds a link of a list by its target's object number without walking the list.
// Short lists are scanned (faster than hashing, and no memory); longer ones get an
// open-addressing table of positions, four bytes a slot, kept at most three quarters full.
// A slot also holds eight bits of its link's hash, so a probe seldom has to read a link that
// is not the one sought: the links of common words are too many to stay in the cache.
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
    std::int32_t Find(const std::vector<clsLink>& links, std::int32_t target) const;

    // Starts loading what a search for target reads first, ahead of a Find.
    void Prefetch(const std::vector<clsLink>& links, std::int32_t target) const {
        if (mSlots) {
            __builtin_prefetch(&mSlots[Hash(target) >> (32 - mBits)]);
        } else if (!links.empty()) {
            __builtin_prefetch(links.data());
        }
    }

    // Files the link just appended at the end of links.
    void Appended(const std::vector<clsLink>& links);

    // Files every link of links afresh (after links were removed or reordered).
    void Rebuild(const std::vector<clsLink>& links);

    // Rebuild for links whose targets ought to be distinct: false, leaving the index to be
    // rebuilt, when two links share a target.
    bool RebuildDistinct(const std::vector<clsLink>& links);

    // Bytes the table holds, for memory reports.
    std::size_t TableBytes() const { return mSlots ? (std::size_t{1} << mBits) * 4 : 0; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // Lists longer than this keep whole positions in their slots, without hash bits.
    static constexpr std::size_t kMaxTagged = (std::size_t{1} << 24) - 2;

    static std::uint32_t Hash(std::int32_t target);
    std::uint32_t Tag(std::uint32_t hash) const { return mTagged ? (hash & 0xFF) << 24 : 0; }
    std::uint32_t PositionMask() const { return mTagged ? 0x00FFFFFFu : 0xFFFFFFFFu; }
    void Place(std::uint32_t position, std::int32_t target);
    bool PlaceDistinct(const std::vector<clsLink>& links, std::uint32_t position);
    void Size(std::size_t count);

    std::unique_ptr<std::uint32_t[]> mSlots;  // tag and position; kEmpty marks an empty slot
    std::uint32_t mBits = 0;                  // the table has 2^mBits slots
    bool mTagged = true;
};

}  // namespace ovrin
