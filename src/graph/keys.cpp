/*
 * Converts between object numbers and "#"-prefixed decimal keys, then resolves keys to words.
 * Reading a key skips its first character, whatever it is, and reports a remainder that is not
 * wholly a number through a warning box and Fatal.
 */
#include "graph/keys.h"

#include <charconv>

#include "graph/channels.h"
#include "graph/vocab.h"
#include "graph/word.h"

namespace ovrin {

std::string ObjNoToKey(std::int32_t objNo) {
    // Appended rather than "#" + text, which GCC 12 warns about wrongly in optimised builds.
    std::string key = "#";
    key += std::to_string(objNo);
    return key;
}

std::string ObjNoToKey(const clsWord* word) {
    return word == nullptr ? std::string() : ObjNoToKey(word->nNoNo());
}

std::int32_t KeyToObjNo(std::string_view key, Channels& channels) {
    // substr(1) would throw on an empty key, so the remainder stays empty and fails the check
    // below.
    const std::string_view remainder = key.empty() ? key : key.substr(1);
    std::int32_t objNo = 0;
    const char* const first = remainder.data();
    const char* const last = first + remainder.size();
    const auto [end, error] = std::from_chars(first, last, objNo);
    // from_chars takes a leading minus ("#-1" gives -1); "#12x" fails because end stops short of
    // last, and a number past 32 bits fails with an out-of-range error.
    if (remainder.empty() || error != std::errc() || end != last) {
        channels.MsgBox("MainFunction:KeyToObjNo called with " + std::string(key) +
                            " transformed to " + std::string(remainder) + " which is invalid!",
                        mbWarning);
        channels.Fatal("KeyToObjNo: invalid key " + std::string(key));
    }
    return objNo;
}

clsWord* KeyToWord(std::string_view key, const clsVocab& vocab) {
    return vocab.Resolve(KeyToObjNo(key, vocab.channels()));
}

}  // namespace ovrin
