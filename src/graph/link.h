// clsLink: one entry of a word's link list, the object number of the word it points to and
// an occurrence count that serves as its weight.
#pragma once

#include <cstdint>

namespace ovrin {

class Channels;

class clsLink {
public:
    clsLink() = default;
    // A link made and initialised at once, as Create does.
    clsLink(std::int32_t lLinkNo, std::int32_t lOccs)
        : mlLinkNo(lLinkNo), mlOccs(lOccs), mbInit(true) {}

    // Stores both values unchanged and marks the link initialised.
    clsLink& Create(std::int32_t lLinkNo, std::int32_t lOccs);

    std::int32_t lLinkNo() const { return mlLinkNo; }
    std::int32_t lOccs() const { return mlOccs; }
    bool mbInitialised() const { return mbInit; }

    // The guarded write: refused with a warning before Create; a value of zero or less is
    // warned about and stored all the same.
    void lOccs(std::int32_t value, Channels& channels) {
        if (mbInit && value > 0) {
            mlOccs = value;
        } else {
            WarnedWrite(value, channels);
        }
    }

private:
    friend class clsLinks;  // marks links it is about to take out all at once

    void WarnedWrite(std::int32_t value, Channels& channels);

    std::int32_t mlLinkNo = 0;
    std::int32_t mlOccs = 0;
    bool mbInit = false;
    bool mbGone = false;  // marked for taking out of its list; fits beside mbInit
};

}  // namespace ovrin
