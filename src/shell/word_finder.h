// The vocabulary browser's find index: every row of the word list by the folded form of its
// text, so that the rows starting with what the user typed (letter case ignored) are found in
// a few steps whatever the size of the list, and the first of them in list order chosen.
//
// Rows are known by object number and placed in the list in the order they were added; a
// renamed row keeps its place. New rows wait in a short unsorted tail that each search also
// scans, and join the sorted index in one merge once the tail has grown long, so that adding a
// row costs the same for ten rows and for a million.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovrin {

class WordFinder {
public:
    // A row added at the end of the list.
    void Add(std::int32_t lObjNo, std::string_view strText);
    // The row leaves the list; strText is its text, which finds it quickly.
    void Remove(std::int32_t lObjNo, std::string_view strText);
    // The row's text changes; it keeps its place in the list.
    void Rename(std::int32_t lObjNo, std::string_view strOld, std::string_view strNew);
    void Clear();
    std::size_t Size() const { return mSorted.size() + mTail.size(); }

    // The row that a user looking for strPrefix wants: the first in list order whose text
    // starts with it, letter case ignored; given a row (lAfterObjNo with its text), the first
    // such row after it, wrapping round to the start of the list. Nothing when no row
    // matches or the prefix is empty.
    std::optional<std::int32_t> Find(std::string_view strPrefix);
    std::optional<std::int32_t> FindAfter(std::string_view strPrefix, std::int32_t lAfterObjNo,
                                          std::string_view strAfterText);

    // Sorts the waiting rows into the index now, so that the next searches scan no long tail.
    void Prepare();

private:
    struct Entry {
        std::string folded;
        std::uint64_t place = 0;  // list order
        std::int32_t objNo = 0;
    };

    std::optional<std::int32_t> Search(std::string_view strPrefix,
                                       std::optional<std::uint64_t> after);
    // The entry of a row in mSorted or mTail, or nullptr.
    const Entry* Locate(std::int32_t lObjNo, std::string_view strFolded) const;
    // Takes the row's entry out and returns it, or nothing when the row is not there.
    std::optional<Entry> Take(std::int32_t lObjNo, std::string_view strText);

    std::vector<Entry> mSorted;  // by folded text, then place
    std::vector<Entry> mTail;    // added or renamed since the last merge, unsorted
    std::uint64_t mNextPlace = 1;
};

}  // namespace ovrin
