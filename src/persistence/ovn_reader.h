// The ovrin file reader: the Load operations of the ovrin, the vocabulary, a word and a link
// list. It reads files of this program's version and of every older one and refuses newer
// ones. It works on the file's bytes in memory, all at once or a piece at a time, and never
// reads past their end: a file cut short, or one whose counts or lengths are negative or
// larger than what is left, fails the load before anything is allocated for them.
//
// A load fills a fresh ovrin and hands it over only when the whole file has been read, so a
// failed load never leaves a half-built ovrin in use.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "diagnostics/error_numbers.h"
#include "persistence/ovn_bytes.h"

namespace ovrin {

class Channels;
class clsExclusions;
class clsLinks;
class clsOvrin;
class clsVocab;
class clsWord;
class LinkArena;

// What a load gives back.
struct LoadedOvrin {
    ErrNo errNo = kErrNone;
    // The version number of the file read (gnLoadVersion); 0 when its version fields could
    // not be read. A refused newer file still reports its number, to be shown to the user.
    std::int16_t gnLoadVersion = 0;
    // Where in the file reading stopped, as a byte offset: the check byte that was wrong, or the
    // field that could not be read or was refused. -1 when the bytes could not be read at all.
    std::int64_t lFailedAt = -1;
    // The loaded ovrin, refered to the exclusion list and talking to the given channels; set
    // only when errNo is 0.
    std::unique_ptr<clsOvrin> ovrin;
};

// Loads an ovrin from a file's bytes. The channels (which hear the log entries and the
// browser's hooks) and the exclusion list must outlive the ovrin.
LoadedOvrin LoadOvrin(std::span<const char> bytes, Channels& channels,
                      const clsExclusions* colExclusions);
// The same from what is left of a stream.
LoadedOvrin LoadOvrin(std::istream& in, Channels& channels, const clsExclusions* colExclusions);
// How the word records are read on a second thread (OvnReader::ReadOnSecondThread).
inline constexpr std::chrono::microseconds kHandBackAfter{2000};
inline constexpr std::chrono::microseconds kNeverHandBack = std::chrono::microseconds::max();
struct SecondThread {
    // The second thread hands the reading back once this one has waited that long for it.
    std::chrono::microseconds handBackAfter = kHandBackAfter;
    // For a supply that reads at any offset, the second thread takes turns: it walks about
    // walkedBytes of records (finds where they end) and leaves them to this thread, which
    // reads them where they lie; then it reads records itself until this thread is about to
    // run out of work, and at most about readBytes of them. walkedBytes 0: it reads every
    // record itself.
    std::size_t walkedBytes = 256 * 1024;
    std::size_t readBytes = std::numeric_limits<std::size_t>::max();
};
// The same from a supply of bytes read a piece of about pieceBytes at a time, each piece
// taken in while it is in the cache; sizeHint is about how many bytes it holds (see
// ovn::ByteSource). With secondThread, the word records are read on a second thread, ahead
// of the words being filed (OvnReader::ReadOnSecondThread); only for a supply whose every
// read comes back (a file, not a pipe: a load that stops early waits for the thread's last
// read). Failures and their offsets are those of the same bytes in memory; a supply that
// fails gives kErrInputPastEnd at offset -1, as for a file that cannot be read.
inline constexpr std::size_t kLoadPieceBytes = 256 * 1024;
LoadedOvrin LoadOvrin(ovn::ByteSupply& supply, std::size_t sizeHint, Channels& channels,
                      const clsExclusions* colExclusions, std::size_t pieceBytes = kLoadPieceBytes,
                      std::optional<SecondThread> secondThread = std::nullopt);
// The same from a file, read piece by piece: the system's number (kErrFileNotFound,
// kErrPermissionDenied, ...) when it cannot be opened. A regular file of
// kSecondThreadFromBytes or more is read on a second thread when a processor is free for it.
inline constexpr std::size_t kSecondThreadFromBytes = 1024 * 1024;
LoadedOvrin LoadOvrin(const std::filesystem::path& path, Channels& channels,
                      const clsExclusions* colExclusions);

// The step of a load that runs when the ovrin excludes words: the contextual links of excluded
// words are purged and the browser hears of each changed word.
void PurgeExcludedAfterLoad(clsOvrin& ovrin);

// The record readers behind LoadOvrin. The bytes and channels must outlive the reader.
class OvnReader {
  public:
    OvnReader(std::span<const char> bytes, Channels& channels) : mIn(bytes), mChannels(channels) {}
    OvnReader(ovn::ByteSource bytes, Channels& channels)
        : mIn(std::move(bytes)), mChannels(channels) {}

    // Reads everything into a new ovrin and finishes it.
    ErrNo LoadOvrin(clsOvrin& ovrin);
    // Reads the vocabulary header, the control words and the ordinary words into a new
    // vocabulary.
    ErrNo LoadVocab(clsVocab& vocab);

    // From now on the ordinary word records are read on a second thread, a few hundred
    // records ahead of this one, which files their words. The second thread reads a record
    // (and checks and places its links); or, when it takes turns (see SecondThread), it only
    // walks a stretch of records and this thread reads them again where they lie, with a
    // ByteSource of its own, so that the bytes each thread reads stay in its processor's
    // cache. The log, the result and where reading stopped are those of reading on one
    // thread: everything is told here in the order of the records, the first failure ends the
    // load, and whatever the other thread read after it is dropped. When this thread has
    // waited settings.handBackAfter for the next records (the other has lost its processor to
    // another program), the other hands the reading back at its next record, and the rest is
    // read here; so it is when no thread can be started.
    void ReadOnSecondThread(const SecondThread& settings = {}) { mSecondThread = settings; }

