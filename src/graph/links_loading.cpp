// Filling a link list from a file: a whole list at once.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "graph/channels.h"
#include "graph/links.h"
#include "graph/numbers.h"

namespace ovrin {

void clsLinks::AddAll(std::span<const std::pair<std::int32_t, std::int32_t>> links,
                      Channels& channels) {
    Changed();
    if (mcolLinks.empty()) {
        // A stored list names each target once: append the run and file it in one go.
        mcolLinks.reserve(links.size());
        std::int32_t total = mlOccs;
        for (const auto& [target, weight] : links) {
            mcolLinks.emplace_back().Create(target, weight);
            total = SaturatingAdd(total, weight);
        }
        if (mIndex.RebuildDistinct(mcolLinks)) {
            mlOccs = total;
            return;
        }
        mcolLinks.clear();  // a target repeats: merge as Add does
        mIndex.Rebuild(mcolLinks);
    }
    for (const auto& [target, weight] : links) {
        Add(target, weight, channels);
    }
}

void clsLinks::AddAllStored(const char* records, std::size_t count, Channels& channels) {
    Changed();
    static_assert(std::endian::native == std::endian::little,
                  "stored link records are copied as they are");
    constexpr std::size_t kRecordSize = 2 * sizeof(std::int32_t);
    const auto record = [records](std::size_t i) {
        std::int32_t fields[2];
        std::memcpy(fields, records + i * kRecordSize, sizeof fields);
        return std::pair<std::int32_t, std::int32_t>(fields[0], fields[1]);
    };
    if (mcolLinks.empty()) {
        // As in AddAll: the run appended and filed in one go unless a target repeats.
        mcolLinks.reserve(count);
        std::int32_t total = mlOccs;
        std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
        std::int32_t highest = std::numeric_limits<std::int32_t>::min();
        for (std::size_t i = 0; i < count; ++i) {
            const auto [target, weight] = record(i);
            mcolLinks.emplace_back(target, weight);
            total = SaturatingAdd(total, weight);
            lowest = std::min(lowest, target);
            highest = std::max(highest, target);
        }
        if (mIndex.DeferDistinct(mcolLinks, lowest, highest)) {
            mlOccs = total;
            return;
        }
        mcolLinks.clear();
        mIndex.Rebuild(mcolLinks);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto [target, weight] = record(i);
        Add(target, weight, channels);
    }
}

void clsLinks::AdoptStored(const char* records, std::size_t count, std::int32_t total) {
    mcolLinks.resize(count);
    static_assert(sizeof(clsLink) == 12);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t fields[2];
        std::memcpy(fields, records + i * 8, sizeof fields);
        mcolLinks[i] = clsLink(fields[0], fields[1]);
    }
    mIndex.Defer(mcolLinks);
    mlOccs = total;
}

}  // namespace ovrin
