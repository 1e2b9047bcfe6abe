// Filling a link list from a file: a whole list at once.
#include "graph/channels.h"
#include "graph/links.h"
#include "graph/numbers.h"

namespace ovrin {

void clsLinks::AddAll(std::span<const std::pair<std::int32_t, std::int32_t>> links,
                      Channels& channels) {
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

}  // namespace ovrin
