// The "Statistics" window's widgets: the counts above three charts drawn with Qt Charts (word
// frequency against rank on logarithmic axes, words by number of links, and the vocabulary's
// growth during the last import). While the window is on screen a timer asks the controller,
// a few times a second, whether to draw it again.
#pragma once

#include <QWidget>

#include "shell/statistics_view.h"

class QChart;
class QFormLayout;
class QTimer;

namespace ovrin {
class frmStatistics;
}

namespace ovrin::qt {

class StatisticsWindowView : public QWidget, public StatisticsView {
    Q_OBJECT

  public:
    explicit StatisticsWindowView(QWidget* owner = nullptr);

    // The controller the timer asks; may be nullptr.
    void Attach(frmStatistics* controller) { mController = controller; }

    // StatisticsView
    void Show() override;
    bool bVisible() const override { return isVisible(); }
    void Draw(const StatisticsPicture& picture) override;

    // The charts and the number of times the window was drawn, for tests.
    QChart* frequencyChart() const { return mFrequency; }
    QChart* linksChart() const { return mLinks; }
    QChart* growthChart() const { return mGrowth; }
    int drawCount() const { return mDrawCount; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void DrawCounts(const StatisticsPicture& picture);
    void DrawFrequency(const StatisticsPicture& picture);
    void DrawLinks(const StatisticsPicture& picture);
    void DrawGrowth(const StatisticsPicture& picture);

    frmStatistics* mController = nullptr;
    QFormLayout* mCounts = nullptr;
    QChart* mFrequency = nullptr;
    QChart* mLinks = nullptr;
    QChart* mGrowth = nullptr;
    QTimer* mTimer = nullptr;
    int mDrawCount = 0;
};

}  // namespace ovrin::qt
