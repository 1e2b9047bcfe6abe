// An ovrin held in memory as its .ovn bytes, to be made whole again exactly as it was. The
// bytes are what Save writes; the snapshot adds what a file does not keep: the conversation
// memory, the unsaved mark and the version the ovrin carries. Undo Import and the recovery
// copies are made from these.
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics/error_numbers.h"
#include "engine/ovrin.h"
#include "persistence/ovn_reader.h"

namespace ovrin {

class Channels;
class clsExclusions;

struct OvrinSnapshot {
    std::string bytes;
    clsOvrin::ConversationNumbers conversation;
    bool bChanged = false;
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int16_t revision = 0;
};

// The ovrin's .ovn bytes, as a save writes them, into bytes; unlike a save it leaves the
// ovrin's unsaved mark as it was. Returns 0 or the writer's failure.
ErrNo OvrinBytes(clsOvrin& ovrin, Channels& channels, std::string& bytes);

// Everything needed to make the ovrin again. Returns 0 or the writer's failure.
ErrNo TakeSnapshot(clsOvrin& ovrin, Channels& channels, OvrinSnapshot& snapshot);

// A new ovrin like the one the snapshot was taken of, talking to channels (the browser hears
// its words as a load tells them) and referred to the exclusion list; both must outlive it.
// Unlike opening a file, the contextual links of excluded words stay as they were.
LoadedOvrin RestoreSnapshot(const OvrinSnapshot& snapshot, Channels& channels,
                            const clsExclusions* colExclusions);

}  // namespace ovrin
