// Helpers for the ovrin file tests: files built by hand, field by field, for any version; a
// stream that fails after a given number of bytes; and a comparison of two ovrins.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace ovrin {
class clsOvrin;
}

namespace ovrin::test {

// Appends little-endian fields to a byte string.
class FileBuilder {
public:
    FileBuilder& I16(std::int16_t value) { return Raw(&value, sizeof value); }
    FileBuilder& I32(std::int32_t value) { return Raw(&value, sizeof value); }
    FileBuilder& F32(float value) { return Raw(&value, sizeof value); }
    FileBuilder& Byte(std::uint8_t value) { return Raw(&value, 1); }
    FileBuilder& Text(const std::string& text) {
        bytes += text;
        return *this;
    }
    FileBuilder& Text32(const std::string& text) {
        return I32(static_cast<std::int32_t>(text.size())).Text(text);
    }

    std::string bytes;

private:
    FileBuilder& Raw(const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
};

struct WordRecord {
    std::string text;
    std::int32_t objNo;
    std::vector<std::pair<std::int32_t, std::int32_t>> lists[3];  // previous, next, contextual
};

// The settings part of a header, written as the given version has it.
struct HeaderRecord {
    std::int16_t major = 0, minor = 2, revision = 0;
    std::string name = "Anonymous";
    std::int16_t bContextual = -1, nMinConSize = 5, bExclude = -1, bBackwardLinking = -1,
                 bLimReplyLength = -1, nPrefMaxReplyLength = 6;
    float fTermProportionReq = 0.1f;
    std::string logPath, logTitle;
};

// A whole file of the header's version: the two control words as given, then the words.
// Totals and the next number are written as given.
struct VocabRecord {
    std::int32_t lWordsCount = 0, lOrdOccsCount = 0, lConOccsCount = 0, mlNextObjNo = 1;
    WordRecord start{"<< Sentence Start >>", -2, {}};
    WordRecord end{"<< Sentence End >>", -1, {}};
    std::vector<WordRecord> words;
};

std::string BuildFile(const HeaderRecord& header, const VocabRecord& vocab);

// A stream buffer that takes the first `limit` bytes and refuses everything after them.
class FailAfter : public std::streambuf {
public:
    explicit FailAfter(std::size_t limit) : mLimit(limit) {}
    std::string written;

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int_type overflow(int_type ch) override;

private:
    std::size_t mLimit;
};

// Everything a save keeps: names, settings, log place, totals, every word with its number and
// lists in order. Empty when both agree, else what differs first.
std::string FirstDifference(clsOvrin& a, clsOvrin& b);

}  // namespace ovrin::test
