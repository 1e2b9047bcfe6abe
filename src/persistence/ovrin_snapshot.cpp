/*
 * Turns an ovrin into its saved bytes plus the state a file does not keep, and back again.
 * OvrinBytes runs the ordinary writer into a memory stream. TakeSnapshot adds the conversation
 * memory and the version numbers to those bytes. RestoreSnapshot reads the bytes into a fresh
 * ovrin through OvnReader, then puts that extra state back on top.
 */
#include "persistence/ovrin_snapshot.h"

#include <new>
#include <span>
#include <sstream>
#include <utility>

#include "persistence/ovn_writer.h"

namespace ovrin {

ErrNo OvrinBytes(clsOvrin& ovrin, Channels& channels, std::string& bytes) {
    const bool bChanged = ovrin.bChangedFlag();
    std::ostringstream out(std::ios::binary);
    const ErrNo result = SaveOvrin(ovrin, out, channels);
    // SaveOvrin clears the unsaved mark on success, and taking bytes in memory must not make the
    // ovrin look saved.
    ovrin.bChangedFlag(bChanged);
    if (result == kErrNone) {
        bytes = std::move(out).str();
    }
    return result;
}

ErrNo TakeSnapshot(clsOvrin& ovrin, Channels& channels, OvrinSnapshot& snapshot) {
    if (const ErrNo result = OvrinBytes(ovrin, channels, snapshot.bytes); result != kErrNone) {
        return result;
    }
    snapshot.conversation = ovrin.ConversationMemory();
    // Read after OvrinBytes has put the mark back, so it records the state from before the
    // snapshot.
    snapshot.bChanged = ovrin.bChangedFlag();
    snapshot.major = ovrin.mvarMajor;
    snapshot.minor = ovrin.mvarMinor;
    snapshot.revision = ovrin.mnRevision;
    return kErrNone;
}

LoadedOvrin RestoreSnapshot(const OvrinSnapshot& snapshot, Channels& channels,
                            const clsExclusions* colExclusions) {
    LoadedOvrin restored;
    try {
        auto ovrin = std::make_unique<clsOvrin>(channels);
        ovrin->Initialise(colExclusions);
        OvnReader reader(std::span<const char>(snapshot.bytes.data(), snapshot.bytes.size()),
                         channels);
        reader.KeepExcludedLinks();
        restored.errNo = reader.LoadOvrin(*ovrin);
        restored.gnLoadVersion = reader.gnLoadVersion();
        if (restored.errNo != kErrNone) {
            // On a failed load the half-built ovrin is torn down and dropped, so restored.ovrin
            // stays empty and callers must check errNo.
            ovrin->TearDown();
            return restored;
        }
        ovrin->RestoreConversation(snapshot.conversation);
        ovrin->bChangedFlag(snapshot.bChanged);
        ovrin->mvarMajor = snapshot.major;
        ovrin->mvarMinor = snapshot.minor;
        ovrin->mnRevision = snapshot.revision;
        restored.ovrin = std::move(ovrin);
    } catch (const std::bad_alloc&) {
        restored.errNo = kErrInputPastEnd;
    }
    return restored;
}

}  // namespace ovrin
