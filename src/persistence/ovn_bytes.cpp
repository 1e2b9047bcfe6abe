#include "persistence/ovn_bytes.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <limits>
#include <new>

namespace ovrin::ovn {

bool ByteSource::Gather(std::size_t count) {
    if (mSupply != nullptr && !mSupplyFailed) {
        // The bytes not read yet move to the front of the buffer, and more are read after them.
        std::size_t kept = Left();
        mBefore += static_cast<std::size_t>(mNext - mBegin);
        if (mBuffer == nullptr) {
            mBuffer = std::make_unique_for_overwrite<char[]>(mPiece);
            mCapacity = mPiece;
        } else if (kept != 0 && mNext != mBuffer.get()) {
            std::memmove(mBuffer.get(), mNext, kept);
        }
        while (kept < count) {
            if (kept == mCapacity) {
                // A field longer than the buffer: it grows as its bytes arrive, never by what
                // a count in the bytes claims.
                if (mCapacity > std::numeric_limits<std::size_t>::max() / 2) {
                    throw std::bad_alloc();
                }
                auto larger = std::make_unique_for_overwrite<char[]>(2 * mCapacity);
                std::memcpy(larger.get(), mBuffer.get(), kept);
                mBuffer = std::move(larger);
                mCapacity *= 2;
            }
            // A piece at a time, unless the field needs more.
            const std::size_t room = std::min(mCapacity - kept, std::max(mPiece, count - kept));
            const std::ptrdiff_t got = mSupply->Read(mBuffer.get() + kept, room);
            if (got <= 0) {
                mSupplyFailed = got < 0;
                break;
            }
            kept += static_cast<std::size_t>(got);
        }
        mBegin = mNext = mBuffer.get();
        mEnd = mBegin + kept;
        if (kept >= count) {
            return true;
        }
    }
    mFailed = true;
    return false;
}

namespace {

// Writes the bytes to the stream and hands them on; false when the stream failed.
bool WriteToStream(std::ostream& out, const char* bytes, std::size_t count) {
    try {
        out.write(bytes, static_cast<std::streamsize>(count));
        out.flush();
        return static_cast<bool>(out);
    } catch (const std::exception&) {  // a stream set to throw on failure
        return false;
    }
}

}  // namespace

// Writes the chunks a sink hands over to its stream, in order, on a thread of its own. The
// chunks take turns in a ring: the sink fills one while the thread writes those before it.
class ChunkWriter {
public:
    ChunkWriter(std::ostream& out, std::size_t capacity)
        : mOut(out),
          mCapacity(capacity),
          mMemory(std::make_unique_for_overwrite<char[]>(kChunks * capacity)),
          mThread([this] { Run(); }) {}

    ~ChunkWriter() {
        {
            const std::lock_guard lock(mMutex);
            mStop = true;
        }
        mChanged.notify_all();
        mThread.join();
    }
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    char* First() { return mMemory.get(); }

    // Hands over the chunk being filled, which holds used bytes; returns the next chunk to fill
    // once the thread is done with it.
    char* HandOver(std::size_t used) {
        std::unique_lock lock(mMutex);
        mUsed[mHanded % kChunks] = used;
        ++mHanded;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mHanded - mWritten < kChunks; });
        return Chunk(mHanded);
    }

    // Whether the stream failed: nothing more reaches it.
    bool Failed() const { return mFailed.load(std::memory_order_relaxed); }

    // Waits until every chunk handed over is written, or passed over after a failure.
    ByteSink::Outcome Wait() {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mWritten == mHanded; });
        return mOutcome;
    }

private:
    static constexpr std::size_t kChunks = 4;

    char* Chunk(std::size_t number) { return mMemory.get() + number % kChunks * mCapacity; }

    void Run() {
        std::unique_lock lock(mMutex);
        while (true) {
            mChanged.wait(lock, [this] { return mWritten < mHanded || mStop; });
            if (mWritten == mHanded) {
                return;  // stopped, with everything written
            }
            const std::size_t number = mWritten;
            const std::size_t used = mUsed[number % kChunks];
            lock.unlock();
            if (mOutcome.error == kErrNone && !WriteToStream(mOut, Chunk(number), used)) {
                mOutcome = {kErrDiskFull, number + 1};
                mFailed.store(true, std::memory_order_relaxed);
            }
            lock.lock();
            ++mWritten;
            mChanged.notify_all();
        }
    }

    std::ostream& mOut;
    const std::size_t mCapacity;
    std::unique_ptr<char[]> mMemory;  // kChunks chunks of mCapacity bytes
    std::mutex mMutex;
    std::condition_variable mChanged;  // a chunk was handed over or written, or the stop
    std::size_t mHanded = 0;
    std::size_t mWritten = 0;
    std::size_t mUsed[kChunks] = {};
    bool mStop = false;
    ByteSink::Outcome mOutcome;  // the thread's, until it is done with every chunk
    std::atomic<bool> mFailed = false;
    std::thread mThread;  // last, so that everything it uses is made first
};

ByteSink::ByteSink(std::ostream& out)
    : mOut(out), mOwnBuffer(new char[kCapacity]), mBuffer(mOwnBuffer.get()) {}

ByteSink::~ByteSink() = default;

ErrNo ByteSink::Flush() {
    if (mUsed != 0) {
        if (mReplaying) {
            if (mError == kErrNone && ++mHandOvers == mReplayed.failedHandOver) {
                mError = mReplayed.error;
            }
        } else if (mBehind != nullptr) {
            if (mError == kErrNone) {
                mBuffer = mBehind->HandOver(mUsed);
                // Saves making the rest: the failure is found again at its place.
                if (mBehind->Failed()) {
                    mError = kErrDiskFull;
                }
            }
        } else if (mError == kErrNone && !WriteToStream(mOut, mBuffer, mUsed)) {
            mError = kErrDiskFull;
        }
    }
    mUsed = 0;
    return mError;
}

bool ByteSink::WriteBehind() {
    if (mBehind != nullptr || mReplaying) {
        return false;
    }
    try {
        mBehind = std::make_unique<ChunkWriter>(mOut, kCapacity);
    } catch (const std::exception&) {  // no memory, or no thread
        return false;
    }
    std::memcpy(mBehind->First(), mBuffer, mUsed);
    mBuffer = mBehind->First();
    return true;
}

ByteSink::Outcome ByteSink::Finish() {
    if (mBehind == nullptr) {
        return {};
    }
    const Outcome outcome = mBehind->Wait();
    std::memcpy(mOwnBuffer.get(), mBuffer, mUsed);
    mBuffer = mOwnBuffer.get();
    mBehind.reset();
    return outcome;
}

void ByteSink::Replay(const Outcome& outcome) {
    mReplaying = true;
    mReplayed = outcome;
    mHandOvers = 0;
    mUsed = 0;
    mError = kErrNone;
}

}  // namespace ovrin::ovn
