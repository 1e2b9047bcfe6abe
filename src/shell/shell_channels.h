// The model's channels as the desktop program answers them: monitor messages go to the
// monitor window, log entries to the program log, message boxes to the dialog view, and the
// vocabulary browser's hooks to the browser (a do-nothing browser until one is attached).
#pragma once

#include <cstdint>
#include <string>

#include "graph/channels.h"

namespace ovrin {

class clsLog;
class DialogView;
class frmMonitor;

// The vocabulary browser's side of the channels. The defaults do nothing.
class VocabBrowserHooks {
public:
    virtual ~VocabBrowserHooks() = default;
    virtual void AddWord(const clsWord& /*word*/) {}
    virtual void Update(const clsWord& /*word*/) {}
    virtual void DeleteList() {}
};

class ShellChannels : public Channels {
public:
    // All three must outlive the channels.
    ShellChannels(frmMonitor& monitor, clsLog& programLog, DialogView& dialogs);

    void AddWord(const clsWord& word) override { mBrowser->AddWord(word); }
    void Update(const clsWord& word) override { mBrowser->Update(word); }
    void DeleteList() override { mBrowser->DeleteList(); }
    void Output(const std::string& text, RepLevel level) override;
    bool WantsOutput(RepLevel level) const override;
    void Log(const std::string& entry, std::int32_t type) override;
    MsgBoxResult MsgBox(const std::string& text, MsgBoxStyle style) override;

    // The browser that hears of added and changed words; null restores the do-nothing one.
    // It must outlive the channels or be detached first.
    void Browser(VocabBrowserHooks* browser);

private:
    frmMonitor& mMonitor;
    clsLog& mProgramLog;
    DialogView& mDialogs;
    VocabBrowserHooks mNoBrowser;
    VocabBrowserHooks* mBrowser = &mNoBrowser;
};

}  // namespace ovrin
