/*
 * Answers the model's channels on a terminal: monitor messages filtered by the chosen level,
 * entries to an open program log, and message boxes as stderr lines answered OK. Output and MsgBox
 * fold line breaks with OneLine, then convert the code-page text to UTF-8. Every line is written
 * and flushed by WriteLine.
 */
#include "cli/cli_channels.h"

#include <cstdio>

#include "diagnostics/error_text.h"
#include "diagnostics/log.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

// A message that spans lines is shown on one, so that each report is one line of stderr.
std::string OneLine(std::string text) {
    // Each run of CR and LF becomes one space, none at the start or after a space: "a\r\nb" gives
    // "a b", "\nx" gives "x", and "a\n" keeps a trailing space.
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    return line;
}

void WriteLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

void CliChannels::Output(const std::string& text, RepLevel level) {
    if (level <= mLevel) {
        WriteLine(CodePageToUtf8(OneLine(text)));
    }
}

void CliChannels::Log(const std::string& entry, std::int32_t type) {
    if (mProgramLog == nullptr || !mProgramLog->mbLogStatus()) {
        return;
    }
    // mLogFailed makes the failure reported once; later entries are still attempted but their
    // failures stay quiet.
    if (const ErrNo errNo = mProgramLog->Log(entry, type); errNo != kErrNone && !mLogFailed) {
        mLogFailed = true;
        PrintError("could not write the log file: " + ErrorText(errNo));
    }
}

MsgBoxResult CliChannels::MsgBox(const std::string& text, MsgBoxStyle /*style*/) {
    // Counted and kept before printing so a command can tell a box was shown; the style is ignored
    // and the answer is always mrOk.
    ++mMsgBoxCount;
    mLastMsgBoxText = text;
    PrintError(CodePageToUtf8(OneLine(text)));
    return mrOk;
}

void PrintError(const std::string& text) {
    WriteLine("ovrin-cli: " + text);
}

}  // namespace ovrin::cli
