// The link-list operations behind vocabulary editing: removing, copying, redirecting and
// reweighting links, each keeping the running total equal to the links' sum.
#include <algorithm>
#include <string>
#include <vector>

#include "graph/channels.h"
#include "graph/links.h"
#include "graph/numbers.h"

namespace ovrin {

std::int32_t clsLinks::Remove(std::int32_t lWordToRemoveObjNo) {
    const std::int32_t position = mIndex.Find(Links(), lWordToRemoveObjNo);
    if (position < 0) {
        return 0;
    }
    Changed();
    clsLink* const removed = mLinks.get() + position;
    const std::int32_t weight = removed->lOccs();
    mlOccs = SaturatingSub(mlOccs, weight);
    // Shifting the later links up one place keeps list order, which every weighted draw and every
    // save follows.
    std::copy(removed + 1, mLinks.get() + mCount, removed);
    mCount = mCount - 1;
    // The room follows from the count, so the array shrinks with it: going from 8 links to 7 takes
    // it from 11 slots to 7.
    Reallocate(RoomFor(mCount));
    // The links after the removed one moved up a place.
    mIndex.Rebuild(Links());
    return weight;
}

bool clsLinks::MarkGone(std::int32_t target, std::int32_t& weight, GoneMarks& gone) const {
    weight = 0;
    const std::int32_t position = mIndex.Find(Links(), target);
    if (position < 0) {
        return false;
    }
    // The marks grow to the list's length on first use, so the caller may start from an empty
    // vector.
    if (gone.size() < mCount) {
        gone.resize(mCount, false);
    }
    // A link marked twice yields weight 0 the second time, so summing the weights counts each
    // removed link once.
    if (!gone[static_cast<std::size_t>(position)]) {
        gone[static_cast<std::size_t>(position)] = true;
        weight = mLinks[static_cast<std::size_t>(position)].lOccs();
    }
    return true;
}

void clsLinks::RemoveGone(const GoneMarks& gone, std::int32_t lOccs) {
    Changed();
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < mCount; ++i) {
        // Unmarked links slide down in order over the marked ones, and positions beyond the marks'
        // length count as unmarked.
        if (i >= gone.size() || !gone[i]) {
            mLinks[kept++] = mLinks[i];
        }
    }
    mCount = kept;
    Reallocate(RoomFor(kept));
    mlOccs = lOccs;
    // Positions have changed, so every link is refiled.
    mIndex.Rebuild(Links());
}

std::int32_t clsLinks::Copy(const clsLinks& colSource, Channels& channels) {
    // Copying a list onto itself must walk the links as they were before the first add.
    const std::vector<clsLink> source(colSource.begin(), colSource.end());
    std::int32_t copied = 0;
    for (const clsLink& link : source) {
        Add(link.lLinkNo(), link.lOccs(), channels);
        // The sum saturates, as Add's running total does.
        copied = SaturatingAdd(copied, link.lOccs());
    }
    return copied;
}

std::int32_t clsLinks::Redirect(std::int32_t lWordToUnlinkObjNo, std::int32_t lWordToSubObjNo,
                                Channels& channels) {
    const clsLink* link = Find(lWordToUnlinkObjNo);
    if (link == nullptr) {
        channels.MsgBox("clsLinks:Redirect attempted to unlink a non existant link!", mbOkOnly);
        return 0;
    }
    // Remove lowers the running total by the weight and Add raises it by the same amount; the
    // moved link is appended unless the new target already has one.
    const std::int32_t weight = Remove(lWordToUnlinkObjNo);
    return Add(lWordToSubObjNo, weight, channels)->lLinkNo();
}

clsLink* clsLinks::Reweight(const clsLink* objLinkToReweight, std::int32_t lNewWeight,
                            Channels& channels) {
    if (lNewWeight <= 0) {
        channels.MsgBox("ERROR: clsLinks:Reweight called with " + std::to_string(lNewWeight) +
                            ".  Should be +ve",
                        mbWarning);
        return nullptr;
    }
    const std::int32_t position =
        objLinkToReweight == nullptr ? -1 : mIndex.Find(Links(), objLinkToReweight->lLinkNo());
    // Finding the position by target and then comparing addresses refuses a pointer into another
    // list, even one that has a link to the same target.
    if (position < 0 || &mLinks[static_cast<std::size_t>(position)] != objLinkToReweight) {
        return nullptr;
    }
    Changed();
    clsLink& link = mLinks[static_cast<std::size_t>(position)];
    const std::int32_t old = link.lOccs();
    link.WriteMade(lNewWeight, channels);
    // The new total is worked out in 64 bits, so the difference between the weights cannot
    // overflow before SaturateToInt32 brings it back to 32 bits.
    mlOccs = SaturateToInt32(std::int64_t{mlOccs} - old + lNewWeight);
    return &link;
}

}  // namespace ovrin
