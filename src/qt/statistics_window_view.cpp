/*
 * Builds the statistics window as a grid: a form of counts at the top left and three charts, all
 * redrawn from one StatisticsPicture on each Draw. A timer runs only while the window is shown and
 * calls the controller's Timer_Tick every frmStatistics::kRefreshInterval. Each chart is emptied
 * of its series and axes first, then gets new ones attached to it.
 */
#include "qt/statistics_window_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>

#include "qt/text_convert.h"
#include "shell/statistics_window.h"

namespace ovrin::qt {
namespace {

// The chart view takes ownership of the chart, and the grid places the view in the window. The
// legend starts hidden; the links chart turns it back on.
QChart* AddChart(QGridLayout* grid, int row, int column, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    grid->addWidget(view, row, column);
    return chart;
}

// removeAllSeries deletes the series, but removeAxis only detaches an axis, so each axis is
// deleted here.
void Clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The least number of links of each bucket of LinkCountHistogram: 0, 1, 2, 4, 8, ... (a bar
// counts the words from its number up to the next one); short enough to fit under a bar.
QString BucketName(std::size_t bucket) {
    // Bucket b above 0 starts at 2^(b-1): bucket 1 gives "1", bucket 3 gives "4" and bucket 5
    // gives "16".
    return QString::number(bucket == 0 ? 0 : qint64{1} << (bucket - 1));
}

// A count axis from 0 that shows whole numbers, however small the largest count.
QValueAxis* CountAxis(const QString& title, double largest) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%d"));
    // At least 5, so that empty or tiny data still gets whole-number ticks: a largest count of 3
    // gives 0 to 5 before nice rounding.
    axis->setRange(0, std::max(largest, 5.0));
    axis->applyNiceNumbers();
    return axis;
}

}  // namespace

StatisticsWindowView::StatisticsWindowView(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    setProperty("helpTopic", QStringLiteral("statistics"));
    auto* grid = new QGridLayout(this);
    auto* countsBox = new QWidget(this);
    mCounts = new QFormLayout(countsBox);
    grid->addWidget(countsBox, 0, 0);
    mFrequency = AddChart(grid, 0, 1, QStringLiteral("Word frequency by rank"));
    mLinks = AddChart(grid, 1, 0, QStringLiteral("Words by number of links"));
    mLinks->legend()->show();
    mLinks->legend()->setAlignment(Qt::AlignBottom);
    mGrowth = AddChart(grid, 1, 1, QStringLiteral("Vocabulary growth in the last import"));

    mTimer = new QTimer(this);
    mTimer->setInterval(static_cast<int>(frmStatistics::kRefreshInterval.count()));
    // Ticks are dropped while no controller is attached.
    connect(mTimer, &QTimer::timeout, this, [this] {
        if (mController != nullptr) {
            mController->Timer_Tick();
        }
    });
    resize(900, 640);
}

void StatisticsWindowView::Show() {
    show();
    raise();
    activateWindow();
}

void StatisticsWindowView::showEvent(QShowEvent* event) {
    mTimer->start();
    QWidget::showEvent(event);
}

void StatisticsWindowView::hideEvent(QHideEvent* event) {
    mTimer->stop();
    QWidget::hideEvent(event);
}

void StatisticsWindowView::Draw(const StatisticsPicture& picture) {
    ++mDrawCount;
    DrawCounts(picture);
    DrawFrequency(picture);
    DrawLinks(picture);
    DrawGrowth(picture);
}

void StatisticsWindowView::DrawCounts(const StatisticsPicture& picture) {
    // removeRow deletes the row's widgets, and the rows are then rebuilt in the picture's order.
    while (mCounts->rowCount() > 0) {
        mCounts->removeRow(0);
    }
    for (const auto& [caption, value] : picture.counts) {
        auto* label = new QLabel(ToQString(value));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        mCounts->addRow(ToQString(caption + ":"), label);
    }
}

void StatisticsWindowView::DrawFrequency(const StatisticsPicture& picture) {
    Clear(mFrequency);
    auto* series = new QLineSeries;
    // Starting at 10 gives both log axes a range above 1 even when there are no points.
    double maxRank = 10;
    double maxFrequency = 10;
    for (const auto& [rank, frequency] : picture.frequencyByRank) {
        series->append(rank, frequency);
        maxRank = std::max(maxRank, rank);
        maxFrequency = std::max(maxFrequency, frequency);
    }
    mFrequency->addSeries(series);
    auto* x = new QLogValueAxis;
    x->setTitleText(QStringLiteral("Rank"));
    x->setLabelFormat(QStringLiteral("%g"));
    x->setRange(1, maxRank);
    auto* y = new QLogValueAxis;
    y->setTitleText(QStringLiteral("Times learned"));
    y->setLabelFormat(QStringLiteral("%g"));
    y->setRange(1, maxFrequency);
    mFrequency->addAxis(x, Qt::AlignBottom);
    mFrequency->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void StatisticsWindowView::DrawLinks(const StatisticsPicture& picture) {
    Clear(mLinks);
    // The category count is the longest of the three histograms, at least 1; shorter ones are
    // padded with zeros.
    std::size_t buckets = 1;
    for (const auto& histogram : picture.linkHistogram) {
        buckets = std::max(buckets, histogram.size());
    }
    const QString names[] = {QStringLiteral("Previous"), QStringLiteral("Next"),
                             QStringLiteral("Contextual")};
    auto* series = new QBarSeries;
    qint64 most = 1;
    // Reads linkHistogram[0] to [2] as Previous, Next and Contextual, in that order.
    for (std::size_t list = 0; list < 3; ++list) {
        auto* set = new QBarSet(names[list]);
        const auto& histogram = picture.linkHistogram[list];
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
            const qint64 words = bucket < histogram.size() ? histogram[bucket] : 0;
            *set << static_cast<double>(words);
            most = std::max(most, words);
        }
        series->append(set);
    }
    mLinks->addSeries(series);
    auto* x = new QBarCategoryAxis;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        x->append(BucketName(bucket));
    }
    x->setTitleText(QStringLiteral("Links (from 0, 1, 2, 4, ... up to the next)"));
    QFont small = x->labelsFont();
    // The bucket labels are shrunk to three quarters of their size.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    x->setLabelsFont(small);
    QValueAxis* y = CountAxis(QStringLiteral("Words"), static_cast<double>(most));
    mLinks->addAxis(x, Qt::AlignBottom);
    mLinks->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void StatisticsWindowView::DrawGrowth(const StatisticsPicture& picture) {
    Clear(mGrowth);
    auto* series = new QLineSeries;
    // Both maxima start at 0, so with no points CountAxis gives both axes the range 0 to 5.
    double sentences = 0;
    double words = 0;
    for (const GrowthPoint& point : picture.growth) {
        series->append(static_cast<double>(point.sentences), point.words);
        sentences = std::max(sentences, static_cast<double>(point.sentences));
        words = std::max(words, static_cast<double>(point.words));
    }
    mGrowth->addSeries(series);
    // The title changes when the picture holds no growth points.
    mGrowth->setTitle(picture.growth.empty()
                          ? QStringLiteral("Vocabulary growth (no import yet)")
                          : QStringLiteral("Vocabulary growth in the last import"));
    QValueAxis* x = CountAxis(QStringLiteral("Sentences learned"), sentences);
    QValueAxis* y = CountAxis(QStringLiteral("Words known"), words);
    mGrowth->addAxis(x, Qt::AlignBottom);
    mGrowth->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace ovrin::qt
