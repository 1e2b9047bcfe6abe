/*
 * Filters a text down to the characters IsKeptPrintable accepts. It either builds a fresh string
 * or, through FindDropped, copies only when something is actually dropped.
 */
#include "text/printable.h"

#include "text/scan.h"

namespace ovrin {

std::string KeepPrintable(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    AppendPrintable(text, kept);
    return kept;
}

std::size_t FindDropped(std::string_view text, std::size_t pos) {
    // Text is mostly plain printable ASCII, which is kept whole: blocks of it are passed over.
    return scan::FindFirst(
        text, pos,
        [](std::uint64_t block) {
            // Bytes 32 to 126 pass this block test unseen. A block holding a control byte, 127 or
            // any byte from 128 up is checked byte by byte, where 145, 146 and 160 to 255 are
            // still kept.
            return scan::AnyBelow(block, 32) | scan::AnyIs(block, 127) | scan::AnyHigh(block);
        },
        [](char c) { return !IsKeptPrintable(c); });
}

void AppendPrintable(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (IsKeptPrintable(c)) {
            out.push_back(c);
        }
    }
}

std::string_view KeepPrintable(std::string_view text, std::string& buffer) {
    const std::size_t kept = FindDropped(text);
    if (kept == text.size()) {
        return text;
    }
    // For "ab\tc", FindDropped returns 2: the buffer gets "ab", then the rest is filtered, giving
    // "abc".
    buffer.assign(text.substr(0, kept));
    AppendPrintable(text.substr(kept), buffer);
    return buffer;
}

}  // namespace ovrin
