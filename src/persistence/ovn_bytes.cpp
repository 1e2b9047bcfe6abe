#include "persistence/ovn_bytes.h"

#include <exception>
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

ErrNo ByteSink::Flush() {
    if (mError == kErrNone && mUsed != 0) {
        try {
            mOut.write(mBuffer.get(), static_cast<std::streamsize>(mUsed));
            mOut.flush();
            if (!mOut) {
                mError = kErrDiskFull;
            }
        } catch (const std::exception&) {
            mError = kErrDiskFull;  // a stream set to throw on failure
        }
    }
    mUsed = 0;
    return mError;
}

}  // namespace ovrin::ovn