    std::int16_t gnLoadVersion() const { return mLoadVersion; }
    // Whether the bytes could not be read, as opposed to being damaged.
    bool ReadingFailed() const {
        return mStoppedInWalked ? mStoppedInWalked->supplyFailed : mIn.SupplyFailed();
    }
    // Where reading stopped with errNo, as a byte offset (see LoadedOvrin).
    std::size_t FailedAt(ErrNo errNo) const {
        if (errNo == kErrBadCheckByte) {
            return mBadCheckAt;
        }
        return mStoppedInWalked ? mStoppedInWalked->offset : mIn.Offset();
    }
    // Keeps the contextual links of excluded words that a load otherwise purges, for bytes
    // that are a snapshot of an ovrin in memory rather than a file.
    void KeepExcludedLinks() { mbPurgeExcluded = false; }

  private:
    struct RecordList;
    struct IntoWord;
    struct Record;
    struct RecordBatch;
    struct IntoRecord;
    class RecordRing;
    struct WalkedReader;

    ErrNo LoadVersion(clsOvrin& ovrin);
    ErrNo LoadSettings(clsOvrin& ovrin);
    void LoadCtrlWords(clsVocab& vocab);
    ErrNo LoadOrdWords(clsVocab& vocab, std::int32_t wordsCount);
    // Reads an ordinary word record into a new word and files it.
    ErrNo LoadOrdWord(clsVocab& vocab);
    // Reads a word record, its links into the arena, into its word or into a record that the
    // loading thread puts in its word later (on the second thread, where it logs nothing and
    // changes no word). A control word keeps its number (see the source); an ordinary word
    // gets the record's text and number.
    template <typename Into>
    ErrNo ReadWordRecord(Into& into, LinkArena& arena);
    // Reads nLinks link records, checked, into the arena, or as they are stored when a
    // target occurs twice. A weight below 1 fails them, and goes to firstBelowOne.
    ErrNo ReadLinks(RecordList& list, std::int32_t nLinks, LinkArena& arena,
                    std::int32_t& firstBelowOne);
    void PutList(clsLinks& links, const RecordList& list);
    // Files a word read; largestObjNo is the largest number filed so far.
    void FileWord(clsVocab& vocab, clsWord& word, std::uint32_t textHash,
                  std::int32_t& largestObjNo);

    // Reading on a second thread.
    // Files the records the second thread reads, counting left down, until it reads no more:
    // at the end, at a failure, or when it hands the reading back. The records it walked are
    // read with walked.
    ErrNo LoadOrdWordsAhead(clsVocab& vocab, std::int32_t& left, RecordRing& ring,
                            WalkedReader* walked);
    // Reads the records the second thread walked into new words and files them.
    ErrNo LoadWalked(clsVocab& vocab, WalkedReader& walked, std::size_t from, std::size_t to,
                     std::int32_t count, std::int32_t& largestObjNo);
    // The second thread's part: reads the records into the ring's batches, taking turns at
    // walking them as settings say when walk is set.
    void ReadAhead(RecordRing& ring, LinkArena& arena, std::int32_t wordsCount, bool walk);
    // Reads records into the batch until it is full, its records hold about kBatchBytes of the
    // file, reading reaches until, left (counted down) is 0, handBack is set, or one fails or
    // throws, which is then its last: false after such a one.
    bool ReadBatch(RecordBatch& batch, LinkArena& arena, std::int32_t& left,
                   const std::atomic<bool>& handBack, std::size_t until);
    // Walks records until reading reaches until or left (counted down) is 0, and tells the
    // batch which; at a record it cannot walk, the batch gets all that are left, to be read
    // to the end.
    void WalkRecords(RecordBatch& batch, std::int32_t& left, std::size_t until);
    // Goes past a word record, reading only what says how long it is; false when it cannot.
    bool WalkRecord();
    void ReadRecord(RecordBatch& batch, Record& record, LinkArena& arena);
    // Files the words of the batch in order, up to the first failure, which it returns.
    ErrNo FileBatch(clsVocab& vocab, RecordBatch& batch, std::int32_t& largestObjNo);
    // Puts a record read in a new word, as far as it was read, logs its failure, and files
    // the word.
    ErrNo LoadOrdWord(clsVocab& vocab, const RecordBatch& batch, const Record& record,
                      std::uint32_t textHash, std::int32_t& largestObjNo);
    ErrNo LoadText32(std::string& text);
    bool ReadBoolean() { return mIn.I16() != 0; }
    bool HasChecks() const;
    ErrNo VerifyCheckByte(const std::string& message);
    // The check byte without the log entry: kErrBadCheckByte when it is wrong.
    ErrNo ReadCheckByte();
    // A mark for the next list read, different from every mark in mTargetMarks.
    std::uint16_t NextListMark();

    ovn::ByteSource mIn;
    Channels& mChannels;
    std::int16_t mLoadVersion = 0;
    std::int32_t mLargestObjNo = 0;  // of the ordinary records filed so far
    std::size_t mBadCheckAt = 0;     // the last check byte that was wrong
    bool mbPurgeExcluded = true;
    std::optional<SecondThread> mSecondThread;  // when on
    // Reading stopped in records the second thread walked and this one read (see LoadWalked):
    // where, and whether the supply failed there.
    struct Stopped {
        std::size_t offset = 0;
        bool supplyFailed = false;
    };
    std::optional<Stopped> mStoppedInWalked;
    // By object number from -2: the mark of the last list read that links to it. The last
    // place stands for all numbers beyond; until the vocabulary header is read it is the only
    // one. Sixteen bits keep the marks of a large vocabulary in the nearer caches; they are
    // cleared once every 65,535 lists.
    std::vector<std::uint16_t> mTargetMarks = std::vector<std::uint16_t>(1);
    std::uint16_t mListMark = 0;
};

}  // namespace ovrin
