// ovrin-cli explain and stats end to end: the replies are reply's, the explanations name the
// file's own links, and the JSON parses.
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_runner.h"
#include "corpus.h"

namespace ovrin::test {
namespace {

using nlohmann::json;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // std::getline never yields an empty final field, so a trailing separator is added back as an
    // empty part: "a\tb\t" gives "a", "b", "". Empty text gives no parts. Runs of separators give
    // empty parts between them, which ReadDump skips.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// A text column of dump back as the word's text.
std::string Unescape(const std::string& column) {
    std::string text;
    for (std::size_t i = 0; i < column.size(); ++i) {
        // A backslash followed by 't' becomes a tab, and a backslash before any other character
        // yields that character, so "\\\\" reads as one backslash. A lone backslash at the very
        // end is kept as it is.
        if (column[i] == '\\' && i + 1 < column.size()) {
            // The ++i in the condition is sequenced before either branch, so column[i] already
            // names the escaped character.
            text += column[++i] == 't' ? '\t' : column[i];
        } else {
            text += column[i];
        }
    }
    return text;
}

// The links of a file as dump shows them: (from text, list, to text) -> weight, and each
// word's list totals.
struct DumpedLinks {
    // Keyed by (from text, "backward" or "forward", to text), so a weight is found by words rather
    // than by object numbers.
    std::map<std::tuple<std::string, std::string, std::string>, std::int64_t> weights;
    // The sum of every weight in one word's list, per (from text, walk).
    std::map<std::pair<std::string, std::string>, std::int64_t> totals;
};

// Two passes are needed because a link names its target by object number, and that number may
// belong to a later row. Each line must have at least four tab-separated columns: number, escaped
// text, backward links and forward links. Row 0 supplies a text but is not read for links.
DumpedLinks ReadDump(const std::string& dump) {
    std::map<std::string, std::string> texts;  // object number -> text
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(dump)) {
        rows.push_back(Split(line, '\t'));
        rows.back()[1] = Unescape(rows.back()[1]);
        texts[rows.back()[0]] = rows.back()[1];
    }
    DumpedLinks links;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const std::string& from = rows[row][1];
        for (const auto& [column, walk] : {std::pair{2, "backward"}, std::pair{3, "forward"}}) {
            for (const std::string& link : Split(rows[row][column], ' ')) {
                if (link.empty()) {
                    continue;
                }
                // The last colon splits target and weight: "12:3" adds weight 3 towards the text
                // of object "12" and adds 3 to the list total.
                const std::size_t colon = link.rfind(':');
                const std::int64_t weight = std::stoll(link.substr(colon + 1));
                links.weights[{from, walk, texts[link.substr(0, colon)]}] = weight;
                links.totals[{from, walk}] += weight;
            }
        }
    }
    return links;
}

// Each test builds its own files through one CliRunner, which runs commands and reads or writes
// files by name.
class ExplainStatsTest : public ::testing::Test {
  protected:
    // A few small ovrins: empty, only the control words' own link, a little text with
    // UTF-8 and quotes, and a generated text.
    std::vector<std::string> MakeOvrins() {
        // The empty file is only created with "new" and never imported.
        EXPECT_EQ(cli.Run({"new", "empty.ovn"}).status, 0);
        cli.Write("control.txt", " ... \n");
        cli.Write("small.txt",
                  "The cat sat on the mat. Where is the \"cat\"?\nCaf\xC3\xA9 au lait\\ for me!\n");
        cli.Write("corpus.txt", bench::GenerateCorpus(2000));
        // Each text is imported into a .ovn file with the same base name.
        for (const char* name : {"control", "small", "corpus"}) {
            const std::string file = std::string(name) + ".ovn";
            EXPECT_EQ(cli.Run({"import", file, std::string(name) + ".txt"}).status, 0);
        }
        return {"empty.ovn", "control.ovn", "small.ovn", "corpus.ovn"};
    }

    CliRunner cli;
};

