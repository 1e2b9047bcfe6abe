/*
 * Maps word texts, compared without regard to case, to word pointers in an open-addressing table
 * with linear probing. The slot count is a power of two, at least eight and never more than three
 * quarters used. Texts live in one string as length-prefixed entries, and each slot keeps the
 * word, its hash and its text's offset. Removal shifts later slots back instead of leaving
 * markers, so a search stops at the first empty slot. Removed texts count as dead bytes until they
 * pass half the buffer, which is then compacted.
 */
#include "graph/word_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "text/casefold.h"

namespace ovrin {
namespace {

// A power of two, as the masks in Locate and EmptySlot and the shift in Home require.
constexpr std::size_t kMinSlots = 8;
// Each kept text is preceded by its length in four bytes, in the machine's own byte order.
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

// At most three quarters of the slots are used.
bool TooFull(std::size_t count, std::size_t slots) { return count * 4 > slots * 3; }

}  // namespace

WordKeys::KeyHash WordKeys::HashOf(std::string_view key) {
    const std::uint64_t hash = CaseInsensitiveHash{}(key);
    // XOR of the two halves lets all 64 bits of the hash reach the stored 32-bit value.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t WordKeys::Home(std::uint32_t hash) const {
    // The mixed top bits choose the slot, so a weak low end of the hash does no harm.
    const std::uint32_t mixed = hash * 0x9E3779B1u;
    // Keeps the top log2(slots) bits: with 8 slots, countr_zero is 3, the shift is 29, and a slot
    // from 0 to 7 results.
    return mixed >> (32 - std::countr_zero(mSlots.size()));
}

std::string_view WordKeys::Text(const Slot& slot) const {
    std::uint32_t length = 0;
    // Copied byte by byte, since an offset need not be aligned for a uint32.
    std::memcpy(&length, mTexts.data() + slot.text, kLengthBytes);
    return {mTexts.data() + slot.text + kLengthBytes, length};
}

std::uint32_t WordKeys::Keep(std::string_view key) {
    const std::size_t at = mTexts.size();
    // Offsets are stored as uint32, so the whole entry must end within that range; otherwise
    // length_error is thrown.
    if (at + kLengthBytes + key.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("WordKeys: more text than a table can keep");
    }
    const auto length = static_cast<std::uint32_t>(key.size());
    mTexts.append(reinterpret_cast<const char*>(&length), kLengthBytes);
    mTexts.append(key);
    return static_cast<std::uint32_t>(at);
}

std::size_t WordKeys::Locate(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = mSlots.size() - 1;
    // Always ends: the table is never full, so an empty slot exists; callers make sure mSlots is
    // not empty first.
    for (std::size_t slot = Home(hash);; slot = (slot + 1) & mask) {
        const Slot& at = mSlots[slot];
        if (at.word == nullptr || (at.hash == hash && EqualsIgnoreCase(Text(at), key))) {
            return slot;
        }
    }
}

std::pair<clsWord*, bool> WordKeys::TryAdd(std::string_view key, KeyHash hash, clsWord* word) {
    // Grows before inserting: 8 slots hold 6 keys (24 <= 24), and a seventh (28 > 24) doubles them
    // to 16.
    if (mSlots.empty() || TooFull(mCount + 1, mSlots.size())) {
        Resize(std::max(kMinSlots, mSlots.size() * 2));
    }
    Slot& slot = mSlots[Locate(key, hash)];
    if (slot.word != nullptr) {
        // A key already filed keeps its word, which is returned with false; its text is not kept
        // again.
        return {slot.word, false};
    }
    slot = Slot{word, hash, Keep(key)};
    ++mCount;
    return {word, true};
}

clsWord* WordKeys::Find(std::string_view key, KeyHash hash) const {
    if (mCount == 0) {
        return nullptr;
    }
    return mSlots[Locate(key, hash)].word;
}

bool WordKeys::Remove(std::string_view key) {
    if (mCount == 0) {
        return false;
    }
    const std::size_t slot = Locate(key, HashOf(key));
    if (mSlots[slot].word == nullptr) {
        return false;
    }
    mRemovedBytes += kLengthBytes + Text(mSlots[slot]).size();
    EmptySlot(slot);
    --mCount;
    // Compacts only when dead bytes exceed half the buffer, so the copy's cost is spread over many
    // removals.
    if (mRemovedBytes * 2 > mTexts.size()) {
        DropRemovedTexts();
    }
    return true;
}

void WordKeys::DropRemovedTexts() {
    std::string kept;
    kept.reserve(mTexts.size() - mRemovedBytes);
    for (Slot& slot : mSlots) {
        if (slot.word != nullptr) {
            const std::string_view text = Text(slot);
            slot.text = static_cast<std::uint32_t>(kept.size());
            const auto length = static_cast<std::uint32_t>(text.size());
            kept.append(reinterpret_cast<const char*>(&length), kLengthBytes);
            kept.append(text);
        }
    }
    mTexts = std::move(kept);
    mRemovedBytes = 0;
}

void WordKeys::EmptySlot(std::size_t hole) {
    // Moves back each following slot that a search starting at its home would no longer
    // reach past the hole.
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; mSlots[next].word != nullptr;
         next = (next + 1) & mask) {
        const std::size_t home = Home(mSlots[next].hash);
        // A slot may stay only if its home lies cyclically in (hole, next]: with hole 2, next 3
        // and home 2, it moves into the hole.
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
    // Never shrinks: 6 keys need 8 slots, but 7 keys need 16, since 28 > 24.
    std::size_t slots = std::max(kMinSlots, std::bit_ceil(count));
    while (TooFull(count, slots)) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        Resize(slots);
    }
}

void WordKeys::Resize(std::size_t slots) {
    // After the swap, mSlots is the new, empty table; the keys are already unique, so reinsertion
    // probes for any empty slot without comparing texts, and text offsets stay valid.
    std::vector<Slot> old(slots);
    old.swap(mSlots);
    const std::size_t mask = slots - 1;
    for (const Slot& filed : old) {
        if (filed.word != nullptr) {
            std::size_t slot = Home(filed.hash);
            while (mSlots[slot].word != nullptr) {
                slot = (slot + 1) & mask;
            }
            mSlots[slot] = filed;
        }
    }
}

}  // namespace ovrin
