/*
 * Keeps the excluded words in a set whose hash and comparison ignore letter case, and fills it
 * from a file. LoadExclusions joins folder and file name, refuses a path that names a folder, and
 * has clsExclusions::Load file each line through Add. Add drops empty lines and keeps the first of
 * two entries that match without regard to case. Item gives the filed entry or a shared empty
 * string.
 */
#include "engine/exclusions.h"

#include <filesystem>
#include <fstream>

#include "engine/text_line.h"
#include "graph/channels.h"

namespace ovrin {

const std::string& clsExclusions::Item(std::string_view word) const {
    // A function-local static outlives every call, so the returned reference stays valid. Every
    // failed lookup gets this same object.
    static const std::string kNone;
    const auto found = mWords.find(word);
    return found == mWords.end() ? kNone : *found;
}

void clsExclusions::Add(std::string word) {
    if (!word.empty()) {
        mWords.insert(std::move(word));
    }
}

ErrNo clsExclusions::Load(std::istream& file) {
    try {
        while (!AtEndOfFile(file)) {
            Add(ReadTextLine(file));
        }
    } catch (const std::exception&) {
        return kErrDeviceIO;
    }
    // Reaching the end sets eofbit and perhaps failbit but not badbit, so only badbit counts as a
    // failed read.
    return file.bad() ? kErrDeviceIO : kErrNone;
}

std::string ExclusionsFolder(std::string_view programFolder) {
    std::string folder(programFolder);
    // For example, "data" and "data/" both give "data/rules/", while "" gives "rules/".
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + "rules/";
}

bool LoadExclusions(clsExclusions& exclusions, std::string_view strExclPath,
                    std::string_view strExclFileTitle, Channels& channels) {
    // The parts are joined as they stand, so strExclPath must end in "/", as ExclusionsFolder
    // gives it.
    const std::string path = std::string(strExclPath) + std::string(strExclFileTitle);
    ErrNo result = kErrFileNotFound;
    std::error_code ignored;
    // With an error_code this never throws, and an error makes it false. A folder or an unopenable
    // file leaves result at kErrFileNotFound.
    if (!std::filesystem::is_directory(path, ignored)) {
        std::ifstream file(path, std::ios::binary);
        if (file.is_open()) {
            result = exclusions.Load(file);
        }
    }
    // The return value is inverted: false means the list was read, and true means it was reported
    // as a failure.
    if (result == kErrNone) {
        exclusions.Dbug();
        return false;
    }
    const std::string text = "Couldn't open " + path + " to parse as an excluded words file!";
    channels.MsgBox(text, mbWarning);
    channels.Log(text, ltWarn);
    return true;
}

}  // namespace ovrin
