// frmMain: the program's start-up window and hub. It makes the program's first ovrin, holds
// the conversation (a transcript that only grows, and an input area), shows the current
// ovrin's name, unsaved state and counts, and reaches every other window. Closing it ends the
// program.
//
// The controller holds the window's state and runs its handlers; it talks to the window only
// through MainView. The global objects, the channels, the monitor and the views it is given
// must outlive it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "diagnostics/error_numbers.h"
#include "engine/reply_explanation.h"
#include "engine/vocab_growth.h"
#include "persistence/file_identity.h"

namespace ovrin {

struct basGlobal;
class Channels;
class clsOvrin;
class DialogView;
class frmExplain;
class frmStatistics;
class frmMonitor;
class frmVocab;
class FormFactory;
class HelpView;
class MainView;
class SettingsStore;
class ProgressView;
class RecoveryFolder;
class OrphanCopy;
class TimerView;
struct FileDialogRequest;
struct LoadedOvrin;
struct OvrinSnapshot;

// eSpeaker of WriteConversationLine.
inline constexpr std::int32_t kSpeakerUser = 0;
inline constexpr std::int32_t kSpeakerOvrin = 1;

// The folders the program works in.
struct ProgramFolders {
    // The program folder, without a closing "/": the help file and the exclusion rules live
    // here, and the program log when bLogInProgramFolder is set.
    std::string strProgram;
    // The per-user data folder, without a closing "/": the program log goes there when the
    // program folder cannot take it. Empty when there is none.
    std::string strUserData;
    // False for an installed program, whose program folder belongs to the system: its log goes
    // straight to the per-user data folder.
    bool bLogInProgramFolder = true;
    // The folder of the recovery copies; empty keeps none and offers none.
    std::string strRecovery{};
};

class frmMain {
public:
    frmMain(MainView& view, DialogView& dialogs, HelpView& help, basGlobal& globals,
            Channels& channels, frmMonitor& monitor, ProgramFolders folders);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Start-up, before the window is first shown: makes the global objects ready, opens the
    // program log, applies the settings and makes a new ovrin.
    void Form_Initialize();

    // The conversation turn: the input as one "User: " line, each of its sentences learnt,
    // the status refreshed, then the ovrin's one reply line; the input is cleared.
    void Say_Click();

    // File, Exit: closes the window the way the user's close box does.
    void Exit_Click();
    // View, Monitor: shows the monitor; the toolbar's pressed states stay as they are.
    void mnuView_Monitor_Click();
    // A toolbar click, by the button's key; two-state buttons have already changed state.
    void Toolbar1_ButtonClick(const std::string& strKey);

    // Closing: QueryUnload may keep the window open by setting Cancel; Unload then closes the
    // program log and every other window.
    void Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode);
    void Form_Unload();

    // Title "Ovrin - " + the ovrin's name, with "*" while it has unsaved changes, and the
    // three status panels.
    void UpdateStatus();
    void WriteConversationLine(std::int32_t eSpeaker, const std::string& strText);
    void WriteSeparator();
    // Makes a new, empty ovrin and puts it into target (always the current ovrin).
    void NewOvrin(std::unique_ptr<clsOvrin>& target);

    // The file commands and conversation recording; built with the ovrin files and the logs.
    void Vocab_New_Click();
    void Vocab_Open_Click();
    void Vocab_Save_Click();
    void Vocab_Save_As_Click();
    void Import_Text_Click();
    ErrNo OpenOvrin(const std::string& strPath, std::unique_ptr<clsOvrin>& target);
    void CloseOvrin(std::unique_ptr<clsOvrin>& target);
    ErrNo SaveOvrin(const std::string& strPath, clsOvrin& ovrin);
    // Asks whether to save a changed ovrin: -1 when the user cancels, or answers Yes and the
    // ovrin is not saved after all; else 0.
    std::int32_t QuerySave();
    std::string ChooseLogFile();
    void StartLog(const std::string& strFileName);
    void StopLog();

    // The window's state, read and written by the file commands, import and settings.
    std::string mstrOvrinFileTitle;  // the current ovrin's file name; empty until opened or saved
    std::string mstrOvrinPath;       // folder of the last ovrin file, ending in "/"
    std::string mstrExclFileTitle;   // the exclusion file's name
    std::string mstrExclPath;        // the exclusion file's folder, ending in "/"
    std::string mstrImportFileTitle;  // name of the last imported text file
    std::string mstrImportPath;       // folder of the last imported text file

    static std::string SeparatorLine();

