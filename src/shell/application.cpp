#include "shell/application.h"

#include <utility>

#include "shell/main_view.h"

namespace ovrin {

Application::Application(const ShellViews& views, ProgramFolders folders)
    : mMonitor(views.monitor, mGlobals.gobjOptions),
      mChannels(mMonitor, mGlobals.gobjLog, views.dialogs),
      mMain(views.main, views.dialogs, views.help, mGlobals, mChannels, mMonitor,
            std::move(folders)) {
    mMonitor.MainToolbar(&views.main);
    if (views.vocab != nullptr) {
        // The browser is ready before the first vocabulary tells it of its control words.
        mVocab = std::make_unique<frmVocab>(*views.vocab, mGlobals, mChannels, views.dialogs);
        mVocab->Form_Initialize();
        mVocab->MainWindow([this] { mMain.UpdateStatus(); }, &views.main);
        mChannels.Browser(mVocab.get());
    }
    mMain.AttachWindows(mVocab.get(), views.settings, views.forms);
    if (views.explain != nullptr) {
        // A double-click in the explanation shows the word in the browser.
        mExplain = std::make_unique<frmExplain>(*views.explain, [this](std::int32_t lObjNo) {
            if (mVocab != nullptr) {
                mMain.View_Vocabulary_Click();
                mVocab->SelectWord(lObjNo);
            }
        });
    }
    if (views.statistics != nullptr) {
        mStatistics =
            std::make_unique<frmStatistics>(*views.statistics, mGlobals, mMain.ImportGrowth());
    }
    mMain.AttachAnalysis(mExplain.get(), mStatistics.get());
}

Application::~Application() {
    // The ovrin talks through the channels, which go before the global objects do.
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
    mChannels.Browser(nullptr);
}

}  // namespace ovrin
