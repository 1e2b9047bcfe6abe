#include "graph/links.h"

#include "graph/channels.h"
#include "graph/numbers.h"
#include "graph/random.h"

namespace ovrin {

clsLink* clsLinks::Add(std::int32_t lLinkNo, std::int32_t lOccs, Channels& channels) {
    Changed();
    const LinkIndex::Probe probe = mIndex.Locate(mcolLinks, lLinkNo);
    clsLink* link = nullptr;
    if (probe.position < 0) {
        mcolLinks.emplace_back(lLinkNo, lOccs);  // made and initialised, as Create does
        mIndex.AppendedAt(mcolLinks, probe);
        link = &mcolLinks.back();
    } else {
        link = &mcolLinks[static_cast<std::size_t>(probe.position)];
        link->lOccs(SaturatingAdd(link->lOccs(), lOccs), channels);
    }
    mlOccs = SaturatingAdd(mlOccs, lOccs);
    return link;
}

clsLink* clsLinks::Find(std::int32_t lLinkObjNo) {
    Changed();
    const std::int32_t position = mIndex.Find(mcolLinks, lLinkObjNo);
    return position < 0 ? nullptr : &mcolLinks[static_cast<std::size_t>(position)];
}

const clsLink* clsLinks::Find(std::int32_t lLinkObjNo) const {
    const std::int32_t position = mIndex.Find(mcolLinks, lLinkObjNo);
    return position < 0 ? nullptr : &mcolLinks[static_cast<std::size_t>(position)];
}

std::int64_t clsLinks::SumLinkOccs() const {
    std::int64_t total = 0;
    for (const clsLink& link : mcolLinks) {
        total += link.lOccs();
    }
    return total;
}

const clsLink* clsLinks::GetRandom() const {
    const std::int64_t total = SumLinkOccs();
    if (total < 1) {
        return nullptr;
    }
    std::int64_t remainder = RandomBelow(total);
    for (const clsLink& link : mcolLinks) {
        remainder -= link.lOccs();
        if (remainder < 0) {
            return &link;
        }
    }
    Fatal("clsLinks:GetRandom walked past the last link");
}

}  // namespace ovrin
