// The ovrin file writer: the Save operations of the ovrin, the vocabulary, a word and a link
// list (its links' records as one block), each writing its own record and asking its parts to
// write theirs. Every operation returns 0 or the number of its failure and writes the log
// entries the program log keeps for a failed save; a failed save leaves the output written up
// to the failure and the ovrin marked changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "diagnostics/error_numbers.h"
#include "persistence/ovn_bytes.h"

namespace ovrin {

class Channels;
class clsLinks;
class clsOvrin;
class clsVocab;
class clsWord;

// Vocabularies of at least this many words are written to the stream on a second thread.
constexpr std::int32_t kWriteBehindFromWords = 4096;

// Writes the whole ovrin to the stream; on success clears its bChangedFlag. The log entries
// go to channels. writeBehindFromWords: see OvnWriter.
ErrNo SaveOvrin(clsOvrin& ovrin, std::ostream& out, Channels& channels,
                std::int32_t writeBehindFromWords = kWriteBehindFromWords);
// The same to a file, created or replaced: kErrPathAccess when it cannot be opened.
ErrNo SaveOvrin(clsOvrin& ovrin, const std::filesystem::path& path, Channels& channels);

// The record writers behind SaveOvrin. The stream and channels must outlive the writer.
// SaveOvrin hands the bytes of a vocabulary of writeBehindFromWords words or more to a second
// thread, which writes them to the stream while the next are made (on a machine of two cores
// or more); the stream, the result and the log are the same either way.
class OvnWriter {
public:
    OvnWriter(std::ostream& out, Channels& channels,
              std::int32_t writeBehindFromWords = kWriteBehindFromWords)
        : mOut(out), mChannels(&channels), mWriteBehindFromWords(writeBehindFromWords) {}

    ErrNo SaveOvrin(clsOvrin& ovrin);
    ErrNo SaveVocab(const clsVocab& vocab);
    ErrNo SaveWord(const clsWord& word);
    ErrNo SaveLinks(const clsLinks& links);

private:
    void SaveCtrlWords(const clsVocab& vocab);
    void SaveBoolean(bool value);
    void SaveText32(const std::string& text);
    ErrNo SaveLinksPart(const clsLinks& links, const char* message, const clsWord& word);
    ErrNo SaveVocabWritingBehind(const clsVocab& vocab);

    ovn::ByteSink mOut;
    Channels* mChannels;
    std::int32_t mWriteBehindFromWords;
};

}  // namespace ovrin
