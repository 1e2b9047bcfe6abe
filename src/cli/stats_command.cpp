// stats: what an ovrin's vocabulary looks like as a whole.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/session.h"
#include "engine/ovrin.h"
#include "engine/statistics.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

// Both writers index this array by position in distinctLinks or linksPerWord, so entry 0 is the
// previous list, 1 the next and 2 the contextual one, and those arrays must not hold more than
// three entries.
constexpr const char* kListNames[] = {"previous", "next", "contextual"};

void WriteTable(const OvrinStatistics& stats, std::uintmax_t fileSize, std::ostream& out) {
    out << "file size: " << fileSize << " bytes\n"
        << "words: " << stats.words << '\n'
        << "ordinary link occurrences: " << stats.ordinaryOccurrences << '\n'
        << "contextual link occurrences: " << stats.contextualOccurrences << '\n'
        << "distinct links: previous " << stats.distinctLinks[0] << ", next "
        << stats.distinctLinks[1] << ", contextual " << stats.distinctLinks[2] << '\n'
        << "\nlinks per word   min   25%   50%   75%   99%   max\n";
    for (std::size_t i = 0; i < stats.linksPerWord.size(); ++i) {
        const LinkSpread& s = stats.linksPerWord[i];
        std::string line = std::string("  ") + kListNames[i];
        // Padding to 14 characters puts the numbers under the header, whose label "links per word"
        // is also 14 characters; "  contextual", the longest name, is 12.
        line.resize(14, ' ');
        out << line;
        for (const std::int64_t value : {s.min, s.q1, s.median, s.q3, s.p99, s.max}) {
            const std::string number = std::to_string(value);
            // Each number is right-aligned in a 6-character field to match headers such as "
            // min": 42 gets four spaces. A number of six or more digits gets a single space so
            // that columns still stay apart.
            out << std::string(number.size() < 6 ? 6 - number.size() : 1, ' ') << number;
        }
        out << '\n';
    }
    out << "\nmost frequent words (times learned):\n";
    int rank = 0;
    for (const WordFrequency& word : stats.mostFrequent) {
        // Words are kept in the ovrin's code page and converted to UTF-8 for the terminal; rank
        // counts from 1.
        out << "  " << ++rank << ". " << CodePageToUtf8(word.word.text) << "  " << word.occurrences
            << '\n';
    }
    out << "\nheaviest contextual pairs:\n";
    for (const ContextualPair& pair : stats.heaviestPairs) {
        out << "  " << CodePageToUtf8(pair.first.text) << " <-> "
            << CodePageToUtf8(pair.second.text) << "  " << pair.weight << '\n';
    }
}

void WriteJson(const OvrinStatistics& stats, std::uintmax_t fileSize, std::ostream& out) {
    out << "{\"file_size\": " << fileSize << ", \"words\": " << stats.words
        << ", \"ordinary_occurrences\": " << stats.ordinaryOccurrences
        << ", \"contextual_occurrences\": " << stats.contextualOccurrences
        << ", \"distinct_links\": {";
    for (std::size_t i = 0; i < stats.distinctLinks.size(); ++i) {
        // A comma goes before every key but the first, giving {"previous": 3, "next": 4,
        // "contextual": 0}.
        out << (i ? ", \"" : "\"") << kListNames[i] << "\": " << stats.distinctLinks[i];
    }
    out << "}, \"links_per_word\": {";
    for (std::size_t i = 0; i < stats.linksPerWord.size(); ++i) {
        const LinkSpread& s = stats.linksPerWord[i];
        out << (i ? ", \"" : "\"") << kListNames[i] << "\": {\"min\": " << s.min
            << ", \"q1\": " << s.q1 << ", \"median\": " << s.median << ", \"q3\": " << s.q3
            << ", \"p99\": " << s.p99 << ", \"max\": " << s.max << '}';
    }
    out << "}, \"most_frequent\": [";
    // The separator starts empty, so the first array element has no comma in front of it and each
    // later one has one.
    const char* separator = "";
    for (const WordFrequency& word : stats.mostFrequent) {
        out << separator << "{\"word\": " << JsonText(word.word.text)
            << ", \"occurrences\": " << word.occurrences << '}';
        separator = ", ";
    }
    out << "], \"heaviest_pairs\": [";
    separator = "";
    for (const ContextualPair& pair : stats.heaviestPairs) {
        out << separator << "{\"words\": [" << JsonText(pair.first.text) << ", "
            << JsonText(pair.second.text) << "], \"weight\": " << pair.weight << '}';
        separator = ", ";
    }
    out << "]}\n";
}

}  // namespace

int RunStats(Session& session, std::ostream& out) {
    const std::string& path = session.options().operands.front();
    const std::unique_ptr<clsOvrin> ovrin = session.LoadExisting(path);
    if (!ovrin) {
        return kExitFailure;
    }
    std::error_code error;
    // The error_code form does not throw; a size that cannot be read is written as 0 rather than
    // failing the command.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const OvrinStatistics stats = ComputeStatistics(ovrin->colVocab());
    if (session.options().json) {
        WriteJson(stats, error ? 0 : size, out);
    } else {
        WriteTable(stats, error ? 0 : size, out);
    }
    return kExitOk;
}

}  // namespace ovrin::cli
