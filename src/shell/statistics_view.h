// The "Statistics" window as its controller sees it: a few counts and three plots (word
// frequency against rank, how many words have 1, 2, 4, 8, ... links, and the vocabulary's
// growth during the last import).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocab_growth.h"

namespace ovrin {

struct StatisticsPicture {
    // Caption and value of each count, in the code page.
    std::vector<std::pair<std::string, std::string>> counts;
    // (rank, times learned) of words spread evenly over the ranks on a logarithmic scale;
    // words never learned are left out, since a logarithmic axis has no place for 0.
    std::vector<std::pair<double, double>> frequencyByRank;
    // For the previous, next and contextual lists: words with no links, then with 1, 2-3,
    // 4-7, ... links (see LinkCountHistogram).
    std::array<std::vector<std::int64_t>, 3> linkHistogram;
    // Words known against sentences learned during the last import; empty before one.
    std::vector<GrowthPoint> growth;
};

class StatisticsView {
  public:
    virtual ~StatisticsView() = default;

    // Shows the window without blocking the main window, and brings it to the front.
    virtual void Show() = 0;
    virtual bool bVisible() const = 0;
    virtual void Draw(const StatisticsPicture& picture) = 0;
};

}  // namespace ovrin
