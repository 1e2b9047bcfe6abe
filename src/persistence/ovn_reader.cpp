#include "persistence/ovn_reader.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diagnostics/error_text.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "graph/link_arena.h"
#include "graph/numbers.h"
#include "graph/word_keys.h"
#include "persistence/ovn_format.h"

namespace ovrin {
namespace {

std::string Describe(std::int32_t objNo, std::string_view text) {
    return std::to_string(objNo) + " - " + std::string(text);
}

// The bytes left in a stream: at once when the stream can tell how many (into a buffer that
// is not cleared first, since the read fills it), then in pieces for whatever follows.
bool ReadAll(std::istream& in, std::unique_ptr<char[]>& whole, std::size_t& wholeSize,
             std::string& rest) {
    wholeSize = 0;
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = in.tellg();
        in.seekg(start);
        if (end != std::istream::pos_type(-1) && end >= start) {
            whole = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(end - start));
            in.read(whole.get(), static_cast<std::streamsize>(end - start));
            wholeSize = static_cast<std::size_t>(in.gcount());
        }
    }
    in.clear(in.rdstate() & std::ios::badbit);
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        rest.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

// The load behind every entry point.
LoadedOvrin LoadFrom(ovn::ByteSource bytes, Channels& channels,
                     const clsExclusions* colExclusions,
                     const std::optional<SecondThread>& secondThread = std::nullopt) {
    LoadedOvrin loaded;
    try {
        auto ovrin = std::make_unique<clsOvrin>(channels);
        ovrin->Initialise(colExclusions);
        OvnReader reader(std::move(bytes), channels);
        if (secondThread.has_value()) {
            reader.ReadOnSecondThread(*secondThread);
        }
        loaded.errNo = reader.LoadOvrin(*ovrin);
        loaded.gnLoadVersion = reader.gnLoadVersion();
        if (reader.ReadingFailed()) {
            // Not the file's fault: the system could not read it.
            loaded = {kErrInputPastEnd, 0, -1, nullptr};
            ovrin->TearDown();
        } else if (loaded.errNo == kErrNone) {
            loaded.ovrin = std::move(ovrin);
        } else {
            loaded.lFailedAt = static_cast<std::int64_t>(reader.FailedAt(loaded.errNo));
            ovrin->TearDown();
        }
    } catch (const std::bad_alloc&) {
        // Counts are checked against the file's size, so only a machine out of memory gets here.
        loaded = {kErrOutOfMemory, 0, -1, nullptr};
    }
    return loaded;
}

// Reads a file from its descriptor.
class FileSupply final : public ovn::ByteSupply {
  public:
    explicit FileSupply(int fd) : mFd(fd) {}
    std::ptrdiff_t Read(char* into, std::size_t room) override {
        for (;;) {
            const ssize_t got = ::read(mFd, into, room);
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }
    bool ReadsAt() const override { return true; }
    std::ptrdiff_t ReadAt(char* into, std::size_t room, std::size_t offset) override {
        if (offset > static_cast<std::size_t>(std::numeric_limits<off_t>::max())) {
            return 0;
        }
        for (;;) {
            const ssize_t got = ::pread(mFd, into, room, static_cast<off_t>(offset));
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }

  private:
    int mFd;
};

// Whether a processor is free now for a second thread: fewer threads are running, this one
// among them, than there are processors this one may run on. A thread that has to share a
// processor slows the load down rather than speed it up.
bool ProcessorFree() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        return false;
    }
    // The fourth field: the threads running or ready to run, a slash, then all threads.
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (file == nullptr) {
        return false;
    }
    int running = 0;
    const bool read = std::fscanf(file, "%*s %*s %*s %d/", &running) == 1;
    std::fclose(file);
    return read && running < CPU_COUNT(&allowed);
}

}  // namespace

LoadedOvrin LoadOvrin(std::span<const char> bytes, Channels& channels,
                      const clsExclusions* colExclusions) {
    return LoadFrom(ovn::ByteSource(bytes), channels, colExclusions);
}

LoadedOvrin LoadOvrin(ovn::ByteSupply& supply, std::size_t sizeHint, Channels& channels,
                      const clsExclusions* colExclusions, std::size_t pieceBytes,
                      std::optional<SecondThread> secondThread) {
    return LoadFrom(ovn::ByteSource(supply, pieceBytes, sizeHint), channels, colExclusions,
                    secondThread);
}

LoadedOvrin LoadOvrin(std::istream& in, Channels& channels, const clsExclusions* colExclusions) {
    std::unique_ptr<char[]> whole;
    std::size_t wholeSize = 0;
    std::string rest;
    if (!ReadAll(in, whole, wholeSize, rest)) {
        return {kErrInputPastEnd, 0, -1, nullptr};
    }
    if (rest.empty()) {
        return LoadOvrin(std::span<const char>(whole.get(), wholeSize), channels, colExclusions);
    }
    rest.insert(0, whole.get(), wholeSize);  // a stream that grew while it was read
    return LoadOvrin(std::span<const char>(rest), channels, colExclusions);
}

