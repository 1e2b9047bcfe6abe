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
}

Application::~Application() {
    // The ovrin talks through the channels, which go before the global objects do.
    basGlobal::ReleaseOvrin(mGlobals.gobjOvrin);
}

}  // namespace ovrin
