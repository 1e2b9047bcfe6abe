// The progress window of long work as Qt shows it: a modal QProgressDialog over the main
// window, so that the program takes no other command until the work ends, while every window
// keeps repainting.
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "shell/progress_view.h"

class QWidget;

namespace ovrin::qt {

class ProgressDialog : public ProgressView {
  public:
    // The window is centred on owner, which must outlive this object; may be nullptr.
    explicit ProgressDialog(QWidget* owner) : mOwner(owner) {}
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    void ProgressStart(const std::string& strTitle, const std::string& strText) override;
    bool ProgressStep(std::uint64_t lDone, std::uint64_t lTotal) override;
    void ProgressEnd() override;

    // The window while it is up, for the tests; nullptr otherwise.
    QProgressDialog* dialog() const { return mDialog; }

  private:
    QWidget* mOwner;
    QPointer<QProgressDialog> mDialog;
};

}  // namespace ovrin::qt
