// clsExclusions: the words kept out of contextual association, one shared list for the whole
// program, read once at start-up from the exclusion file (rules/exclude.txt beside the
// program; one entry per line, taken whole). Looked up without regard to letter case.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "diagnostics/error_numbers.h"
#include "text/casefold.h"

namespace ovrin {

class Channels;

// The exclusion file's name when the settings name none.
inline constexpr const char* kDefaultExclFileTitle = "exclude.txt";

class clsExclusions {
public:
    // The excluded word filed under that text, or "" when the text is not excluded.
    const std::string& Item(std::string_view word) const;

    // Files a word; an empty text or one filed already changes nothing (the first stays).
    void Add(std::string word);

    // Files every line of the file, up to its end, as an entry (see ReadTextLine). Returns 0,
    // or the number of a failed read; the entries read before it stay.
    ErrNo Load(std::istream& file);

    // The number of entries, for a look in the debugger; changes and shows nothing.
    std::int32_t Dbug() const { return static_cast<std::int32_t>(mWords.size()); }

    std::size_t Count() const { return mWords.size(); }

private:
    std::unordered_set<std::string, CaseInsensitiveHash, CaseInsensitiveEqual> mWords;
};

// The folder of the exclusion file: "rules" in the program's folder, ending in "/".
std::string ExclusionsFolder(std::string_view programFolder);

// Reads strExclPath + strExclFileTitle into the list. Returns false when it was read, true
// when it could not be opened or read; then a message box and a log warning name the file,
// and the list keeps whatever was read.
bool LoadExclusions(clsExclusions& exclusions, std::string_view strExclPath,
                    std::string_view strExclFileTitle, Channels& channels);

}  // namespace ovrin
