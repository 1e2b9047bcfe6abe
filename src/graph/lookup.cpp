#include "graph/lookup.h"

#include "graph/channels.h"

namespace ovrin {

std::int16_t clsLookUp::Add(std::int32_t lObjNo, std::string strWord, Channels& channels) {
    if (strWord.empty()) {
        channels.MsgBox("clsLookUp:Add - empty strWord passed!", mbError);
        return 0;
    }
    return mcolLookUp.emplace(lObjNo, std::move(strWord)).second ? 0 : 1;
}

bool clsLookUp::Replace(std::int32_t lObjNo, std::string strWord) {
    if (strWord.empty()) {
        return false;
    }
    mcolLookUp.insert_or_assign(lObjNo, std::move(strWord));
    return true;
}

const std::string& clsLookUp::Item(std::int32_t lObjNo) const {
    static const std::string kNone;
    const auto found = mcolLookUp.find(lObjNo);
    return found == mcolLookUp.end() ? kNone : found->second;
}

}  // namespace ovrin
