/*
 * Samples one import's growth. Start opens the record, and Note admits a sample once mNextDue is
 * reached. Finish writes the last point even at a count already kept. Each change bumps the
 * generation.
 */
#include "engine/vocab_growth.h"

namespace ovrin {

void VocabGrowth::Start(std::int32_t words) {
    mPoints.clear();
    mPoints.push_back({0, words});
    mStride = 1;
    mNextDue = 1;
    ++mGeneration;
}

void VocabGrowth::Finish(std::int64_t sentences, std::int32_t words) {
    if (mPoints.empty() || mPoints.back().sentences != sentences) {
        mPoints.push_back({sentences, words});
    } else {
        mPoints.back().words = words;
    }
    ++mGeneration;
}

void VocabGrowth::Add(std::int64_t sentences, std::int32_t words) {
    mPoints.push_back({sentences, words});
    mNextDue = sentences + mStride;
    if (mPoints.size() >= kMaxPoints) {
        // Keep the first point and every second one after it.
        std::size_t kept = 1;
        // Of 1024 points, indices 0, 2, ..., 1022 stay, which is 512, leaving room before the next
        // thinning.
        for (std::size_t i = 2; i < mPoints.size(); i += 2) {
            mPoints[kept++] = mPoints[i];
        }
        mPoints.resize(kept);
        mStride *= 2;
        mNextDue = mPoints.back().sentences + mStride;
    }
    ++mGeneration;
}

}  // namespace ovrin
