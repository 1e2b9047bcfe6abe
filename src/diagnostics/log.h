// clsLog, the line-oriented log file writer behind the program log and every conversation log.
// Its folder and file name belong to whoever owns it (an ovrin keeps them with its settings).
//
// A log is closed or open. Oublier opens it on a file, appending to it or replacing it; Log
// writes one entry as one line ending in CR LF, after the prefix of its type; Ferme closes it.
// Each entry goes straight to the file, so another program reading the file while it is open
// sees every line written so far, and a failed write (a full disk) is reported by the entry that
// failed. After every 5000th entry the file is closed and opened again (FlushBuffer). Nothing
// the log does throws: every operation returns an ErrNo, 0 for success, one of the log's own
// numbers, or the system's error number (errno).
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics/error_numbers.h"

namespace ovrin {

// Open mode of Oublier: this value appends to the file (creating a missing one); any other
// value replaces it, so the file starts empty.
inline constexpr std::int32_t kLogAppend = -1;

// Log closes and reopens the file after this many entries since the last FlushBuffer.
inline constexpr std::int32_t kLogEntriesPerFlush = 5000;

class clsLog {
  public:
    clsLog() = default;
    ~clsLog();
    clsLog(const clsLog&) = delete;
    clsLog& operator=(const clsLog&) = delete;

    // Closes the log. 0x80040203 when it is not open. The folder and name stay.
    ErrNo Ferme();

    // Closes the file and opens it again for appending, so that everything written so far has
    // left the program. Counting towards the next automatic flush starts again. 0x80040203 when
    // the log is not open.
    ErrNo FlushBuffer();

    // Writes one entry: "ERROR: ", "Warn: " or "Info: " for ltError, ltWarn and ltInfo, no
    // prefix for any other type, then the entry and CR LF. 0x80040203 when the log is not open
    // (nothing is written).
    ErrNo Log(const std::string& strEntry, std::int32_t eType);

    // Opens the log on strFileName: appended to when eMode is kLogAppend, else replaced.
    // Fails with 0x80040202 when the log is already open (the open file is left alone),
    // 0x80040001 when the file exists and is read-only, 0x80040201 when no name is given, or
    // the system's number when the file cannot be opened. The folder and name become those of
    // strFileName only once the file is open; a failure leaves them as they were.
    ErrNo Oublier(const std::string& strFileName, std::int32_t eMode, bool bDebug);

    // Oublier for a path stored in a file rather than chosen by the user (the conversation log
    // an ovrin file names), which must not make the program write any file it likes: only a
    // regular file, or a new one, whose name ends in ".txt" or ".log" in any letter case, and
    // not a symbolic link. Fails with kErrNotLogFileName, kErrSymbolicLink or
    // kErrNotRegularFile otherwise, having written nothing.
    ErrNo OublierStored(const std::string& strFileName, std::int32_t eMode, bool bDebug);

    // True while a file is open for this log.
    bool mbLogStatus() const { return mbOpen; }
    // The debug flag and the mode last given to a successful Oublier; kept for whoever asks.
    bool mbDebug() const { return mbDebugFlag; }
    std::int32_t meAppend() const { return meMode; }

    // Folder of the log, ending in "/", and its file name without folder; both may be empty.
    std::string mstrLogPath;
    std::string mstrLogTitle;

  private:
    ErrNo CloseFile();
    ErrNo Open(const std::string& strFileName, std::int32_t eMode, bool bDebug, bool bStored);

    bool mbOpen = false;
    bool mbDebugFlag = false;
    std::int32_t meMode = 0;
    // Entries written since the object was made or since the last FlushBuffer; closing and
    // opening the log again does not restart the count.
    std::int32_t mlEntryCount = 0;
    // The open file's descriptor, -1 when none, and the name it was opened by, which
    // FlushBuffer opens again whatever the owner has since done to the folder and name.
    int mlFileNo = -1;
    std::string mstrOpenFileName;
    // Opened by OublierStored: FlushBuffer opens it again the same careful way.
    bool mbStoredPath = false;
};

}  // namespace ovrin
