// clsLinks: a word's weighted link list. At most one link per target object number; links
// stay in the order their targets were first linked, and every walk (weighted choice,
// display, saving) follows that order. lOccs is the running total of the weights added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "graph/link.h"
#include "graph/link_draws.h"
#include "graph/link_index.h"

namespace ovrin {

class Channels;
class LinkArena;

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
    // list's length each time. The caller keeps the marks, one flag per link of the list in
    // list order, false to begin with. MarkGone marks the link towards the target and returns
    // whether the list has one; weight gets its weight, or 0 when there is none or it was
    // marked already. Marked links stay in the list, found and walked as before, until
    // RemoveGone takes them all out in one pass, keeping the others in order, and sets the
    // running total to lOccs. The list must not change in between.
    using GoneMarks = std::vector<bool>;
    bool MarkGone(std::int32_t target, std::int32_t& weight, GoneMarks& gone) const;
    void RemoveGone(const GoneMarks& gone, std::int32_t lOccs);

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
    void Reserve(std::size_t count);

    // Adds each (target, weight) in order, exactly as Add one by one would; filing a long
    // run of new targets in the index at once. For lists read from a file.
    void AddAll(std::span<const std::pair<std::int32_t, std::int32_t>> links, Channels& channels);
    // AddAll for links as a file stores them: count records of two little-endian 32-bit
    // numbers each, the target then the weight, read straight from records.
    void AddAllStored(const char* records, std::size_t count, Channels& channels);
    // Takes over count stored records, as AddAllStored reads them, into an empty list just as
    // they stand, adding total to the running total. The caller has checked that they name
    // distinct targets and that total is their weights' sum; the list trusts both. The links
    // are placed in the arena, which must outlive the list.
    void AdoptStored(const char* records, std::size_t count, std::int32_t total,
                     LinkArena& arena);
    // AdoptStored for count links already placed in the arena (by LinkArena::Place).
    void AdoptPlaced(clsLink* links, std::size_t count, std::int32_t total);
    // The links as a file stores them, the records AdoptStored takes: a link lies in memory
    // as its record, the target then the weight, two little-endian 32-bit numbers.
    std::span<const std::byte> StoredRecords() const { return std::as_bytes(Links()); }

    // The number of links (distinct targets).
    std::int32_t Count() const { return static_cast<std::int32_t>(mCount); }

    // The link towards that object number, or nullptr. The writable form counts as a change
    // (it may be written through): write through it before the list is next drawn from.
    clsLink* Find(std::int32_t lLinkObjNo);
    const clsLink* Find(std::int32_t lLinkObjNo) const;

    // A hint that Find or Add of that target follows soon: long lists start loading it.
    [[gnu::always_inline]] void Prefetch(std::int32_t lLinkObjNo) const {
        mIndex.Prefetch(Links(), lLinkObjNo);
    }
    // The next hint, a step later, once Prefetch's part has arrived: starts loading the link.
    [[gnu::always_inline]] void PrefetchLink(std::int32_t lLinkObjNo) const {
        mIndex.PrefetchLink(Links(), lLinkObjNo);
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
        Changed();
        mlOccs = value;
    }

    // The links in list order.
    std::span<const clsLink> Links() const { return {mLinks.get(), mCount}; }
    const clsLink* begin() const { return mLinks.get(); }
    const clsLink* end() const { return mLinks.get() + mCount; }

    // Bytes held by the links and their index, for memory reports.
    std::size_t HeapBytes() const {
        return std::size_t{Capacity()} * sizeof(clsLink) + mIndex.TableBytes(mCount);
    }

    clsLinks() = default;
    clsLinks(clsLinks&& other) noexcept;
    clsLinks& operator=(clsLinks&& other) noexcept;
    ~clsLinks() { LetGoOfArena(); }

private:
    friend class LinkDraws;

    // The sum of the links' weights, walked in list order; wider than a weight so that no
    // number of links can overflow it.
    std::int64_t SumLinkOccs() const;

    struct Free {
        void operator()(clsLink* links) const { std::free(links); }
    };

    // The most links a list can hold.
    static constexpr std::uint32_t kMaxCount = (std::uint32_t{1} << 30) - 1;

    // The room a list grown link by link has for count links: the least c >= count for
    // which c + 1 is a power of two or three times one (3, 5, 7, 11, 15, 23, 31, ...), so
    // that it grows by a half or a third at a time. Such counts of eight-byte links also fill
    // the blocks the allocator hands out, which are eight bytes short of a multiple of sixteen.
    static std::uint32_t RoomFor(std::uint32_t count);
    std::uint32_t Capacity() const { return mInArena ? mCount : RoomFor(mCount); }
    // Makes the array hold exactly capacity links, keeping those it holds (as many as fit).
    // An array in an arena is left there: the list then has an array of its own.
    void Reallocate(std::uint32_t capacity);
    // Forgets an array that lives in an arena, which frees it with its other blocks.
    void LetGoOfArena() {
        if (mInArena) {
            (void)mLinks.release();
            mInArena = 0;
        }
    }
    // Drops every link and the room they took.
    void Clear();
    // Every member that changes the links, their weights or their order calls this, as do the
    // members that hand out a writable link. The mark is written only when it is set: it
    // shares its word with the count, and a write of its byte alone makes the read of the
    // count that follows wait until the write is done (learning adds a link many millions of
    // times, and only replies ever set the mark).
    void Changed() {
        if (mDrawMark) {
            mDrawMark = 0;
        }
    }

    // The links, in an array of Capacity() of which the first mCount are in use. The room is
    // not kept but follows from the count: the array is resized whenever that changes it,
    // and clsLink is trivially copyable, so it grows in place where the allocator can.
    std::unique_ptr<clsLink[], Free> mLinks;
    LinkIndex mIndex;
    std::uint32_t mCount : 30 = 0;
    // The array is not the list's own but lives in an arena (a list read from a file), and
    // holds exactly mCount links rather than RoomFor's.
    std::uint32_t mInArena : 1 = 0;
    // Whether the sums LinkDraws last made for this list are current. The sums belong to the
    // list object they were made for: a move clears the mark on both sides.
    mutable std::uint32_t mDrawMark : 1 = 0;
    std::int32_t mlOccs = 0;
};

}  // namespace ovrin
