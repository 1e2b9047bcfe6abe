// Learning from a text file: every sentence of every line learned as a typed sentence is,
// consecutive sentences tied by contextual links, no reply. The caller opens the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

namespace ovrin {

class VocabGrowth;

// How an import tells of its progress. report gets the bytes of text read so far and the
// text's whole size, at most once per interval; it answers false to stop the import, which
// keeps what was learned up to there.
struct ImportProgress {
    std::function<bool(std::uint64_t bytesRead, std::uint64_t bytesTotal)> report;
    std::chrono::milliseconds interval{250};
    // When given, hears the words known after each sentence (see VocabGrowth); the caller
    // starts and finishes the record.
    VocabGrowth* growth = nullptr;
    // Texts of at least this many bytes learn their contextual links on a second thread
    // (where the machine has two cores and no monitor shows each link): the same links,
    // sooner. Smaller texts are not worth starting a thread for.
    std::size_t secondThreadFromBytes = 256 * 1024;
    // Link additions are gathered up to this many and then made a list at a time, which is
    // much faster for a large vocabulary and gives the same lists; 0 makes each one at once.
    // A report always sees every addition made. Each thread's batch takes 16 bytes an
    // addition: the more a batch holds, the more additions each list takes while it is in the
    // cache.
    std::size_t linksPerBatch = std::size_t{1} << 22;
    // The lists of a small vocabulary stay in the cache and gain nothing from that: an import
    // gathers its links once it meets a word numbered this high. Below some hundred thousand
    // words, gathering saves less than it costs: the gathered links are made at the end, when
    // the two threads have nothing else to overlap them with.
    std::int32_t batchFromWord = 131072;
};

// Reads everything left in the stream into bytes (replacing what they held), in one piece
// where the stream knows its size. False when a read failed; it may throw what the stream
// throws.
bool ReadStreamBytes(std::istream& file, std::string& bytes);

}  // namespace ovrin
