/*
 * Generates benchmark text that depends only on its options. Pool words are spelled by numbering
 * syllables. Zipf ranks are drawn by a binary search in a cumulative table, using a seeded 64-bit
 * Mersenne Twister whose bits are turned into fractions here. Also holds the split-and-count
 * baseline and a scratch folder that is made once and removed at exit.
 */
#include "corpus.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace ovrin::bench {
namespace {

// Every syllable is two lowercase letters, which lets GenerateCorpus capitalise a word by shifting
// its first character from 'a' to 'A'.
constexpr const char* kSyllables[] = {"ka", "lo", "mi", "ne", "to", "ru", "sa", "vi", "de", "po",
                                      "an", "er", "in", "ol", "us", "ba", "ce", "fi", "gu", "ha"};
constexpr std::size_t kSyllableCount = std::size(kSyllables);

// A small deterministic generator: the standard engines are portable, their distributions
// are not, so draws are made here from raw bits.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : mEngine(seed) {}
    // The top 53 bits times 2^-53 give a fraction in [0, 1).
    double Fraction() { return static_cast<double>(mEngine() >> 11) * 0x1.0p-53; }
    std::size_t Below(std::size_t n) {
        // The min keeps a product that rounds up to n inside range; n must be at least 1.
        return std::min(n - 1, static_cast<std::size_t>(Fraction() * static_cast<double>(n)));
    }
    bool Chance(double p) { return Fraction() < p; }

private:
    std::mt19937_64 mEngine;
};

// For n = 3 and exponent 1 the sums 1, 1.5 and 1.833 become about 0.545, 0.818 and 1.0.
std::vector<double> ZipfCumulative(std::size_t n, double exponent) {
    std::vector<double> cumulative(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += 1.0 / std::pow(static_cast<double>(i + 1), exponent);
        cumulative[i] = sum;
    }
    for (double& c : cumulative) {
        c /= sum;
    }
    return cumulative;
}

}  // namespace

std::string PoolWord(std::size_t index) {
    // Bijective base-20 numbering, so that no two indexes share a spelling.
    std::string word;
    // Least significant syllable first: index 19 gives "ha", and index 20 gives n = 21, then "ka"
    // and n = 1, then "ka" again, so "kaka".
    std::size_t n = index + 1;
    while (n > 0) {
        --n;
        word += kSyllables[n % kSyllableCount];
        n /= kSyllableCount;
    }
    return word;
}

// Splits on spaces only, so line breaks and punctuation stay inside words. Runs of spaces give
// empty pieces, which are skipped, and an empty text gives 0.
std::size_t SplitAndCount(std::string_view text) {
    std::unordered_map<std::string, int> counts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            ++counts[std::string(text.substr(start, end - start))];
        }
        start = end + 1;
    }
    return counts.size();
}

std::string GenerateCorpus(std::size_t tokens, const CorpusOptions& options) {
    const std::vector<double> cumulative = ZipfCumulative(options.distinctWords, options.zipfExponent);
    std::vector<std::string> pool(options.distinctWords);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i] = PoolWord(i);
    }
    Draws draws(options.seed);
    auto drawWord = [&]() -> const std::string& {
        // The min covers a fraction at or above the last entry, which rounding can leave just
        // below 1.
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), draws.Fraction());
        return pool[std::min<std::size_t>(static_cast<std::size_t>(it - cumulative.begin()),
                                          pool.size() - 1)];
    };

    std::string text;
    text.reserve(tokens * 8);
    std::size_t written = 0;
    while (written < tokens) {
        // Usually 1 to 14 words, and 1 to 40 with chance 0.2. The token count runs across
        // sentences, so the last sentence may be cut short, though it still gets an ending.
        const std::size_t length = 1 + draws.Below(draws.Chance(0.2) ? 40 : 14);
        for (std::size_t i = 0; i < length && written < tokens; ++i, ++written) {
            std::string word = drawWord();
            if (i == 0 || draws.Chance(0.03)) {
                word[0] = static_cast<char>(word[0] - 'a' + 'A');  // sentence start or a name
            }
            text += word;
            if (i + 1 < length) {
                // The second chance is drawn only when the first fails, so the order of draws, and
                // with it the text, stays fixed for a seed.
                text += draws.Chance(0.08) ? ", " : (draws.Chance(0.04) ? "\n" : " ");
            }
        }
        const double end = draws.Fraction();
        // About 70% ".", 15% "?", 10% "!" and 5% "...".
        text += end < 0.7 ? "." : end < 0.85 ? "?" : end < 0.95 ? "!" : "...";
        text += draws.Chance(0.15) ? "\n" : " ";
    }
    return text;
}

const std::filesystem::path& ScratchFolder() {
    // The path is made once and kept alive for the exit handler.
    static const std::filesystem::path& folder = *[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return new std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace ovrin::bench
