// info and dump: what an ovrin file holds, for people who inspect or compare ovrins.
#include <memory>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/session.h"
#include "engine/ovrin.h"
#include "graph/invariants.h"
#include "graph/links.h"
#include "graph/vocab.h"
#include "graph/word.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

// Below this many numbers left for new words, info says how many remain.
constexpr std::int64_t kFewNumbersLeft = 1'000'000;

// Writes booleans as the words true and false.
const char* YesNo(bool value) {
    return value ? "true" : "false";
}

// One "key: value" line per setting; the log file line joins the log folder path and the file
// title as the ovrin holds them.
void WriteSettings(const clsOvrin& ovrin, std::ostream& out) {
    out << "contextual: " << YesNo(ovrin.bContextual()) << '\n'
        << "minconsize: " << ovrin.nMinConSize() << '\n'
        << "exclude: " << YesNo(ovrin.bExclude()) << '\n'
        << "backward: " << YesNo(ovrin.bBackwardLinking()) << '\n'
        << "limreply: " << YesNo(ovrin.bLimReplyLength()) << '\n'
        << "maxreply: " << ovrin.nPrefMaxReplyLength() << '\n'
        << "threshold: " << ovrin.fTermProportionReq() << '\n'
        << "log file: " << CodePageToUtf8(ovrin.strLogPath() + ovrin.strLogFileTitle()) << '\n';
}

// A word's text in one column: the tab and backslash it may hold are escaped.
std::string DumpText(const std::string& text) {
    // Escaping the backslash as well as the tab keeps the escaping reversible, so a reader can
    // split a dump line on tabs and recover each text.
    std::string column;
    for (const char c : CodePageToUtf8(text)) {
        if (c == '\t') {
            column += "\\t";
        } else if (c == '\\') {
            column += "\\\\";
        } else {
            column += c;
        }
    }
    return column;
}

// "target:weight" for each link, in the list's order, separated by spaces.
std::string DumpLinks(const clsLinks& links) {
    // An empty list gives an empty column; links to 7 of weight 3 and to 12 of weight 1 give "7:3
    // 12:1".
    std::string column;
    for (const clsLink& link : links) {
        if (!column.empty()) {
            column += ' ';
        }
        column += std::to_string(link.lLinkNo()) + ':' + std::to_string(link.lOccs());
    }
    return column;
}

// One tab-separated line in the column order of RunDump's header: number, text, then the previous,
// next and contextual links.
void DumpWord(const clsWord& word, std::ostream& out) {
    out << word.nNoNo() << '\t' << DumpText(word.strWord()) << '\t'
        << DumpLinks(word.colPrevLinks()) << '\t' << DumpLinks(word.colNextLinks()) << '\t'
        << DumpLinks(word.colConLinks()) << '\n';
}

}  // namespace

int RunInfo(Session& session, std::ostream& out) {
    // Filled by LoadExisting with the version number stored in the file, and printed in brackets
    // after the version fields.
    std::int16_t loadVersion = 0;
    const std::unique_ptr<clsOvrin> ovrin =
        session.LoadExisting(session.options().operands.front(), &loadVersion);
    if (!ovrin) {
        return kExitFailure;
    }
    const clsVocab& vocab = ovrin->colVocab();
    out << "name: " << CodePageToUtf8(ovrin->strName()) << '\n'
        << "saved with version: " << ovrin->mvarMajor << '.' << ovrin->mvarMinor << '.'
        << ovrin->mnRevision << " (" << loadVersion << ")\n";
    WriteSettings(*ovrin, out);
    out << "words: " << vocab.lWordsCount() << '\n'
        << "ordinary link occurrences: " << vocab.lOrdOccsCount() << '\n'
        << "contextual link occurrences: " << vocab.lConOccsCount() << '\n'
        << "next object number: " << vocab.mlNextObjNo() << '\n';
    // The remaining numbers are shown only when fewer than kFewNumbersLeft are left.
    if (vocab.NumbersLeft() < kFewNumbersLeft) {
        out << "object numbers left: " << vocab.NumbersLeft() << '\n';
    }
    // Each broken invariant comes back as one code-page line; any of them makes info end with
    // kExitFailure after the whole report is written, so a script can test a file by the status
    // alone.
    const std::vector<std::string> broken = CheckInvariants(vocab);
    if (broken.empty()) {
        out << "invariants: hold\n";
        return kExitOk;
    }
    out << "invariants: broken\n";
    for (const std::string& line : broken) {
        out << "  " << CodePageToUtf8(line) << '\n';
    }
    return kExitFailure;
}

int RunDump(Session& session, std::ostream& out) {
    const std::unique_ptr<clsOvrin> ovrin =
        session.LoadExisting(session.options().operands.front());
    if (!ovrin) {
        return kExitFailure;
    }
    out << "ObjNo\tWord\tPrevious\tNext\tContextual\n";
    // The control words in the order the file keeps them: the sentence start first.
    for (const std::int32_t objNo : {kSentenceStartObjNo, kSentenceEndObjNo}) {
        if (const clsWord* word = ovrin->colVocab().Resolve(objNo)) {
            DumpWord(*word, out);
        }
    }
    // The vocabulary's words follow in the order colVocabWords gives them.
    for (const clsWord* word : ovrin->colVocab().colVocabWords()) {
        DumpWord(*word, out);
    }
    return kExitOk;
}

}  // namespace ovrin::cli
