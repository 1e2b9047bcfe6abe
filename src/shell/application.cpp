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
}

Application::~Application() {
    // The ovrin talks through the channels, which go before the global objects do.
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
    mChannels.Browser(nullptr);
}

}  // namespace ovrin
