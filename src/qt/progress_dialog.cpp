#include "qt/progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

#include "qt/text_convert.h"

namespace ovrin::qt {
namespace {

// The bar counts in steps of a thousandth, whatever the size of the work.
constexpr int kSteps = 1000;

}  // namespace

ProgressDialog::~ProgressDialog() {
    ProgressEnd();
}

void ProgressDialog::ProgressStart(const std::string& strTitle, const std::string& strText) {
    ProgressEnd();
    mDialog = new QProgressDialog(ToQString(strText), QStringLiteral("Cancel"), 0, kSteps, mOwner);
    mDialog->setObjectName(QStringLiteral("ProgressDialog"));
    mDialog->setWindowTitle(ToQString(strTitle));
    mDialog->setWindowModality(Qt::ApplicationModal);
    // The caller shows the window only once the work has run for a moment; it stays up until
    // the caller takes it down.
    mDialog->setMinimumDuration(0);
    mDialog->setAutoReset(false);
    mDialog->setAutoClose(false);
    mDialog->setValue(0);
    mDialog->show();
    QCoreApplication::processEvents();
}

bool ProgressDialog::ProgressStep(std::uint64_t lDone, std::uint64_t lTotal) {
    if (mDialog == nullptr) {
        return true;
    }
    const std::uint64_t total = lTotal == 0 ? 1 : lTotal;
    const auto step = static_cast<int>(std::min(lDone, total) * kSteps / total);
    mDialog->setValue(step);
    // The windows repaint and the Cancel button answers; the modal window keeps every other
    // command away.
    QCoreApplication::processEvents();
    return mDialog != nullptr && !mDialog->wasCanceled();
}

void ProgressDialog::ProgressEnd() {
    if (mDialog != nullptr) {
        mDialog->hide();
        delete mDialog.data();
    }
}

}  // namespace ovrin::qt
