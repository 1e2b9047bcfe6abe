// The monitor window's widgets: a small tool window holding one read-only text.
#pragma once

#include <QTextCursor>
#include <QWidget>

#include "shell/monitor_view.h"

class QPlainTextEdit;

namespace ovrin {
class frmMonitor;
}

namespace ovrin::qt {

class MonitorWindowView : public QWidget, public MonitorView {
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
    std::int32_t lLeft() const override;
    std::int32_t lTop() const override;
    std::int32_t lWidth() const override;
    std::int32_t lHeight() const override;
    void Move(std::int32_t lLeft, std::int32_t lTop) override;
    std::int32_t lScreenWidth() const override;
    std::int32_t lScreenHeight() const override;

    // MonitorView
    void AppendText(const std::string& strText) override;
    void RemoveFirstLines(std::size_t lnCount) override;

    QPlainTextEdit* outputArea() const { return mOutput; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmMonitor* mController = nullptr;
    bool mUnloading = false;
    QPlainTextEdit* mOutput = nullptr;
};

}  // namespace ovrin::qt
