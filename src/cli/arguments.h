// The command line of ovrin-cli: one command, its operands, and the options every command
// takes. Parsing only reads the words; whether the files exist is the commands' business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/levels.h"

namespace ovrin::cli {

// Exit statuses: success; a failure that left every file as it was; a command line that makes
// no sense; a file saved whose command's output then could not be written.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSavedOutputLost = 3;

enum class Command { kNone, kChat, kImport, kReply, kExplain, kInfo, kStats, kDump, kNew, kSet };

struct CliOptions {
    Command command = Command::kNone;
    // The words after the command that are not options, in order (the .ovn file first).
    std::vector<std::string> operands;
    // --seed N; the clock seeds the generator without it.
    std::optional<std::uint64_t> seed;
    // --exclude FILE; empty for the program folder's rules/exclude.txt.
    std::string excludeFile;
    // --level 0..3: monitor messages up to this level go to stderr.
    RepLevel level = rlNone;
    // --log FILE; empty for no program log.
    std::string logFile;
    // reply and explain -n N (1 when not given).
    std::optional<std::int64_t> replies;
    // new --name NAME (as typed, UTF-8).
    std::optional<std::string> name;
    // --no-wait: fail when another program holds the file's lock rather than wait for it.
    bool noWait = false;
    // explain and stats --json: one JSON object a line instead of tables.
    bool json = false;
    bool help = false;
    bool version = false;
};

struct ParsedArguments {
    CliOptions options;
    // One line saying what is wrong with the command line; empty when nothing is.
    std::string error;
};

// Reads the words after the program's name. Options may stand anywhere, as "--seed 7" or
// "--seed=7"; "--" ends them. --help and --version make every other mistake irrelevant.
ParsedArguments ParseArguments(const std::vector<std::string_view>& args);

// The --help text.
const char* UsageText();

}  // namespace ovrin::cli
