// Reading a text file line by line, as the exclusion list and imported texts are read. A line
// ends at LF, at CR LF, at a CR alone, or at the end of the file; the ending is not part of
// the line.
#pragma once

#include <istream>
#include <string>

namespace ovrin {

// True when nothing more can be read from the file: its end, or a failed read.
bool AtEndOfFile(std::istream& file);

// The next line of the file. A CR followed by LF ends the line with both; a CR followed by
// anything else ends the line and leaves that character for the next one (files written
// with CR alone read line by line as the others do). The file's end ends the last line, a
// lone CR before it included. A read that fails sets the stream's badbit.
std::string ReadTextLine(std::istream& file);

}  // namespace ovrin
