// The model's channels as ovrin-cli answers them on a terminal: monitor messages up to the
// chosen reporting level go to stderr, log entries to the program log when one is open, and a
// message box becomes one line on stderr that is answered OK. There is no vocabulary browser.
#pragma once

#include <cstdint>
#include <string>

#include "graph/channels.h"

namespace ovrin {
class clsLog;
}

namespace ovrin::cli {

class CliChannels : public Channels {
  public:
    // The log, when given, must outlive the channels; it is written only while open.
    CliChannels(RepLevel level, clsLog* programLog) : mLevel(level), mProgramLog(programLog) {}

    void Output(const std::string& text, RepLevel level) override;
    bool WantsOutput(RepLevel level) const override { return level <= mLevel; }
    void Log(const std::string& entry, std::int32_t type) override;
    MsgBoxResult MsgBox(const std::string& text, MsgBoxStyle style) override;

    // How many message boxes were shown so far: a command compares the count before and
    // after an operation that reports its failures only in a box.
    std::int32_t MsgBoxCount() const { return mMsgBoxCount; }
    // The text of the last message box shown (in the code page).
    const std::string& LastMsgBoxText() const { return mLastMsgBoxText; }
    // True when an entry could not be written to the open program log; said once on stderr.
    bool LogFailed() const { return mLogFailed; }

  private:
    RepLevel mLevel;
    clsLog* mProgramLog;
    std::int32_t mMsgBoxCount = 0;
    std::string mLastMsgBoxText;
    bool mLogFailed = false;
};

// Writes "ovrin-cli: " + text as one line on stderr; text is UTF-8.
void PrintError(const std::string& text);

}  // namespace ovrin::cli
