// What every ovrin-cli command works with: its options, the random generator's seed, the
// program log, the channels and the exclusion list; and the steps that read and write ovrin
// files, each reporting its own failure as one line on stderr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/cli_channels.h"
#include "diagnostics/log.h"
#include "engine/exclusions.h"
#include "persistence/file_lock.h"

namespace ovrin {
class clsOvrin;
}

namespace ovrin::cli {

class Session {
  public:
    // The options must outlive the session; every ovrin the session makes or loads talks to
    // its channels and refers to its exclusion list, so the session must outlive them too.
    // processEnds: the program ends with the session (see Discard).
    explicit Session(const CliOptions& options, bool processEnds = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Seeds the generator, opens the program log and reads the exclusion list. False, after
    // one line on stderr, when the log cannot be opened or an exclusion file named by
    // --exclude cannot be read; a missing default exclusion file is only warned about, as
    // the desktop program does.
    bool Start();

    const CliOptions& options() const { return mOptions; }
    CliChannels& channels() { return mChannels; }

    // Takes the lock of the ovrin file at path, held until the session ends, so that no other
    // program loads or saves it between this command's load and save. Waits for another
    // program that holds it (saying so on stderr after a second) unless --no-wait was given.
    // False, after one line on stderr, when the lock cannot be had.
    bool Lock(const std::string& path);

    // A new, empty ovrin called "Anonymous".
    std::unique_ptr<clsOvrin> NewOvrin();
    // The ovrin of an existing file; nullptr, after one line on stderr saying what went wrong,
    // when the file is missing, unreadable, damaged or from a newer version. loadVersion, when
    // given, receives the version number the file was saved with.
    std::unique_ptr<clsOvrin> LoadExisting(const std::string& path,
                                           std::int16_t* loadVersion = nullptr);
    // LoadExisting for a file that exists, NewOvrin otherwise.
    std::unique_ptr<clsOvrin> LoadOrNew(const std::string& path);
    // Saves through the temporary file; false, after one line on stderr, when it failed (the
    // old file is then as it was).
    bool Save(clsOvrin& ovrin, const std::string& path);
    // The path of the file Save last wrote; empty while nothing was saved.
    const std::string& savedFile() const { return mSavedFile; }
    // Lets go of an ovrin a command has finished with. In a program that ends with the
    // session, its log is closed and the rest of its memory goes back with the process:
    // freeing a large vocabulary list by list takes a twentieth of a big import. Elsewhere
    // (in tests) it is freed here.
    void Discard(std::unique_ptr<clsOvrin> ovrin);

  private:
    bool ReadExclusions();

    const CliOptions& mOptions;
    clsLog mProgramLog;
    CliChannels mChannels;
    clsExclusions mExclusions;
    std::string mSavedFile;
    OvrinFileLock mLock;
    bool mProcessEnds;
};

// True when something (a file, a folder, a dangling link) is at the path.
bool PathExists(const std::string& path);

}  // namespace ovrin::cli
