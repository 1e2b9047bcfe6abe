// The model's one-way channels to the outside world: the vocabulary browser's hooks, the
// monitor, the program log and message boxes. The model never depends on what they do; the
// defaults do nothing, so a model without windows runs unchanged. The shell forwards these
// calls to its windows; tests record them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics/levels.h"

namespace ovrin {

class clsWord;

// Message box styles: buttons plus icon, as the windows show them.
enum MsgBoxStyle : std::int32_t {
    mbOkOnly = 0,
    mbError = 16,               // OK, error icon
    mbWarning = 48,             // OK, warning icon
    mbYesNoCancelWarning = 51,  // Yes, No, Cancel, warning icon
    mbYesNoQuestion = 36,       // Yes, No, question icon
    mbYesNoWarning = 52,        // Yes, No, warning icon
};

// The button a message box was closed with.
enum MsgBoxResult : std::int32_t {
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

class Channels {
public:
    virtual ~Channels() = default;

    // Vocabulary browser: a word was added, or a word's links changed.
    virtual void AddWord(const clsWord& /*word*/) {}
    virtual void Update(const clsWord& /*word*/) {}
    // Vocabulary browser: the current ovrin is being let go, so its word rows go.
    virtual void DeleteList() {}

    // Monitor: a diagnostic message with the level it is shown at.
    virtual void Output(const std::string& /*text*/, RepLevel /*level*/) {}
    // Whether a message of that level would be shown anywhere. Callers that send many messages
    // (one per link learned) ask first and skip making texts nobody takes; what is shown is the
    // same either way. Channels that override Output hear every level unless they say otherwise.
    virtual bool WantsOutput(RepLevel /*level*/) const { return true; }

    // Program log: one entry of the given type (LogEntryType, or any other number).
    virtual void Log(const std::string& /*entry*/, std::int32_t /*type*/) {}

    // A modal message box titled with the application's name.
    virtual MsgBoxResult MsgBox(const std::string& /*text*/, MsgBoxStyle /*style*/) {
        return mrOk;
    }

    // Ends the program in a state only a programming error reaches. Never returns.
    [[noreturn]] virtual void Fatal(const std::string& reason);

    // A shared instance with every default that takes no monitor message: for models that
    // nobody watches.
    static Channels& None();
};

// Ends the program: writes the reason to standard error and aborts. For states only a
// programming error reaches, where no channels are at hand.
[[noreturn]] void Fatal(std::string_view reason);

}  // namespace ovrin
