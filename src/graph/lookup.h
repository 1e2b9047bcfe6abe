// clsLookUp: the index from object number to word text, control words included.
// An open-addressing table with linear probing over small slots (a number and a place), beside
// a dense array of the texts in the order they were filed: the slots of a large vocabulary
// stay in the cache, and a short text is held in its entry without an allocation of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // Starts loading the slot where a search for the number begins, ahead of an Add or Item.
    void Prefetch(std::int32_t lObjNo) const {
        if (!mSlots.empty()) {
            __builtin_prefetch(&mSlots[Home(lObjNo)]);
        }
    }

    // Makes room for that many more numbers.
    void Reserve(std::size_t count);

    std::int32_t Count() const { return static_cast<std::int32_t>(mTexts.size()); }

private:
    struct Slot {
        std::int32_t objNo = 0;
        std::uint32_t entry = 0;  // 1 + the place in mTexts; 0 marks an empty slot
    };

    std::size_t Home(std::int32_t lObjNo) const;
    // The slot holding the number, or the empty slot where it would go.
    std::size_t Locate(std::int32_t lObjNo) const;
    // The slot for a number about to be filed, growing the table first when needed.
    Slot& SlotFor(std::int32_t lObjNo);
    // Files a new number's text in an empty slot.
    void Fill(Slot& slot, std::int32_t lObjNo, std::string strWord);
    void Resize(std::size_t slots);

    std::vector<Slot> mSlots;  // a power of two in size, or empty
    std::vector<std::string> mTexts;
};

}  // namespace ovrin
