// LinkDraws makes weighted draws from long link lists logarithmic. A draw from a list walks its
// links summing weights, once for the total and again to find the link the draw falls on;
// for the lists of common words that is thousands of links per draw. LinkDraws keeps, for
// each long list drawn from, the running sums of its weights in list order, so that the link
// a draw falls on is found by binary search: the first link whose running sum exceeds the
// draw, which is the link the walk stops at. The draws take the same random numbers as the
// walk and give the same links.
//
// The sums are made on a list's first draw and made again on the first draw after the list
// changes: every change to a list clears its mark (clsLinks::mDrawMark). Lists that are never
// drawn from cost nothing. A list must always be drawn with the same LinkDraws (its
// vocabulary's), since the mark says only that the sums last made for it are current.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ovrin {

class clsLink;
class clsLinks;

class LinkDraws {
public:
    // Lists up to this many links are walked: the walk is as quick as a search there.
    static constexpr std::int32_t kWalkLimit = 16;

    // The link clsLinks::GetRandom would draw with the same random number.
    const clsLink* Draw(const clsLinks& list);

    // The sum of the list's weights, which its draws are taken against, without a walk when
    // the list's sums are at hand.
    std::int64_t Total(const clsLinks& list);

    // Drops the sums of every list; they are made again as lists are drawn from.
    void Clear() { mSums.clear(); }

private:
    // A list's running sums, or none when a search would not find the link the walk finds:
    // a weight below zero makes the sums fall back, and totals past 32 bits are walked too.
    struct Sums {
        std::vector<std::uint32_t> running;
        bool searchable = false;
    };
    static void Make(Sums& sums, const clsLinks& list);
    // The list's sums, made afresh when the list changed since; nullptr for a short list.
    const Sums* SumsOf(const clsLinks& list);

    std::unordered_map<const clsLinks*, Sums> mSums;
};

}  // namespace ovrin
