// WordKeys files words under a text, letter case ignored, one word per text: the index behind a
// keyed word set. The text is kept beside the word rather than read from it, since a word may
// be filed under a text it no longer has (a control word that a file renamed).
//
// An open-addressing table with linear probing over slots that hold the word, the text's hash
// and where the text is kept: the texts lie one after another in a single block, each after
// its length, so a large vocabulary needs no allocation per word. A search reads its slots and
// the one text whose hash matches. Removal shifts the following slots back, so no tombstones
// pile up; the texts of removed words are dropped when they make up half the block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovrin {

class clsWord;

class WordKeys {
public:
    // What a key is filed by: the same for texts that differ only in letter case.
    using KeyHash = std::uint32_t;
    static KeyHash HashOf(std::string_view key);

    // Files word, which must not be nullptr, under key unless a word is filed under it.
    // Returns the word filed under key afterwards and whether it was added.
    std::pair<clsWord*, bool> TryAdd(std::string_view key, clsWord* word) {
        return TryAdd(key, HashOf(key), word);
    }
    // The same for a key whose HashOf is known.
    std::pair<clsWord*, bool> TryAdd(std::string_view key, KeyHash hash, clsWord* word);

    // The word filed under key, or nullptr.
    clsWord* Find(std::string_view key) const { return Find(key, HashOf(key)); }
    // The same for a key whose HashOf is known.
    clsWord* Find(std::string_view key, KeyHash hash) const;

    // Starts loading the slot where a search for the key of that HashOf begins, ahead of a
    // TryAdd or Find.
    void Prefetch(KeyHash hash) const {
        if (!mSlots.empty()) {
            __builtin_prefetch(&mSlots[Home(hash)]);
        }
    }

    // The step after Prefetch, once the slot has had time to arrive: when the slot where the
    // search begins holds a word of that hash, starts loading its text and the word itself.
    // Reads the slot.
    void PrefetchFiled(KeyHash hash) const {
        if (!mSlots.empty()) {
            const Slot& slot = mSlots[Home(hash)];
            if (slot.word != nullptr && slot.hash == hash) {
                __builtin_prefetch(mTexts.data() + slot.text);
                __builtin_prefetch(slot.word);
            }
        }
    }

    // Takes key out; false when nothing was filed under it.
    bool Remove(std::string_view key);

    // Makes room for that many keys in all without growing again.
    void Reserve(std::size_t count);

    std::size_t Count() const { return mCount; }

private:
    struct Slot {
        clsWord* word = nullptr;  // nullptr marks an empty slot
        std::uint32_t hash = 0;
        std::uint32_t text = 0;  // where the text's length, then the text, begin in mTexts
    };

    std::size_t Home(std::uint32_t hash) const;
    std::string_view Text(const Slot& slot) const;
    // Adds the text at the end of mTexts; returns where it begins.
    std::uint32_t Keep(std::string_view key);
    // The slot holding key, or the empty slot where it would go.
    std::size_t Locate(std::string_view key, std::uint32_t hash) const;
    void EmptySlot(std::size_t hole);
    void Resize(std::size_t slots);
    // Copies the texts of the filed words into a fresh block, leaving the removed ones behind.
    void DropRemovedTexts();

    std::vector<Slot> mSlots;  // a power of two in size, or empty
    std::string mTexts;        // each text after its length (four bytes)
    std::size_t mCount = 0;
    std::size_t mRemovedBytes = 0;  // bytes of mTexts that belong to removed keys
};

}  // namespace ovrin
