#include "text/casefold.h"

#include <array>
#include <cstdint>

namespace ovrin {
namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c + 32);
    }
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) {  // the multiplication sign has no small form
            table[c] = static_cast<unsigned char>(c + 32);
        }
    }
    table[0x8A] = 0x9A;  // Š š
    table[0x8C] = 0x9C;  // Œ œ
    table[0x8E] = 0x9E;  // Ž ž
    table[0x9F] = 0xFF;  // Ÿ ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

}  // namespace

char FoldCase(char c) {
    return static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = FoldCase(c);
    }
    return out;
}

char UpperCase(char c) {
    const auto code = static_cast<unsigned char>(c);
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7)) {
        return static_cast<char>(code - 32);
    }
    switch (code) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š Š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ Œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž Ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ Ÿ
        default:
            return c;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // A key is mostly sought in the form it was filed in.
    if (a == b) {
        return true;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

std::size_t CaseInsensitiveHash::operator()(std::string_view text) const {
    // FNV-1a over the folded bytes.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= kFold[static_cast<unsigned char>(c)];
        hash *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace ovrin
