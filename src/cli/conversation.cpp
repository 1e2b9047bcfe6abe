// chat and reply: talking with an ovrin on the terminal.
#include <memory>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/session.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

// One turn as the main window takes it: every sentence of the line is learned, then the ovrin
// answers once, also to an empty line. Returns the reply line, name first, in UTF-8.
std::string Turn(clsOvrin& ovrin, const std::string& utf8Line) {
    const std::string text = Utf8ToCodePage(utf8Line);
    std::string_view rest = text;
    while (!rest.empty()) {
        ovrin.Analyze(GetSentenceTokens(rest));
    }
    const std::string reply = ovrin.Reply();
    return CodePageToUtf8(ovrin.strName() + ": " + reply);
}

}  // namespace

int RunChat(Session& session, std::istream& in, std::ostream& out) {
    const auto& operands = session.options().operands;
    const std::string path = operands.empty() ? std::string() : operands.front();
    if (!path.empty() && !session.Lock(path)) {
        return kExitFailure;
    }
    const std::unique_ptr<clsOvrin> ovrin =
        path.empty() ? session.NewOvrin() : session.LoadOrNew(path);
    if (!ovrin) {
        return kExitFailure;
    }
    std::string line;
    while (std::getline(in, line)) {
        // A file with CR LF line ends gives the same turns as one with LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out << Turn(*ovrin, line) << '\n' << std::flush;
    }
    if (!path.empty() && ovrin->bChangedFlag() && !session.Save(*ovrin, path)) {
        return kExitFailure;
    }
    return kExitOk;
}

int RunReply(Session& session, std::ostream& out) {
    const std::unique_ptr<clsOvrin> ovrin =
        session.LoadExisting(session.options().operands.front());
    if (!ovrin) {
        return kExitFailure;
    }
    const std::int64_t count = session.options().replies.value_or(1);
    for (std::int64_t i = 0; i < count; ++i) {
        out << CodePageToUtf8(ovrin->Reply()) << '\n';
    }
    return kExitOk;
}

}  // namespace ovrin::cli
