#include "graph/link_draws.h"

#include <algorithm>
#include <limits>

#include "graph/links.h"
#include "graph/random.h"

namespace ovrin {

void LinkDraws::Make(Sums& sums, const clsLinks& list) {
    sums.running.clear();
    sums.searchable = false;
    std::int64_t total = 0;
    for (const clsLink& link : list) {
        // The walk takes a link only once its running sum passes the draw; sums that never
        // fall keep that the first link found by search. A weight below zero would let them
        // fall, and past 32 bits they no longer fit: those lists are walked.
        total += link.lOccs();
        if (link.lOccs() < 0 || total > std::numeric_limits<std::uint32_t>::max()) {
            sums.running = {};
            return;
        }
        sums.running.push_back(static_cast<std::uint32_t>(total));
    }
    sums.searchable = true;
}

const LinkDraws::Sums* LinkDraws::SumsOf(const clsLinks& list) {
    if (list.Count() <= kWalkLimit) {
        return nullptr;
    }
    Sums& sums = mSums[&list];
    if (!list.mDrawMark) {
        Make(sums, list);
        list.mDrawMark = 1;
    }
    return &sums;
}

const clsLink* LinkDraws::Draw(const clsLinks& list) {
    const Sums* sums = SumsOf(list);
    if (sums == nullptr || !sums->searchable) {
        return list.GetRandom();
    }
    const std::int64_t total = sums->running.back();
    if (total < 1) {
        return nullptr;  // as the walk: no draw is taken
    }
    const std::int64_t draw = RandomBelow(total);
    const auto first = std::upper_bound(
        sums->running.begin(), sums->running.end(), static_cast<std::uint64_t>(draw),
        [](std::uint64_t value, std::uint32_t running) { return value < running; });
    return &list.Links()[static_cast<std::size_t>(first - sums->running.begin())];
}

std::int64_t LinkDraws::Total(const clsLinks& list) {
    if (const Sums* sums = SumsOf(list); sums != nullptr && sums->searchable) {
        return sums->running.back();
    }
    std::int64_t total = 0;
    for (const clsLink& link : list) {
        total += link.lOccs();
    }
    return total;
}

}  // namespace ovrin
