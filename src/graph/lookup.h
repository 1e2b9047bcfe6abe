// clsLookUp: the index from object number to word text, control words included.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace ovrin {

class Channels;

class clsLookUp {
public:
    // Files the text under the number: 0 when added, 1 when the number is present already.
    // An empty text is refused with a message box, stores nothing and gives 0.
    std::int16_t Add(std::int32_t lObjNo, std::string strWord, Channels& channels);

    // Files the text under the number, replacing what it had (a corrected word). An empty
    // text is refused: false, nothing changes.
    bool Replace(std::int32_t lObjNo, std::string strWord);

    // The text filed under the number, or "".
    const std::string& Item(std::int32_t lObjNo) const;

    // Makes room for that many more numbers.
    void Reserve(std::size_t count) { mcolLookUp.reserve(mcolLookUp.size() + count); }

    std::int32_t Count() const { return static_cast<std::int32_t>(mcolLookUp.size()); }

private:
    std::unordered_map<std::int32_t, std::string> mcolLookUp;
};

}  // namespace ovrin