LoadedOvrin LoadOvrin(const std::filesystem::path& path, Channels& channels,
                      const clsExclusions* colExclusions) {
    // A device such as /dev/zero would be read for ever; a pipe ends.
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::character ||
        type == std::filesystem::file_type::block) {
        return {kErrNotRegularFile, 0, -1, nullptr};
    }
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {ErrNoFromErrno(errno != 0 ? errno : ENOENT), 0, -1, nullptr};
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    const std::size_t size =
        known && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    // A small file is read sooner than a thread starts. Only a regular file: the load waits
    // for the thread when it stops early, and a pipe's reads could keep it waiting for ever.
    const bool secondThread = known && S_ISREG(status.st_mode) &&
                              size >= kSecondThreadFromBytes && ProcessorFree();
    FileSupply supply(fd);
    LoadedOvrin loaded = LoadOvrin(supply, size, channels, colExclusions, kLoadPieceBytes,
                                   secondThread ? std::optional(SecondThread{}) : std::nullopt);
    ::close(fd);
    return loaded;
}

void PurgeExcludedAfterLoad(clsOvrin& ovrin) {
    // With no word to exclude there is nothing to purge, and no word to walk for it.
    const clsExclusions* exclusions = ovrin.mcolExclusions();
    if (exclusions == nullptr || exclusions->Count() == 0) {
        return;
    }
    // Links made before a word was excluded go; the browser hears of every word changed.
    const clsWords changed = ovrin.colVocab().PurgeConExcluded();
    for (const clsWord* word : changed) {
        ovrin.channels().Update(*word);
    }
}

bool OvnReader::HasChecks() const {
    return mLoadVersion >= ovn::kVersionWithChecks;
}

ErrNo OvnReader::ReadCheckByte() {
    const std::size_t at = mIn.Offset();
    const std::uint8_t check = mIn.Byte();
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    if (check != ovn::kCheckByte) {
        mBadCheckAt = at;
        return kErrBadCheckByte;
    }
    return kErrNone;
}

ErrNo OvnReader::VerifyCheckByte(const std::string& message) {
    const ErrNo result = ReadCheckByte();
    if (result == kErrBadCheckByte) {
        mChannels.Log(message, ltError);
    }
    return result;
}

// A header text: a 32-bit length, then the characters.
ErrNo OvnReader::LoadText32(std::string& text) {
    const std::int32_t length = mIn.I32();
    if (mIn.Failed() || length < 0 || !mIn.Need(static_cast<std::size_t>(length))) {
        return kErrInputPastEnd;
    }
    text = mIn.Text(static_cast<std::size_t>(length));
    return kErrNone;
}

ErrNo OvnReader::LoadOvrin(clsOvrin& ovrin) {
    mChannels.Log("<start load>", ltInfo);
    if (const ErrNo result = LoadVersion(ovrin); result != kErrNone) {
        return result;
    }
    if (const ErrNo result = LoadSettings(ovrin); result != kErrNone) {
        return result;
    }
    if (HasChecks()) {
        if (const ErrNo result =
                VerifyCheckByte("Load file loses integrity loading clsOvrin variables");
            result != kErrNone) {
            return result;
        }
    }
    clsVocab& vocab = ovrin.colVocab();
    if (const ErrNo result = LoadVocab(vocab); result != kErrNone) {
        return result;
    }
    if (ovrin.bExclude() && mbPurgeExcluded) {
        PurgeExcludedAfterLoad(ovrin);
    }
    ovrin.mvarMajor = kVersionMajor;
    ovrin.mvarMinor = kVersionMinor;
    ovrin.mnRevision = kVersionRevision;
    ovrin.bChangedFlag(false);
    mChannels.Log(std::to_string(vocab.lWordsCount()) + " words and " +
                      std::to_string(vocab.lOrdOccsCount()) + " ordinary occurences.",
                  ltInfo);
    mChannels.Log("<end load>", ltInfo);
    return kErrNone;
}

// The version fields. Their type codes are not checked: only code 2 was ever written.
ErrNo OvnReader::LoadVersion(clsOvrin& ovrin) {
    mIn.I16();
    ovrin.mvarMajor = mIn.I16();
    mIn.I16();
    ovrin.mvarMinor = mIn.I16();
    ovrin.mnRevision = mIn.I16();
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    if (const ErrNo result =
            VersionNumber(ovrin.mvarMajor, ovrin.mvarMinor, ovrin.mnRevision, mLoadVersion);
        result != kErrNone) {
        return result;
    }
    return kVersionNumber < mLoadVersion ? kErrNewerVersion : kErrNone;
}

// The name, the settings and the conversation log's place; a field the file's version lacks
// keeps the new ovrin's default.
ErrNo OvnReader::LoadSettings(clsOvrin& ovrin) {
    std::string name;
    if (mLoadVersion < ovn::kVersionWithLogFields) {
        name = mIn.Text(ovn::kOldNameLength);
    } else if (const ErrNo result = LoadText32(name); result != kErrNone) {
        return result;
    }
    ovrin.strName(std::move(name));
    clsOvrin::StoredSettings settings = ovrin.Settings();
    settings.bContextual = ReadBoolean();
    settings.nMinConSize = mIn.I16();
    if (mLoadVersion >= ovn::kVersionWithChecks) {
        settings.bExclude = ReadBoolean();
    }
    if (mLoadVersion >= ovn::kVersionWithReplySettings) {
        settings.bBackwardLinking = ReadBoolean();
        settings.bLimReplyLength = ReadBoolean();
        settings.nPrefMaxReplyLength = mIn.I16();
        settings.fTermProportionReq = mIn.F32();
    }
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    ovrin.RestoreSettings(settings);
    if (mLoadVersion >= ovn::kVersionWithLogFields) {
        if (const ErrNo result = LoadText32(ovrin.mobjLog().mstrLogPath); result != kErrNone) {
            return result;
        }
        if (const ErrNo result = LoadText32(ovrin.mobjLog().mstrLogTitle); result != kErrNone) {
            return result;
        }
    }
    return kErrNone;
}

