// The main window's safety nets: recovery copies of an ovrin with unsaved changes, offered
// back at the next start when the program did not close properly, and Undo Import, which
// takes the last import back whole.
#include <unistd.h>

#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "diagnostics/levels.h"
#include "engine/ovrin.h"
#include "graph/vocab.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovrin_snapshot.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/main_view.h"
#include "shell/main_window.h"
#include "shell/recovery.h"
#include "shell/setting_text.h"
#include "shell/settings_store.h"
#include "shell/timer_view.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr std::int32_t kDefaultRecoverySeconds = 60;
constexpr const char* kUndoImportItem = "mnuTools_UndoImport";

// A copy's time as the user reads it: local date and time to the minute.
std::string LocalTimeText(std::int64_t lTime) {
    const std::time_t time = static_cast<std::time_t>(lTime);
    std::tm local{};
    char text[32] = {};
    if (::localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return std::to_string(lTime);
    }
    return text;
}

}  // namespace

frmMain::~frmMain() = default;

void frmMain::LoadRecoverySettings() {
    // Read apart from the other settings: a bad value keeps the default and says nothing.
    mlRecoverySeconds = kDefaultRecoverySeconds;
    if (mSettings != nullptr) {
        const std::optional<std::int32_t> seconds = ParseLong(mSettings->GetSetting(
            kAppTitle, "Options", "RecoverySeconds", std::to_string(kDefaultRecoverySeconds)));
        if (seconds && *seconds >= 0) {
            mlRecoverySeconds = *seconds;
        }
    }
    if (!mFolders.strRecovery.empty() && !mRecovery) {
        mRecovery = std::make_unique<RecoveryFolder>(mFolders.strRecovery);
    }
}

void frmMain::NoteChangeForRecovery() {
    if (!mRecovery) {
        return;
    }
    if (!mGlobals.gobjOvrin->bChangedFlag()) {
        // Saved, new or opened: there is nothing left to recover.
        if (mbRecoveryDue && mRecoveryTimer != nullptr) {
            mRecoveryTimer->StopTimer();
        }
        mbRecoveryDue = false;
        mRecovery->Remove();
        return;
    }
    // The timer is not started again by later changes, so a long conversation still gets a
    // copy every so many seconds.
    if (!mbRecoveryDue && mlRecoverySeconds > 0 && mRecoveryTimer != nullptr) {
        mbRecoveryDue = true;
        mRecoveryTimer->StartTimer(std::chrono::seconds(mlRecoverySeconds));
    }
}

void frmMain::tmrRecovery_Timer() {
    mbRecoveryDue = false;
    if (mRecovery && mGlobals.gobjOvrin->bChangedFlag()) {
        WriteRecoveryCopy();
    }
}

void frmMain::WriteRecoveryCopy() {
    // Only the bytes are taken here; the writing thread puts them on the disk.
    clsOvrin& ovrin = *mGlobals.gobjOvrin;
    std::string bytes;
    if (OvrinBytes(ovrin, mChannels, bytes) != kErrNone) {
        return;
    }
    RecoveryInfo info;
    info.strName = ovrin.strName();
    info.strFilePath = mstrOvrinFileTitle.empty() ? "" : mstrOvrinPath + mstrOvrinFileTitle;
    info.lTime = static_cast<std::int64_t>(std::time(nullptr));
    info.lPid = static_cast<std::int64_t>(::getpid());
    if (mRecovery->Write(std::move(bytes), info) != kErrNone) {
        mChannels.Log("Could not write the recovery copy to " + mFolders.strRecovery, ltWarn);
    }
}

void frmMain::EndRecoveryOnClose() {
    if (!mRecovery) {
        return;
    }
    if (mbRecoveryDue && mRecoveryTimer != nullptr) {
        mRecoveryTimer->StopTimer();
    }
    mbRecoveryDue = false;
    if (!mGlobals.gobjOvrin->bChangedFlag() || mbChangesDropped) {
        mRecovery->Remove();
        return;
    }
    // Changes the user wanted saved but whose save failed: the copy is brought up to date and
    // stays for the next start.
    if (mRecovery->bHasCopy() || mlRecoverySeconds > 0) {
        WriteRecoveryCopy();
        mRecovery->Flush();
    }
}

void frmMain::OfferRecovery() {
    if (!mRecovery) {
        return;
    }
    for (OrphanCopy& copy : mRecovery->Orphans()) {
        const RecoveryInfo& info = copy.info();
        const MsgBoxResult answer =
            mDialogs.MsgBox("Ovrin was not closed properly. Recover the unsaved changes of " +
                                info.strName + " from " + LocalTimeText(info.lTime) + "?",
                            mbYesNoQuestion, kAppTitle);
        if (answer == mrYes) {
            // One ovrin is current at a time: the copies left are offered at the next start.
            if (RecoverCopy(copy)) {
                return;
            }
        } else if (answer == mrNo) {
            copy.Delete();
        }
    }
}

