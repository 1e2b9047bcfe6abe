// import: learning text files into an ovrin file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/session.h"
#include "diagnostics/levels.h"
#include "engine/import.h"
#include "engine/ovrin.h"
#include "text/paths.h"

namespace ovrin::cli {
namespace {

// Reads a whole text file; false, after one line on stderr, when it cannot be read. Read
// before learning so that an unreadable file is told apart from an empty one.
bool ReadTextFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::directory) {
        PrintError("cannot read '" + path + "': it is a folder");
        return false;
    }
    // A device such as /dev/zero never ends; a pipe does.
    if (type == std::filesystem::file_type::character || type == std::filesystem::file_type::block) {
        PrintError("cannot read '" + path + "': it is not a regular file");
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        PrintError("cannot read '" + path + "': it does not exist or may not be read");
        return false;
    }
    bool read = false;
    try {
        read = ReadStreamBytes(file, bytes);
    } catch (const std::exception&) {
    }
    if (!read) {
        PrintError("cannot read '" + path + "': reading failed");
        return false;
    }
    return true;
}

// Shows how far an import has come on stderr, when stderr is a terminal someone watches.
class ProgressLine {
  public:
    explicit ProgressLine(const std::string& path)
        : mTitle(GetFileTitle(path)), mShown(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() {
        if (mDrawn) {
            std::fputs("\r\x1b[K", stderr);
            std::fflush(stderr);
        }
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    ImportProgress Callback() {
        ImportProgress progress;
        if (mShown) {
            progress.report = [this](std::uint64_t done, std::uint64_t total) {
                Draw(done, total);
                return true;
            };
        }
        return progress;
    }

  private:
    void Draw(std::uint64_t done, std::uint64_t total) {
        const unsigned percent = total == 0 ? 100U : static_cast<unsigned>(done * 100 / total);
        std::fprintf(stderr, "\rImporting %s: %u%%", mTitle.c_str(), percent);
        std::fflush(stderr);
        mDrawn = true;
    }

    std::string mTitle;
    bool mShown;
    bool mDrawn = false;
};

// Learns one text file's bytes; false, after one line on stderr, when the import failed.
bool ImportText(Session& session, clsOvrin& ovrin, const std::string& path,
                const std::string& bytes, std::int64_t& sentences) {
    const std::int32_t boxesBefore = session.channels().MsgBoxCount();
    session.channels().Log("<start import>", ltInfo);
    {
        ProgressLine line(path);
        ovrin.Import(std::string_view(bytes), line.Callback(), &sentences);
    }
    // Import tells of a failure only in its message box, which is already on stderr; other
    // boxes (the vocabulary's) leave what was learned to be saved.
    if (session.channels().MsgBoxCount() != boxesBefore &&
        session.channels().LastMsgBoxText().starts_with("Error importing text")) {
        PrintError("could not import '" + path + "'; nothing was saved");
        return false;
    }
    return true;
}

}  // namespace

int RunImport(Session& session, std::ostream& out) {
    const auto& operands = session.options().operands;
    const std::string& ovrinPath = operands.front();
    if (!session.Lock(ovrinPath)) {
        return kExitFailure;
    }
    std::unique_ptr<clsOvrin> ovrin = session.LoadOrNew(ovrinPath);
    if (!ovrin) {
        return kExitFailure;
    }
    // Every file is read before anything is learned, so that an unreadable one ends the
    // command before any work is done.
    std::vector<std::string> texts(operands.size());
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (!ReadTextFile(operands[i], texts[i])) {
            return kExitFailure;
        }
    }
    for (std::size_t i = 1; i < operands.size(); ++i) {
        std::int64_t sentences = 0;
        if (!ImportText(session, *ovrin, operands[i], texts[i], sentences)) {
            return kExitFailure;
        }
        std::string().swap(texts[i]);  // the learned text's memory goes before the next
        out << operands[i] << ": " << sentences << " sentences learned\n" << std::flush;
    }
    const bool saved = session.Save(*ovrin, ovrinPath);
    session.Discard(std::move(ovrin));
    return saved ? kExitOk : kExitFailure;
}

}  // namespace ovrin::cli
