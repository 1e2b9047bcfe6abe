// The main window's file commands: New, Open, Save and Save As, and the procedures under
// them that open, discard and save the current ovrin and ask whether to save its changes.
#include <filesystem>
#include <optional>

#include "diagnostics/error_text.h"
#include "diagnostics/levels.h"
#include "engine/ovrin.h"
#include "engine/version.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovrin_file.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr const char* kOvrinFilter = "Ovrin (*.ovn)|*.ovn|All Files (*.*)|*.*";
constexpr const char* kOvrinExtension = "ovn";

// The folder of a chosen path: the path without its file title, ending in "/".
std::string FolderOfChoice(const FileDialogChoice& choice) {
    const std::string& path = choice.strPath;
    if (choice.strFileTitle.size() > path.size()) {
        return GetFilePath(path);
    }
    return path.substr(0, path.size() - choice.strFileTitle.size());
}

}  // namespace

FileDialogRequest frmMain::OvrinFileRequest(const std::string& strTitle, std::int32_t lFlags,
                                            const std::string& strFileName) const {
    FileDialogRequest request;
    request.strTitle = strTitle;
    request.strFilter = kOvrinFilter;
    request.strInitDir = mstrOvrinPath;
    request.strFileName = strFileName;
    request.lFlags = lFlags;
    return request;
}

ErrNo frmMain::OpenOvrin(const std::string& strPath, std::unique_ptr<clsOvrin>& target) {
    // A fresh ovrin is current while the file is read; the file's ovrin replaces it only once
    // the whole file has been read, so a failed load leaves nothing half-built in use.
    auto fresh = std::make_unique<clsOvrin>(mChannels);
    fresh->Initialise(&mGlobals.gobjExclusions);
    basGlobal::ReleaseOvrin(target);
    target = std::move(fresh);
    mstrOvrinFileTitle = GetFileTitle(strPath);
    mstrOvrinPath = GetFilePath(strPath);

    // The file is only read: a read-only file opens, a missing one fails and is not made.
    LoadedOvrin loaded =
        LoadOvrin(std::filesystem::path(strPath), mChannels, &mGlobals.gobjExclusions);
    if (loaded.errNo != kErrNone) {
        LogLoadFailure(strPath, loaded);
        ReportLoadFailure(loaded.errNo, loaded.gnLoadVersion);
        CloseOvrin(target);
        mGlobals.gobjLog.FlushBuffer();
        return loaded.errNo;
    }
    basGlobal::ReleaseOvrin(target);
    target = std::move(loaded.ovrin);
    RememberFile(strPath);

    UpdateStatus();
    const clsOvrin& ovrin = *target;
    if (mGlobals.gobjOptions.gbAutoLog && !ovrin.strLogFileTitle().empty()) {
        StartStoredLog(ovrin.strLogPath() + ovrin.strLogFileTitle());
    }
    if (mGlobals.gobjOptions.gbSpeakOnLoad) {
        WriteConversationLine(kSpeakerOvrin, ExplainedReply(*target));
    }
    return kErrNone;
}

void frmMain::LogLoadFailure(const std::string& strPath, const LoadedOvrin& loaded) {
    std::string entry = "Could not load " + strPath + ": " + ErrorText(loaded.errNo) +
                        " (error " + std::to_string(loaded.errNo) + ")";
    if (loaded.lFailedAt >= 0) {
        entry += " at byte " + std::to_string(loaded.lFailedAt);
    }
    mGlobals.gobjLog.Log(entry, ltError);
}

void frmMain::ReportLoadFailure(ErrNo errNo, std::int16_t gnLoadVersion) {
    std::string text;
    if (errNo == kErrNewerVersion) {
        text = mstrOvrinFileTitle + " could not be loaded. It was created by an Ovrin of version " +
               std::to_string(gnLoadVersion) + ", but this program is version " +
               std::to_string(kVersionNumber) + "\r\n" +
               "Please look at Help->About to find out where to get the latest version of this "
               "program.";
    } else {
        text = mstrOvrinFileTitle +
               " could not be loaded.  The file may be corrupted or not a type Ovrin file.\n\n"
               "See logfile for more details.";
    }
    mDialogs.MsgBox(text, mbError, "Loading Error");
}

void frmMain::CloseOvrin(std::unique_ptr<clsOvrin>& target) {
    ForgetUndoImport();
    StopLog();
    mstrOvrinFileTitle.clear();
    mLastExplanation = {};
    RememberFile({});
    mChannels.DeleteList();
    if (target) {
        target->TearDown();
    }
}

