// The modal dialogs as Qt shows them: QMessageBox, QInputDialog and QFileDialog.
#pragma once

#include <QString>

#include "shell/dialog_view.h"

class QWidget;

namespace ovrin::qt {

// "Ovrin Files (*.ovn)|*.ovn|All Files (*.*)|*.*" as QFileDialog's name filters.
QStringList ToNameFilters(const std::string& strFilter);

// The folder a file dialog opens in.
QString InitialFolder(const std::string& strInitDir);

class Dialogs : public DialogView {
public:
    // The dialogs are centred on owner, which must outlive them; may be nullptr.
    explicit Dialogs(QWidget* owner) : mOwner(owner) {}

    MsgBoxResult MsgBox(const std::string& strText, MsgBoxStyle eStyle,
                        const std::string& strTitle = "") override;
    std::string InputBox(const std::string& strPrompt, const std::string& strTitle,
                         const std::string& strDefault) override;
    std::optional<FileDialogChoice> ShowOpen(const FileDialogRequest& request) override;
    std::optional<FileDialogChoice> ShowSave(const FileDialogRequest& request) override;

private:
    std::optional<FileDialogChoice> ShowFileDialog(const FileDialogRequest& request, bool save);

    QWidget* mOwner;
};

}  // namespace ovrin::qt
