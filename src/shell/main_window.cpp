#include "shell/main_window.h"

#include <string_view>
#include <utility>

#include "diagnostics/levels.h"
#include "engine/exclusions.h"
#include "engine/sentence.h"
#include "graph/random.h"
#include "persistence/ovrin_snapshot.h"
#include "shell/general.h"
#include "shell/globals.h"
#include "shell/form_view.h"
#include "shell/help_view.h"
#include "shell/main_view.h"
#include "shell/monitor_view.h"
#include "shell/monitor_window.h"
#include "shell/recovery.h"
#include "shell/vocab_view.h"
#include "shell/vocab_window.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr const char* kProgramLogTitle = "Ovrin.log";
constexpr const char* kHelpFileTitle = "Ovrin.hlp";
constexpr std::int32_t kLogReplace = 0;
constexpr std::size_t kSeparatorLength = 92;

std::string InFolder(const std::string& folder, const char* fileTitle) {
    return folder + kPathSeparator + fileTitle;
}

}  // namespace

frmMain::frmMain(MainView& view, DialogView& dialogs, HelpView& help, basGlobal& globals,
                 Channels& channels, frmMonitor& monitor, ProgramFolders folders)
    : mView(view),
      mDialogs(dialogs),
      mHelp(help),
      mGlobals(globals),
      mChannels(channels),
      mMonitor(monitor),
      mFolders(std::move(folders)) {}

void frmMain::Form_Initialize() {
    mstrOvrinFileTitle.clear();
    SeedRandomFromClock();
    // The exclusion list, the options and the program log are made with the global objects.
    OpenProgramLog();
    LoadSettings();
    LoadRecoverySettings();
    // A missing or unreadable exclusion file has been reported; the list stays empty.
    LoadExclusions(mGlobals.gobjExclusions, mstrExclPath, mstrExclFileTitle, mChannels);
    if (mMonitor.view().bVisible()) {
        mView.bButtonPressed("btnViewMonitor", true);
    }
    if (mVocab != nullptr && mVocab->view().bVisible()) {
        mView.bButtonPressed("btnViewVocab", true);
    }
    mHelp.HelpFile(InFolder(mFolders.strProgram, kHelpFileTitle));
    // The command line is one path, perhaps in quotes; an ovrin that cannot be opened has
    // been reported, and a new one takes its place.
    if (!mstrCommand.empty() &&
        OpenOvrin(StripQuotes(mstrCommand), mGlobals.gobjOvrin) == kErrNone) {
        return;
    }
    NewOvrin(mGlobals.gobjOvrin);
}

void frmMain::OpenProgramLog() {
    // The result is not looked at: a program log that cannot be opened refuses its entries.
    if (mFolders.bLogInProgramFolder) {
        const ErrNo err = mGlobals.gobjLog.Oublier(InFolder(mFolders.strProgram, kProgramLogTitle),
                                                   kLogReplace, true);
        if (err == kErrNone || err == kErrLogAlreadyOpen) {
            return;
        }
    }
    if (!mFolders.strUserData.empty()) {
        mGlobals.gobjLog.Oublier(InFolder(mFolders.strUserData, kProgramLogTitle), kLogReplace,
                                 true);
    }
}

void frmMain::NewOvrin(std::unique_ptr<clsOvrin>& target) {
    auto ovrin = std::make_unique<clsOvrin>(mChannels);
    ovrin->Initialise(&mGlobals.gobjExclusions);
    basGlobal::ReleaseOvrin(target);
    target = std::move(ovrin);
    mLastExplanation = {};
    UpdateStatus();
    WriteSeparator();
}

void frmMain::Say_Click() {
    const std::string input = mView.InputText();
    ForgetUndoImport();
    WriteConversationLine(kSpeakerUser, input);
    std::string_view rest = input;
    while (!rest.empty()) {
        mGlobals.gobjOvrin->Analyze(GetSentenceTokens(rest));
    }
    UpdateStatus();
    WriteConversationLine(kSpeakerOvrin, ReplyText());
    mView.ClearInput();
}

std::string frmMain::ReplyText() {
    return ExplainedReply(*mGlobals.gobjOvrin);
}

void frmMain::WriteConversationLine(std::int32_t eSpeaker, const std::string& strText) {
    const std::string prefix =
        eSpeaker == kSpeakerOvrin ? mGlobals.gobjOvrin->strName() + ": " : std::string("User: ");
    const std::string line = prefix + strText;
    mView.AppendConversation(line + "\r\n");
    LogConversationLine(line);
}

void frmMain::LogConversationLine(const std::string& strEntry) {
    // A conversation log that is not recording refuses the entry; that is not an error here.
    mGlobals.gobjOvrin->mobjLog().Log(strEntry, ltPlain);
}

std::string frmMain::SeparatorLine() {
    return std::string(kSeparatorLength, '-');
}

void frmMain::WriteSeparator() {
    mView.AppendConversation(SeparatorLine() + "\r\n");
}

void frmMain::UpdateStatus() {
    const clsOvrin& ovrin = *mGlobals.gobjOvrin;
    std::string caption = "Ovrin - " + ovrin.strName();
    if (ovrin.bChangedFlag()) {
        caption += "*";
    }
    mView.Caption(caption);
    UpdateStatistics();
    NoteChangeForRecovery();
}

void frmMain::UpdateStatistics() {
    const clsOvrin& ovrin = *mGlobals.gobjOvrin;
    const clsVocab& vocab = ovrin.colVocab();
    mView.PanelText(1, "Words: " + std::to_string(vocab.lWordsCount()));
    mView.PanelText(2, "Ordinary Links: " + std::to_string(vocab.lOrdOccsCount()));
    mView.PanelText(
        3, "Contextual Links: " +
               (ovrin.bContextual() ? std::to_string(vocab.lConOccsCount()) : std::string("N/A")));
}

void frmMain::Exit_Click() {
    mView.Close();
}

void frmMain::mnuView_Monitor_Click() {
    mMonitor.view().Show();
}

void frmMain::Toolbar1_ButtonClick(const std::string& strKey) {
    if (RunFileOrLogButton(strKey)) {
        return;
    }
    if (strKey == "btnViewVocab" && mVocab != nullptr) {
        if (mView.bButtonPressed("btnViewVocab")) {
            mVocab->view().Show();
        } else {
            mVocab->view().Hide();
        }
    }
    if (strKey == "btnViewMonitor") {
        if (mView.bButtonPressed("btnViewMonitor")) {
            mMonitor.view().Show();
        } else {
            mMonitor.view().Hide();
        }
    }
}

void frmMain::Form_QueryUnload(bool& Cancel, std::int32_t /*UnloadMode*/) {
    // Every way of closing asks; Cancel keeps the program running as it was.
    mbChangesDropped = false;
    Cancel = QuerySave() == -1;
}

void frmMain::Form_Unload() {
    EndRecoveryOnClose();
    StopLog();
    mGlobals.gobjLog.Ferme();
    SaveSettings();
    mMonitor.view().Unload();
    if (mVocab != nullptr) {
        mVocab->view().Unload();
    }
    // Windows that belong to no other, left open, would keep the program running.
    if (mForms != nullptr) {
        mForms->UnloadAll();
    }
    mHelp.Unload();
}

}  // namespace ovrin
