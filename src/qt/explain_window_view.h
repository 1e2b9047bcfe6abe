// The "Explain Last Reply" window's widgets: a summary above a table of the reply's draws.
// Double-clicking a line passes the line's index to the controller.
#pragma once

#include <QWidget>

#include "shell/explain_view.h"

class QLabel;
class QTreeWidget;

namespace ovrin {
class frmExplain;
}

namespace ovrin::qt {

class ExplainWindowView : public QWidget, public ExplainView {
    Q_OBJECT

  public:
    // A window of its own that stays with its owner.
    explicit ExplainWindowView(QWidget* owner = nullptr);

    // The controller whose handler a double-click runs; may be nullptr.
    void Attach(frmExplain* controller) { mController = controller; }

    // ExplainView
    void Show() override;
    bool bVisible() const override { return isVisible(); }
    void Summary(const std::string& strSummary) override;
    void Lines(const std::vector<ExplainLine>& lines) override;

    // The widgets, for tests.
    QTreeWidget* table() const { return mTable; }
    QLabel* summary() const { return mSummary; }

  private:
    frmExplain* mController = nullptr;
    QLabel* mSummary = nullptr;
    QTreeWidget* mTable = nullptr;
};

}  // namespace ovrin::qt
