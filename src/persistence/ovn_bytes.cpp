#include "persistence/ovn_bytes.h"

#include <exception>

namespace ovrin::ovn {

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