ErrNo OvnReader::LoadVocab(clsVocab& vocab) {
    const std::int32_t wordsCount = mIn.I32();
    vocab.lWordsCount(wordsCount);
    vocab.lOrdOccsCount(mIn.I32());
    vocab.lConOccsCount(mIn.I32());
    vocab.mlNextObjNo(mIn.I32());
    if (mIn.Failed() || wordsCount < 0) {
        return kErrInputPastEnd;
    }
    if (HasChecks()) {
        if (const ErrNo result =
                VerifyCheckByte("Load file loses integrity loading clsVocab variables");
            result != kErrNone) {
            return result;
        }
    }
    // Room only for as many words as the bytes left can hold.
    const std::size_t words =
        std::min(static_cast<std::size_t>(wordsCount), mIn.LeftAtMost() / ovn::kMinWordRecordSize);
    // Marks for the numbers the words of the file can have: numbers are given out in order and
    // never again, so they run to about the count of words ever learned, of which those kept
    // are most. No larger, whatever the file says its counter is. The last place stands for
    // every number beyond.
    const std::size_t places = std::min<std::size_t>(
        std::max<std::int64_t>(vocab.mlNextObjNo(), 0) + 3, 2 * words + 1024);
    mTargetMarks.assign(places, 0);
    LoadCtrlWords(vocab);
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    vocab.ReserveWords(words);
    // The number of records is fixed here; dropped duplicates lower lWordsCount, not it.
    if (const ErrNo result = LoadOrdWords(vocab, wordsCount); result != kErrNone) {
        return result;
    }
    // The links were placed around the cache (see LinkArena::Fill).
    LinkArena::Settle();
    // New words must never get a number the file already uses.
    if (vocab.mlNextObjNo() <= mLargestObjNo) {
        vocab.mlNextObjNo(SaturatingAdd(mLargestObjNo, 1));
    }
    return kErrNone;
}

// A second thread reads word records in batches of a few hundred, or as many bytes of the
// file. Filing the words of a batch, the filing of a word is prepared (the place its text is
// filed starts loading) a few records before it is filed.
constexpr std::size_t kRecordsAhead = 256;
constexpr std::size_t kBatchBytes = 256 * 1024;
constexpr std::size_t kFilingAhead = 4;
// Taking turns, the second thread walks records for the loading thread when that has no more
// than this many batches left to file (see ReadAhead).
constexpr std::uint32_t kBacklogToWalk = 2;

// A list of a word record as read.
struct OvnReader::RecordList {
    // Checked and placed in the arena: the list takes them over as they are.
    clsLink* placed = nullptr;
    // Else, for a list that names a target twice, the records as stored, added one by one:
    // among the bytes read until the next read, then where the record keeps them.
    const char* stored = nullptr;
    std::uint32_t count = 0;
    std::int32_t total = 0;  // of the placed links
};

// Where a word record goes as it is read (see ReadWordRecord): straight into its word.
struct OvnReader::IntoWord {
    IntoWord(OvnReader& reader, clsWord& word, clsVocab& vocab, bool isCtrlWord)
        : reader(reader), word(word), vocab(vocab), isCtrlWord(isCtrlWord) {}

    OvnReader& reader;
    clsWord& word;
    clsVocab& vocab;
    bool isCtrlWord;
    WordKeys::KeyHash hash = 0;  // of an ordinary word's text
    RecordList list;

    void Text(std::string_view text, std::int32_t objNo) {
        if (isCtrlWord) {
            // A control word takes the record's text but keeps its fixed number: the
            // vocabulary finds it by that number, so a damaged record must not renumber it.
            word.strWord(std::string(text));
        } else {
            hash = vocab.PrefetchWord(text);
            word.Create(std::string(text), objNo, &vocab);
        }
    }
    std::string_view TextRead() const { return word.strWord(); }
    RecordList& List(LinkDirection) { return list; }
    void ListRead(LinkDirection direction) {
        if (list.count != 0) {
            reader.PutList(word.Links(direction), list);
        }
    }
    void Fail(std::string entry) { reader.mChannels.Log(entry, ltError); }
};

// Or into a record, which the loading thread puts in its word later: a record read on the
// second thread. Records are small and their texts lie together in their batch, so that
// handing a batch to the other thread moves few cache lines between the processors.
struct OvnReader::Record {
    std::int32_t objNo = 0;
    std::uint32_t textAt = 0;  // in the batch's texts
    std::uint16_t textLength = 0;
    bool hasText = false;        // the text and the number were read
    std::uint8_t listsRead = 0;  // the lists read whole, from the first
    ErrNo result = kErrNone;
    RecordList lists[3];
};

// Word records read and not yet filed, in the order of the file. The second thread stops
// at a record that fails or throws, so only the last record can have a failure.
struct OvnReader::RecordBatch {
    explicit RecordBatch(std::size_t size) : records(size) {}

