#include "persistence/ovn_writer.h"

#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include "engine/ovrin.h"
#include "graph/channels.h"
#include "graph/word.h"
#include "persistence/ovn_format.h"

namespace ovrin {

ErrNo SaveOvrin(clsOvrin& ovrin, std::ostream& out, Channels& channels,
                std::int32_t writeBehindFromWords) {
    try {
        return OvnWriter(out, channels, writeBehindFromWords).SaveOvrin(ovrin);
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;  // the write buffer could not grow; nothing is left half-done
    }
}

ErrNo SaveOvrin(clsOvrin& ovrin, const std::filesystem::path& path, Channels& channels) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return kErrPathAccess;
    }
    const ErrNo result = SaveOvrin(ovrin, file, channels);
    file.close();
    if (result == kErrNone && file.fail()) {
        ovrin.bChangedFlag(true);  // the last bytes did not reach the disk
        return kErrDiskFull;
    }
    return result;
}

void OvnWriter::SaveBoolean(bool value) { mOut.I16(value ? ovn::kTrue : ovn::kFalse); }

// Texts of the headers carry a 32-bit length.
void OvnWriter::SaveText32(const std::string& text) {
    mOut.I32(static_cast<std::int32_t>(text.size()));
    mOut.Text(text);
}

ErrNo OvnWriter::SaveOvrin(clsOvrin& ovrin) {
    mOut.I16(ovn::kVersionTypeCode);
    mOut.I16(ovrin.mvarMajor);
    mOut.I16(ovn::kVersionTypeCode);
    mOut.I16(ovrin.mvarMinor);
    mOut.I16(ovrin.mnRevision);
    SaveText32(ovrin.strName());
    const clsOvrin::StoredSettings settings = ovrin.Settings();
    SaveBoolean(settings.bContextual);
    mOut.I16(settings.nMinConSize);
    SaveBoolean(settings.bExclude);
    SaveBoolean(settings.bBackwardLinking);
    SaveBoolean(settings.bLimReplyLength);
    mOut.I16(settings.nPrefMaxReplyLength);
    mOut.F32(settings.fTermProportionReq);
    SaveText32(ovrin.mobjLog().mstrLogPath);
    SaveText32(ovrin.mobjLog().mstrLogTitle);
    mOut.Byte(ovn::kCheckByte);
    // The header reaches the stream on its own, so a failure is put down to the part it hit.
    if (const ErrNo result = mOut.Flush(); result != kErrNone) {
        return result;
    }
    if (const ErrNo result = SaveVocabWritingBehind(ovrin.colVocab()); result != kErrNone) {
        mOut.Flush();  // the file holds everything written before the failure
        mChannels->Log("Vocabulary failed to save in Ovrin", ltError);
        return result;
    }
    ovrin.bChangedFlag(false);
    return kErrNone;
}

namespace {

// Words are written in vocabulary order, but each lies elsewhere in memory, and its text and
// lists elsewhere again: the save of a large vocabulary would wait on memory at every word.
// The loads are started ahead: the word itself far ahead, its text and lists once it is in.
// Always inlined: out of line, a function that only prefetches counts as doing nothing, and
// the compiler drops its calls.
constexpr std::size_t kWordsAhead = 32;
constexpr std::size_t kPartsAhead = 16;

[[gnu::always_inline]] inline void PrefetchAhead(const std::vector<clsWord*>& words,
                                                 std::size_t i) {
    if (i + kWordsAhead < words.size()) {
        const char* word = reinterpret_cast<const char*>(words[i + kWordsAhead]);
        __builtin_prefetch(word);
        __builtin_prefetch(word + sizeof(clsWord) / 2);
        __builtin_prefetch(word + sizeof(clsWord) - 1);
    }
    if (i + kPartsAhead < words.size()) {
        const clsWord& word = *words[i + kPartsAhead];
        __builtin_prefetch(word.strWord().data());
        for (const clsLinks* links :
             {&word.colPrevLinks(), &word.colNextLinks(), &word.colConLinks()}) {
            __builtin_prefetch(links->StoredRecords().data());
        }
    }
}

}  // namespace

