/*
 * Builds the window that explains the last reply: a selectable, word-wrapped summary above a
 * six-column table with one row per ExplainLine. Summary and Lines replace what is shown each time
 * they are called. A double-click on a row passes that row's top-level index to the controller
 * that Attach last set. Nothing happens while no controller is attached.
 */
#include "qt/explain_window_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "qt/text_convert.h"
#include "shell/explain_window.h"

namespace ovrin::qt {

// Qt::Window makes this a separate top-level window even though it has an owner. The owner is
// still its Qt parent, so the window is deleted along with it.
ExplainWindowView::ExplainWindowView(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmExplain"));
    setWindowTitle(QStringLiteral("Explain Last Reply"));
    setProperty("helpTopic", QStringLiteral("explain"));
    auto* layout = new QVBoxLayout(this);
    mSummary = new QLabel(this);
    mSummary->setObjectName(QStringLiteral("lblSummary"));
    mSummary->setWordWrap(true);
    mSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(mSummary);

    mTable = new QTreeWidget(this);
    mTable->setObjectName(QStringLiteral("ExplainListView"));
    mTable->setRootIsDecorated(false);
    mTable->setUniformRowHeights(true);
    mTable->setAlternatingRowColors(true);
    mTable->setHeaderLabels({QStringLiteral("Walk"), QStringLiteral("From"), QStringLiteral("Word"),
                             QStringLiteral("Weight"), QStringLiteral("Total"),
                             QStringLiteral("Chance")});
    mTable->setToolTip(QStringLiteral("Double-click a line to select its word in the vocabulary"));
    layout->addWidget(mTable);
    // The index is the row's position among the top-level items. This equals its position in the
    // vector last given to Lines, because rows are added in that order and none are nested.
    connect(mTable, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (mController != nullptr && item != nullptr) {
            mController->Lines_DblClick(
                static_cast<std::size_t>(mTable->indexOfTopLevelItem(item)));
        }
    });
    resize(640, 420);
}

// Calling show alone can leave an already open window behind others; raise and activateWindow
// bring it forward.
void ExplainWindowView::Show() {
    show();
    raise();
    activateWindow();
}

void ExplainWindowView::Summary(const std::string& strSummary) {
    mSummary->setText(ToQString(strSummary));
}

void ExplainWindowView::Lines(const std::vector<ExplainLine>& lines) {
    // clear deletes the rows of the previous call, so an empty vector leaves an empty table.
    mTable->clear();
    QList<QTreeWidgetItem*> items;
    for (const ExplainLine& line : lines) {
        auto* item = new QTreeWidgetItem(QStringList{
            ToQString(line.strWalk), ToQString(line.strFrom), ToQString(line.strWord),
            ToQString(line.strWeight), ToQString(line.strTotal), ToQString(line.strChance)});
        // Columns 3 to 5 are Weight, Total and Chance, so their numbers line up on the right.
        for (int column = 3; column < 6; ++column) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        items.append(item);
    }
    mTable->addTopLevelItems(items);
    // Widths are refitted after every fill, so each column fits the longest text of the current
    // lines.
    for (int column = 0; column < mTable->columnCount(); ++column) {
        mTable->resizeColumnToContents(column);
    }
}

}  // namespace ovrin::qt
