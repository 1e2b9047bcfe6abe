/*
 * Builds the Statistics picture from a vocabulary and a growth record, and redraws it on the timer
 * only when a Generation tuple differs from the one last drawn. The tuple holds the current
 * ovrin's address, its word and link occurrence counts, and the growth record's generation. Show
 * and Timer_Tick both go through Draw, which notes the tuple before drawing; Picture is static, so
 * it needs no window.
 */
#include "shell/statistics_window.h"

#include <cmath>
#include <string>

#include "engine/statistics.h"
#include "engine/vocab_growth.h"
#include "graph/vocab.h"
#include "shell/globals.h"
#include "shell/statistics_view.h"

namespace ovrin {
namespace {

// Points of the frequency plot: about this many per factor of ten in rank.
constexpr double kPointsPerDecade = 60.0;

// Keeps about 60 points per decade. The step is 10^(1/60), about 1.039, and a rank is kept once it
// reaches next. Until next nears 26 the gap is under one rank, so every rank is kept; after that
// the kept ranks thin out. A zero count does not advance next, and the last rank is always tried.
std::vector<std::pair<double, double>> SampleByRank(const std::vector<std::int64_t>& byRank) {
    std::vector<std::pair<double, double>> points;
    const double step = std::pow(10.0, 1.0 / kPointsPerDecade);
    double next = 1.0;
    for (std::size_t rank = 1; rank <= byRank.size(); ++rank) {
        const bool last = rank == byRank.size();
        if ((static_cast<double>(rank) >= next || last) && byRank[rank - 1] > 0) {
            points.emplace_back(static_cast<double>(rank), static_cast<double>(byRank[rank - 1]));
            while (next <= static_cast<double>(rank)) {
                next *= step;
            }
        }
    }
    return points;
}

}  // namespace

frmStatistics::frmStatistics(StatisticsView& view, const basGlobal& globals,
                             const VocabGrowth& growth)
    : mView(view), mGlobals(globals), mGrowth(growth) {}

void frmStatistics::Show() {
    Draw();
    mView.Show();
}

void frmStatistics::Timer_Tick() {
    if (mView.bVisible() && Current() != mDrawn) {
        Draw();
    }
}

frmStatistics::Generation frmStatistics::Current() const {
    const clsOvrin* ovrin = mGlobals.gobjOvrin.get();
    if (ovrin == nullptr) {
        return {nullptr, 0, 0, 0, mGrowth.Generation()};
    }
    const clsVocab& vocab = ovrin->colVocab();
    return {ovrin, vocab.lWordsCount(), vocab.lOrdOccsCount(), vocab.lConOccsCount(),
            mGrowth.Generation()};
}

void frmStatistics::Draw() {
    // mDrawn is noted even without an ovrin, so that state is not redrawn at every tick, and
    // nothing is drawn then.
    mDrawn = Current();
    if (mGlobals.gobjOvrin) {
        mView.Draw(Picture(mGlobals.gobjOvrin->colVocab(), mGrowth));
    }
}

StatisticsPicture frmStatistics::Picture(const clsVocab& vocab, const VocabGrowth& growth) {
    StatisticsPicture picture;
    picture.frequencyByRank = SampleByRank(FrequenciesByRank(vocab));
    const LinkDirection directions[] = {ldPrevious, ldNext, ldContextual};
    for (std::size_t i = 0; i < 3; ++i) {
        picture.linkHistogram[i] = LinkCountHistogram(vocab, directions[i]);
    }
    picture.growth = growth.Points();
    picture.counts = {
        {"Words", std::to_string(vocab.lWordsCount())},
        {"Ordinary link occurrences", std::to_string(vocab.lOrdOccsCount())},
        {"Contextual link occurrences", std::to_string(vocab.lConOccsCount())},
    };
    const std::int64_t learned = picture.growth.empty() ? 0 : picture.growth.back().sentences;
    picture.counts.emplace_back("Sentences learned in the last import",
                                picture.growth.empty() ? "-" : std::to_string(learned));
    return picture;
}

}  // namespace ovrin
