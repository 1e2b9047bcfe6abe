// clsLookUp: the index from object number to word, control words included. Numbers are given
// out in order from 1, so the index is an array by number from -2 (the sentence start) on:
// finding a word is one load. A number far beyond the count of words filed (a file may hold
// any number) goes into a small table instead, so no number read from a file makes the array
// large.
//
// A number keeps its word once filed, also when the word leaves the vocabulary: the number
// then no longer resolves (Word gives nullptr), but Item still tells its text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ovrin {

class Channels;
class clsWord;

class clsLookUp {
  public:
    // Files the word under the number: 0 when added, 1 when the number is filed already (nothing
    // changes). A word with an empty text is refused with a message box, stores nothing and
    // gives 0. A number filed with resolves false is taken but never resolves.
    std::int16_t Add(std::int32_t lObjNo, clsWord& word, Channels& channels, bool resolves = true);

    // Files the word under the number in place of what it had (a corrected word filed again).
    void Replace(std::int32_t lObjNo, clsWord& word);

    // The number no longer resolves when it is filed for that word (the word left the
    // vocabulary); it stays taken.
    void Retire(std::int32_t lObjNo, const clsWord& word);

    // The word the number resolves to, or nullptr.
    clsWord* Word(std::int32_t lObjNo) const {
        const std::uint32_t place = Place(lObjNo);
        return place < mByNumber.size() ? Resolving(mByNumber[place]) : FarWord(lObjNo);
    }

    // The text of the word filed under the number, or "".
    const std::string& Item(std::int32_t lObjNo) const;

    // Makes room for that many more numbers given out in order.
    void Reserve(std::size_t count);

    // How many numbers are filed.
    std::int32_t Count() const { return mCount; }

    // Bytes held beyond the object itself, for memory reports.
    std::size_t HeapBytes() const;

  private:
    // An entry is a word's address, with its lowest bit set when the number does not resolve;
    // 0 for a number not filed.
    using Entry = std::uintptr_t;
    static constexpr Entry kNotResolving = 1;

    // The place in mByNumber of a number: -2 at 0. Numbers below -2 wrap to places beyond any
    // array.
    static std::uint32_t Place(std::int32_t lObjNo) {
        return static_cast<std::uint32_t>(lObjNo) + 2u;
    }
    static clsWord* Resolving(Entry entry) {
        return (entry & kNotResolving) != 0 ? nullptr : reinterpret_cast<clsWord*>(entry);
    }
    clsWord* FarWord(std::int32_t lObjNo) const;
    // The entry of a number, nullptr when it has none and none may be made there.
    const Entry* Find(std::int32_t lObjNo) const;
    // The entry of a number, made empty when it has none.
    Entry& Slot(std::int32_t lObjNo);

    std::vector<Entry> mByNumber;  // by Place
    // Numbers beyond mByNumber, by place: those the array comes to reach are the first.
    std::map<std::uint32_t, Entry> mFar;
    std::int32_t mCount = 0;
};

}  // namespace ovrin
