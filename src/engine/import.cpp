#include "engine/import.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <sstream>
#include <string>

#include "engine/ovrin.h"
#include "engine/text_line.h"
#include "engine/vocab_growth.h"
#include "graph/channels.h"
#include "text/codepage.h"
#include "text/printable.h"

namespace ovrin {
namespace {

constexpr std::int64_t kSentencesBetweenChecks = 4096;

// The file's bytes as code-page text; false when a read failed.
bool ReadText(std::istream& file, std::string& text) {
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return false;
    }
    text = FileBytesToCodePage(bytes);
    return true;
}

// Calls the progress report when its interval has passed; false when it asks to stop.
class ProgressClock {
public:
    ProgressClock(const ImportProgress& progress, std::uint64_t total)
        : mProgress(progress), mTotal(total), mLast(std::chrono::steady_clock::now()) {}

    bool Continue(std::uint64_t done) {
        if (!mProgress.report) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - mLast < mProgress.interval) {
            return true;
        }
        mLast = now;
        return mProgress.report(done, mTotal);
    }

private:
    const ImportProgress& mProgress;
    std::uint64_t mTotal;
    std::chrono::steady_clock::time_point mLast;
};

}  // namespace

std::int16_t clsOvrin::Import(std::istream& file, const ImportProgress& progress,
                              std::int64_t* sentencesLearned) {
    // Wider than any file's number of sentences.
    std::int64_t count = 0;
    try {
        std::string text;
        if (!ReadText(file, text)) {
            throw std::ios_base::failure("the file could not be read");
        }
        const std::uint64_t total = text.size();
        std::istringstream lines(std::move(text));
        ProgressClock clock(progress, total);
        std::optional<clsWords> previous;
        std::optional<clsWords> current;
        bool stopped = false;
        while (!stopped && !AtEndOfFile(lines)) {
            const auto lineStart = lines.tellg();
            const std::string line = KeepPrintable(ReadTextLine(lines));
            std::string_view rest = line;
            while (!rest.empty()) {
                const clsWords words = AddOrdLinks(GetSentenceTokens(rest));
                previous = std::move(current);
                current = GetConWords(&words);
                AddConLinks(Opt(previous), Opt(current));
                AddConLinks(Opt(current), Opt(previous));
                ++count;
                if (progress.growth != nullptr) {
                    progress.growth->Note(count, mcolVocab.lWordsCount());
                }
                // A long line is a whole book on one line: it reports and may be stopped too.
                if (count % kSentencesBetweenChecks == 0 &&
                    !clock.Continue(std::min<std::uint64_t>(
                        total, static_cast<std::uint64_t>(lineStart) + line.size() - rest.size()))) {
                    stopped = true;
                    break;
                }
            }
            const auto position = lines.tellg();
            if (!stopped &&
                !clock.Continue(position < 0 ? total : static_cast<std::uint64_t>(position))) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        if (sentencesLearned != nullptr) {
            *sentencesLearned = count;
        }
        mChannels.MsgBox("Error importing text: not enough memory", mbWarning);
        return 0;
    } catch (const std::exception&) {
        if (sentencesLearned != nullptr) {
            *sentencesLearned = count;
        }
        mChannels.MsgBox("Error importing text", mbWarning);
        return 0;
    }
    if (sentencesLearned != nullptr) {
        *sentencesLearned = count;
    }
    std::string report = "<";
    report += std::to_string(count) + " lines imported>";
    mChannels.Output(report, rlLow);
    return 0;
}

}  // namespace ovrin
