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

class ByteSource {
public:
    explicit ByteSource(std::span<const char> bytes)
        : mBegin(bytes.data()), mNext(bytes.data()), mEnd(bytes.data() + bytes.size()) {}

    bool Failed() const { return mFailed; }
    // Bytes read so far: after a failed read, where the field that is not all there starts.
    std::size_t Offset() const { return static_cast<std::size_t>(mNext - mBegin); }
    std::size_t Left() const { return static_cast<std::size_t>(mEnd - mNext); }
    // True when count more bytes are there; fails the source when not.
    bool Need(std::size_t count) {
        if (mFailed || Left() < count) {
            mFailed = true;
            return false;
        }
        return true;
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

    // The next count bytes, taken as they stand; nullptr when they are not all there.
    const char* Take(std::size_t count) {
        if (!Need(count)) {
            return nullptr;
        }
        const char* taken = mNext;
        mNext += count;
        return taken;
    }

    // Starts loading the bytes from ahead on up to as many again past the next count bytes:
    // read in order, they are then in the cache when their turn comes.
    void PrefetchPast(std::size_t count, std::size_t ahead) const {
        const std::size_t from = std::min(Left(), ahead);
        const std::size_t to = std::min(Left(), count + ahead);
        for (std::size_t at = from; at < to; at += 64) {
            __builtin_prefetch(mNext + at);
        }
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

    const char* mBegin;
    const char* mNext;
    const char* mEnd;
    bool mFailed = false;
};

class ByteSink {
public:
    // The stream must outlive the sink.
    explicit ByteSink(std::ostream& out) : mOut(out), mBuffer(new char[kCapacity]) {}

    void Byte(std::uint8_t value) { Write(value); }
    void I16(std::int16_t value) { Write(value); }
    void I32(std::int32_t value) { Write(value); }
    void F32(float value) { Write(value); }
    void Text(std::string_view text) { Bytes(std::as_bytes(std::span(text))); }
    void Bytes(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const std::size_t part = std::min(kCapacity - mUsed, bytes.size());
            std::memcpy(mBuffer.get() + mUsed, bytes.data(), part);
            mUsed += part;
            bytes = bytes.subspan(part);
            FlushIfFull();
        }
    }

    // Hands what is gathered to the stream. Returns the first failure so far, or 0.
    ErrNo Flush();
    ErrNo Error() const { return mError; }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    // Room past a chunk for the last field written, so that a field is copied in one piece.
    static constexpr std::size_t kCapacity = kChunk + 64;

    template <typename T>
    void Write(T value) {
        std::memcpy(mBuffer.get() + mUsed, &value, sizeof value);
        mUsed += sizeof value;
        FlushIfFull();
    }
    void FlushIfFull() {
        if (mUsed >= kChunk) {
            Flush();
        }
    }

    std::ostream& mOut;
    std::unique_ptr<char[]> mBuffer;
    std::size_t mUsed = 0;
    ErrNo mError = kErrNone;
};

}  // namespace ovrin::ovn
