/*
 * Reads a stream one character at a time into lines that end at LF, CR LF or a lone CR.
 * AtEndOfFile lets a loop stop at the end or after a failed read.
 */
#include "engine/text_line.h"

namespace ovrin {

bool AtEndOfFile(std::istream& file) {
    return !file.good() || file.peek() == std::istream::traits_type::eof();
}

std::string ReadTextLine(std::istream& file) {
    using Traits = std::istream::traits_type;
    std::string line;
    while (true) {
        const Traits::int_type c = file.get();
        if (c == Traits::eof() || c == '\n') {
            break;
        }
        if (c == '\r') {
            if (file.peek() == '\n') {
                file.get();
            }
            break;
        }
        line.push_back(Traits::to_char_type(c));
    }
    return line;
}

}  // namespace ovrin
