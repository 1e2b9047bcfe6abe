/*
 * Turns text into quoted JSON strings: JsonString escapes byte by byte, and JsonText first
 * converts an ovrin's code-page text to UTF-8 and then hands it to JsonString.
 */
#include "cli/json.h"

#include <cstdio>

#include "text/codepage.h"

namespace ovrin::cli {

std::string JsonString(std::string_view utf8) {
    std::string json = "\"";
    // Bytes are handled one at a time; each byte of a multi-byte UTF-8 character is at or above
    // 0x80 and so is copied unchanged.
    for (const char c : utf8) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    json += '"';
    return json;
}

std::string JsonText(const std::string& codePage) {
    return JsonString(CodePageToUtf8(codePage));
}

}  // namespace ovrin::cli
