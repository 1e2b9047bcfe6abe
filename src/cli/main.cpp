// ovrin-cli: the command-line front end. For now it learns the lines it reads and reports
// what the ovrin knows afterwards; conversation, files and import follow.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "text/codepage.h"

namespace {

constexpr const char* kUsage =
    "Usage: ovrin-cli [--help] [--version]\n"
    "Reads lines of text from standard input and learns each sentence, then prints how many\n"
    "words and links the ovrin has learned. Replies, ovrin files and import are not built yet.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("ovrin-cli %d.%d.%d\n", ovrin::kVersionMajor, ovrin::kVersionMinor,
                        ovrin::kVersionRevision);
            return 0;
        }
        std::fprintf(stderr, "ovrin-cli: unknown option %s\n%s", argv[i], kUsage);
        return 2;
    }

    ovrin::clsOvrin ovrin(ovrin::Channels::None());
    std::string line;
    long sentences = 0;
    while (std::getline(std::cin, line)) {
        const std::string text = ovrin::Utf8ToCodePage(line);
        std::string_view rest = text;
        while (!rest.empty()) {
            ovrin.Analyze(ovrin::GetSentenceTokens(rest));
            ++sentences;
        }
    }
    const ovrin::clsVocab& vocab = ovrin.colVocab();
    std::printf("Learned %ld sentences: %d words, %d ordinary link occurrences.\n", sentences,
                vocab.lWordsCount(), vocab.lOrdOccsCount());
    return 0;
}
