// WordKeys files words under a text, letter case ignored, one word per text: the index behind a
// keyed word set. The text is kept beside the word rather than read from it, since a word may
// be filed under a text it no longer has (a control word that a file renamed).
//
// An open-addressing table with linear probing over small slots (a hash and a place), beside a
// dense array of the filed words and texts. The slots of a large vocabulary stay in the
// cache, so filing a new text seldom reads anything else, and a search reads one filed text
// besides. Removal shifts the following slots back, so no tombstones pile up.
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
    // Files word under key unless a word is filed under it. Returns the word filed under key
    // afterwards and whether it was added.
    std::pair<clsWord*, bool> TryAdd(std::string_view key, clsWord* word);

    // The word filed under key, or nullptr.
    clsWord* Find(std::string_view key) const;

    // Starts loading the slot where a search for key begins, ahead of a TryAdd or Find.
    void Prefetch(std::string_view key) const {
        if (!mSlots.empty()) {
            __builtin_prefetch(&mSlots[Home(Hash(key))]);
        }
    }

    // Takes key out; false when nothing was filed under it.
    bool Remove(std::string_view key);

    // Makes room for that many keys in all without growing again.
    void Reserve(std::size_t count);

    std::size_t Count() const { return mEntries.size(); }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;  // 1 + the place in mEntries; 0 marks an empty slot
    };
    struct Entry {
        clsWord* word;
        std::string key;
    };

    static std::uint32_t Hash(std::string_view key);
    std::size_t Home(std::uint32_t hash) const;
    // The slot holding key, or the empty slot where it would go.
    std::size_t Locate(std::string_view key, std::uint32_t hash) const;
    // The slot that refers to the entry at that place.
    std::size_t SlotOf(std::size_t entry) const;
    void EmptySlot(std::size_t hole);
    void Resize(std::size_t slots);

    std::vector<Slot> mSlots;  // a power of two in size, or empty
    std::vector<Entry> mEntries;
};

}  // namespace ovrin
