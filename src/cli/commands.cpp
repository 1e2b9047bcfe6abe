#include "cli/commands.h"

#include "cli/cli_channels.h"
#include "cli/session.h"
#include "engine/program_version.h"

namespace ovrin::cli {
namespace {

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

}  // namespace

int RunCli(const ParsedArguments& parsed, std::istream& in, std::ostream& out) {
    const CliOptions& options = parsed.options;
    if (options.help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.version) {
        out << "ovrin-cli " << kProgramVersion << '\n';
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        PrintError(parsed.error);
        return kExitUsage;
    }
    Session session(options);
    if (!session.Start()) {
        return kExitFailure;
    }
    const int status = RunCommand(session, in, out);
    out.flush();
    if (status == kExitOk && !out) {
        PrintError("could not write the output");
        return kExitFailure;
    }
    return status;
}

}  // namespace ovrin::cli