ErrNo frmMain::SaveOvrin(const std::string& strPath, clsOvrin& ovrin) {
    // The save names an anonymous ovrin after the file, logs its start and end, and replaces
    // the file only once the new one is complete.
    const ErrNo result = SaveOvrinFile(ovrin, strPath, mChannels);
    if (result == kErrFileReadOnly) {
        return result;
    }
    if (result != kErrNone) {
        mDialogs.MsgBox("An error occurred while trying to save " + ovrin.strName() +
                            "!  See logfile for more details.",
                        mbWarning, "Error");
        return result;
    }
    RememberFile(strPath);
    UpdateStatus();
    return kErrNone;
}

void frmMain::RememberFile(const std::string& strPath) {
    mstrKnownFile = strPath;
    mKnownIdentity = strPath.empty() ? std::nullopt : IdentityOf(strPath);
}

bool frmMain::MayOverwrite(const std::string& strPath) {
    if (strPath != mstrKnownFile || !mKnownIdentity) {
        return true;
    }
    const std::optional<FileIdentity> now = IdentityOf(strPath);
    if (!now || *now == *mKnownIdentity) {
        return true;  // unchanged, or gone: nothing of another program's is lost
    }
    return mDialogs.MsgBox(GetFileTitle(strPath) +
                               " has been changed by another program since it was opened. "
                               "Overwrite it?",
                           mbYesNoWarning, mGlobals.gobjOvrin->strName()) == mrYes;
}

std::int32_t frmMain::QuerySave() {
    const clsOvrin& ovrin = *mGlobals.gobjOvrin;
    if (!ovrin.bChangedFlag()) {
        return 0;
    }
    const std::string name = ovrin.strName();
    switch (mDialogs.MsgBox(
        name + " has changed since the last save.  Do you want to save the changes?",
        mbYesNoCancelWarning, name)) {
        case mrYes:
            // A cancelled Save As or a failed save leaves the ovrin changed: then the command
            // that asked stops rather than throw the changes away.
            Vocab_Save_Click();
            return mGlobals.gobjOvrin->bChangedFlag() ? -1 : 0;
        case mrCancel:
            return -1;
        case mrNo:
            mbChangesDropped = true;
            return 0;
        default:
            return 0;
    }
}

void frmMain::Vocab_New_Click() {
    if (QuerySave() == -1) {
        return;
    }
    CloseOvrin(mGlobals.gobjOvrin);
    NewOvrin(mGlobals.gobjOvrin);
}

void frmMain::Vocab_Open_Click() {
    if (QuerySave() == -1) {
        return;
    }
    // The current ovrin is discarded only once a file has been chosen, so a cancelled dialog
    // leaves it as it was.
    const std::optional<FileDialogChoice> choice =
        mDialogs.ShowOpen(OvrinFileRequest("Open Ovrin", kFileMustExist, ""));
    if (!choice) {
        return;
    }
    CloseOvrin(mGlobals.gobjOvrin);
    if (OpenOvrin(choice->strPath, mGlobals.gobjOvrin) != kErrNone) {
        NewOvrin(mGlobals.gobjOvrin);
    }
}

void frmMain::Vocab_Save_Click() {
    if (mstrOvrinFileTitle.empty()) {
        Vocab_Save_As_Click();
        return;
    }
    const std::string path = mstrOvrinPath + mstrOvrinFileTitle;
    if (!MayOverwrite(path)) {
        return;
    }
    if (SaveOvrin(path, *mGlobals.gobjOvrin) == kErrFileReadOnly) {
        ReportSaveReadOnly();
    }
}

void frmMain::Vocab_Save_As_Click() {
    const std::string fileName = mstrOvrinFileTitle.empty()
                                     ? mGlobals.gobjOvrin->strName() + "." + kOvrinExtension
                                     : mstrOvrinFileTitle;
    FileDialogRequest request =
        OvrinFileRequest("Save Ovrin As", kFileSaveConfirmOverwrite, fileName);
    request.strDefaultExt = kOvrinExtension;
    const std::optional<FileDialogChoice> choice = mDialogs.ShowSave(request);
    if (!choice) {
        return;
    }
    // Both stay set when the save fails, so that Save tries the same file again.
    mstrOvrinFileTitle = choice->strFileTitle;
    mstrOvrinPath = FolderOfChoice(*choice);
    const std::string path = mstrOvrinPath + mstrOvrinFileTitle;
    if (!MayOverwrite(path)) {
        return;
    }
    if (SaveOvrin(path, *mGlobals.gobjOvrin) == kErrFileReadOnly) {
        ReportSaveReadOnly();
    }
}

void frmMain::ReportSaveReadOnly() {
    mDialogs.MsgBox(mstrOvrinFileTitle +
                        " is set to read-only.  Please choose another file or clear the "
                        "read-only attribute.",
                    mbWarning, "Ovrin file is set to read-only!");
}

}  // namespace ovrin
