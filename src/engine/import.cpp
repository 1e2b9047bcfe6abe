#include "engine/import.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/ovrin.h"
#include "engine/vocab_growth.h"
#include "graph/channels.h"
#include "text/codepage.h"
#include "text/printable.h"
#include "text/scan.h"

namespace ovrin {

bool ReadStreamBytes(std::istream& file, std::string& bytes) {
    bytes.clear();
    std::streambuf* buffer = file.rdbuf();
    if (buffer == nullptr) {
        return false;
    }
    const auto start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (start >= 0 && end >= start &&
        buffer->pubseekpos(start, std::ios_base::in) == start) {
        bytes.resize(static_cast<std::size_t>(end - start));
        const auto read = buffer->sgetn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(read < 0 ? 0 : read));
    }
    // Whatever the size said, read on to the real end (a file that grew, or a pipe).
    char chunk[65536];
    for (std::streamsize got; (got = buffer->sgetn(chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    file.setstate(std::ios_base::eofbit);
    return !file.bad();
}

namespace {

constexpr std::int64_t kSentencesBetweenChecks = 4096;

// The next line of text from position on, as the text-line reader cuts it: CR LF, LF or a
// lone CR end a line, and the end of the text ends the last one. position moves past the
// line's end.
std::string_view NextLine(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    const std::size_t end = scan::FindFirst(
        text, start,
        [](std::uint64_t block) { return scan::AnyIs(block, '\n') | scan::AnyIs(block, '\r'); },
        [](char c) { return c == '\n' || c == '\r'; });
    position = end;
    if (end < text.size()) {
        ++position;
        if (text[end] == '\r' && position < text.size() && text[position] == '\n') {
            ++position;
        }
    }
    return text.substr(start, end - start);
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
    std::string bytes;
    bool read = false;
    try {
        read = ReadStreamBytes(file, bytes);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        if (sentencesLearned != nullptr) {
            *sentencesLearned = 0;
        }
        mChannels.MsgBox("Error importing text", mbWarning);
        return 0;
    }
    return Import(std::string_view(bytes), progress, sentencesLearned);
}

std::int16_t clsOvrin::Import(std::string_view fileBytes, const ImportProgress& progress,
                              std::int64_t* sentencesLearned) {
    // Wider than any file's number of sentences.
    std::int64_t count = 0;
    try {
        // UTF-8 is converted to the code page; a text in the code page is read where it lies.
        std::string converted;
        std::string_view text = fileBytes;
        if (LooksLikeUtf8(fileBytes)) {
            converted = FileBytesToCodePage(fileBytes);
            text = converted;
        }
        ProgressClock clock(progress, text.size());
        std::string printable;
        TokenList tokens;
        std::optional<clsWords> previous;
        std::optional<clsWords> current;
        bool stopped = false;
        for (std::size_t position = 0; !stopped && position < text.size();) {
            const std::size_t lineStart = position;
            std::string_view rest = KeepPrintable(NextLine(text, position), printable);
            const std::size_t lineSize = rest.size();
            while (!rest.empty()) {
                GetTokens(GetSentence(rest), tokens);
                const clsWords words = AddOrdLinks(tokens);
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
                    !clock.Continue(std::min(position, lineStart + lineSize - rest.size()))) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped && !clock.Continue(position)) {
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
