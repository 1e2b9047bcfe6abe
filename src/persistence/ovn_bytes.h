// Little-endian fields of the ovrin file, read from a byte buffer and written to a stream.
// ByteSource never reads past its end: a read that would fails, and so does every read after
// it, so a caller checks once after a group of reads. ByteSink gathers bytes and hands them to
// the stream in large pieces; the first failure of the stream sticks.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "diagnostics/error_numbers.h"

namespace ovrin::ovn {

static_assert(std::endian::native == std::endian::little,
              "the ovrin file is little-endian and is copied to and from memory as it is");

// Where a ByteSource that reads a file piece by piece gets its bytes.
class ByteSupply {
public:
    virtual ~ByteSupply() = default;
    // Puts up to room bytes at into; returns how many, 0 at the end, or -1 when reading failed.
    virtual std::ptrdiff_t Read(char* into, std::size_t room) = 0;
    // Whether the supply can also read the bytes from any offset on (ReadAt), on any thread,
    // while Read goes on where it is.
    virtual bool ReadsAt() const { return false; }
    // As Read, from the bytes offset on.
    virtual std::ptrdiff_t ReadAt(char* /*into*/, std::size_t /*room*/, std::size_t /*offset*/) {
        return -1;
    }
};

class ByteSource {
public:
    // Reads bytes that are all in memory.
    explicit ByteSource(std::span<const char> bytes)
        : mBegin(bytes.data()), mNext(bytes.data()), mEnd(bytes.data() + bytes.size()) {}
    // Reads what the supply hands out, a piece of about pieceBytes at a time, so that the bytes
    // being read are still in the cache. A field longer than a piece is gathered whole. The
    // supply must outlive the source; sizeHint is what the whole is expected to hold (a file's
    // size), used only to size what is made for it (see LeftAtMost).
    ByteSource(ByteSupply& supply, std::size_t pieceBytes, std::size_t sizeHint)
        : mSupply(&supply), mSizeHint(sizeHint), mPiece(std::max<std::size_t>(pieceBytes, 1)) {}

    bool Failed() const { return mFailed; }
    // Bytes read so far: after a failed read, where the field that is not all there starts.
    std::size_t Offset() const { return mBefore + static_cast<std::size_t>(mNext - mBegin); }
    // Bytes at hand without reading more.
    std::size_t Left() const { return static_cast<std::size_t>(mEnd - mNext); }
    // About as many bytes as can be left to read: exact for bytes in memory, the size hint's
    // rest for a supply.
    std::size_t LeftAtMost() const {
        if (mSupply == nullptr) {
            return Left();
        }
        return std::max(Left(), mSizeHint - std::min(mSizeHint, Offset()));
    }
    // True when the supply failed (not merely ended).
    bool SupplyFailed() const { return mSupplyFailed; }
    // The supply read piece by piece, and about how many bytes at a time; nullptr for bytes
    // in memory.
    ByteSupply* Supply() const { return mSupply; }
    std::size_t PieceBytes() const { return mPiece; }
    // Reading piece by piece, goes on with a supply whose next bytes are those from offset on:
    // what is at hand is dropped, a failure forgotten, and Offset counts from offset.
    void Restart(std::size_t offset) {
        mBefore = offset;
        mBegin = mNext = mEnd = mBuffer.get();
        mFailed = false;
        mSupplyFailed = false;
    }
    // True when count more bytes are there; fails the source when not.
    bool Need(std::size_t count) {
        if (mFailed) {
            return false;
        }
        return Left() >= count || Gather(count);
    }

    std::uint8_t Byte() { return Read<std::uint8_t>(); }
    std::int16_t I16() { return Read<std::int16_t>(); }
    std::int32_t I32() { return Read<std::int32_t>(); }
    float F32() { return Read<float>(); }
    // count characters; empty when they are not all there.
    std::string Text(std::size_t count) {
        if (!Need(count)) {
            return {};
        }
        std::string text(mNext, count);
        mNext += count;
        return text;
    }

