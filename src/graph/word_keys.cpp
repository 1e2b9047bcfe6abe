#include "graph/word_keys.h"

#include <algorithm>
#include <bit>

#include "text/casefold.h"

namespace ovrin {
namespace {

constexpr std::size_t kMinSlots = 8;

// At most three quarters of the slots are used.
bool TooFull(std::size_t count, std::size_t slots) { return count * 4 > slots * 3; }

}  // namespace

std::uint32_t WordKeys::Hash(std::string_view key) {
    const std::uint64_t hash = CaseInsensitiveHash{}(key);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t WordKeys::Home(std::uint32_t hash) const {
    // The mixed top bits choose the slot, so a weak low end of the hash does no harm.
    const std::uint32_t mixed = hash * 0x9E3779B1u;
    return mixed >> (32 - std::countr_zero(mSlots.size()));
}

std::size_t WordKeys::Locate(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = Home(hash);; slot = (slot + 1) & mask) {
        const Slot& at = mSlots[slot];
        if (at.entry == 0 ||
            (at.hash == hash && EqualsIgnoreCase(mEntries[at.entry - 1].key, key))) {
            return slot;
        }
    }
}

std::pair<clsWord*, bool> WordKeys::TryAdd(std::string_view key, clsWord* word) {
    if (mSlots.empty() || TooFull(mEntries.size() + 1, mSlots.size())) {
        Resize(std::max(kMinSlots, mSlots.size() * 2));
    }
    const std::uint32_t hash = Hash(key);
    Slot& slot = mSlots[Locate(key, hash)];
    if (slot.entry != 0) {
        return {mEntries[slot.entry - 1].word, false};
    }
    mEntries.push_back(Entry{word, std::string(key)});
    slot.hash = hash;
    slot.entry = static_cast<std::uint32_t>(mEntries.size());
    return {word, true};
}

clsWord* WordKeys::Find(std::string_view key) const {
    if (mEntries.empty()) {
        return nullptr;
    }
    const Slot& slot = mSlots[Locate(key, Hash(key))];
    return slot.entry == 0 ? nullptr : mEntries[slot.entry - 1].word;
}

bool WordKeys::Remove(std::string_view key) {
    if (mEntries.empty()) {
        return false;
    }
    const std::size_t slot = Locate(key, Hash(key));
    if (mSlots[slot].entry == 0) {
        return false;
    }
    const std::size_t entry = mSlots[slot].entry - 1;
    EmptySlot(slot);
    // The last entry fills the gap, so the entries stay dense.
    if (const std::size_t last = mEntries.size() - 1; entry != last) {
        mSlots[SlotOf(last)].entry = static_cast<std::uint32_t>(entry + 1);
        mEntries[entry] = std::move(mEntries[last]);
    }
    mEntries.pop_back();
    return true;
}

std::size_t WordKeys::SlotOf(std::size_t entry) const {
    const std::size_t mask = mSlots.size() - 1;
    std::size_t slot = Home(Hash(mEntries[entry].key));
    while (mSlots[slot].entry != entry + 1) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void WordKeys::EmptySlot(std::size_t hole) {
    // Moves back each following slot that a search starting at its home would no longer
    // reach past the hole.
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; mSlots[next].entry != 0;
         next = (next + 1) & mask) {
        const std::size_t home = Home(mSlots[next].hash);
        const bool reachable = hole < next ? (hole < home && home <= next)
                                           : (hole < home || home <= next);
        if (!reachable) {
            mSlots[hole] = mSlots[next];
            hole = next;
        }
    }
    mSlots[hole] = Slot{};
}

void WordKeys::Reserve(std::size_t count) {
    mEntries.reserve(count);
    std::size_t slots = std::max(kMinSlots, std::bit_ceil(count));
    while (TooFull(count, slots)) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        Resize(slots);
    }
}

void WordKeys::Resize(std::size_t slots) {
    mSlots.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (std::size_t entry = 0; entry < mEntries.size(); ++entry) {
        const std::uint32_t hash = Hash(mEntries[entry].key);
        std::size_t slot = Home(hash);
        while (mSlots[slot].entry != 0) {
            slot = (slot + 1) & mask;
        }
        mSlots[slot] = Slot{hash, static_cast<std::uint32_t>(entry + 1)};
    }
}

}  // namespace ovrin