    std::string_view Text(const Record& record) const {
        return {texts.data() + record.textAt, record.textLength};
    }

    std::vector<Record> records;
    std::size_t count = 0;
    bool last = false;  // the second thread read no more after it
    std::string texts;  // the texts of the records, one after another
    // Copies of the lists that name a target twice, which are read the long way.
    std::vector<std::unique_ptr<char[]>> storedLists;
    std::string failure;        // the log entry of the last record's failure, if it has one
    std::exception_ptr thrown;  // reading the last record threw
    // Or, with no records, walkedCount records the thread only walked, from walkedFrom up to
    // walkedTo, which the loading thread reads itself; up to the end (kToTheEnd) when the
    // thread could not walk one of them.
    static constexpr std::size_t kToTheEnd = std::numeric_limits<std::size_t>::max();
    bool walked = false;
    std::int32_t walkedCount = 0;
    std::size_t walkedFrom = 0;
    std::size_t walkedTo = 0;
};

// Reads, on the loading thread, the records the second thread walked, from where they lie in
// the file: with a source of its own, which reads them into this thread's cache, and the
// marks of its own that reading a list needs.
struct OvnReader::WalkedReader {
    // The bytes of a stretch of the file.
    class Stretch final : public ovn::ByteSupply {
      public:
        explicit Stretch(ovn::ByteSupply& file) : mFile(file) {}
        void From(std::size_t from, std::size_t to) {
            mAt = from;
            mTo = to;
        }
        std::ptrdiff_t Read(char* into, std::size_t room) override {
            if (mAt >= mTo) {
                return 0;
            }
            const std::ptrdiff_t got = mFile.ReadAt(into, std::min(room, mTo - mAt), mAt);
            mAt += static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0));
            return got;
        }

      private:
        ovn::ByteSupply& mFile;
        std::size_t mAt = 0;
        std::size_t mTo = 0;
    };

    // For a reader whose lists name targets in places marks.
    WalkedReader(const OvnReader& of, ovn::ByteSupply& file, std::size_t places)
        : stretch(file), reader(ovn::ByteSource(stretch, of.mIn.PieceBytes(), 0), of.mChannels) {
        reader.mLoadVersion = of.mLoadVersion;
        reader.mTargetMarks.assign(places, 0);
    }

    Stretch stretch;
    OvnReader reader;
};

// Where a record read on the second thread goes (see ReadWordRecord).
struct OvnReader::IntoRecord {
    RecordBatch& batch;
    Record& record;

    void Text(std::string_view text, std::int32_t objNo) {
        record.textAt = static_cast<std::uint32_t>(batch.texts.size());
        record.textLength = static_cast<std::uint16_t>(text.size());
        batch.texts.append(text);
        record.objNo = objNo;
        record.hasText = true;
    }
    std::string_view TextRead() const { return batch.Text(record); }
    RecordList& List(LinkDirection direction) { return record.lists[direction]; }
    void ListRead(LinkDirection direction) {
        RecordList& list = record.lists[direction];
        if (list.placed == nullptr && list.count != 0) {
            // The bytes read go with the next read.
            const std::size_t bytes = list.count * ovn::kLinkRecordSize;
            auto copy = std::make_unique_for_overwrite<char[]>(bytes);
            std::memcpy(copy.get(), list.stored, bytes);
            batch.storedLists.push_back(std::move(copy));
            list.stored = batch.storedLists.back().get();
        }
        ++record.listsRead;
    }
    void Fail(std::string entry) { batch.failure = std::move(entry); }
};

// Record batches read on a second thread, taking turns in a small ring: that thread fills a
// batch while this one files the words of those before it.
class OvnReader::RecordRing {
  public:
    static constexpr std::uint32_t kBatches = 8;

    // The thread places the links in an arena of its own, which the vocabulary's arena
    // adopts when the thread is done.
    RecordRing(std::size_t batchSize, std::chrono::microseconds handBackAfter,
               LinkArena& adoptedBy)
        : mHandBackAfter(handBackAfter),
          mArena(std::make_unique<LinkArena>()),
          mAdoptedBy(adoptedBy) {
        for (auto& batch : mBatches) {
            batch = std::make_unique<RecordBatch>(batchSize);
        }
    }
    ~RecordRing() {
        Stop();
        mAdoptedBy.Adopt(std::move(mArena));
    }
    RecordRing(const RecordRing&) = delete;
    RecordRing& operator=(const RecordRing&) = delete;

    // Starts the thread, which runs fill(ring, arena) until it returns.
    template <typename Fill>
    void Start(Fill fill) {
        mThread = std::thread([this, fill] { fill(*this, *mArena); });
    }
    // Tells the thread to stop, and waits until it has.
    void Stop() {
        if (!mThread.joinable()) {
            return;
        }
        mStop.store(true, std::memory_order_relaxed);
        mGivenBack.fetch_add(1, std::memory_order_release);
        mGivenBack.notify_one();
        mThread.join();
    }

