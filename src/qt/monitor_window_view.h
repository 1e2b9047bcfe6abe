// The monitor window's widgets: a small tool window holding one read-only text.
//
// A long import at the highest level sends the window millions of messages, far more than a
// text widget can take one by one. The window therefore collects what it is told, and trims
// what it collected, until the event loop runs again; only then does the text widget change.
// Nothing is drawn in between, so what the user sees is the same.
#pragma once

#include <QTextCursor>
#include <QWidget>
#include <string>

#include "qt/twips.h"
#include "shell/monitor_view.h"

class QPlainTextEdit;

namespace ovrin {
class frmMonitor;
}

namespace ovrin::qt {

class MonitorWindowView : public QWidget, public PlacedWindow<MonitorView> {
    Q_OBJECT

public:
    explicit MonitorWindowView(QWidget* owner = nullptr);

    // The controller that decides what the window's closing does; may be nullptr.
    void Attach(frmMonitor* controller) { mController = controller; }

    // WindowView
    void Show() override;
    void Hide() override;
    void Unload() override;
    bool bVisible() const override { return isVisible(); }

    // MonitorView
    void AppendText(const std::string& strText) override;
    void RemoveFirstLines(std::size_t lnCount) override;

    // The text widget, brought up to date first.
    QPlainTextEdit* outputArea() {
        Flush();
        return mOutput;
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows what was collected since the last time: the trimmed lines leave the widget and
    // the new text joins it.
    void Flush();
    void QueueFlush();

    frmMonitor* mController = nullptr;
    bool mUnloading = false;
    QPlainTextEdit* mOutput = nullptr;
    // Text appended since the last Flush, from mPendingStart on (what lies before it has been
    // trimmed away already).
    std::string mPending;
    std::size_t mPendingStart = 0;
    // Lines the widget holds, and how many of its first lines are to go at the next Flush.
    std::size_t mShownLines = 0;
    std::size_t mShownLinesToRemove = 0;
    bool mFlushQueued = false;
};

}  // namespace ovrin::qt
