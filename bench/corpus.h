// A deterministic generator of English-like text for benchmarks and tests: words drawn with
// Zipf-distributed frequencies, sentences of varied length with commas, capitals, ".", "?",
// "!" and line breaks. The same options always give the same text. Also what the benchmarks
// share besides: their baseline and a folder for the files they write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ovrin::bench {

struct CorpusOptions {
    std::size_t distinctWords = 20000;  // size of the word pool
    double zipfExponent = 1.0;
    std::uint64_t seed = 1;
};

// A text of about `tokens` words.
std::string GenerateCorpus(std::size_t tokens, const CorpusOptions& options = {});

// The pool's word number `index`, made of syllables; distinct for distinct indexes.
std::string PoolWord(std::size_t index);

// The baseline the benchmarks measure against, the least work over a text: split it on
// spaces and count the words in a hash map. Returns the number of distinct words.
std::size_t SplitAndCount(std::string_view text);

// A fresh folder of this program's own under the system's temporary folder, made at the
// first call and removed with everything in it when the program ends.
const std::filesystem::path& ScratchFolder();

}  // namespace ovrin::bench
