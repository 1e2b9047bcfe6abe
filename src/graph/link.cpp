/*
 * The slow path of clsLink's guarded weight write: it refuses uninitialised links and warns about
 * weights of zero or less but still stores them.
 */
#include "graph/link.h"

#include <string>

#include "graph/channels.h"

namespace ovrin {

clsLink& clsLink::Create(std::int32_t lLinkNo, std::int32_t lOccs) {
    mlLinkNo = lLinkNo;
    mlOccs = lOccs;
    return *this;
}

void clsLink::WarnedWrite(std::int32_t value, Channels& channels) {
    // A link with target 0 and weight 0 counts as unmade, so it keeps those values.
    if (!mbInitialised()) {
        channels.MsgBox("ERROR: Attempt to set clsLink.lOccs before the link has been initialised!",
                        mbWarning);
        return;
    }
    if (value <= 0) {
        WarnNotPositive(value, channels);
    }
    mlOccs = value;
}

void clsLink::WarnNotPositive(std::int32_t value, Channels& channels) {
    channels.MsgBox("ERROR: Attempt to set clsLink.lOccs with " + std::to_string(value) +
                        ", a non positive value!",
                    mbWarning);
}

}  // namespace ovrin