    // On the thread: the batch to fill next, once it is free; nullptr when told to stop.
    RecordBatch* ToFill() {
        std::uint32_t givenBack = mGivenBack.load(std::memory_order_acquire);
        while (mFilled - givenBack >= kBatches) {
            if (mStop.load(std::memory_order_relaxed)) {
                return nullptr;
            }
            mGivenBack.wait(givenBack, std::memory_order_acquire);
            givenBack = mGivenBack.load(std::memory_order_acquire);
        }
        return mStop.load(std::memory_order_relaxed) ? nullptr
                                                     : mBatches[mFilled % kBatches].get();
    }
    // On the thread: hands over the batch ToFill gave.
    void Filled() {
        mPublished.store(++mFilled, std::memory_order_release);
        mPublished.notify_one();
    }
    // Here: the next batch, once it is filled. This thread is usually the faster, so it waits
    // a little for most batches: it keeps looking for a while rather than sleep, as waking a
    // thread costs more than a batch takes to read. A thread that takes much longer than that
    // has lost its processor to another program: it is told to hand the reading back, which
    // it does at its next record, and the rest is read here.
    RecordBatch& Next() {
        std::uint32_t published = mPublished.load(std::memory_order_acquire);
        if (published == mTaken) {
            const auto start = std::chrono::steady_clock::now();
            const auto looking = std::min(mHandBackAfter, kLooking);
            while (published == mTaken && std::chrono::steady_clock::now() - start < looking) {
                for (int i = 0; i < 64 && published == mTaken; ++i) {
                    Pause();
                    published = mPublished.load(std::memory_order_acquire);
                }
                if (published == mTaken) {
                    std::this_thread::yield();  // to the other thread, when they share a processor
                    published = mPublished.load(std::memory_order_acquire);
                }
            }
            if (published == mTaken && mHandBackAfter <= kLooking) {
                mHandBack.store(true, std::memory_order_relaxed);
            }
        }
        while (published == mTaken) {
            mPublished.wait(published, std::memory_order_acquire);
            published = mPublished.load(std::memory_order_acquire);
        }
        return *mBatches[mTaken++ % kBatches];
    }
    // On the thread: whether to hand the reading back.
    const std::atomic<bool>& HandBack() const { return mHandBack; }
    // Here: the records of one more walked stretch are read.
    void WalkedRead() { mWalksRead.fetch_add(1, std::memory_order_relaxed); }
    // On the thread: the batches handed over and not yet given back.
    std::uint32_t Backlog() const { return mFilled - mGivenBack.load(std::memory_order_relaxed); }
    // On the thread: how many walked stretches have been read here.
    std::uint32_t WalksRead() const { return mWalksRead.load(std::memory_order_relaxed); }
    // Here: gives back the batch Next gave.
    void GiveBack() {
        mGivenBack.fetch_add(1, std::memory_order_release);
        mGivenBack.notify_one();
    }

  private:
    // The longest this thread keeps looking for a batch before it sleeps.
    static constexpr std::chrono::microseconds kLooking = kHandBackAfter;

    static void Pause() {
#if defined(__SSE2__)
        _mm_pause();
#endif
    }

    const std::chrono::microseconds mHandBackAfter;
    std::unique_ptr<RecordBatch> mBatches[kBatches];
    std::unique_ptr<LinkArena> mArena;
    LinkArena& mAdoptedBy;
    // Counts wrap around; only their differences, at most kBatches, matter.
    std::atomic<std::uint32_t> mPublished = 0;  // batches filled
    std::atomic<std::uint32_t> mGivenBack = 0;  // batches given back (and once more to stop)
    std::atomic<bool> mStop = false;
    std::atomic<bool> mHandBack = false;
    std::atomic<std::uint32_t> mWalksRead = 0;
    std::uint32_t mFilled = 0;  // on the thread
    std::uint32_t mTaken = 0;   // here
    std::thread mThread;
};

// A failure inside a control word's record is logged by the word reader and reading goes on
// with the bytes that follow; only a file that ends there fails the load.
void OvnReader::LoadCtrlWords(clsVocab& vocab) {
    for (const std::int32_t objNo : {kSentenceStartObjNo, kSentenceEndObjNo}) {
        clsWord* word = vocab.Resolve(objNo);
        IntoWord into(*this, *word, vocab, true);
        ReadWordRecord(into, vocab.LoadedLinks());
        mChannels.Update(*word);
    }
}

ErrNo OvnReader::LoadOrdWords(clsVocab& vocab, std::int32_t wordsCount) {
    std::int32_t left = wordsCount;
    if (mSecondThread.has_value() && wordsCount > 0) {
        ovn::ByteSupply* const supply = mIn.Supply();
        const bool walk = supply != nullptr && supply->ReadsAt() &&
                          mSecondThread->walkedBytes > 0 && mSecondThread->readBytes > 0;
        const std::size_t places = mTargetMarks.size();
        std::optional<WalkedReader> walked;
        std::optional<RecordRing> ring;
        try {
            ring.emplace(kRecordsAhead, mSecondThread->handBackAfter, vocab.LoadedLinks());
            ring->Start([this, wordsCount, walk](RecordRing& batches, LinkArena& arena) {
                ReadAhead(batches, arena, wordsCount, walk);
            });
        } catch (const std::system_error&) {  // no thread: read here
            ring.reset();
        }
        if (ring.has_value()) {
            if (walk) {
                walked.emplace(*this, *supply, places);  // while the thread walks the first
            }
            // When the thread hands the reading back, the records it left are read here.
            if (const ErrNo result =
                    LoadOrdWordsAhead(vocab, left, *ring, walked ? &*walked : nullptr);
                result != kErrNone || left == 0) {
                return result;
            }
        }
    }
    for (; left > 0; --left) {
        if (const ErrNo result = LoadOrdWord(vocab); result != kErrNone) {
            return result;
        }
    }
    return kErrNone;
}

