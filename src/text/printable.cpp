#include "text/printable.h"

#include "text/scan.h"

namespace ovrin {
namespace {

constexpr bool IsKept(unsigned char code) {
    return (code >= 32 && code <= 126) || code == 145 || code == 146 || code >= 160;
}

}  // namespace

std::string KeepPrintable(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (IsKept(static_cast<unsigned char>(c))) {
            kept.push_back(c);
        }
    }
    return kept;
}

std::string_view KeepPrintable(std::string_view text, std::string& buffer) {
    // Text is mostly plain printable ASCII, which is kept whole: blocks of it are passed over.
    const std::size_t kept = scan::FindFirst(
        text, 0,
        [](std::uint64_t block) {
            return scan::AnyBelow(block, 32) | scan::AnyIs(block, 127) | scan::AnyHigh(block);
        },
        [](char c) { return !IsKept(static_cast<unsigned char>(c)); });
    if (kept == text.size()) {
        return text;
    }
    buffer.assign(text.substr(0, kept));
    for (const char c : text.substr(kept)) {
        if (IsKept(static_cast<unsigned char>(c))) {
            buffer.push_back(c);
        }
    }
    return buffer;
}

}  // namespace ovrin
