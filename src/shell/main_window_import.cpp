// The main window's text import: the user picks a text file and the current ovrin learns it.
// A file that takes longer than a moment puts up a progress window whose Cancel stops the
// import, keeping what was learned up to there.
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "diagnostics/levels.h"
#include "engine/import.h"
#include "engine/ovrin.h"
#include "engine/vocab_growth.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/main_view.h"
#include "shell/main_window.h"
#include "shell/progress_view.h"

namespace ovrin {
namespace {

constexpr const char* kImportFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// Puts the progress window up at the import's first report, that is once the import has run
// for a moment, and takes it down at the end.
class ImportProgressWindow {
  public:
    ImportProgressWindow(ProgressView* view, std::string strText)
        : mView(view), mstrText(std::move(strText)) {}
    ~ImportProgressWindow() {
        if (mbShown) {
            mView->ProgressEnd();
        }
    }
    ImportProgressWindow(const ImportProgressWindow&) = delete;
    ImportProgressWindow& operator=(const ImportProgressWindow&) = delete;

    bool Step(std::uint64_t lDone, std::uint64_t lTotal) {
        if (mView == nullptr) {
            return true;
        }
        if (!mbShown) {
            mView->ProgressStart("Import", mstrText);
            mbShown = true;
        }
        return mView->ProgressStep(lDone, lTotal);
    }

  private:
    ProgressView* mView;
    std::string mstrText;
    bool mbShown = false;
};

}  // namespace

void frmMain::Import_Text_Click() {
    FileDialogRequest request;
    request.strTitle = "Import";
    request.strFilter = kImportFilter;
    request.strInitDir = mstrImportPath;
    request.strFileName = mstrImportFileTitle;
    request.lFlags = kFileMustExist;
    const std::optional<FileDialogChoice> choice = mDialogs.ShowOpen(request);
    if (!choice) {
        return;
    }
    mstrImportFileTitle = choice->strFileTitle;
    mstrImportPath = choice->strPath.substr(
        0, choice->strPath.size() - std::min(choice->strPath.size(), mstrImportFileTitle.size()));
    mGlobals.gobjLog.Log("<start import>", ltInfo);

    // A file that cannot be opened ends the command; the log already says an import began.
    std::ifstream file(mstrImportPath + mstrImportFileTitle, std::ios::binary);
    if (!file.is_open()) {
        return;
    }
    // What the import learns can be taken back whole until the next turn, import, New or Open.
    TakeImportSnapshot();
    {
        ImportProgressWindow window(mProgressView, "Importing " + mstrImportFileTitle);
        ImportProgress progress;
        progress.interval = mImportProgressInterval;
        progress.report = [&window](std::uint64_t lDone, std::uint64_t lTotal) {
            return window.Step(lDone, lTotal);
        };
        progress.growth = &mImportGrowth;
        clsOvrin& ovrin = *mGlobals.gobjOvrin;
        mImportGrowth.Start(ovrin.colVocab().lWordsCount());
        std::int64_t sentences = 0;
        ovrin.Import(file, progress, &sentences);
        mImportGrowth.Finish(sentences, ovrin.colVocab().lWordsCount());
    }
    UpdateStatus();
    mView.bMenuEnabled("mnuTools_UndoImport", bUndoImportEnabled());
}

}  // namespace ovrin
