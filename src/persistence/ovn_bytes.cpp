#include "persistence/ovn_bytes.h"

#include <exception>

namespace ovrin::ovn {

ErrNo ByteSink::Flush() {
    if (mError == kErrNone && !mBuffer.empty()) {
        try {
            mOut.write(mBuffer.data(), static_cast<std::streamsize>(mBuffer.size()));
            mOut.flush();
            if (!mOut) {
                mError = kErrDiskFull;
            }
        } catch (const std::exception&) {
            mError = kErrDiskFull;  // a stream set to throw on failure
        }
    }
    mBuffer.clear();
    return mError;
}

}  // namespace ovrin::ovn
