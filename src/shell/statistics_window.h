// frmStatistics: the "Statistics" window. It shows the current ovrin's counts and three plots,
// and follows learning while it is open: the view calls Timer_Tick a few times a second, and
// the window is drawn again only when the vocabulary or the import's growth record changed.
// The view, the global objects and the growth record must outlive the controller.
#pragma once

#include <chrono>
#include <cstdint>
#include <tuple>

namespace ovrin {

struct basGlobal;
class clsVocab;
class StatisticsView;
class VocabGrowth;
struct StatisticsPicture;

class frmStatistics {
  public:
    // How often the view calls Timer_Tick while the window is on screen.
    static constexpr std::chrono::milliseconds kRefreshInterval{400};

    frmStatistics(StatisticsView& view, const basGlobal& globals, const VocabGrowth& growth);

    // View, Statistics: draws the window afresh and shows it.
    void Show();
    // Draws the window again when it is on screen and something changed since the last time.
    void Timer_Tick();

    // What the window shows for that vocabulary and growth record.
    static StatisticsPicture Picture(const clsVocab& vocab, const VocabGrowth& growth);

  private:
    // What changes when the window should be drawn again.
    using Generation =
        std::tuple<const void*, std::int32_t, std::int32_t, std::int32_t, std::uint64_t>;
    Generation Current() const;
    void Draw();

    StatisticsView& mView;
    const basGlobal& mGlobals;
    const VocabGrowth& mGrowth;
    Generation mDrawn{};
};

}  // namespace ovrin
