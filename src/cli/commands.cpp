/*
 * Runs one command line: help and version text go straight to out, an argument error becomes a
 * usage status, and otherwise a started Session is handed to the command its options name. RunCli
 * owns the Session, so afterwards savedFile tells whether a command saved an ovrin file. Both an
 * output stream that failed and memory that ran out are reported according to whether something
 * was saved.
 */
#include "cli/commands.h"

#include <new>

#include "cli/cli_channels.h"
#include "cli/session.h"
#include "engine/program_version.h"

namespace ovrin::cli {
namespace {

// Picks the command from the parsed options; kNone, or any value the switch does not name, falls
// through to kExitUsage.
int RunCommand(Session& session, std::istream& in, std::ostream& out) {
    switch (session.options().command) {
        case Command::kChat:
            return RunChat(session, in, out);
        case Command::kImport:
            return RunImport(session, out);
        case Command::kReply:
            return RunReply(session, out);
        case Command::kExplain:
            return RunExplain(session, out);
        case Command::kInfo:
            return RunInfo(session, out);
        case Command::kStats:
            return RunStats(session, out);
        case Command::kDump:
            return RunDump(session, out);
        case Command::kNew:
            return RunNew(session);
        case Command::kSet:
            return RunSet(session);
        case Command::kNone:
            break;
    }
    return kExitUsage;
}

// The status of a command whose output could not be written: the failure when it saved
// nothing, else kExitSavedOutputLost so that a script does not run it again.
int OutputFailure(const Session* session) {
    if (session == nullptr || session->savedFile().empty()) {
        PrintError("could not write the output");
        return kExitFailure;
    }
    PrintError("'" + session->savedFile() + "' was saved, but the output could not be written");
    return kExitSavedOutputLost;
}

// The status of a command that wrote only to out.
int Finish(std::ostream& out, int status, const Session* session = nullptr) {
    // Flushing first makes a write error still held in the buffer show in the stream's state
    // before it is tested.
    out.flush();
    return out ? status : OutputFailure(session);
}

}  // namespace

int RunCli(const ParsedArguments& parsed, std::istream& in, std::ostream& out, bool processEnds) {
    const CliOptions& options = parsed.options;
    // Help and version are answered before the parse error is looked at, so either is printed even
    // when the rest of the command line failed to parse.
    if (options.help) {
        out << UsageText();
        return Finish(out, kExitOk);
    }
    if (options.version) {
        out << "ovrin-cli " << kProgramVersion << '\n';
        return Finish(out, kExitOk);
    }
    if (!parsed.error.empty()) {
        PrintError(parsed.error);
        return kExitUsage;
    }
    Session session(options, processEnds);
    if (!session.Start()) {
        return kExitFailure;
    }
    int status = kExitFailure;
    try {
        status = RunCommand(session, in, out);
    } catch (const std::bad_alloc&) {
        if (session.savedFile().empty()) {
            PrintError("not enough memory to finish the command; nothing was saved");
            return kExitFailure;
        }
        PrintError("'" + session.savedFile() + "' was saved, but then memory ran out");
        return kExitSavedOutputLost;
    }
    // The session is passed so that an output failure after a save yields kExitSavedOutputLost
    // rather than kExitFailure.
    return Finish(out, status, &session);
}

}  // namespace ovrin::cli