// reply and both explain forms use the same count and seed. The JSON run spells the seed as
// "--seed=17" and puts the options in another order, so both spellings must pick the same replies.
TEST_F(ExplainStatsTest, ExplainGivesReplysRepliesAndTheFilesWeights) {
    for (const std::string& file : MakeOvrins()) {
        const std::string before = cli.Read(file);
        const CliResult reply = cli.Run({"reply", file, "-n", "8", "--seed", "17"});
        const CliResult table = cli.Run({"explain", file, "-n", "8", "--seed", "17"});
        const CliResult asJson = cli.Run({"explain", file, "--seed=17", "-n", "8", "--json"});
        ASSERT_EQ(reply.status, 0) << reply.err;
        ASSERT_EQ(table.status, 0) << table.err;
        ASSERT_EQ(asJson.status, 0) << asJson.err;
        EXPECT_EQ(cli.Read(file), before) << file;  // nothing learned, nothing written

        // The table: each reply unindented, its explanation indented, a blank line after.
        std::vector<std::string> tableReplies;
        // The first character decides the role of a line: unindented non-empty lines are replies,
        // and indented or blank lines are skipped.
        for (const std::string& line : Lines(table.out)) {
            if (!line.empty() && line[0] != ' ') {
                tableReplies.push_back(line);
            }
        }
        EXPECT_EQ(tableReplies, Lines(reply.out)) << file;

        const DumpedLinks links = ReadDump(cli.Run({"dump", file}).out);
        std::vector<std::string> jsonReplies;
        for (const std::string& line : Lines(asJson.out)) {
            const json object = json::parse(line);  // throws, failing the test, when it is not
            jsonReplies.push_back(object.at("reply").get<std::string>());
            const json& seed = object.at("seed");
            const json& steps = object.at("steps");
            ASSERT_TRUE(steps.is_array());
            // A null seed is the case with no reply to build. It must come with the fixed prompt
            // and no steps.
            if (seed.is_null()) {
                EXPECT_EQ(object["reply"], "Please say something!");
                EXPECT_TRUE(steps.empty());
            } else {
                EXPECT_EQ(seed.at("how"), "random");  // a loaded ovrin has heard no sentence
                EXPECT_TRUE(seed.at("from").is_null());
                EXPECT_TRUE(seed.at("word").is_string());
            }
            // Each step must name a link that exists in the dump, with the dump's weight and the
            // total of that word's list, so the explanation cannot invent links.
            for (const json& step : steps) {
                const std::string from = step.at("from");
                const std::string walk = step.at("walk");
                const auto key = std::tuple{from, walk, step.at("to").get<std::string>()};
                ASSERT_TRUE(links.weights.contains(key)) << line;
                EXPECT_EQ(step.at("weight"), links.weights.at(key)) << line;
                EXPECT_EQ(step.at("total"), links.totals.at({from, walk})) << line;
            }
            EXPECT_TRUE(object.at("stop").at("forward").is_string());
            EXPECT_TRUE(object.at("stop").at("backward").is_string());
        }
        // Order matters: the JSON lines must give the same replies as reply, one for one.
        EXPECT_EQ(jsonReplies, Lines(reply.out)) << file;
    }
}

TEST_F(ExplainStatsTest, StatsCountsWhatInfoCounts) {
    for (const std::string& file : MakeOvrins()) {
        const CliResult result = cli.Run({"stats", file, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        ASSERT_EQ(lines.size(), 1u);
        const json stats = json::parse(lines[0]);
        EXPECT_EQ(stats.at("file_size"), cli.Read(file).size());
        const std::string info = cli.Run({"info", file}).out;
        // stats and info must agree on the word count and the ordinary link occurrences for every
        // file.
        EXPECT_THAT(info, ::testing::HasSubstr(
                              "words: " + std::to_string(stats.at("words").get<int>()) + "\n"));
        EXPECT_THAT(info, ::testing::HasSubstr(
                              "ordinary link occurrences: " +
                              std::to_string(stats.at("ordinary_occurrences").get<int>())));
        EXPECT_LE(stats.at("most_frequent").size(), 20u);
        for (const char* list : {"previous", "next", "contextual"}) {
            const json& spread = stats.at("links_per_word").at(list);
            EXPECT_LE(spread.at("min"), spread.at("median"));
            EXPECT_LE(spread.at("median"), spread.at("max"));
        }
        const CliResult table = cli.Run({"stats", file});
        ASSERT_EQ(table.status, 0);
        EXPECT_THAT(table.out, ::testing::StartsWith("file size: "));
    }
    // Only "small" has a known top word. "The" at the start and the two lower-case "the"s make 3,
    // so the count holds only if capitals fold into "the".
    const json small = json::parse(cli.Run({"stats", "small.ovn", "--json"}).out);
    EXPECT_EQ(small.at("most_frequent").at(0).at("word"), "the");
    EXPECT_EQ(small.at("most_frequent").at(0).at("occurrences"), 3);
    // The generated corpus has enough distinct words to fill the full list of 20.
    EXPECT_EQ(
        json::parse(cli.Run({"stats", "corpus.ovn", "--json"}).out).at("most_frequent").size(),
        20u);
}

// Status 1 is expected where the file does not exist, and status 2 where the command does not
// accept the option given (--json on reply, -n on stats, a value on --json).
TEST_F(ExplainStatsTest, MistakesAreReported) {
    EXPECT_EQ(cli.Run({"explain", "missing.ovn"}).status, 1);
    EXPECT_EQ(cli.Run({"stats", "missing.ovn", "--json"}).status, 1);
    EXPECT_EQ(cli.Run({"reply", "x.ovn", "--json"}).status, 2);
    EXPECT_EQ(cli.Run({"stats", "x.ovn", "-n", "2"}).status, 2);
    EXPECT_EQ(cli.Run({"explain", "x.ovn", "--json=yes"}).status, 2);
}

}  // namespace
}  // namespace ovrin::test
