#include "graph/lookup.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "graph/channels.h"

namespace ovrin {
namespace {

constexpr std::size_t kMinSlots = 8;

// At most three quarters of the slots are used.
bool TooFull(std::size_t count, std::size_t slots) { return count * 4 > slots * 3; }

}  // namespace

std::int16_t clsLookUp::Add(std::int32_t lObjNo, std::string strWord, Channels& channels) {
    if (strWord.empty()) {
        channels.MsgBox("clsLookUp:Add - empty strWord passed!", mbError);
        return 0;
    }
    Slot& slot = SlotFor(lObjNo);
    if (slot.entry != 0) {
        return 1;
    }
    Fill(slot, lObjNo, std::move(strWord));
    return 0;
}

bool clsLookUp::Replace(std::int32_t lObjNo, std::string strWord) {
    if (strWord.empty()) {
        return false;
    }
    Slot& slot = SlotFor(lObjNo);
    if (slot.entry != 0) {
        mTexts[slot.entry - 1] = std::move(strWord);
    } else {
        Fill(slot, lObjNo, std::move(strWord));
    }
    return true;
}

const std::string& clsLookUp::Item(std::int32_t lObjNo) const {
    static const std::string kNone;
    if (mTexts.empty()) {
        return kNone;
    }
    const Slot& slot = mSlots[Locate(lObjNo)];
    return slot.entry == 0 ? kNone : mTexts[slot.entry - 1];
}

void clsLookUp::Reserve(std::size_t count) {
    const std::size_t wanted = mTexts.size() + count;
    mTexts.reserve(wanted);
    std::size_t slots = std::max(kMinSlots, std::bit_ceil(wanted));
    while (TooFull(wanted, slots)) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        Resize(slots);
    }
}

std::size_t clsLookUp::Home(std::int32_t lObjNo) const {
    // Fibonacci hashing spreads consecutive numbers over the table.
    const std::uint32_t mixed = static_cast<std::uint32_t>(lObjNo) * 0x9E3779B1u;
    return mixed >> (32 - std::countr_zero(mSlots.size()));
}

std::size_t clsLookUp::Locate(std::int32_t lObjNo) const {
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = Home(lObjNo);
    while (mSlots[slot].entry != 0 && mSlots[slot].objNo != lObjNo) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

clsLookUp::Slot& clsLookUp::SlotFor(std::int32_t lObjNo) {
    if (mSlots.empty() || TooFull(mTexts.size() + 1, mSlots.size())) {
        Resize(std::max(kMinSlots, mSlots.size() * 2));
    }
    return mSlots[Locate(lObjNo)];
}

void clsLookUp::Fill(Slot& slot, std::int32_t lObjNo, std::string strWord) {
    mTexts.push_back(std::move(strWord));
    slot.objNo = lObjNo;
    slot.entry = static_cast<std::uint32_t>(mTexts.size());
}

void clsLookUp::Resize(std::size_t slots) {
    std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(slots));
    const std::size_t mask = slots - 1;
    for (const Slot& filed : old) {
        if (filed.entry != 0) {
            std::size_t slot = Home(filed.objNo);
            while (mSlots[slot].entry != 0) {
                slot = (slot + 1) & mask;
            }
            mSlots[slot] = filed;
        }
    }
}

}  // namespace ovrin
