/*
 * Records what the engine sends out for tests to inspect: added and updated words by number,
 * outputs, log entries and message boxes. Message box answers can be scripted through nextAnswers.
 */
#include "support/recording_channels.h"

#include "graph/word.h"

namespace ovrin::test {

void RecordingChannels::AddWord(const clsWord& word) {
    addedWords.push_back(word.nNoNo());
}

void RecordingChannels::Update(const clsWord& word) {
    updatedWords.push_back(word.nNoNo());
}

void RecordingChannels::Output(const std::string& text, RepLevel level) {
    outputs.push_back({text, level});
}

void RecordingChannels::Log(const std::string& entry, std::int32_t type) {
    logs.push_back({entry, type});
}

// Answers from the queued answers in order, and with mrOk once the queue is empty.
MsgBoxResult RecordingChannels::MsgBox(const std::string& text, MsgBoxStyle style) {
    msgBoxes.push_back({text, style});
    if (nextAnswers.empty()) {
        return mrOk;
    }
    const MsgBoxResult answer = nextAnswers.front();
    nextAnswers.pop_front();
    return answer;
}

// Fatal throws FatalEnd, so a test sees the end as an exception carrying the reason.
void RecordingChannels::Fatal(const std::string& reason) {
    throw FatalEnd(reason);
}

}  // namespace ovrin::test
