// clsLinks: a word's weighted link list. At most one link per target object number; links
// stay in the order their targets were first linked, and every walk (weighted choice,
// display, saving) follows that order. lOccs is the running total of the weights added.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "graph/link.h"
#include "graph/link_draws.h"
#include "graph/link_index.h"

namespace ovrin {

class Channels;

class clsLinks {
public:
    // Adds lOccs to the link towards lLinkNo, appending a new link of that weight when there
    // is none (any weight, even zero or negative), and adds lOccs to the running total.
    // Returns the link. The pointer stays valid until the list next changes; write through it
    // before the list is next drawn from, as with Find.
    clsLink* Add(std::int32_t lLinkNo, std::int32_t lOccs, Channels& channels);

    // Removes the link towards lWordToRemoveObjNo, keeping the others in order, and lowers the
    // running total by its weight. Returns that weight, or 0 when the list has no such link.
    std::int32_t Remove(std::int32_t lWordToRemoveObjNo);

    // Taking many links out of a long list, where removing them one by one would cost the
    // list's length each time. MarkGone marks the link towards the target and returns whether
    // the list has one; weight gets its weight, or 0 when there is none or it was marked
    // already. Marked links stay in the list, still found by Find and walked, until
    // RemoveGone takes them all out in one pass, keeping the others in order, and sets the
    // running total to lOccs.
    bool MarkGone(std::int32_t target, std::int32_t& weight);
    static bool IsGone(const clsLink& link) { return link.mbGone; }
    void RemoveGone(std::int32_t lOccs);

    // Adds every link of colSource, in its order, to this list as Add does (a link to a target
    // already here grows, others are appended). Returns the sum of the copied weights.
    std::int32_t Copy(const clsLinks& colSource, Channels& channels);

    // Moves the weight of the link towards lWordToUnlinkObjNo onto a link towards
    // lWordToSubObjNo (merged into an existing one); the running total stays. Returns
    // lWordToSubObjNo, or 0 with a message box when there is no link to move.
    std::int32_t Redirect(std::int32_t lWordToUnlinkObjNo, std::int32_t lWordToSubObjNo,
                          Channels& channels);

    // Sets the weight of one of this list's links and moves the running total with it. A
    // weight of 0 or less is refused with a message box; a link of another list is refused
    // too, since the running total would no longer match. Returns the link or nullptr.
    clsLink* Reweight(const clsLink* objLinkToReweight, std::int32_t lNewWeight,
                      Channels& channels);

    // Makes room for that many more links (a list about to be read from a file).
    void Reserve(std::size_t count) { mcolLinks.reserve(mcolLinks.size() + count); }

    // Adds each (target, weight) in order, exactly as Add one by one would; filing a long
    // run of new targets in the index at once. For lists read from a file.
    void AddAll(std::span<const std::pair<std::int32_t, std::int32_t>> links, Channels& channels);
    // AddAll for links as a file stores them: count records of two little-endian 32-bit
    // numbers each, the target then the weight, read straight from records.
    void AddAllStored(const char* records, std::size_t count, Channels& channels);
    // AddAllStored for an empty list whose records the caller has checked: their targets are
    // distinct, their weights 1 or more and total is their sum (at most the largest total).
    // They are taken as they stand.
    void AdoptStored(const char* records, std::size_t count, std::int32_t total);

    // The number of links (distinct targets).
    std::int32_t Count() const { return static_cast<std::int32_t>(mcolLinks.size()); }

    // The link towards that object number, or nullptr. The writable form counts as a change
    // (it may be written through): write through it before the list is next drawn from.
    clsLink* Find(std::int32_t lLinkObjNo);
    const clsLink* Find(std::int32_t lLinkObjNo) const;

    // A hint that Find or Add of that target follows soon: long lists start loading it.
    void Prefetch(std::int32_t lLinkObjNo) const { mIndex.Prefetch(mcolLinks, lLinkObjNo); }
    // The next hint, a step later, once Prefetch's part has arrived: starts loading the link.
    void PrefetchLink(std::int32_t lLinkObjNo) const {
        mIndex.PrefetchLink(mcolLinks, lLinkObjNo);
    }

    // A link drawn by weight: link i with probability lOccs(i) / total, draws falling on the
    // links in list order. nullptr when the weights sum to less than 1. The draw is one
    // RandomBelow(total) when the total is 1 or more, and no random number otherwise.
    const clsLink* GetRandom() const;
    // The same draw through the running sums draws keeps for long lists (see LinkDraws).
    const clsLink* GetRandom(LinkDraws& draws) const { return draws.Draw(*this); }

    // The running total; the write stores without any check.
    std::int32_t lOccs() const { return mlOccs; }
    void lOccs(std::int32_t value) {
        mlOccs = value;
        Changed();
    }

    // The links in list order.
    std::span<const clsLink> Links() const { return mcolLinks; }
    auto begin() const { return mcolLinks.begin(); }
    auto end() const { return mcolLinks.end(); }

    // Bytes held by the links and their index, for memory reports.
    std::size_t HeapBytes() const {
        return mcolLinks.capacity() * sizeof(clsLink) + mIndex.TableBytes();
    }

private:
    friend class LinkDraws;

    // Whether the sums LinkDraws last made for this list are current. The sums belong to the
    // list object they were made for: a list moved in or out of loses its mark.
    class DrawMark {
    public:
        DrawMark() = default;
        DrawMark(DrawMark&& other) noexcept { other.current = false; }
        DrawMark& operator=(DrawMark&& other) noexcept {
            current = false;
            other.current = false;
            return *this;
        }
        bool current = false;
    };

    // Every member that changes the links, their weights or their order calls this, as do the
    // members that hand out a writable link.
    void Changed() { mDrawMark.current = false; }

    // The sum of the links' weights, walked in list order; wider than a weight so that no
    // number of links can overflow it.
    std::int64_t SumLinkOccs() const;

    std::vector<clsLink> mcolLinks;
    LinkIndex mIndex;
    std::int32_t mlOccs = 0;
    mutable DrawMark mDrawMark;  // one byte, in what would be padding
};

}  // namespace ovrin
