// Filling a link list from a file: a whole list at once.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "graph/channels.h"
#include "graph/link_arena.h"
#include "graph/links.h"
#include "graph/numbers.h"

namespace ovrin {

void clsLinks::AddAll(std::span<const std::pair<std::int32_t, std::int32_t>> links,
                      Channels& channels) {
    Changed();
    if (mCount == 0) {
        // A stored list names each target once: append the run and file it in one go.
        if (links.size() > kMaxCount) {
            throw std::bad_alloc();
        }
        Reallocate(RoomFor(static_cast<std::uint32_t>(links.size())));
        std::int32_t total = mlOccs;
        clsLink* next = mLinks.get();
        for (const auto& [target, weight] : links) {
            *next++ = clsLink(target, weight);
            total = SaturatingAdd(total, weight);
        }
        mCount = static_cast<std::uint32_t>(links.size());
        if (mIndex.RebuildDistinct(Links())) {
            mlOccs = total;
            return;
        }
        Clear();  // a target repeats: merge as Add does
    }
    for (const auto& [target, weight] : links) {
        Add(target, weight, channels);
    }
}

void clsLinks::AddAllStored(const char* records, std::size_t count, Channels& channels) {
    static_assert(std::endian::native == std::endian::little,
                  "stored link records are copied as they are");
    constexpr std::size_t kRecordSize = 2 * sizeof(std::int32_t);
    const auto record = [records](std::size_t i) {
        std::int32_t fields[2];
        std::memcpy(fields, records + i * kRecordSize, sizeof fields);
        return std::pair<std::int32_t, std::int32_t>(fields[0], fields[1]);
    };
    Changed();
    if (mCount == 0) {
        // As in AddAll: the run appended and filed in one go unless a target repeats.
        if (count > kMaxCount) {
            throw std::bad_alloc();
        }
        Reallocate(RoomFor(static_cast<std::uint32_t>(count)));
        std::int32_t total = mlOccs;
        std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
        std::int32_t highest = std::numeric_limits<std::int32_t>::min();
        for (std::size_t i = 0; i < count; ++i) {
            const auto [target, weight] = record(i);
            mLinks[i] = clsLink(target, weight);
            total = SaturatingAdd(total, weight);
            lowest = std::min(lowest, target);
            highest = std::max(highest, target);
        }
        mCount = static_cast<std::uint32_t>(count);
        if (mIndex.DeferDistinct(Links(), lowest, highest)) {
            mlOccs = total;
            return;
        }
        Clear();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto [target, weight] = record(i);
        Add(target, weight, channels);
    }
}

}  // namespace ovrin

namespace ovrin {

void clsLinks::AdoptStored(const char* records, std::size_t count, std::int32_t total,
                           LinkArena& arena) {
    if (count > kMaxCount) {
        throw std::bad_alloc();
    }
    clsLink* const links = count != 0 ? arena.Allocate(count) : nullptr;
    if (count != 0) {
        LinkArena::Fill(links, records, count);
    }
    AdoptPlaced(links, count, total);
}

void clsLinks::AdoptPlaced(clsLink* links, std::size_t count, std::int32_t total) {
    static_assert(sizeof(clsLink) == 8 && std::endian::native == std::endian::little,
                  "a link is laid out as a stored record");
    if (mCount != 0) {
        Fatal("clsLinks:AdoptPlaced was given a list that has links");
    }
    if (count > kMaxCount) {
        throw std::bad_alloc();
    }
    if (count != 0) {
        LetGoOfArena();
        mLinks.reset(links);
    }
    // The fields are written together, after the links.
    Changed();
    mCount = static_cast<std::uint32_t>(count);
    mInArena = count != 0 ? 1 : 0;
    mlOccs = SaturatingAdd(mlOccs, total);
    // The index, which an empty list does not have, is built at the first search.
}

}  // namespace ovrin