    // The vocabulary browser, the settings store and the dialogs' maker, attached before
    // start-up; each must outlive the controller. Without a browser or dialogs their commands
    // do nothing; without a store the settings take their defaults.
    void AttachWindows(frmVocab* vocab, SettingsStore* settings, FormFactory* forms);
    // View, Vocabulary: shows the browser; the toolbar's pressed states stay as they are.
    void View_Vocabulary_Click();
    // Ovrin, Properties: the properties dialog, filled from the current ovrin, modal.
    void mnuOvrin_Properties_Click();
    // Tools, Options: the options dialog, modal.
    void mnuTools_Options_Click();
    // Help, Contents and Help, About.
    void mnuHelp_Contents_Click();
    void About_Click();
    // The "Explain Last Reply" and "Statistics" windows, attached before start-up; each must
    // outlive the controller. Without them their commands do nothing.
    void AttachAnalysis(frmExplain* explain, frmStatistics* statistics);
    // Tools, Explain Last Reply: how the last reply was made. View, Statistics.
    void mnuTools_ExplainLastReply_Click();
    void mnuView_Statistics_Click();
    // How the current ovrin's last reply was made; empty before its first reply.
    const ReplyExplanation& LastReplyExplanation() const { return mLastExplanation; }
    // How the vocabulary grew during the last import.
    const VocabGrowth& ImportGrowth() const { return mImportGrowth; }
    // Writes the options, window places and folders to the settings store.
    void SaveSettings();
    // The whole command-line argument text, which start-up opens as an ovrin file; set before
    // Form_Initialize.
    void CommandLine(std::string strCommand) { mstrCommand = std::move(strCommand); }
    // The progress window a long import shows; null shows none. It must outlive its use.
    void ImportProgressView(ProgressView* view) { mProgressView = view; }
    // How long an import runs before its progress window shows, and then how often it
    // refreshes.
    std::chrono::milliseconds mImportProgressInterval{250};

    // Recovery copies and Undo Import; built with the recovery folder.

    // The timer that says when a recovery copy is due; without one no copy is written. It
    // must outlive the controller.
    void RecoveryTimer(TimerView* timer) { mRecoveryTimer = timer; }
    // The recovery timer ran out: a copy of the current ovrin, if it still has unsaved changes.
    void tmrRecovery_Timer();
    // Start-up, once the window shows: offers back each copy a run that did not close left.
    void OfferRecovery();
    // Tools, Undo Import: the ovrin as it was before the last import.
    void mnuTools_UndoImport_Click();
    bool bUndoImportEnabled() const { return mUndoImport != nullptr; }
    // The recovery folder as this run sees it; null when there is none.
    RecoveryFolder* Recovery() { return mRecovery.get(); }
    // Seconds from a change to its recovery copy ("RecoverySeconds" of "Options"); 0 for none.
    std::int32_t mlRecoverySeconds = 60;

private:
    void OpenProgramLog();
    void LoadSettings();
    void UpdateStatistics();
    void LogConversationLine(const std::string& strEntry);
    // The ovrin's reply to the turn just learnt.
    std::string ReplyText();
    // The ovrin's reply, its making kept for the explanation window.
    std::string ExplainedReply(clsOvrin& ovrin);

    // The file commands' steps.
    // An error entry in the program log: what failed, in words and as a number, and where.
    void LogLoadFailure(const std::string& strPath, const LoadedOvrin& loaded);
    void ReportLoadFailure(ErrNo errNo, std::int16_t gnLoadVersion);
    void ReportSaveReadOnly();
    FileDialogRequest OvrinFileRequest(const std::string& strTitle, std::int32_t lFlags,
                                       const std::string& strFileName) const;
    // Starts the conversation log on a path the opened ovrin file names; it refuses any file
    // but a text or log file, saying why on the monitor and in the program log.
    void StartStoredLog(const std::string& strFileName);
    // The buttons and the monitor line of a log that started; the box of one that did not.
    void LogStarted();
    void ReportLogNotStarted(const std::string& strFileName, ErrNo errNo);
    // The ovrin's file as it was when this program last read or wrote it.
    void RememberFile(const std::string& strPath);
    // False when the file at strPath is the remembered one, another program has changed it
    // since, and the user does not want it overwritten.
    bool MayOverwrite(const std::string& strPath);
    // Runs the toolbar's file and recording buttons; false for any other key.
    bool RunFileOrLogButton(const std::string& strKey);

    // Recovery copies and Undo Import.
    void LoadRecoverySettings();
    // After each status update: a copy falls due after a change, and goes once the ovrin is
    // saved or replaced.
    void NoteChangeForRecovery();
    void WriteRecoveryCopy();
    void EndRecoveryOnClose();
    bool RecoverCopy(OrphanCopy& copy);
    void TakeImportSnapshot();
    void ForgetUndoImport();

    MainView& mView;
    DialogView& mDialogs;
    HelpView& mHelp;
    basGlobal& mGlobals;
    Channels& mChannels;
    frmMonitor& mMonitor;
    ProgramFolders mFolders;
    frmVocab* mVocab = nullptr;
    SettingsStore* mSettings = nullptr;
    FormFactory* mForms = nullptr;
    std::string mstrCommand;
    std::string mstrKnownFile;
    std::optional<FileIdentity> mKnownIdentity;
    ProgressView* mProgressView = nullptr;
    frmExplain* mExplain = nullptr;
    frmStatistics* mStatistics = nullptr;
    ReplyExplanation mLastExplanation;
    VocabGrowth mImportGrowth;

    std::unique_ptr<RecoveryFolder> mRecovery;
    TimerView* mRecoveryTimer = nullptr;
    bool mbRecoveryDue = false;     // the timer runs for a change not yet copied
    bool mbChangesDropped = false;  // the user answered No to saving while closing
    std::unique_ptr<OvrinSnapshot> mUndoImport;
};

}  // namespace ovrin
