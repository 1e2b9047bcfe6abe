// What a vocabulary needs of the ovrin that owns it, without depending on the ovrin itself.
#pragma once

#include <string_view>

namespace ovrin {

class clsWord;

class VocabOwner {
public:
    virtual ~VocabOwner() = default;

    // Marks the owner as changed since it was last made, loaded or saved.
    virtual void MarkChanged() = 0;

    // True when the owner's exclusion list holds the content form of a word.
    virtual bool IsExcluded(std::string_view conWord) const = 0;

    // A word has left the vocabulary: the owner forgets whatever else it holds of it, so that
    // nothing links to it again. The word object itself stays alive with the vocabulary.
    virtual void WordRemoved(const clsWord& /*word*/) {}
};

}  // namespace ovrin
