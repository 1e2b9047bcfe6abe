#include "qt/monitor_window_view.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/text_convert.h"
#include "qt/twips.h"
#include "shell/monitor_window.h"
#include "shell/window_view.h"

namespace ovrin::qt {
namespace {

constexpr std::int32_t kWidthTwips = 4215;
constexpr std::int32_t kHeightTwips = 4575;
constexpr std::int32_t kMarginTwips = 120;
// Collected text that has been trimmed away is dropped once it is this large.
constexpr std::size_t kCompactBytes = 64 * 1024;

// Where the line that starts at pos ends, past its line break (CR LF, CR or LF).
std::size_t EndOfLine(const std::string& text, std::size_t pos) {
    const std::size_t brk = text.find_first_of("\r\n", pos);
    if (brk == std::string::npos) {
        return text.size();
    }
    return brk + ((text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ? 2 : 1);
}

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
    // Read-only, yet walked by keys: Page Up/Down, Ctrl+Home/End.
    mOutput->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Long runs of messages should not keep every edit for undo.
    mOutput->setUndoRedoEnabled(false);
    layout->addWidget(mOutput);
    setFixedSize(TwipsToPixelsX(*this, kWidthTwips), TwipsToPixelsY(*this, kHeightTwips));
}

void MonitorWindowView::AppendText(const std::string& strText) {
    mPending += strText;
    QueueFlush();
}

void MonitorWindowView::RemoveFirstLines(std::size_t lnCount) {
    const std::size_t fromShown = std::min(lnCount, mShownLines - mShownLinesToRemove);
    mShownLinesToRemove += fromShown;
    lnCount -= fromShown;
    for (; lnCount > 0 && mPendingStart < mPending.size(); --lnCount) {
        mPendingStart = EndOfLine(mPending, mPendingStart);
    }
    // The trimmed front goes once it is as large as what is left.
    if (mPendingStart > kCompactBytes && mPendingStart * 2 > mPending.size()) {
        mPending.erase(0, mPendingStart);
        mPendingStart = 0;
    }
    QueueFlush();
}

void MonitorWindowView::QueueFlush() {
    if (!mFlushQueued) {
        mFlushQueued = true;
        QTimer::singleShot(0, this, [this] { Flush(); });
    }
}

void MonitorWindowView::Flush() {
    mFlushQueued = false;
    if (mShownLinesToRemove > 0) {
        if (mShownLinesToRemove >= mShownLines) {
            mOutput->clear();
        } else {
            QTextCursor cursor(mOutput->document());
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                                static_cast<int>(mShownLinesToRemove));
            cursor.removeSelectedText();
        }
        mShownLinesToRemove = 0;
    }
    if (mPendingStart < mPending.size()) {
        QTextCursor cursor(mOutput->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ToQString(mPending.substr(mPendingStart)));
        mOutput->setTextCursor(cursor);
        if (isVisible()) {
            mOutput->ensureCursorVisible();
        }
    }
    mPending.clear();
    mPendingStart = 0;
    // Every message ends in a line break, so the last block is the empty one after it.
    mShownLines = static_cast<std::size_t>(mOutput->document()->blockCount() - 1);
}

void MonitorWindowView::closeEvent(QCloseEvent* event) {
    event->setAccepted(MayCloseWindow(mController, mUnloading));
}

void MonitorWindowView::Show() {
    Flush();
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

}  // namespace ovrin::qt
