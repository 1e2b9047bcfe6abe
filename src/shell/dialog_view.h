// The modal dialogs every window uses: message boxes, the input box and the open and save
// file dialogs. Each blocks until the user answers and returns the answer; tests queue the
// answers in advance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graph/channels.h"

namespace ovrin {

// Flags of a file dialog.
inline constexpr std::int32_t kFileHideReadOnly = 4;
inline constexpr std::int32_t kFileMustExist = 4100;             // also hides the read-only box
inline constexpr std::int32_t kFileSaveConfirmOverwrite = 2054;  // hides read-only, folder must exist

struct FileDialogRequest {
    std::string strTitle;
    // Pairs of description and pattern, all joined by "|": "Ovrin Files (*.ovn)|*.ovn".
    std::string strFilter;
    std::string strInitDir;
    std::string strFileName;
    std::int32_t lFlags = 0;
    // Added to a name typed without an extension (save dialogs); empty adds nothing.
    std::string strDefaultExt;
};

struct FileDialogChoice {
    std::string strPath;       // the full path
    std::string strFileTitle;  // the file name without its folder
};

// The title a message box shows when it is given none.
inline constexpr const char* kAppTitle = "Ovrin";

class DialogView {
public:
    virtual ~DialogView() = default;

    // Shows strText with the buttons and icon of eStyle; an empty title shows kAppTitle.
    virtual MsgBoxResult MsgBox(const std::string& strText, MsgBoxStyle eStyle,
                                const std::string& strTitle = "") = 0;
    // The text typed, or an empty text when the user cancels.
    virtual std::string InputBox(const std::string& strPrompt, const std::string& strTitle,
                                 const std::string& strDefault) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<FileDialogChoice> ShowOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogChoice> ShowSave(const FileDialogRequest& request) = 0;
};

}  // namespace ovrin
