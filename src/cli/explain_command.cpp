// explain: the replies reply prints, each with how it was made.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/session.h"
#include "engine/ovrin.h"
#include "engine/reply_explanation.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

// chance is a fraction, printed as a percentage with two decimals: 0.125 gives "12.50 %".
std::string Percent(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100.0 * chance);
    return text;
}

// Any direction other than ldNext is named backward.
const char* WalkName(LinkDirection walk) {
    return walk == ldNext ? "forward" : "backward";
}

// Characters, not bytes, so that columns of UTF-8 text line up.
std::size_t Width(const std::string& utf8) {
    // Counts every byte that is not a UTF-8 continuation byte (top bits 10), so a two-byte
    // character such as é counts once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One table line with every cell already turned into UTF-8 text, so the widths can be measured on
// exactly what is printed.
struct Row {
    std::string walk;
    std::string from;
    std::string word;
    std::string weight;
    std::string total;
    std::string chance;
};

void WriteTable(const ReplyExplanation& explanation, std::ostream& out) {
    out << CodePageToUtf8(explanation.reply) << '\n';
    // Without a seed only the reply line and this note are written, and there is no stop line.
    if (!explanation.seed) {
        out << "  no seed: the ovrin knows no word with links to start from\n\n";
        return;
    }
    const Row header{"walk", "from", "word", "weight", "total", "chance"};
    std::vector<Row> rows;
    for (const ExplanationRow& row : ExplanationRows(explanation)) {
        rows.push_back({row.walk, CodePageToUtf8(row.from), CodePageToUtf8(row.word.text),
                        std::to_string(row.weight), std::to_string(row.total),
                        Percent(row.chance)});
    }
    // Columns start as wide as their headers and grow to the widest cell; weight and total share
    // one width, measured in bytes since the numbers are ASCII digits.
    std::size_t fromWidth = Width(header.from);
    std::size_t wordWidth = Width(header.word);
    std::size_t numberWidth = Width(header.weight);
    for (const Row& row : rows) {
        fromWidth = std::max(fromWidth, Width(row.from));
        wordWidth = std::max(wordWidth, Width(row.word));
        numberWidth = std::max({numberWidth, row.weight.size(), row.total.size()});
    }
    auto left = [](const std::string& text, std::size_t width) {
        // The min keeps the unsigned subtraction from wrapping when a text is wider than its
        // column, as a walk name longer than 10 could be; such a text simply gets no padding.
        return text + std::string(width - std::min(width, Width(text)), ' ');
    };
    auto right = [](const std::string& text, std::size_t width) {
        // Right-aligns by byte count, enough for the ASCII numbers and percentages; the chance
        // column is 8 wide, the width of "100.00 %".
        return std::string(width - std::min(width, text.size()), ' ') + text;
    };
    // The header goes in only after the widths are measured, which already started from its cells,
    // and is then printed like any other row.
    rows.insert(rows.begin(), header);
    for (const Row& row : rows) {
        out << "  " << left(row.walk, 10) << left(row.from, fromWidth + 2)
            << left(row.word, wordWidth + 2) << right(row.weight, numberWidth) << "  "
            << right(row.total, numberWidth) << "  " << right(row.chance, 8) << '\n';
    }
    // The blank line at the end separates one reply's table from the next.
    out << "  stopped: forward at " << WalkStopText(explanation.forwardStop, ldNext)
        << ", backward at " << WalkStopText(explanation.backwardStop, ldPrevious) << "\n\n";
}

// Writes one explanation as a single JSON object on one line; every text goes through JsonText,
// which converts it from the code page first.
void WriteJson(const ReplyExplanation& explanation, std::ostream& out) {
    out << "{\"reply\": " << JsonText(explanation.reply) << ", \"seed\": ";
    // A missing seed is written as null, and a seed without a subject gets a null from.
    if (const auto& seed = explanation.seed) {
        out << "{\"word\": " << JsonText(seed->word.text) << ", \"how\": \""
            << (seed->how == SeedChoice::kContextual ? "contextual" : "random")
            << "\", \"from\": " << (seed->subject ? JsonText(seed->subject->text) : "null")
            << ", \"weight\": " << seed->weight << ", \"total\": " << seed->total << '}';
    } else {
        out << "null";
    }
    out << ", \"steps\": [";
    // Empty before the first step and a comma after it, so the array never has a trailing comma.
    const char* separator = "";
    for (const ReplyStep& step : explanation.steps) {
        out << separator << "{\"walk\": \"" << WalkName(step.walk)
            << "\", \"from\": " << JsonText(step.from.text)
            << ", \"to\": " << JsonText(step.to.text) << ", \"weight\": " << step.weight
            << ", \"total\": " << step.total << '}';
        separator = ", ";
    }
    out << "], \"stop\": {\"forward\": \"" << WalkStopText(explanation.forwardStop, ldNext)
        << "\", \"backward\": \"" << WalkStopText(explanation.backwardStop, ldPrevious) << "\"}}\n";
}

}  // namespace

int RunExplain(Session& session, std::ostream& out) {
    const std::unique_ptr<clsOvrin> ovrin =
        session.LoadExisting(session.options().operands.front());
    if (!ovrin) {
        return kExitFailure;
    }
    const std::int64_t count = session.options().replies.value_or(1);
    // One explanation object is reused for every reply and handed to Reply to be filled.
    ReplyExplanation explanation;
    // Each pass makes a new reply and writes its explanation before the next; a count of zero or
    // less writes nothing, and the loaded ovrin is not saved here.
    for (std::int64_t i = 0; i < count; ++i) {
        ovrin->Reply(&explanation);
        if (session.options().json) {
            WriteJson(explanation, out);
        } else {
            WriteTable(explanation, out);
        }
    }
    return kExitOk;
}

}  // namespace ovrin::cli
