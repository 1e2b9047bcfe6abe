/*
 * Gives each command one Session that owns the program log, the channels built on it, the
 * exclusion list and the lock on the ovrin file. Start must run before the rest: it seeds the
 * generator, opens the log and reads the exclusions that every new or loaded ovrin is given. A
 * command then locks its file, loads it or makes a new ovrin, and saves through the same lock. A
 * successful save is recorded in savedFile, which RunCli reads to choose the exit status when
 * output fails afterwards.
 */
#include "cli/session.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "diagnostics/error_text.h"
#include "diagnostics/levels.h"
#include "diagnostics/program_folder.h"
#include "engine/ovrin.h"
#include "engine/version.h"
#include "graph/random.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovrin_file.h"
#include "text/codepage.h"
#include "text/paths.h"

namespace ovrin::cli {
namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// One line on what a failed load means to the user.
std::string LoadFailureText(const std::string& path, const LoadedOvrin& loaded) {
    const std::string file = Quoted(path);
    // The common load errors get their own wording; every other error falls back to the generic
    // ErrorText.
    switch (loaded.errNo) {
        case kErrFileNotFound:
            return file + " could not be opened";
        case kErrNewerVersion:
            return file + " could not be loaded: it was created by an Ovrin of version " +
                   std::to_string(loaded.gnLoadVersion) + ", but this program is version " +
                   std::to_string(kVersionNumber);
        case kErrBadCheckByte:
            return file + " could not be loaded: it is damaged (a check byte is wrong)";
        case kErrInputPastEnd:
            return file + " could not be loaded: it is cut short, damaged or not an Ovrin file";
        default:
            return file + " could not be loaded: " + ErrorText(loaded.errNo);
    }
}

std::string SaveFailureText(const std::string& path, const std::string& name, ErrNo errNo) {
    // A read-only file gets its own message; any other failure names the ovrin and the error text.
    if (errNo == kErrFileReadOnly) {
        return Quoted(path) + " is read-only: nothing was saved";
    }
    return "could not save " + name + " to " + Quoted(path) + ": " + ErrorText(errNo) +
           "; the file is as it was";
}

}  // namespace

