/*
 * Turns the words after the program's name into CliOptions and at most one error line. Parser
 * walks the words once: a word not starting with '-' (or any word after "--") becomes the command
 * when none is set yet, else an operand, while options take their value after '=' or from the
 * following word. The first error stops the walk. If --help or --version was read before the walk
 * stopped, the error is cleared; otherwise CheckCommand holds the result against the kCommands row
 * of the command and the options only some commands accept.
 */
#include "cli/arguments.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>

namespace ovrin::cli {
namespace {

// Handed out unchanged by UsageText; the commands, operand counts, option names and ranges it
// lists are kept in step with kCommands, TakeOption and TakeValue by hand.
constexpr const char* kUsage = R"(Usage: ovrin-cli COMMAND [ARGUMENTS] [OPTIONS]

Commands:
  chat [FILE.ovn]              talk on the terminal: each line you type is one turn, learned
                               and answered as "NAME: reply"; at the end of input (Ctrl+D)
                               the ovrin is saved to FILE.ovn when it changed (a FILE.ovn
                               that does not exist yet starts a new ovrin)
  import FILE.ovn TEXTFILE...  learn the text files (UTF-8 or Windows-1252) into FILE.ovn,
                               made new when it does not exist, and save it; prints the
                               number of sentences learned from each file
  reply FILE.ovn [-n N]        print N replies (default 1), one a line, learning nothing;
                               the file is not written
  explain FILE.ovn [-n N] [--json]
                               the same replies as reply, each followed by how it was made:
                               its seed and every link the walks drew, with the link's
                               weight, the total it was drawn from and the chance; --json
                               prints one JSON object per reply and line instead
  info FILE.ovn                name, saved version, settings, counts, next object number and
                               whether the graph's invariants hold (exit 1 when they do not)
  stats FILE.ovn [--json]      counts, the 20 most frequent words, links per word (minimum,
                               quartiles, 99th percentile, maximum) for each list, the
                               heaviest contextual pairs and the file's size
  dump FILE.ovn                every word with its object number, text and its previous, next
                               and contextual links ("target:weight"), tab-separated
  new FILE.ovn [--name NAME]   make an empty ovrin (refused when FILE.ovn exists)
  set FILE.ovn KEY=VALUE...    change settings and save:
                                 name=TEXT          the ovrin's name (not empty)
                                 contextual=BOOL    reply using contextual links
                                 minconsize=N       minimum word size for contextual links,
                                                    1 to 32767
                                 exclude=BOOL       ignore the words of the exclusion file
                                 backward=BOOL      backward linking
                                 limreply=BOOL      limit the reply length
                                 maxreply=N         preferred maximum reply length, 1 to 32767
                                 threshold=F        share of a word's links that must go to the
                                                    sentence's start or end for the reply to
                                                    stop there: a FRACTION from 0 to 1 (0.1 is
                                                    the properties dialog's 10 %)
                               BOOL is true/false, yes/no, on/off or 1/0.

Options (for every command):
  --seed N        seed the random generator: the same seed, file and input give the same
                  replies (the clock seeds it otherwise)
  --exclude FILE  the exclusion list to use instead of the program's rules/exclude.txt
                  (beside ovrin-cli in its build folder, else in ../share/ovrin)
  --level 0..3    show the monitor's messages up to that reporting level on stderr (default 0)
  --log FILE      append the program log to FILE (no log by default)
  --no-wait       fail at once when another program is loading or saving FILE.ovn, instead
                  of waiting for it
  --help          show this text
  --version       show the program's version

Commands that save FILE.ovn (chat, import, new, set) lock it from loading to saving; a second
command on the same file waits until the first is done (see --no-wait).

Exit status: 0 success, 1 failure (the files are left as they were), 2 bad command line,
3 FILE.ovn was saved but the output could not be written.
)";

// One row per command: the word that names it and the fewest and most operands it accepts, checked
// by CheckCommand only after every word has been read.
struct CommandName {
    std::string_view name;
    Command command;
    std::size_t minOperands;
    std::size_t maxOperands;
};

// Upper operand bound for import and set, which take any number of files or settings.
constexpr std::size_t kMany = std::numeric_limits<std::size_t>::max();
// Upper bound for -n, the same number quoted in its error message.
constexpr std::int64_t kMostReplies = 1'000'000'000;

// Serves both FindCommand overloads; each name and each Command appears once, and Command::kNone
// has no row, so a missing command finds nothing.
constexpr CommandName kCommands[] = {
    {"chat", Command::kChat, 0, 1},   {"import", Command::kImport, 2, kMany},
    {"reply", Command::kReply, 1, 1}, {"explain", Command::kExplain, 1, 1},
    {"info", Command::kInfo, 1, 1},   {"stats", Command::kStats, 1, 1},
    {"dump", Command::kDump, 1, 1},   {"new", Command::kNew, 1, 1},
    {"set", Command::kSet, 2, kMany},
};

// Linear search by the typed word; nullptr for an unknown word, which TakeOperand reports as an
// unknown command.
const CommandName* FindCommand(std::string_view word) {
    for (const CommandName& entry : kCommands) {
        if (entry.name == word) {
            return &entry;
        }
    }
    return nullptr;
}

// Reverse lookup; nullptr for Command::kNone, which CheckCommand turns into "no command given".
const CommandName* FindCommand(Command command) {
    for (const CommandName& entry : kCommands) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

// A whole decimal number from lowest to highest, nothing else in the text.
template <typename T>
std::optional<T> ParseWhole(std::string_view text, T lowest, T highest) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refused when the digits do not parse or overflow T, when anything follows them ("12x" stops
    // at 'x'), or when the value lies outside the bounds; an empty text does not parse, and
    // from_chars takes no leading spaces or '+'.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

// The switch an option without a value turns on.
bool& FlagOf(std::string_view name, CliOptions& options) {
    // Called only by TakeOption after it matched one of its four valueless names, so any name
    // other than --help, --version and --json lands on noWait.
    if (name == "--help") {
        return options.help;
    }
    if (name == "--version") {
        return options.version;
    }
    return name == "--json" ? options.json : options.noWait;
}

// Walks the words, taking each option's value from "--opt=value" or from the next word.
class Parser {
  public:
    // Keeps a reference to args, so the vector must outlive the parser; ParseArguments uses it
    // within one expression.
    explicit Parser(const std::vector<std::string_view>& args) : mArgs(args) {}

    ParsedArguments Run() {
        ParsedArguments result;
        // Stops at the first word that gives an error, so later words, even a --help, are never
        // read. mAt is a member because TakeOption may step it past a value word.
        for (mAt = 0; mAt < mArgs.size() && result.error.empty(); ++mAt) {
            result.error = TakeWord(mArgs[mAt], result.options);
        }
        // Help and version skip the command checks, so "ovrin-cli --help" with no command
        // succeeds.
        if (result.options.help || result.options.version) {
            result.error.clear();
        } else if (result.error.empty()) {
            result.error = CheckCommand(result.options);
        }
        return result;
    }

  private:
    std::string TakeWord(std::string_view word, CliOptions& options) {
        // A lone "-" or any word after "--" is an operand, so a file named "-" or "-x" can still
        // be given.
        if (mOperandsOnly || word.size() < 2 || word[0] != '-') {
            return TakeOperand(word, options);
        }
        if (word == "--") {
            mOperandsOnly = true;
            return {};
        }
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only long options split at '='; "-n=3" stays whole as a name and, after taking the next
        // word as its value, is reported as an unknown option.
        if (const std::size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        return TakeOption(name, inlineValue, options);
    }

    std::string TakeOperand(std::string_view word, CliOptions& options) {
        // The first operand word is the command and every later one an operand, so options may
        // come before the command.
        if (options.command != Command::kNone) {
            options.operands.emplace_back(word);
            return {};
        }
        const CommandName* command = FindCommand(word);
        if (command == nullptr) {
            return "unknown command '" + std::string(word) + "' (see ovrin-cli --help)";
        }
        options.command = command->command;
        return {};
    }

    std::string TakeOption(std::string_view name, std::optional<std::string_view> inlineValue,
                           CliOptions& options) {
        // The four switches refuse "=value", and a following word is left for the next step rather
        // than taken as their value.
        if (name == "--help" || name == "--version" || name == "--json" || name == "--no-wait") {
            if (inlineValue) {
                return std::string(name) + " takes no value";
            }
            FlagOf(name, options) = true;
            return {};
        }
        // Every other name, known or not, takes a value first: an unknown option swallows the next
        // word before TakeValue reports it, and "--seed" as the last word needs a value.
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (mAt + 1 < mArgs.size()) {
            value = mArgs[++mAt];
        } else {
            return "option " + std::string(name) + " needs a value";
        }
        return TakeValue(name, value, options);
    }

    static std::string TakeValue(std::string_view name, std::string_view value,
                                 CliOptions& options) {
        const std::string bad = "bad value '" + std::string(value) + "' for " + std::string(name);
        if (name == "--seed") {
            // The full uint64 range; failure leaves seed empty, which the returned check reads.
            options.seed = ParseWhole<std::uint64_t>(value, 0, ~std::uint64_t{0});
            return options.seed ? "" : bad + " (a whole number of 0 or more)";
        }
        if (name == "--level") {
            // On failure the level falls back to rlNone, but the error is still returned and stops
            // the parse.
            const auto level = ParseWhole<int>(value, rlNone, rlHigh);
            options.level = static_cast<RepLevel>(level.value_or(rlNone));
            return level ? "" : bad + " (0, 1, 2 or 3)";
        }
        if (name == "-n") {
            // 0 passes here; whether -n was given at all is what CheckCommand later tests, not its
            // value.
            const auto count = ParseWhole<std::int64_t>(value, 0, kMostReplies);
            options.replies = count;
            return count ? "" : bad + " (a whole number from 0 to 1000000000)";
        }
        // The path and name options refuse an empty value, such as "--name=" or "--log ''".
        if (value.empty()) {
            return bad;
        }
        if (name == "--exclude") {
            options.excludeFile = value;
        } else if (name == "--log") {
            options.logFile = value;
        } else if (name == "--name") {
            options.name = std::string(value);
        } else {
            return "unknown option " + std::string(name) + " (see ovrin-cli --help)";
        }
        return {};
    }

    // Runs only after every word parsed. Checks go in order: a command, the operand count within
    // its row's bounds, then the command-specific options. Example: "import a.ovn" has 1 operand,
    // under the minimum of 2, so it is missing arguments.
    static std::string CheckCommand(const CliOptions& options) {
        const CommandName* command = FindCommand(options.command);
        if (command == nullptr) {
            return "no command given (see ovrin-cli --help)";
        }
        const std::string which = std::string(command->name);
        if (options.operands.size() < command->minOperands) {
            return which + ": missing arguments (see ovrin-cli --help)";
        }
        if (options.operands.size() > command->maxOperands) {
            return which + ": too many arguments (see ovrin-cli --help)";
        }
        // Options are judged by whether they were given, so even "-n 1" on info is refused.
        if (options.replies && options.command != Command::kReply &&
            options.command != Command::kExplain) {
            return "option -n is only for the reply and explain commands";
        }
        if (options.json && options.command != Command::kExplain &&
            options.command != Command::kStats) {
            return "option --json is only for the explain and stats commands";
        }
        if (options.name && options.command != Command::kNew) {
            return "option --name is only for the new command";
        }
        return {};
    }

    // The index of the word being read, also stepped by TakeOption when it takes a value.
    const std::vector<std::string_view>& mArgs;
    std::size_t mAt = 0;
    // Set by "--": from then on every word is an operand.
    bool mOperandsOnly = false;
};

}  // namespace

// The error comes back empty only when the command line may run or help or version was asked.
ParsedArguments ParseArguments(const std::vector<std::string_view>& args) {
    return Parser(args).Run();
}

const char* UsageText() {
    return kUsage;
}

}  // namespace ovrin::cli