ErrNo OvnReader::LoadOrdWordsAhead(clsVocab& vocab, std::int32_t& left, RecordRing& ring,
                                   WalkedReader* walked) {
    // Kept apart from the reader's fields, which the other thread changes all the time.
    std::int32_t largestObjNo = mLargestObjNo;
    ErrNo result = kErrNone;
    for (bool last = false; !last && result == kErrNone;) {
        RecordBatch& batch = ring.Next();
        last = batch.last;
        if (batch.walked) {
            // Only where the records lie: the thread can go on with the batch at once.
            const std::int32_t count = batch.walkedCount;
            const std::size_t from = batch.walkedFrom;
            const std::size_t to = batch.walkedTo;
            ring.GiveBack();
            left -= count;
            result = LoadWalked(vocab, *walked, from, to, count, largestObjNo);
            ring.WalkedRead();
        } else {
            left -= static_cast<std::int32_t>(batch.count);
            result = FileBatch(vocab, batch, largestObjNo);
            ring.GiveBack();
        }
    }
    // Where reading stopped is read here once the thread is done.
    ring.Stop();
    mLargestObjNo = largestObjNo;
    if (mStoppedInWalked.has_value()) {
        mBadCheckAt = walked->reader.mBadCheckAt;
    }
    return result;
}

ErrNo OvnReader::LoadWalked(clsVocab& vocab, WalkedReader& walked, std::size_t from,
                            std::size_t to, std::int32_t count, std::int32_t& largestObjNo) {
    OvnReader& reader = walked.reader;
    walked.stretch.From(from, to);
    reader.mIn.Restart(from);
    reader.mLargestObjNo = largestObjNo;
    ErrNo result = kErrNone;
    for (std::int32_t k = 0; k < count && result == kErrNone; ++k) {
        result = reader.LoadOrdWord(vocab);
    }
    largestObjNo = reader.mLargestObjNo;
    // The records end where the walk found they do, unless the file changed under the load.
    if (result == kErrNone && to != RecordBatch::kToTheEnd && reader.mIn.Offset() != to) {
        result = kErrInputPastEnd;
    }
    // Reading ended here: where, as the walked reader tells, and the bad check byte after the
    // thread is done.
    if (result != kErrNone || to == RecordBatch::kToTheEnd) {
        mStoppedInWalked = Stopped{reader.mIn.Offset(), reader.mIn.SupplyFailed()};
    }
    return result;
}

void OvnReader::ReadAhead(RecordRing& ring, LinkArena& arena, std::int32_t wordsCount,
                          bool walk) {
    // Taking turns, the thread walks first, so that the loading thread has records to read
    // soonest. Then it reads records itself, and walks the next stretch only when the loading
    // thread is about to run out of work: it has read every stretch walked and has at most
    // kBacklogToWalk batches left to file. So the walking follows whichever thread is the
    // slower, file by file and machine by machine.
    constexpr std::size_t kNoEnd = std::numeric_limits<std::size_t>::max();
    std::uint32_t walks = 0;
    bool walking = walk;
    std::size_t until = kNoEnd;
    for (std::int32_t left = wordsCount; left > 0;) {
        RecordBatch* batch = ring.ToFill();
        if (batch == nullptr) {
            return;
        }
        if (walking) {
            WalkRecords(*batch, left, mIn.Offset() + mSecondThread->walkedBytes);
            batch->last = left == 0;
            ++walks;
            until = mIn.Offset() + std::min(mSecondThread->readBytes, kNoEnd - mIn.Offset());
        } else {
            batch->walked = false;
            batch->last = !ReadBatch(*batch, arena, left, ring.HandBack(), until) || left == 0 ||
                          ring.HandBack().load(std::memory_order_relaxed);
            // The links placed around the cache reach memory before their lists are handed
            // over.
            LinkArena::Settle();
        }
        ring.Filled();
        if (batch->last) {
            return;
        }
        walking = walk && (mIn.Offset() >= until ||
                           (walks == ring.WalksRead() && ring.Backlog() <= kBacklogToWalk));
    }
}

bool OvnReader::ReadBatch(RecordBatch& batch, LinkArena& arena, std::int32_t& left,
                          const std::atomic<bool>& handBack, std::size_t until) {
    batch.count = 0;
    batch.texts.clear();
    batch.storedLists.clear();
    batch.failure.clear();
    batch.thrown = nullptr;
    const std::size_t start = mIn.Offset();
    while (batch.count < batch.records.size() && left > 0 && mIn.Offset() < until &&
           mIn.Offset() - start < kBatchBytes && !handBack.load(std::memory_order_relaxed)) {
        Record& record = batch.records[batch.count++];
        --left;
        try {
            ReadRecord(batch, record, arena);
        } catch (...) {  // told when the records before it are filed, and the load ends
            batch.thrown = std::current_exception();
            return false;
        }
        if (record.result != kErrNone) {
            return false;
        }
    }
    return true;
}

