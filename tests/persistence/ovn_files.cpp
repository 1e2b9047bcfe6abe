/*
 * Builds ovrin files by hand for the reader tests, and compares two ovrins. BuildFile writes the
 * header fields that the given version has, then the totals, the two control words and the
 * ordinary words, with AddWord writing each record. Fields and check bytes appear only from the
 * version that introduced them. FailAfter is a stream buffer that accepts bytes up to its limit.
 * FirstDifference renders both ovrins as text and shows where they first part.
 */
#include "persistence/ovn_files.h"

#include <algorithm>
#include <sstream>

#include "engine/ovrin.h"

namespace ovrin::test {
namespace {

// A record is the 16-bit text length, the text, the number, the three list counts, then each
// list's target and weight pairs. With checks on, a check byte follows the counts and each of the
// three lists.
void AddWord(FileBuilder& file, const WordRecord& word, bool checks) {
    file.I16(static_cast<std::int16_t>(word.text.size())).Text(word.text).I32(word.objNo);
    for (const auto& list : word.lists) {
        file.I32(static_cast<std::int32_t>(list.size()));
    }
    if (checks) file.Byte(0x66);
    for (const auto& list : word.lists) {
        for (const auto& [target, weight] : list) {
            file.I32(target).I32(weight);
        }
        if (checks) file.Byte(0x66);
    }
}

}  // namespace

std::string BuildFile(const HeaderRecord& h, const VocabRecord& v) {
    // The default 0.2.0 gives 20; minor 1 with revision 9 gives 19, and major 400 gives 40000.
    const int version = h.major * 100 + h.minor * 10 + h.revision;
    FileBuilder file;
    file.I16(2).I16(h.major).I16(2).I16(h.minor).I16(h.revision);
    // Before version 14 the name is written bare, with no length; from 14 on it carries a 32-bit
    // length.
    if (version < 14) {
        file.Text(h.name);
    } else {
        file.Text32(h.name);
    }
    file.I16(h.bContextual).I16(h.nMinConSize);
    // Each field starts at the first version that has it: bExclude and the check bytes at 20, the
    // reply settings at 17, the log path and title at 14.
    if (version >= 20) file.I16(h.bExclude);
    if (version >= 17) {
        file.I16(h.bBackwardLinking).I16(h.bLimReplyLength).I16(h.nPrefMaxReplyLength);
        file.F32(h.fTermProportionReq);
    }
    if (version >= 14) file.Text32(h.logPath).Text32(h.logTitle);
    if (version >= 20) file.Byte(0x66);
    file.I32(v.lWordsCount).I32(v.lOrdOccsCount).I32(v.lConOccsCount).I32(v.mlNextObjNo);
    if (version >= 20) file.Byte(0x66);
    // The start word comes before the end word, then the ordinary words in the order given.
    AddWord(file, v.start, version >= 20);
    AddWord(file, v.end, version >= 20);
    for (const WordRecord& word : v.words) {
        AddWord(file, word, version >= 20);
    }
    return file.bytes;
}

std::streamsize FailAfter::xsputn(const char* data, std::streamsize count) {
    // The min keeps room at zero once the limit is reached. With limit 10, 8 bytes written and 5
    // offered, 2 are taken; the short count tells the stream that the write failed.
    const std::size_t room = mLimit - std::min(mLimit, written.size());
    const std::size_t taken = std::min(room, static_cast<std::size_t>(count));
    written.append(data, taken);
    return static_cast<std::streamsize>(taken);
}

FailAfter::int_type FailAfter::overflow(int_type ch) {
    // eof is no character, so the call reports success without writing. Any other character goes
    // through xsputn, and eof is returned once the limit is full.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

namespace {

// Prints the number and text, then for each direction the list total and each link as target x
// weight, in list order, so both order and totals take part in the comparison.
std::string DescribeLists(const clsWord& word) {
    std::ostringstream text;
    text << word.nNoNo() << " '" << word.strWord() << "'";
    for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
        text << " [" << word.Links(direction).lOccs() << ":";
        for (const clsLink& link : word.Links(direction)) {
            text << " " << link.lLinkNo() << "x" << link.lOccs();
        }
        text << "]";
    }
    return text.str();
}

std::string DescribeOvrin(clsOvrin& o) {
    std::ostringstream text;
    const clsVocab& v = o.colVocab();
    // The flags and numbers are streamed one after another with no separator, then the totals and
    // the next number.
    text << o.strName() << "|" << o.bContextual() << o.nMinConSize() << o.bExclude()
         << o.bBackwardLinking() << o.bLimReplyLength() << o.nPrefMaxReplyLength() << "|"
         << o.fTermProportionReq() << "|" << o.strLogPath() << "|" << o.strLogFileTitle() << "|"
         << v.lWordsCount() << " " << v.lOrdOccsCount() << " " << v.lConOccsCount() << " "
         << v.mlNextObjNo() << "\n";
    text << DescribeLists(*v.Resolve(-2)) << "\n" << DescribeLists(*v.Resolve(-1)) << "\n";
    for (const clsWord* word : v.colVocabWords()) {
        // A word whose own number no longer resolves to it is marked, so a broken number map shows
        // up as a difference.
        text << DescribeLists(*word) << (v.Resolve(word->nNoNo()) == word ? "" : " unresolved")
             << "\n";
    }
    return text.str();
}

}  // namespace

std::string FirstDifference(clsOvrin& a, clsOvrin& b) {
    const std::string left = DescribeOvrin(a);
    const std::string right = DescribeOvrin(b);
    if (left == right) return {};
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    const auto from = static_cast<std::size_t>(l - left.begin());
    // Both texts are shown in the same window: 120 characters starting 40 before the first
    // difference, or from the start when it comes sooner.
    const std::size_t start = from < 40 ? 0 : from - 40;
    return "first: ..." + left.substr(start, 120) + "\nsecond: ..." + right.substr(start, 120);
}

}  // namespace ovrin::test