// SaveVocab, the stream written on a second thread for a large vocabulary. The stream's
// failures are known only at the end, so the first time over logs nothing. After a failure the
// save goes over the vocabulary again without writing, failing where the stream failed: the
// result and the log are those of a save that wrote as it went, and the stream holds the same.
ErrNo OvnWriter::SaveVocabWritingBehind(const clsVocab& vocab) {
    if (vocab.lWordsCount() < mWriteBehindFromWords || std::thread::hardware_concurrency() < 2 ||
        !mOut.WriteBehind()) {
        return SaveVocab(vocab);
    }
    Channels& channels = *mChannels;
    mChannels = &Channels::None();
    const ErrNo result = SaveVocab(vocab);
    if (result != kErrNone) {
        mOut.Flush();  // as SaveOvrin does after a failure
    }
    const ovn::ByteSink::Outcome outcome = mOut.Finish();
    mChannels = &channels;
    if (result == kErrNone && outcome.error == kErrNone) {
        return kErrNone;
    }
    mOut.Replay(outcome);
    return SaveVocab(vocab);
}

ErrNo OvnWriter::SaveVocab(const clsVocab& vocab) {
    mOut.I32(vocab.lWordsCount());
    mOut.I32(vocab.lOrdOccsCount());
    mOut.I32(vocab.lConOccsCount());
    mOut.I32(vocab.mlNextObjNo());
    mOut.Byte(ovn::kCheckByte);
    SaveCtrlWords(vocab);
    const std::vector<clsWord*>& words = vocab.colVocabWords().Items();
    for (std::size_t i = 0; i < words.size(); ++i) {
        PrefetchAhead(words, i);
        const clsWord* word = words[i];
        if (const ErrNo result = SaveWord(*word); result != kErrNone) {
            mChannels->Log("Problem saving word: " + word->strWord(), ltPlain);
            return result;
        }
    }
    // The control words' results are not looked at, so a failure there (or in the last
    // bytes) shows here; a save never reports success for a file that was not written.
    return mOut.Flush();
}

void OvnWriter::SaveCtrlWords(const clsVocab& vocab) {
    for (const std::int32_t objNo : {kSentenceStartObjNo, kSentenceEndObjNo}) {
        if (const clsWord* word = vocab.Resolve(objNo)) {
            SaveWord(*word);
        }
    }
}

ErrNo OvnWriter::SaveWord(const clsWord& word) {
    const std::string& text = word.strWord();
    if (text.size() > ovn::kMaxWordLength) {
        return kErrOverflow;
    }
    mOut.I16(static_cast<std::int16_t>(text.size()));
    mOut.Text(text);
    mOut.I32(word.nNoNo());
    mOut.I32(word.colPrevLinks().Count());
    mOut.I32(word.colNextLinks().Count());
    mOut.I32(word.colConLinks().Count());
    mOut.Byte(ovn::kCheckByte);
    if (const ErrNo result = mOut.Error(); result != kErrNone) {
        return result;
    }
    if (const ErrNo result =
            SaveLinksPart(word.colPrevLinks(), "Save failed for prevlinks in ", word)) {
        return result;
    }
    if (const ErrNo result =
            SaveLinksPart(word.colNextLinks(), "Save failed for nextlinks in ", word)) {
        return result;
    }
    return SaveLinksPart(word.colConLinks(), "Save failed for contextual links in ", word);
}

ErrNo OvnWriter::SaveLinksPart(const clsLinks& links, const char* message, const clsWord& word) {
    if (const ErrNo result = SaveLinks(links); result != kErrNone) {
        mChannels->Log(message + word.strWord(), ltPlain);
        return result;
    }
    mOut.Byte(ovn::kCheckByte);
    return mOut.Error();
}

ErrNo OvnWriter::SaveLinks(const clsLinks& links) {
    // The records go as one block; a failure on the way shows once the block is in.
    mOut.Bytes(links.StoredRecords());
    return mOut.Error();
}

}  // namespace ovrin
