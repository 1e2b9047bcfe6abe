// The commands of ovrin-cli. Each takes the started session (whose options hold its operands),
// reads standard input and writes standard output through the streams given, reports a
// failure as one line on stderr, and returns the exit status. A failed command leaves every
// file as it was.
#pragma once

#include <istream>
#include <ostream>

#include "cli/arguments.h"

namespace ovrin::cli {

class Session;

// Runs the whole command line: --help, --version, a usage error, or the command.
// processEnds tells that the program ends as soon as this returns (see Session::Discard).
int RunCli(const ParsedArguments& parsed, std::istream& in, std::ostream& out,
           bool processEnds = false);

int RunChat(Session& session, std::istream& in, std::ostream& out);
int RunImport(Session& session, std::ostream& out);
int RunReply(Session& session, std::ostream& out);
int RunExplain(Session& session, std::ostream& out);
int RunInfo(Session& session, std::ostream& out);
int RunStats(Session& session, std::ostream& out);
int RunDump(Session& session, std::ostream& out);
int RunNew(Session& session);
int RunSet(Session& session);

}  // namespace ovrin::cli
