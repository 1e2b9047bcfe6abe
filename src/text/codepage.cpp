#include "text/codepage.h"

#include <array>
#include <cstdint>

#include "text/scan.h"

namespace ovrin {
namespace {

// Unicode code points of the bytes 0x80..0x9F. The undefined bytes map to the C1 control of
// the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// The code-page byte of a code point, or -1 when the code page cannot hold it.
int FromCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos]. Returns its length, or 0 when it is not valid
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when the line is valid UTF-8 holding at least one multi-byte sequence; a line of
// plain ASCII reads the same either way.
bool IsUtf8Line(std::string_view line) {
    bool multiByte = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(line, pos, cp);
        if (length == 0) {
            return false;
        }
        multiByte = multiByte || length > 1;
        pos += length;
    }
    return multiByte;
}

// The line from pos to the next CR or LF; pos moves past that one line-end character.
std::string_view NextLine(std::string_view bytes, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        end = bytes.size();
    }
    pos = end < bytes.size() ? end + 1 : end;
    return bytes.substr(start, end - start);
}

// The position of the first byte from pos on that is not ASCII, or npos.
std::size_t FindNonAscii(std::string_view bytes, std::size_t pos) {
    const std::size_t found = scan::FindFirst(
        bytes, pos, [](std::uint64_t block) { return scan::AnyHigh(block); },
        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return found < bytes.size() ? found : std::string_view::npos;
}

}  // namespace

std::string Utf8ToCodePage(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        if (length == 0) {
            ++pos;  // an invalid byte is dropped
            continue;
        }
        pos += length;
        if (const int byte = FromCodePoint(cp); byte >= 0) {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string CodePageToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

bool LooksLikeUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        return true;
    }
    // Only a line with a byte past ASCII can be UTF-8 with a multi-byte sequence, and most
    // texts have few or none: the search skips from one such byte to the next.
    for (std::size_t pos = 0;;) {
        const std::size_t high = FindNonAscii(bytes, pos);
        if (high == std::string_view::npos) {
            return false;
        }
        std::size_t lineStart = high;
        while (lineStart > pos && bytes[lineStart - 1] != '\r' && bytes[lineStart - 1] != '\n') {
            --lineStart;
        }
        pos = lineStart;
        if (IsUtf8Line(NextLine(bytes, pos))) {
            return true;
        }
    }
}

std::string FileBytesToCodePage(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const std::string_view line = NextLine(bytes, pos);
        if (IsUtf8Line(line)) {
            out += Utf8ToCodePage(line);
        } else {
            out += line;
        }
        out += bytes.substr(start + line.size(), pos - start - line.size());  // its line end
    }
    return out;
}

}  // namespace ovrin
