// Word keys: "#" and the object number in decimal (#12, #-1). They key a word where a key is
// shown or stored, such as the rows of the vocabulary browser.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovrin {

class Channels;
class clsVocab;
class clsWord;

std::string ObjNoToKey(std::int32_t objNo);
// The key of a word's number; "" (no "#") for nullptr.
std::string ObjNoToKey(const clsWord* word);

// The number of a key: the key without its first character, read as a decimal number. A key
// whose remainder is not a number is a programming error: a warning box, then the end.
std::int32_t KeyToObjNo(std::string_view key, Channels& channels);

// The word a key names in the vocabulary, or nullptr.
clsWord* KeyToWord(std::string_view key, const clsVocab& vocab);

// True for the numbers of ordinary words, 1 and more.
constexpr bool IsOrdObjNo(std::int32_t objNo) {
    return objNo >= 1;
}

}  // namespace ovrin
