// The link-list operations behind vocabulary editing: removing, copying, redirecting and
// reweighting links, each keeping the running total equal to the links' sum.
#include <string>
#include <vector>

#include "graph/channels.h"
#include "graph/links.h"
#include "graph/numbers.h"

namespace ovrin {

std::int32_t clsLinks::Remove(std::int32_t lWordToRemoveObjNo) {
    Changed();
    const std::int32_t position = mIndex.Find(mcolLinks, lWordToRemoveObjNo);
    if (position < 0) {
        return 0;
    }
    const auto removed = mcolLinks.begin() + position;
    const std::int32_t weight = removed->lOccs();
    mlOccs = SaturatingSub(mlOccs, weight);
    mcolLinks.erase(removed);
    // The links after the removed one moved up a place.
    mIndex.Rebuild(mcolLinks);
    return weight;
}

bool clsLinks::MarkGone(std::int32_t target, std::int32_t& weight) {
    weight = 0;
    clsLink* link = Find(target);
    if (link == nullptr) {
        return false;
    }
    if (!link->mbGone) {
        link->mbGone = true;
        weight = link->lOccs();
    }
    return true;
}

void clsLinks::RemoveGone(std::int32_t lOccs) {
    Changed();
    std::erase_if(mcolLinks, [](const clsLink& link) { return link.mbGone; });
    mlOccs = lOccs;
    mIndex.Rebuild(mcolLinks);
}

std::int32_t clsLinks::Copy(const clsLinks& colSource, Channels& channels) {
    // Copying a list onto itself must walk the links as they were before the first add.
    const std::vector<clsLink> source(colSource.mcolLinks);
    std::int32_t copied = 0;
    for (const clsLink& link : source) {
        Add(link.lLinkNo(), link.lOccs(), channels);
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
        objLinkToReweight == nullptr ? -1 : mIndex.Find(mcolLinks, objLinkToReweight->lLinkNo());
    if (position < 0 || &mcolLinks[static_cast<std::size_t>(position)] != objLinkToReweight) {
        return nullptr;
    }
    Changed();
    clsLink& link = mcolLinks[static_cast<std::size_t>(position)];
    const std::int32_t old = link.lOccs();
    link.lOccs(lNewWeight, channels);
    mlOccs = SaturateToInt32(std::int64_t{mlOccs} - old + lNewWeight);
    return &link;
}

}  // namespace ovrin
