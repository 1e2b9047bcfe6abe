// clsLink: one entry of a word's link list, the object number of the word it points to and
// an occurrence count that serves as its weight. Eight bytes: the lists of a large ovrin hold
// tens of millions of them.
#pragma once

#include <cstdint>

namespace ovrin {

class Channels;

class clsLink {
public:
    // A link not yet made: its target and weight are 0, and no object number is 0.
    clsLink() = default;
    // A link made and initialised at once, as Create does.
    clsLink(std::int32_t lLinkNo, std::int32_t lOccs) : mlLinkNo(lLinkNo), mlOccs(lOccs) {}

    // Stores both values unchanged and marks the link initialised.
    clsLink& Create(std::int32_t lLinkNo, std::int32_t lOccs);

    std::int32_t lLinkNo() const { return mlLinkNo; }
    std::int32_t lOccs() const { return mlOccs; }
    // A link is initialised once it has a target or a weight: a link towards object number 0
    // (no word has it) of weight 0 reads as not yet made. Lists never hold such a link, since
    // they write their links' weights without this check.
    bool mbInitialised() const { return mlLinkNo != 0 || mlOccs != 0; }

    // The guarded write: refused with a warning before Create; a value of zero or less is
    // warned about and stored all the same.
    void lOccs(std::int32_t value, Channels& channels) {
        if (value > 0 && mbInitialised()) {
            mlOccs = value;
        } else {
            WarnedWrite(value, channels);
        }
    }

private:
    friend class clsLinks;  // its links are made initialised, so it skips that check

    // lOccs(value, channels) for a link known to be initialised.
    void WriteMade(std::int32_t value, Channels& channels) {
        if (value <= 0) {
            WarnNotPositive(value, channels);
        }
        mlOccs = value;
    }
    void WarnedWrite(std::int32_t value, Channels& channels);
    static void WarnNotPositive(std::int32_t value, Channels& channels);

    std::int32_t mlLinkNo = 0;
    std::int32_t mlOccs = 0;
};

}  // namespace ovrin