bool PathExists(const std::string& path) {
    std::error_code error;
    // Per the standard library, an error other than a missing path leaves a type other than
    // not_found, so the path counts as present and LoadOrNew tries a load, which reports the
    // failure, instead of starting a new ovrin.
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

// mProgramLog is declared before mChannels, so it is built before the channels are handed its
// address; that member order must be kept.
Session::Session(const CliOptions& options, bool processEnds)
    : mOptions(options), mChannels(options.level, &mProgramLog), mProcessEnds(processEnds) {}

namespace {

// The ovrin a program that ends with its command leaves to the process. Held here, where leak
// checkers see it still reachable.
clsOvrin* gLeftToTheProcess = nullptr;

}  // namespace

void Session::Discard(std::unique_ptr<clsOvrin> ovrin) {
    // Outside a program that ends here, or with no ovrin, the unique_ptr parameter frees the ovrin
    // on return.
    if (!mProcessEnds || ovrin == nullptr) {
        return;  // freed as it goes
    }
    // The ovrin's destructor will not run, so its open log is closed here.
    if (ovrin->mobjLog().mbLogStatus()) {
        ovrin->mobjLog().Ferme();
    }
    delete gLeftToTheProcess;  // a second one in the same program is freed after all
    // release hands ownership to the global, so destroying the parameter frees nothing.
    gLeftToTheProcess = ovrin.release();
}

Session::~Session() {
    if (mProgramLog.mbLogStatus()) {
        mProgramLog.Ferme();
    }
}

bool Session::Start() {
    // A --seed value makes the replies repeatable; without it the clock seeds the generator.
    if (mOptions.seed) {
        SeedRandom(*mOptions.seed);
    } else {
        SeedRandomFromClock();
    }
    if (!mOptions.logFile.empty()) {
        // A log that cannot be opened ends Start before anything is written or the exclusions are
        // read.
        const ErrNo errNo = mProgramLog.Oublier(mOptions.logFile, kLogAppend, false);
        if (errNo != kErrNone) {
            PrintError("cannot open the log file " + Quoted(mOptions.logFile) + ": " +
                       ErrorText(errNo));
            return false;
        }
        // A log that cannot be written (a full disk) is found out before any work is done.
        if (const ErrNo written = mProgramLog.Log("<ovrin-cli started>", ltInfo);
            written != kErrNone) {
            PrintError("cannot write the log file " + Quoted(mOptions.logFile) + ": " +
                       ErrorText(written));
            return false;
        }
    }
    // The exclusion list is read only after the log is open, through the channels that were given
    // that log.
    return ReadExclusions();
}

// With --exclude, the file's path is split into folder and title, and a true result from
// LoadExclusions is taken as failure, as the negation in the return shows.
bool Session::ReadExclusions() {
    if (mOptions.excludeFile.empty()) {
        // The desktop program carries on without its list, and so does this one.
        LoadExclusions(mExclusions,
                       ExclusionsFolder(FindProgramFolder(ExecutableFolder()).strFolder),
                       kDefaultExclFileTitle, mChannels);
        // LoadExclusions' result is ignored on this path, so a missing default list never fails
        // Start.
        return true;
    }
    // LoadExclusions has said what went wrong.
    return !LoadExclusions(mExclusions, GetFilePath(mOptions.excludeFile),
                           GetFileTitle(mOptions.excludeFile), mChannels);
}

bool Session::Lock(const std::string& path) {
    // --no-wait makes the lock attempt not wait; otherwise it waits forever, and the callback
    // prints the waiting notice.
    const OvrinFileLock::Wait wait =
        mOptions.noWait ? OvrinFileLock::Wait::kNo : OvrinFileLock::Wait::kForever;
    const ErrNo errNo = mLock.Acquire(path, wait, [&path] {
        PrintError("waiting for " + Quoted(path) + ", which another program is using");
    });
    if (errNo == kErrFileInUse) {
        PrintError(Quoted(path) + " is in use by another program; nothing was changed");
        return false;
    }
    // Any other lock error is reported with its ErrorText.
    if (errNo != kErrNone) {
        PrintError(Quoted(path) + " cannot be saved: " + ErrorText(errNo) +
                   "; nothing was changed");
        return false;
    }
    return true;
}

std::unique_ptr<clsOvrin> Session::NewOvrin() {
    // Made with the session's channels and initialised with the session's exclusion list, the same
    // ones a loaded ovrin gets.
    auto ovrin = std::make_unique<clsOvrin>(mChannels);
    ovrin->Initialise(&mExclusions);
    return ovrin;
}

std::unique_ptr<clsOvrin> Session::LoadExisting(const std::string& path,
                                                std::int16_t* loadVersion) {
    std::error_code error;
    // A folder is caught before loading so that it gets a plainer message; an error from this
    // check counts as not a folder, and the load then runs.
    if (std::filesystem::is_directory(path, error)) {
        PrintError(Quoted(path) + " is a folder, not an Ovrin file");
        return nullptr;
    }
    LoadedOvrin loaded = LoadOvrin(std::filesystem::path(path), mChannels, &mExclusions);
    // Both the error number and the pointer are checked, so a load that reports no error but gives
    // no ovrin still fails.
    if (loaded.errNo != kErrNone || !loaded.ovrin) {
        PrintError(LoadFailureText(path, loaded));
        return nullptr;
    }
    // loadVersion is written only on success; on failure it keeps the caller's value.
    if (loadVersion != nullptr) {
        *loadVersion = loaded.gnLoadVersion;
    }
    return std::move(loaded.ovrin);
}

std::unique_ptr<clsOvrin> Session::LoadOrNew(const std::string& path) {
    return PathExists(path) ? LoadExisting(path) : NewOvrin();
}

bool Session::Save(clsOvrin& ovrin, const std::string& path) {
    // The lock taken by Lock is passed on to the save.
    const ErrNo errNo = SaveOvrinFile(ovrin, path, mChannels, &mLock);
    if (errNo != kErrNone) {
        PrintError(SaveFailureText(path, CodePageToUtf8(ovrin.strName()), errNo));
        return false;
    }
    // Only a successful save is recorded; a later save to another path replaces it.
    mSavedFile = path;
    return true;
}

}  // namespace ovrin::cli