void OvnReader::WalkRecords(RecordBatch& batch, std::int32_t& left, std::size_t until) {
    batch.count = 0;
    batch.walked = true;
    batch.walkedFrom = mIn.Offset();
    std::int32_t walked = 0;
    bool walkedAll = true;
    try {
        for (; walked < left && mIn.Offset() < until; ++walked) {
            if (!WalkRecord()) {
                walkedAll = false;
                break;
            }
        }
    } catch (...) {  // reading them again from the first, the loading thread meets it too
        walkedAll = false;
    }
    // A record that cannot be walked is where reading them fails, or fails before: so the
    // loading thread reads all that are left, and finds what reading on one thread would.
    batch.walkedCount = walkedAll ? walked : left;
    batch.walkedTo = walkedAll ? mIn.Offset() : RecordBatch::kToTheEnd;
    left -= batch.walkedCount;
}

bool OvnReader::WalkRecord() {
    const std::int16_t length = mIn.I16();
    if (mIn.Failed() || length < 0 ||
        !mIn.Skip(static_cast<std::size_t>(length) + sizeof(std::int32_t))) {
        return false;
    }
    std::int32_t counts[3];
    for (std::int32_t& count : counts) {
        count = mIn.I32();
    }
    if (mIn.Failed()) {
        return false;
    }
    // The check bytes are left to the reading: a wrong one fails it there.
    const std::size_t check = HasChecks() ? 1 : 0;
    std::size_t bytes = check;
    for (const std::int32_t count : counts) {
        if (count < 0) {
            return false;
        }
        bytes += static_cast<std::size_t>(count) * ovn::kLinkRecordSize + check;
    }
    return mIn.Skip(bytes);
}

ErrNo OvnReader::FileBatch(clsVocab& vocab, RecordBatch& batch, std::int32_t& largestObjNo) {
    // Where a word is filed starts loading a few records before it is filed.
    WordKeys::KeyHash hashes[kFilingAhead + 1] = {};
    const auto prepare = [&](std::size_t k) {
        if (k < batch.count && batch.records[k].hasText) {
            hashes[k % std::size(hashes)] = vocab.PrefetchWord(batch.Text(batch.records[k]));
        }
    };
    for (std::size_t k = 0; k < kFilingAhead; ++k) {
        prepare(k);
    }
    for (std::size_t k = 0; k < batch.count; ++k) {
        prepare(k + kFilingAhead);
        if (k + 1 == batch.count && batch.thrown != nullptr) {
            std::rethrow_exception(batch.thrown);
        }
        if (const ErrNo result = LoadOrdWord(vocab, batch, batch.records[k],
                                             hashes[k % std::size(hashes)], largestObjNo);
            result != kErrNone) {
            return result;
        }
    }
    return kErrNone;
}

ErrNo OvnReader::LoadOrdWord(clsVocab& vocab) {
    clsWord& word = vocab.NewLoadedWord();
    IntoWord into(*this, word, vocab, false);
    if (const ErrNo result = ReadWordRecord(into, vocab.LoadedLinks()); result != kErrNone) {
        return result;
    }
    FileWord(vocab, word, into.hash, mLargestObjNo);
    return kErrNone;
}

ErrNo OvnReader::LoadOrdWord(clsVocab& vocab, const RecordBatch& batch, const Record& record,
                              WordKeys::KeyHash hash, std::int32_t& largestObjNo) {
    clsWord& word = vocab.NewLoadedWord();
    if (record.hasText) {
        word.Create(std::string(batch.Text(record)), record.objNo, &vocab);
    }
    for (int direction = 0; direction < record.listsRead; ++direction) {
        PutList(word.Links(static_cast<LinkDirection>(direction)), record.lists[direction]);
    }
    if (record.result != kErrNone) {
        if (!batch.failure.empty()) {
            mChannels.Log(batch.failure, ltError);
        }
        return record.result;
    }
    FileWord(vocab, word, hash, largestObjNo);
    return kErrNone;
}

void OvnReader::FileWord(clsVocab& vocab, clsWord& word, WordKeys::KeyHash hash,
                         std::int32_t& largestObjNo) {
    const std::int32_t objNo = word.nNoNo();
    largestObjNo = std::max(largestObjNo, objNo);
    std::int16_t code = 0;
    clsWord* filed = vocab.FileLoadedWord(word, hash, code);
    if (filed == nullptr) {
        if (code != 0) {
            mChannels.Log("clsWord:Load failed with error " + std::to_string(code) +
                              " calling clsLookUp:Add on " + Describe(objNo, word.strWord()),
                          ltError);
        }
        return;
    }
    // A second record of a text already read: its number becomes another name of the word
    // filed first, and the record is dropped with its links, and with their weights from the
    // totals, so the totals stay the sums of the lists that remain.
    if (const std::int16_t aliasCode = vocab.AddLoadedAlias(objNo, *filed); aliasCode != 0) {
        mChannels.Log("clsCollection:Add returned error " + std::to_string(aliasCode) +
                          " when called by clsVocab:Load for " + Describe(objNo, word.strWord()),
                      ltError);
    }
    vocab.lWordsCount(vocab.lWordsCount() - 1);
    vocab.lOrdOccsCount(
        SaturatingSub(vocab.lOrdOccsCount(),
                      SaturatingAdd(word.colPrevLinks().lOccs(), word.colNextLinks().lOccs())));
    vocab.lConOccsCount(SaturatingSub(vocab.lConOccsCount(), word.colConLinks().lOccs()));
    vocab.DropLoadedWord();
}