    // Goes past count bytes without gathering them; false when they are not all there (and then
    // Offset may fall among them).
    bool Skip(std::size_t count) {
        while (!mFailed && count > Left()) {
            count -= Left();
            mNext = mEnd;
            Gather(1);
        }
        if (mFailed) {
            return false;
        }
        mNext += count;
        return true;
    }

    // The next count bytes, taken as they stand; nullptr when they are not all there. They
    // stay where they are until the next read.
    const char* Take(std::size_t count) {
        if (!Need(count)) {
            return nullptr;
        }
        const char* taken = mNext;
        mNext += count;
        return taken;
    }

private:
    template <typename T>
    T Read() {
        T value{};
        if (Need(sizeof value)) {
            std::memcpy(&value, mNext, sizeof value);
            mNext += sizeof value;
        }
        return value;
    }
    // Reads from the supply until count bytes are at hand; fails the source when it ends first.
    bool Gather(std::size_t count);

    const char* mBegin = nullptr;
    const char* mNext = nullptr;
    const char* mEnd = nullptr;
    bool mFailed = false;
    // Reading piece by piece: the bytes at hand are in mBuffer, and mBefore were read before
    // its first.
    ByteSupply* mSupply = nullptr;
    std::size_t mSizeHint = 0;
    std::size_t mPiece = 0;
    std::unique_ptr<char[]> mBuffer;
    std::size_t mCapacity = 0;
    std::size_t mBefore = 0;
    bool mSupplyFailed = false;
};

class ChunkWriter;

class ByteSink {
public:
    // The stream must outlive the sink.
    explicit ByteSink(std::ostream& out);
    ~ByteSink();
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    void Byte(std::uint8_t value) { Write(value); }
    void I16(std::int16_t value) { Write(value); }
    void I32(std::int32_t value) { Write(value); }
    void F32(float value) { Write(value); }
    void Text(std::string_view text) { Bytes(std::as_bytes(std::span(text))); }
    void Bytes(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const std::size_t part = std::min(kCapacity - mUsed, bytes.size());
            std::memcpy(mBuffer + mUsed, bytes.data(), part);
            mUsed += part;
            bytes = bytes.subspan(part);
            FlushIfFull();
        }
    }

    // Hands what is gathered to the stream. Returns the first failure so far, or 0.
    ErrNo Flush();
    ErrNo Error() const { return mError; }

    // Writing behind: from now on the stream is written on a thread of its own, chunk by chunk
    // in order, while the next chunks are made. The stream's failures are not known as they
    // happen but at Finish, which says at which hand-over (counted from the start of writing
    // behind) the stream failed. False, and the sink writes on as before, when there is no
    // memory or no thread for it.
    bool WriteBehind();
    struct Outcome {
        ErrNo error = kErrNone;
        std::size_t failedHandOver = 0;  // from 1; 0: none failed
    };
    // Waits until the thread has written every chunk handed to it, and stops writing behind.
    Outcome Finish();
    // Going over the same bytes again without writing them: the sink writes nothing, and its
    // hand-over numbered outcome.failedHandOver fails with outcome.error, just as the stream
    // failed there when writing behind.
    void Replay(const Outcome& outcome);

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    // Room past a chunk for the last field written, so that a field is copied in one piece.
    static constexpr std::size_t kCapacity = kChunk + 64;

    template <typename T>
    void Write(T value) {
        std::memcpy(mBuffer + mUsed, &value, sizeof value);
        mUsed += sizeof value;
        FlushIfFull();
    }
    void FlushIfFull() {
        if (mUsed >= kChunk) {
            Flush();
        }
    }

    std::ostream& mOut;
    std::unique_ptr<char[]> mOwnBuffer;
    char* mBuffer;  // the chunk being filled
    std::size_t mUsed = 0;
    ErrNo mError = kErrNone;
    std::unique_ptr<ChunkWriter> mBehind;  // while writing behind
    // While replaying: hand-overs so far, and the outcome to repeat.
    bool mReplaying = false;
    std::size_t mHandOvers = 0;
    Outcome mReplayed;
};

}  // namespace ovrin::ovn
