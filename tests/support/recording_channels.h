// Channels that record everything the model says, for tests. Message boxes answer from a
// queue filled in advance (OK when it is empty); Fatal throws FatalEnd instead of ending.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "graph/channels.h"

namespace ovrin::test {

struct FatalEnd : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MsgBoxCall {
    std::string text;
    MsgBoxStyle style;
    bool operator==(const MsgBoxCall&) const = default;
};

struct LogCall {
    std::string entry;
    std::int32_t type;
    bool operator==(const LogCall&) const = default;
};

struct OutputCall {
    std::string text;
    RepLevel level;
    bool operator==(const OutputCall&) const = default;
};

class RecordingChannels : public Channels {
public:
    void AddWord(const clsWord& word) override;
    void Update(const clsWord& word) override;
    void Output(const std::string& text, RepLevel level) override;
    void Log(const std::string& entry, std::int32_t type) override;
    MsgBoxResult MsgBox(const std::string& text, MsgBoxStyle style) override;
    [[noreturn]] void Fatal(const std::string& reason) override;

    std::vector<std::int32_t> addedWords;    // object numbers, in order
    std::vector<std::int32_t> updatedWords;  // object numbers, in order
    std::vector<OutputCall> outputs;
    std::vector<LogCall> logs;
    std::vector<MsgBoxCall> msgBoxes;
    std::deque<MsgBoxResult> nextAnswers;
};

}  // namespace ovrin::test
