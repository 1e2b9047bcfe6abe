// Searching text for bytes of a kind eight bytes a step: a test on a whole block of eight
// says whether any of its bytes may be one, and only such blocks are looked at byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ovrin::scan {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Nonzero when some byte of the block is below limit (at most 128).
constexpr std::uint64_t AnyBelow(std::uint64_t block, unsigned char limit) {
    return (block - kOnes * limit) & ~block & kHighBits;
}

// Nonzero when some byte of the block is c.
constexpr std::uint64_t AnyIs(std::uint64_t block, unsigned char c) {
    return AnyBelow(block ^ (kOnes * c), 1);
}

// Nonzero when some byte of the block is past ASCII.
constexpr std::uint64_t AnyHigh(std::uint64_t block) { return block & kHighBits; }

inline std::uint64_t Load(const char* bytes) {
    std::uint64_t block = 0;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// The position of the first byte of text from pos on for which isOne holds, or text.size().
// blockMayHoldOne(block) must be nonzero for every block of eight bytes holding one.
template <typename BlockTest, typename ByteTest>
std::size_t FindFirst(std::string_view text, std::size_t pos, BlockTest blockMayHoldOne,
                      ByteTest isOne) {
    for (; pos + 8 <= text.size(); pos += 8) {
        if (blockMayHoldOne(Load(text.data() + pos)) != 0) {
            for (std::size_t end = pos + 8; pos < end; ++pos) {
                if (isOne(text[pos])) {
                    return pos;
                }
            }
            pos -= 8;
        }
    }
    for (; pos < text.size(); ++pos) {
        if (isOne(text[pos])) {
            return pos;
        }
    }
    return text.size();
}

}  // namespace ovrin::scan