void OvnReader::ReadRecord(RecordBatch& batch, Record& record, LinkArena& arena) {
    record.hasText = false;
    record.listsRead = 0;
    IntoRecord into{batch, record};
    record.result = ReadWordRecord(into, arena);
}

template <typename Into>
ErrNo OvnReader::ReadWordRecord(Into& into, LinkArena& arena) {
    const std::int16_t length = mIn.I16();
    const char* chars =
        length >= 0 && !mIn.Failed() ? mIn.Take(static_cast<std::size_t>(length)) : nullptr;
    if (chars == nullptr) {
        return kErrInputPastEnd;
    }
    // The text stays where it was read unless the number has to be read in after it.
    std::string_view text(chars, static_cast<std::size_t>(length));
    std::string readIn;
    if (mIn.Left() < sizeof(std::int32_t)) {
        readIn.assign(text);
        text = readIn;
    }
    const std::int32_t objNo = mIn.I32();
    into.Text(text, objNo);
    std::int32_t counts[3];
    for (std::int32_t& count : counts) {
        count = mIn.I32();
    }
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    // The log names the record only when a check fails.
    const auto about = [&] { return " in obj: " + Describe(objNo, into.TextRead()); };
    if (HasChecks()) {
        if (const ErrNo result = ReadCheckByte(); result != kErrNone) {
            if (result == kErrBadCheckByte) {
                into.Fail("Load file loses integrity after loading variables" + about());
            }
            return result;
        }
    }
    static const char* const kLists[3] = {"prev", "next", "con"};
    for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
        std::int32_t firstBelowOne = 1;
        if (const ErrNo result =
                ReadLinks(into.List(direction), counts[direction], arena, firstBelowOne);
            result != kErrNone) {
            if (firstBelowOne < 1) {
                into.Fail("clsLinks:Load found a link of weight " +
                          std::to_string(firstBelowOne));
            }
            return result;
        }
        into.ListRead(direction);
        if (HasChecks()) {
            if (const ErrNo result = ReadCheckByte(); result != kErrNone) {
                if (result == kErrBadCheckByte) {
                    into.Fail(std::string("Load file loses integrity loading ") +
                              kLists[direction] + " links" + about());
                }
                return result;
            }
        }
    }
    return kErrNone;
}

void OvnReader::PutList(clsLinks& links, const RecordList& list) {
    if (list.placed != nullptr) {
        links.AdoptPlaced(list.placed, list.count, list.total);
    } else if (list.count != 0) {
        // A list that repeats a target gets the second record's weight added to the first.
        links.AddAllStored(list.stored, list.count, mChannels);
    }
}

ErrNo OvnReader::ReadLinks(RecordList& list, std::int32_t nLinks, LinkArena& arena,
                           std::int32_t& firstBelowOne) {
    list.count = 0;
    list.placed = nullptr;
    list.stored = nullptr;
    if (nLinks == 0) {
        return kErrNone;
    }
    if (nLinks < 0) {
        return kErrInputPastEnd;
    }
    const std::size_t count = static_cast<std::size_t>(nLinks);
    const char* records = mIn.Take(count * ovn::kLinkRecordSize);
    if (records == nullptr) {
        return kErrInputPastEnd;
    }
    // In one pass over records still in the cache (the piece of the file they came in has just
    // been read): their lowest weight and their total, whether their targets are distinct, as
    // in a list the program wrote, and their copy in the arena. A target's number from -2 on
    // is its place among the marks; numbers beyond them share the last place, so that the list
    // is taken the long way. Two targets set one mark only when they are the same, so the
    // marks are written with no wait on each other.
    const std::uint16_t mark = NextListMark();
    const std::uint32_t beyond = static_cast<std::uint32_t>(mTargetMarks.size() - 1);
    std::uint16_t* const marks = mTargetMarks.data();
    clsLink* const room = arena.Allocate(count);
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int64_t total = 0;
    std::uint32_t repeated = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t record = 0;
        std::memcpy(&record, records + i * ovn::kLinkRecordSize, sizeof record);
        const auto occs = static_cast<std::int32_t>(record >> 32);
        lowest = std::min(lowest, occs);
        total += occs;
        const std::uint32_t place = std::min(static_cast<std::uint32_t>(record) + 2u, beyond);
        repeated |= marks[place] == mark;
        marks[place] = mark;
        LinkArena::Place(room + i, record);
    }
    repeated |= marks[beyond] == mark;
    if (lowest < 1 || repeated != 0) {
        arena.GiveBack(room, count);
    }
    // Every weight the program makes is 1 or more; a file with less is damaged, and taking it
    // in would break the weighted choices and the totals of everything learned after it.
    if (lowest < 1) {
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t occs = 0;
            std::memcpy(&occs, records + i * ovn::kLinkRecordSize + 4, sizeof occs);
            if (occs < 1) {
                firstBelowOne = occs;
                break;
            }
        }
        return kErrInputPastEnd;
    }
    list.count = static_cast<std::uint32_t>(count);
    if (repeated != 0) {
        list.stored = records;
    } else {
        list.placed = room;
        list.total = static_cast<std::int32_t>(
            std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    }
    return kErrNone;
}

std::uint16_t OvnReader::NextListMark() {
    if (++mListMark == 0) {
        std::fill(mTargetMarks.begin(), mTargetMarks.end(), 0);
        mListMark = 1;
    }
    return mListMark;
}

}  // namespace ovrin
