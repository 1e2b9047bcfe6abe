#include "engine/import.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/link_batch.h"
#include "engine/ovrin.h"
#include "engine/sentence_blocks.h"
#include "engine/vocab_growth.h"
#include "graph/channels.h"
#include "text/codepage.h"

namespace ovrin {

bool ReadStreamBytes(std::istream& file, std::string& bytes) {
    bytes.clear();
    std::streambuf* buffer = file.rdbuf();
    if (buffer == nullptr) {
        return false;
    }
    const auto start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (start >= 0 && end >= start &&
        buffer->pubseekpos(start, std::ios_base::in) == start) {
        bytes.resize(static_cast<std::size_t>(end - start));
        const auto read = buffer->sgetn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(read < 0 ? 0 : read));
    }
    // Whatever the size said, read on to the real end (a file that grew, or a pipe).
    char chunk[65536];
    for (std::streamsize got; (got = buffer->sgetn(chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    file.setstate(std::ios_base::eofbit);
    return !file.bad();
}

namespace {

constexpr std::int64_t kSentencesBetweenChecks = 4096;

// Calls the progress report when its interval has passed; false when it asks to stop.
class ProgressClock {
public:
    ProgressClock(const ImportProgress& progress, std::uint64_t total)
        : mProgress(progress), mTotal(total), mLast(std::chrono::steady_clock::now()) {}

    // Whether a report is due.
    bool Due() {
        return mProgress.report && std::chrono::steady_clock::now() - mLast >= mProgress.interval;
    }

    // Reports done now; false when the report asks to stop.
    bool Report(std::uint64_t done) {
        mLast = std::chrono::steady_clock::now();
        return mProgress.report(done, mTotal);
    }

private:
    const ImportProgress& mProgress;
    std::uint64_t mTotal;
    std::chrono::steady_clock::time_point mLast;
};

}  // namespace

// Learns the contextual links of an import on a second thread while the import's own thread
// reads the text and learns the words and their ordinary links. Each sentence's words are
// queued in order; the worker picks their content words (no word's text and no setting
// changes during an import) and links them with the sentence before in that order, so every
// list ends up as one thread would leave it: the two threads write different lists (ordinary
// and contextual) and the contextual thread only sees words that were complete when queued.
// The worker gathers its links in a batch of its own, made when it is full and at every Drain.
// What must happen on the import's thread (the vocabulary's contextual total, the browser's
// notices, warnings) is gathered and passed on at Drain. Between two Drains nothing else may
// look at the contextual lists, so the import drains before every progress report.
// The worker also cuts the text into sentences a few blocks ahead of the import's thread, and
// gives that priority over its links. The import's thread never waits for that: when no block
// is ready, it cuts the next itself, and a block the worker was cutting meanwhile is dropped
// (cutting changes nothing else), so that a worker the system has put aside holds nothing up.
class ConWorker {
public:
    ConWorker(clsOvrin& ovrin, const ImportProgress& progress, std::string_view text)
        : mOvrin(ovrin),
          mLinksPerBatch(progress.linksPerBatch),
          mBatchFromWord(progress.batchFromWord),
          mCutAhead(text),
          mThread([this] { Run(); }) {}

    // Finishes what is queued, then passes on what it gathered; never throws.
    ~ConWorker() {
        {
            const std::lock_guard lock(mMutex);
            if (!mFailure && !mPending.ends.empty()) {
                mQueue.push_back(std::move(mPending));
            }
            mStop = true;
        }
        mWake.notify_one();
        mThread.join();
        try {
            mTally.HandTo(mOvrin.mcolVocab, mOvrin.mChannels);
        } catch (...) {  // a message box that failed has nowhere left to go
        }
    }
    ConWorker(const ConWorker&) = delete;
    ConWorker& operator=(const ConWorker&) = delete;

    // Queues the words of the next sentence; the worker picks their content words.
    void Add(std::span<clsWord* const> words) {
        mPending.words.insert(mPending.words.end(), words.begin(), words.end());
        for (const clsWord* word : words) {
            mPending.numbers.push_back(word->nNoNo());
        }
        mPending.ends.push_back(mPending.words.size());
        if (mPending.ends.size() >= kSentencesPerHandOver) {
            HandOver();
        }
    }

    // Waits until every queued sentence is linked and passes on what the thread gathered.
    // Rethrows what stopped the thread.
    void Drain() {
        HandOver();
        std::unique_lock lock(mMutex);
        mFlushWanted = true;
        mWake.notify_one();
        while (true) {
            mIdle.wait(lock, [this] {
                return (!mBusy && mQueue.empty() && !mHolding) || CanHelp();
            });
            if (!CanHelp()) {
                break;
            }
            Help(lock);
        }
        mFlushWanted = false;
        if (WantsCut()) {
            mWake.notify_one();
        }
        mTally.HandTo(mOvrin.mcolVocab, mOvrin.mChannels);
        if (mFailure) {
            std::rethrow_exception(mFailure);
        }
    }

    // The text's next block of sentences, cut ahead by the worker or else here; nullptr once
    // the whole text has been given. The block given before goes back to be cut into again.
    const SentenceBlock* NextBlock() {
        std::unique_lock lock(mMutex);
        if (mInUse != nullptr) {
            mFree.push_back(std::exchange(mInUse, nullptr));
        }
        if (!mReady.empty()) {
            mInUse = mReady.front();
            mReady.erase(mReady.begin());
            return mInUse;
        }
        if (mCutAhead.Done()) {
            return nullptr;
        }
        SentenceBlock* block = TakeFree();
        SentenceCutter cutter = mCutAhead;
        ++mCuts;  // what the worker is cutting now comes too late
        mCuttingHere = true;
        lock.unlock();
        const bool cut = cutter.Cut(*block);
        lock.lock();
        mCuttingHere = false;
        mCutAhead = cutter;
        ++mCuts;
        if (!cut) {
            mFree.push_back(block);
            return nullptr;
        }
        mInUse = block;
        return mInUse;
    }

private:
    // Sentences handed over together: their words one after another, and where each ends.
    // The words' numbers come along: this thread has just read them, and the worker would
    // wait for memory to read them again.
    struct Sentences {
        std::vector<clsWord*> words;
        std::vector<std::int32_t> numbers;
        std::vector<std::size_t> ends;
    };

    // An empty vector with room for count elements, so that filling it up to that never
    // allocates (nor fails) while a lock is held.
    template <class T>
    static std::vector<T> Room(std::size_t count) {
        std::vector<T> room;
        room.reserve(count);
        return room;
    }

    // Pointers to all the blocks.
    static std::vector<SentenceBlock*> AllOf(std::vector<SentenceBlock>& blocks) {
        std::vector<SentenceBlock*> pointers;
        pointers.reserve(blocks.size());
        for (SentenceBlock& block : blocks) {
            pointers.push_back(&block);
        }
        return pointers;
    }

    // A hand-over costs a lock and a wake-up: sentences go over in groups. At most
    // kMostQueued groups wait, so that a long text does not pile up in memory.
    static constexpr std::size_t kSentencesPerHandOver = 256;
    static constexpr std::size_t kMostQueued = 64;
    // Linked groups whose room is kept for the next.
    static constexpr std::size_t kMostLinkedKept = 4;
    // Blocks of sentences the worker cuts ahead of the import's thread.
    static constexpr std::size_t kBlocksAhead = 4;
    // The worker cuts only while this few hand-overs wait to be linked.
    static constexpr std::size_t kMostQueuedWhileCutting = 2;
    // Those, the import's thread's block and one being cut by each thread.
    static constexpr std::size_t kBlocks = kBlocksAhead + 3;
    // Words numbered up to this have their content test remembered; a byte each.
    static constexpr std::size_t kMostRemembered = std::size_t{1} << 24;
    static constexpr std::int8_t kNotKnown = -1;

    void HandOver() {
        if (mPending.ends.empty()) {
            return;
        }
        {
            std::unique_lock lock(mMutex);
            while (true) {
                mIdle.wait(lock,
                           [this] { return mStop || mQueue.size() < kMostQueued || CanHelp(); });
                if (mStop || mQueue.size() < kMostQueued) {
                    break;
                }
                Help(lock);  // rather than wait for room, take part in the worker's batch
            }
            if (mFailure) {
                std::rethrow_exception(mFailure);
            }
            mQueue.push_back(std::move(mPending));
            // The next sentences go where linked ones were, into room already allocated.
            if (!mLinked.empty()) {
                mPending = std::move(mLinked.back());
                mLinked.pop_back();
            }
        }
        mPending.words.clear();
        mPending.numbers.clear();
        mPending.ends.clear();
        mWake.notify_one();
    }

    void Run() {
        Sentences work;
        bool linked = false;  // work holds sentences linked before
        while (true) {
            bool linking = false;
            bool flush = false;
            {
                std::unique_lock lock(mMutex);
                if (linked && mLinked.size() < kMostLinkedKept) {
                    mLinked.push_back(std::move(work));  // room kept, see HandOver
                }
                linked = false;
                mHolding = !mBatch.Empty();
                mBusy = false;
                mIdle.notify_all();
                mWake.wait(lock, [this] {
                    return mStop || !mQueue.empty() || (mFlushWanted && mHolding) || WantsCut();
                });
                if (WantsCut()) {
                    CutAhead(lock);
                    continue;
                }
                if (mQueue.empty() && !mHolding) {
                    return;  // stopped, with nothing left to do
                }
                // One hand-over at a time, so that a block to cut does not wait for them all.
                linking = !mQueue.empty();
                if (linking) {
                    work = std::move(mQueue.front());
                    mQueue.erase(mQueue.begin());
                }
                // With this work, everything queued before a Drain or the stop is linked.
                flush = (mStop || mFlushWanted) && mQueue.empty();
                mBusy = true;
            }
            mIdle.notify_all();
            try {
                if (linking) {
                    Link(work);
                    linked = true;
                }
                if (flush || mBatch.Size() >= mLinksPerBatch) {
                    ApplyBatch();
                }
            } catch (...) {
                try {
                    ApplyBatch();  // what was gathered before the failure, as one by one
                } catch (...) {
                }
                const std::lock_guard lock(mMutex);
                if (!mFailure) {
                    mFailure = std::current_exception();
                }
                mQueue.clear();
                mStop = true;
            }
        }
    }

    // Whether the worker should cut the next block of sentences now (under mMutex): not while
    // a Drain waits for its links, nor while its links fall behind, so that the import's
    // thread cuts the text itself when it is the faster and the two threads end together.
    bool WantsCut() const {
        return !mCutAhead.Done() && !mCuttingHere && !mStop && !mFlushWanted &&
               mReady.size() < kBlocksAhead && mQueue.size() <= kMostQueuedWhileCutting;
    }

    SentenceBlock* TakeFree() {
        SentenceBlock* block = mFree.back();
        mFree.pop_back();
        return block;
    }

    // On the worker, with lock held: cuts the next block with the lock let go meanwhile, and
    // adds it to those ready unless the import's thread has cut it itself in the meantime.
    void CutAhead(std::unique_lock<std::mutex>& lock) {
        SentenceBlock* block = TakeFree();
        SentenceCutter cutter = mCutAhead;
        const std::uint64_t cuts = mCuts;
        lock.unlock();
        const bool cut = cutter.Cut(*block);
        lock.lock();
        if (cuts != mCuts) {
            mFree.push_back(block);
            return;
        }
        mCutAhead = cutter;
        ++mCuts;
        if (cut) {
            mReady.push_back(block);
        } else {
            mFree.push_back(block);
        }
    }

    // Links each sentence handed over in turn.
    void Link(const Sentences& sentences) {
        std::size_t start = 0;
        for (const std::size_t end : sentences.ends) {
            Link(std::span(sentences.words).subspan(start, end - start),
                 std::span(sentences.numbers).subspan(start, end - start));
            start = end;
        }
    }

    // Links the sentence's content words with those of the sentence before.
    void Link(std::span<clsWord* const> sentence, std::span<const std::int32_t> numbers) {
        mCurrent.clear();
        mCurrentNos.clear();
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            if (IsContentWord(*sentence[i], numbers[i])) {
                mCurrent.push_back(sentence[i]);
                mCurrentNos.push_back(numbers[i]);
            }
            mBatching = mBatching || (mLinksPerBatch > 0 && numbers[i] >= mBatchFromWord);
        }
        if (mHasPrevious && mBatching) {
            clsOvrin::RecordConLinks(mPrevious, mCurrent, mScratch, mBatch, mPreviousNos.data(),
                                     mCurrentNos.data());
            clsOvrin::RecordConLinks(mCurrent, mPrevious, mScratch, mBatch, mCurrentNos.data(),
                                     mPreviousNos.data());
        } else if (mHasPrevious) {
            mOvrin.AddConLinksAtOnce(mPrevious, mCurrent, mScratch, &mTally, mPreviousNos.data(),
                                     mCurrentNos.data());
            mOvrin.AddConLinksAtOnce(mCurrent, mPrevious, mScratch, &mTally, mCurrentNos.data(),
                                     mPreviousNos.data());
        }
        mPrevious.swap(mCurrent);
        mPreviousNos.swap(mCurrentNos);
        mHasPrevious = true;
    }

    // clsOvrin::IsContentWord of the word numbered number, remembered by number: an import
    // meets the same words over and over, and nothing the answer depends on changes during one.
    bool IsContentWord(const clsWord& word, std::int32_t objNo) {
        const auto number = static_cast<std::uint32_t>(objNo);
        if (number >= kMostRemembered) {
            return mOvrin.IsContentWord(word);
        }
        if (number >= mContent.size()) {
            mContent.resize(std::min(std::max<std::size_t>(number + 1, 2 * mContent.size()),
                                     kMostRemembered),
                            kNotKnown);
        }
        std::int8_t& known = mContent[number];
        if (known == kNotKnown) {
            known = mOvrin.IsContentWord(word) ? 1 : 0;
        }
        return known == 1;
    }

    // Makes the worker's batch. The import's thread, when it has to wait for the worker,
    // makes some of its buckets meanwhile (see Help); each keeps its own tally, and the
    // import's thread's is taken in here afterwards, its messages put back in bucket order.
    void ApplyBatch() {
        if (mBatch.Empty()) {
            return;
        }
        const std::size_t heldBefore = mTally.messages.held.size();
        {
            const std::lock_guard lock(mMutex);
            mNextBucket.store(0, std::memory_order_relaxed);
            mSharing = true;
        }
        mIdle.notify_all();
        std::exception_ptr failure;
        try {
            MakeSharedBuckets(mTally);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::unique_lock lock(mMutex);
            mSharing = false;
            mHelped.wait(lock, [this] { return mHelping == 0; });
        }
        TakeHelpersTally(heldBefore);
        mBatch.Clear();
        if (!failure) {
            failure = std::exchange(mHelpFailure, nullptr);
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    // Makes buckets of the worker's batch not yet taken by either thread, one at a time,
    // until none is left; what they tell goes to this thread's tally.
    void MakeSharedBuckets(clsOvrin::ConTally& tally) {
        mBatch.ApplyShared(
            mNextBucket, tally.messages,
            [&tally](const LinkBatch::Applied& applied) { Tell(tally, applied); },
            [&tally](std::size_t bucket) { tally.messages.part = bucket; });
    }

    static void Tell(clsOvrin::ConTally& tally, const LinkBatch::Applied& applied) {
        tally.conOccs += applied.contextual;
        tally.Changed(applied.word, applied.word.nNoNo());
    }

    // Whether the import's thread may take part in the worker's batch (under mMutex).
    bool CanHelp() const {
        return mSharing && mNextBucket.load(std::memory_order_relaxed) < LinkBatch::kBucketCount;
    }

    // On the import's thread, with lock held and CanHelp: makes buckets of the worker's batch
    // until none is left to take, then holds the lock again.
    void Help(std::unique_lock<std::mutex>& lock) {
        ++mHelping;
        lock.unlock();
        try {
            MakeSharedBuckets(mHelperTally);
        } catch (...) {
            mHelpFailure = std::current_exception();  // the worker passes it on
        }
        lock.lock();
        --mHelping;
        mHelped.notify_all();
    }

    // Adds what the import's thread gathered while helping to the worker's tally: the
    // messages of the batch just made merged by bucket, as one thread would have said them.
    void TakeHelpersTally(std::size_t heldBefore) {
        mTally.conOccs += std::exchange(mHelperTally.conOccs, 0);
        for (const clsWord* word : mHelperTally.changed) {
            mTally.Changed(*word, word->nNoNo());
        }
        mHelperTally.changed.clear();
        std::fill(mHelperTally.noted.begin(), mHelperTally.noted.end(), false);
        std::vector<clsOvrin::HeldMessages::Held>& held = mTally.messages.held;
        std::vector<clsOvrin::HeldMessages::Held>& helped = mHelperTally.messages.held;
        if (!helped.empty()) {
            std::vector<clsOvrin::HeldMessages::Held> merged;
            merged.reserve(held.size() - heldBefore + helped.size());
            const auto fromBefore = held.begin() + static_cast<std::ptrdiff_t>(heldBefore);
            std::merge(std::make_move_iterator(fromBefore), std::make_move_iterator(held.end()),
                       std::make_move_iterator(helped.begin()),
                       std::make_move_iterator(helped.end()), std::back_inserter(merged),
                       [](const auto& a, const auto& b) { return a.part < b.part; });
            held.resize(heldBefore);
            std::move(merged.begin(), merged.end(), std::back_inserter(held));
            helped.clear();
        }
    }

    clsOvrin& mOvrin;
    const std::size_t mLinksPerBatch;
    const std::int32_t mBatchFromWord;
    Sentences mPending;  // the import's thread only

    std::mutex mMutex;
    std::condition_variable mWake;  // work was queued, a Drain waits, or the worker is to stop
    std::condition_variable mIdle;  // the worker took the queue, finished its work or shares
    std::condition_variable mHelped;  // the import's thread stopped helping with a batch
    std::vector<Sentences> mQueue;
    std::vector<Sentences> mLinked = Room<Sentences>(kMostLinkedKept);
    bool mBusy = false;
    bool mStop = false;
    bool mFlushWanted = false;  // a Drain waits for the batch to be made
    bool mHolding = false;      // the batch holds links not yet made
    std::exception_ptr mFailure;  // what stopped the worker; it stays, and so does the stop

    // The text cut into blocks (under mMutex, but for the blocks being cut).
    SentenceCutter mCutAhead;  // where the blocks ready end
    std::uint64_t mCuts = 0;   // changes whenever a thread takes on or moves on mCutAhead
    bool mCuttingHere = false;  // the import's thread cuts the next block
    std::vector<SentenceBlock> mBlocks = std::vector<SentenceBlock>(kBlocks);
    std::vector<SentenceBlock*> mFree = AllOf(mBlocks);
    std::vector<SentenceBlock*> mReady = Room<SentenceBlock*>(kBlocks);  // cut, in order
    SentenceBlock* mInUse = nullptr;  // given to the import's thread

    // The worker's own, read by the import's thread only while the worker is idle.
    std::vector<clsWord*> mPrevious;  // the content words of the sentence before
    std::vector<std::int32_t> mPreviousNos;  // and their numbers
    std::vector<clsWord*> mCurrent;
    std::vector<std::int32_t> mCurrentNos;
    bool mHasPrevious = false;
    bool mBatching = false;  // the links are gathered, from a word numbered high enough on
    std::vector<std::int8_t> mContent;  // by number: 1 a content word, 0 not, or kNotKnown
    clsOvrin::ConScratch mScratch;
    LinkBatch mBatch;
    clsOvrin::ConTally mTally;

    // Sharing the worker's batch with the import's thread.
    std::atomic<std::size_t> mNextBucket{LinkBatch::kBucketCount};  // the next bucket to take
    bool mSharing = false;  // under mMutex: the worker is making its batch, which may be shared
    int mHelping = 0;       // under mMutex: the import's thread is making buckets
    clsOvrin::ConTally mHelperTally;  // the import's thread's, while it helps
    std::exception_ptr mHelpFailure;  // what stopped it, for the worker to pass on

    std::thread mThread;  // last, so that everything it uses is made first
};

namespace {

// The words as an unkeyed list.
clsWords Words(std::span<clsWord* const> words) {
    clsWords list;
    list.Reserve(words.size());
    for (clsWord* word : words) {
        list.Append(word);
    }
    return list;
}

// Whether this import learns its contextual links on a second thread.
bool UseSecondThread(std::size_t textBytes, const ImportProgress& progress, bool perLinkMessages) {
    return !perLinkMessages && textBytes >= progress.secondThreadFromBytes &&
           std::thread::hardware_concurrency() >= 2;
}

}  // namespace

std::int16_t clsOvrin::Import(std::istream& file, const ImportProgress& progress,
                              std::int64_t* sentencesLearned) {
    std::string bytes;
    bool read = false;
    try {
        read = ReadStreamBytes(file, bytes);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        if (sentencesLearned != nullptr) {
            *sentencesLearned = 0;
        }
        mChannels.MsgBox("Error importing text", mbWarning);
        return 0;
    }
    return Import(std::string_view(bytes), progress, sentencesLearned);
}

std::int16_t clsOvrin::Import(std::string_view fileBytes, const ImportProgress& progress,
                              std::int64_t* sentencesLearned) {
    // Wider than any file's number of sentences.
    std::int64_t count = 0;
    // The import's own links wait here; what is gathered is made before anything else looks
    // at the lists, and also when learning fails, as adding them one by one would have.
    LinkBatch links;
    LinkBatch* batch = nullptr;
    const auto makeGathered = [this, &links] {
        try {
            ApplyBatch(links);
        } catch (...) {  // the failure reported is the first
        }
    };
    try {
        // UTF-8 is converted to the code page; a text in the code page is read where it lies.
        std::string converted;
        std::string_view text = fileBytes;
        if (LooksLikeUtf8(fileBytes)) {
            converted = FileBytesToCodePage(fileBytes);
            text = converted;
        }
        ProgressClock clock(progress, text.size());
        SentenceCutter cutter(text);
        std::optional<ConWorker> worker;
        if (UseSecondThread(text.size(), progress, mChannels.WantsOutput(rlHigh))) {
            worker.emplace(*this, progress, text);
        }
        SentenceBlock block;  // without the worker, each block is cut into this one
        const auto nextBlock = [&cutter, &worker, &block]() -> const SentenceBlock* {
            if (worker) {
                return worker->NextBlock();
            }
            return cutter.Cut(block) ? &block : nullptr;
        };
        // A report may show the lists: every link gathered is made and the second thread's
        // work is all done and handed on first.
        const auto carryOn = [this, &clock, &worker, &links](std::uint64_t done) {
            if (!clock.Due()) {
                return true;
            }
            ApplyBatch(links);
            if (worker) {
                worker->Drain();
            }
            return clock.Report(done);
        };
        std::vector<clsWord*> learned;
        std::optional<clsWords> previous;
        std::optional<clsWords> current;
        bool stopped = false;
        while (!stopped) {
            const SentenceBlock* sentences = nextBlock();
            if (sentences == nullptr) {
                break;
            }
            std::size_t begin = 0;
            for (const SentenceBlock::Item& item : sentences->items) {
                if (item.lineEnd) {
                    if (!carryOn(item.position)) {
                        stopped = true;
                        break;
                    }
                    continue;
                }
                if (batch == nullptr && progress.linksPerBatch > 0 &&
                    mcolVocab.mlNextObjNo() > progress.batchFromWord) {
                    batch = &links;
                }
                const std::size_t size = item.tokensEnd - begin;
                AddOrdLinks(std::span(sentences->tokens).subspan(begin, size),
                            std::span(sentences->hashes).subspan(begin, size), batch, learned);
                begin = item.tokensEnd;
                // The sentence's words, without the sentence's end and start around them.
                std::span<clsWord* const> words;
                if (!learned.empty()) {
                    words = std::span<clsWord* const>(learned).subspan(1, learned.size() - 2);
                }
                if (!worker) {
                    const clsWords sentence = Words(words);
                    previous = std::move(current);
                    current = GetConWords(&sentence);
                    AddConLinks(Opt(previous), Opt(current), batch);
                    AddConLinks(Opt(current), Opt(previous), batch);
                } else {
                    if (count == 0) {  // what AddConLinks says of the missing list
                        const clsWords sentence = Words(words);
                        AddConLinks(nullptr, &sentence);
                        AddConLinks(&sentence, nullptr);
                    }
                    worker->Add(words);
                }
                if (batch != nullptr && links.Size() >= progress.linksPerBatch) {
                    ApplyBatch(links);
                }
                ++count;
                if (progress.growth != nullptr) {
                    progress.growth->Note(count, mcolVocab.lWordsCount());
                }
                // A long line is a whole book on one line: it reports and may be stopped too.
                if (count % kSentencesBetweenChecks == 0 && !carryOn(item.position)) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped && sentences->failure) {
                std::rethrow_exception(sentences->failure);
            }
        }
        ApplyBatch(links);
        if (worker) {
            worker->Drain();
        }
    } catch (const std::bad_alloc&) {
        makeGathered();
        if (sentencesLearned != nullptr) {
            *sentencesLearned = count;
        }
        mChannels.MsgBox("Error importing text: not enough memory", mbWarning);
        return 0;
    } catch (const std::exception&) {
        makeGathered();
        if (sentencesLearned != nullptr) {
            *sentencesLearned = count;
        }
        mChannels.MsgBox("Error importing text", mbWarning);
        return 0;
    }
    if (sentencesLearned != nullptr) {
        *sentencesLearned = count;
    }
    std::string report = "<";
    report += std::to_string(count) + " lines imported>";
    mChannels.Output(report, rlLow);
    return 0;
}

}  // namespace ovrin
