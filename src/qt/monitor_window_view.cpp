#include "qt/monitor_window_view.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/monitor_window.h"
#include "shell/window_view.h"

namespace ovrin::qt {
namespace {

constexpr std::int32_t kWidthTwips = 4215;
constexpr std::int32_t kHeightTwips = 4575;
constexpr std::int32_t kMarginTwips = 120;

}  // namespace

MonitorWindowView::MonitorWindowView(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(QStringLiteral("Monitor"));
    auto* layout = new QVBoxLayout(this);
    const int margin = TwipsToPixelsX(*this, kMarginTwips);
    layout->setContentsMargins(margin, margin, margin, margin);
    mOutput = new QPlainTextEdit(this);
    mOutput->setObjectName(QStringLiteral("txtOutput"));
    mOutput->setReadOnly(true);
    mOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Long runs of messages should not keep every edit for undo.
    mOutput->setUndoRedoEnabled(false);
    layout->addWidget(mOutput);
    setFixedSize(TwipsToPixelsX(*this, kWidthTwips), TwipsToPixelsY(*this, kHeightTwips));
}

void MonitorWindowView::AppendText(const std::string& strText) {
    QTextCursor cursor(mOutput->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQString(strText));
    mOutput->setTextCursor(cursor);
    if (isVisible()) {
        mOutput->ensureCursorVisible();
    }
}

void MonitorWindowView::RemoveFirstLines(std::size_t lnCount) {
    QTextCursor cursor(mOutput->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(lnCount));
    cursor.removeSelectedText();
}

void MonitorWindowView::closeEvent(QCloseEvent* event) {
    if (mUnloading || mController == nullptr) {
        event->accept();
        return;
    }
    bool cancel = false;
    mController->Form_QueryUnload(cancel, kUnloadByUser);
    if (cancel) {
        event->ignore();
    } else {
        event->accept();
    }
}

void MonitorWindowView::Show() {
    show();
    raise();
    mOutput->ensureCursorVisible();
}

void MonitorWindowView::Hide() {
    hide();
}

void MonitorWindowView::Unload() {
    mUnloading = true;
    close();
}

std::int32_t MonitorWindowView::lLeft() const {
    return WindowLeft(*this);
}
std::int32_t MonitorWindowView::lTop() const {
    return WindowTop(*this);
}
std::int32_t MonitorWindowView::lWidth() const {
    return WindowWidth(*this);
}
std::int32_t MonitorWindowView::lHeight() const {
    return WindowHeight(*this);
}
void MonitorWindowView::Move(std::int32_t lLeft, std::int32_t lTop) {
    MoveWindow(*this, lLeft, lTop);
}
std::int32_t MonitorWindowView::lScreenWidth() const {
    return ScreenWidth(*this);
}
std::int32_t MonitorWindowView::lScreenHeight() const {
    return ScreenHeight(*this);
}

}  // namespace ovrin::qt
