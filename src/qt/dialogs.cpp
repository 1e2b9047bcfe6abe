#include "qt/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QAbstractButton>
#include <QMessageBox>

#include "qt/text_convert.h"

namespace ovrin::qt {
namespace {

// The confirm-overwrite bit of a save dialog's flags.
constexpr std::int32_t kFlagOverwritePrompt = 2;
// The file-must-exist bit of an open dialog's flags.
constexpr std::int32_t kFlagFileMustExist = 4096;

QString TitleOrApp(const std::string& strTitle) {
    return ToQString(strTitle.empty() ? std::string(kAppTitle) : strTitle);
}

// A box stands over the window the user is working in: a modal dialog, the browser, or the
// main window.
QWidget* OwnerNow(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return fallback;
}

}  // namespace

QString InitialFolder(const std::string& strInitDir) {
    // Until a folder has been stored, the user's home rather than wherever the program
    // was started from.
    return strInitDir.empty() ? QDir::homePath() : FromLocalPath(strInitDir);
}

QStringList ToNameFilters(const std::string& strFilter) {
    const QStringList parts = ToQString(strFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // The description's own "(*.ovn)" gives way to the patterns Qt reads, so that they
        // show once.
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(QStringLiteral(" ("));
        if (open > 0 && description.endsWith(QLatin1Char(')'))) {
            description.truncate(open);
        }
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

MsgBoxResult Dialogs::MsgBox(const std::string& strText, MsgBoxStyle eStyle,
                             const std::string& strTitle) {
    QMessageBox box(OwnerNow(mOwner));
    box.setWindowTitle(TitleOrApp(strTitle));
    box.setText(ToQString(strText));
    switch (eStyle) {
    case mbError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mbWarning:
    case mbYesNoWarning:
    case mbYesNoCancelWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mbYesNoQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (eStyle == mbYesNoQuestion || eStyle == mbYesNoCancelWarning) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        if (eStyle == mbYesNoQuestion) {
            // Only Yes or No answers a question: Escape or the close box leaves it unanswered
            // (through a hidden Cancel), since "No" may throw something away.
            box.button(QMessageBox::Cancel)->hide();
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        default:
            return mrCancel;
        }
    }
    if (eStyle == mbYesNoWarning) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? mrYes : mrNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return mrOk;
}

std::string Dialogs::InputBox(const std::string& strPrompt, const std::string& strTitle,
                              const std::string& strDefault) {
    QInputDialog box(OwnerNow(mOwner));
    box.setWindowTitle(TitleOrApp(strTitle));
    box.setLabelText(ToQString(strPrompt));
    box.setTextValue(ToQString(strDefault));
    // Wide enough for the whole title beside the window's buttons.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    box.setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) * 5 / 4 +
                        box.fontMetrics().height() * 8);
    return box.exec() == QDialog::Accepted ? FromQString(box.textValue()) : std::string();
}

std::optional<FileDialogChoice> Dialogs::ShowOpen(const FileDialogRequest& request) {
    return ShowFileDialog(request, false);
}

std::optional<FileDialogChoice> Dialogs::ShowSave(const FileDialogRequest& request) {
    return ShowFileDialog(request, true);
}

std::optional<FileDialogChoice> Dialogs::ShowFileDialog(const FileDialogRequest& request,
                                                        bool save) {
    QFileDialog dialog(mOwner, ToQString(request.strTitle), InitialFolder(request.strInitDir));
    dialog.setNameFilters(ToNameFilters(request.strFilter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         (request.lFlags & kFlagOverwritePrompt) == 0);
        dialog.setDefaultSuffix(ToQString(request.strDefaultExt));
    } else {
        // A file to open need not exist unless the flags say so (a new conversation log).
        dialog.setFileMode((request.lFlags & kFlagFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                       : QFileDialog::AnyFile);
    }
    if (!request.strFileName.empty()) {
        dialog.selectFile(FromLocalPath(request.strFileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    return FileDialogChoice{ToLocalPath(path), ToLocalPath(QFileInfo(path).fileName())};
}

}  // namespace ovrin::qt