bool frmMain::RecoverCopy(OrphanCopy& copy) {
    const RecoveryInfo info = copy.info();
    // The current ovrin is the one start-up made or opened; it has nothing unsaved.
    CloseOvrin(mGlobals.gobjOvrin);
    auto fresh = std::make_unique<clsOvrin>(mChannels);
    fresh->Initialise(&mGlobals.gobjExclusions);
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
    mGlobals.gobjOvrin = std::move(fresh);
    LoadedOvrin loaded = LoadOvrin(copy.copyFile(), mChannels, &mGlobals.gobjExclusions);
    if (loaded.errNo != kErrNone) {
        // The copy stays where it is, to be offered again.
        mDialogs.MsgBox("The unsaved changes of " + info.strName +
                            " could not be recovered.  The recovery copy may be damaged.\n\n"
                            "See logfile for more details.",
                        mbError, "Loading Error");
        CloseOvrin(mGlobals.gobjOvrin);
        NewOvrin(mGlobals.gobjOvrin);
        return false;
    }
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
    mGlobals.gobjOvrin = std::move(loaded.ovrin);
    clsOvrin& ovrin = *mGlobals.gobjOvrin;
    ovrin.bChangedFlag(true);
    // Bound to its file again, so that Save writes there; without one, Save asks for a file.
    mstrOvrinFileTitle = GetFileTitle(info.strFilePath);
    if (!info.strFilePath.empty()) {
        mstrOvrinPath = GetFilePath(info.strFilePath);
    }
    // This run takes the copy over: its own copy is on the disk before the old one goes.
    WriteRecoveryCopy();
    mRecovery->Flush();
    copy.Delete();
    UpdateStatus();
    return true;
}

void frmMain::TakeImportSnapshot() {
    auto snapshot = std::make_unique<OvrinSnapshot>();
    if (TakeSnapshot(*mGlobals.gobjOvrin, mChannels, *snapshot) != kErrNone) {
        ForgetUndoImport();
        return;
    }
    mUndoImport = std::move(snapshot);
}

void frmMain::ForgetUndoImport() {
    if (mUndoImport) {
        mUndoImport.reset();
        mView.bMenuEnabled(kUndoImportItem, false);
    }
}

void frmMain::mnuTools_UndoImport_Click() {
    if (!mUndoImport) {
        return;
    }
    const std::unique_ptr<OvrinSnapshot> snapshot = std::move(mUndoImport);
    mView.bMenuEnabled(kUndoImportItem, false);

    // The restored ovrin replaces the current one as an opened file would: the browser is
    // emptied and hears every word of the restored one.
    std::unique_ptr<clsOvrin> imported = std::move(mGlobals.gobjOvrin);
    const clsLog& log = imported->mobjLog();
    const bool bRecording = log.mbLogStatus();
    const std::string logFile = log.mstrLogPath + log.mstrLogTitle;
    const bool bLogDebug = log.mbDebug();
    mChannels.DeleteList();
    mGlobals.gobjOvrin = std::make_unique<clsOvrin>(mChannels);
    mGlobals.gobjOvrin->Initialise(&mGlobals.gobjExclusions);
    LoadedOvrin restored = RestoreSnapshot(*snapshot, mChannels, &mGlobals.gobjExclusions);
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
    if (restored.errNo != kErrNone) {
        // Only a machine out of memory gets here: the imported ovrin stays.
        mGlobals.gobjOvrin = std::move(imported);
        mChannels.DeleteList();
        const clsVocab& vocab = mGlobals.gobjOvrin->colVocab();
        for (const clsWords* words : {&vocab.mcolCtrlWords(), &vocab.colVocabWords()}) {
            for (const clsWord* word : *words) {
                mChannels.AddWord(*word);
            }
        }
        mDialogs.MsgBox("The import could not be undone.", mbWarning, "Undo Import");
        return;
    }
    // A save since the import (which an import that learned something leaves the only way
    // to an ovrin without changes) put the import into the file: the restored ovrin differs.
    const bool bSavedSinceImport = !imported->bChangedFlag();
    // The conversation log goes on recording into the same file, without a word on it.
    imported->mobjLog().Ferme();
    basGlobal::ReleaseOvrin(imported);
    mGlobals.gobjOvrin = std::move(restored.ovrin);
    if (bSavedSinceImport) {
        mGlobals.gobjOvrin->bChangedFlag(true);
    }
    if (bRecording) {
        mGlobals.gobjOvrin->mobjLog().Oublier(logFile, kLogAppend, bLogDebug);
    }
    mChannels.Output("<import undone>", rlLow);
    UpdateStatus();
}

}  // namespace ovrin
