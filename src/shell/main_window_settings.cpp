// The main window's settings: options, window places, the visibility of the monitor and the
// vocabulary browser, and the folders, read once at start-up and written once at the end.
#include <optional>
#include <string>

#include "engine/options.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/main_view.h"
#include "shell/main_window.h"
#include "shell/monitor_view.h"
#include "shell/monitor_window.h"
#include "shell/setting_text.h"
#include "shell/settings_store.h"
#include "shell/vocab_view.h"
#include "shell/vocab_window.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr const char* kSettingsApp = "Ovrin";
constexpr const char* kLoadError = "Error loading registry settings, please report";

// Reads keys of one store. A text that does not convert costs only its own key: the reader
// notes the failure, and the key takes its default (a window its design place).
class SettingsReader {
public:
    explicit SettingsReader(SettingsStore& store) : mStore(store) {}

    bool bFailed() const { return mFailed; }

    std::string Text(const char* section, const char* key, const char* def) {
        return mStore.GetSetting(kSettingsApp, section, key, def);
    }
    std::int32_t Long(const char* section, const char* key, const char* def) {
        return Check(ParseLong(Text(section, key, def))).value_or(ParseLong(def).value_or(0));
    }
    bool Bool(const char* section, const char* key, const char* def) {
        return Check(ParseBool(Text(section, key, def))).value_or(ParseBool(def).value_or(false));
    }
    // Nothing when the text is not a number.
    std::optional<double> Number(const char* section, const char* key, const char* def) {
        return Check(ParseNumber(Text(section, key, def)));
    }

private:
    template <typename T>
    std::optional<T> Check(std::optional<T> value) {
        mFailed = mFailed || !value;
        return value;
    }

    SettingsStore& mStore;
    bool mFailed = false;
};

// A stored edge is used when the window would still touch the screen, bounds included.
bool InRange(double position, std::int32_t size, std::int32_t screenSize) {
    return position >= -static_cast<double>(size) && position <= screenSize;
}

// Reads a window's left edge, then its top edge, moving the window on each axis whose stored
// value is a number in range.
void PlaceWindow(SettingsReader& reader, WindowView& window, const char* leftKey,
                 const char* leftDefault, const char* topKey, const char* topDefault) {
    const std::optional<double> left = reader.Number("Windows", leftKey, leftDefault);
    if (left && InRange(*left, window.lWidth(), window.lScreenWidth())) {
        window.Move(RoundToInt32(*left).value_or(window.lLeft()), window.lTop());
    }
    const std::optional<double> top = reader.Number("Windows", topKey, topDefault);
    if (top && InRange(*top, window.lHeight(), window.lScreenHeight())) {
        window.Move(window.lLeft(), RoundToInt32(*top).value_or(window.lTop()));
    }
}

// A visibility key: true shows the window at once.
void ReadVisible(SettingsReader& reader, WindowView* window, const char* key) {
    if (reader.Bool("Windows", key, "False") && window != nullptr) {
        window->Show();
    }
}

std::string EdgeText(std::int32_t twips) {
    return SingleText(static_cast<float>(twips));
}

}  // namespace

void frmMain::AttachWindows(frmVocab* vocab, SettingsStore* settings, FormFactory* forms) {
    mVocab = vocab;
    mSettings = settings;
    mForms = forms;
}

void frmMain::LoadSettings() {
    MemorySettingsStore empty;
    SettingsReader reader(mSettings != nullptr ? *mSettings : empty);
    clsOptions& options = mGlobals.gobjOptions;
    WindowView* vocabView = mVocab != nullptr ? &mVocab->view() : nullptr;

    options.meRepLevel = static_cast<RepLevel>(reader.Long("Options", "ReportingLevel", "3"));
    options.geAppendLog = reader.Bool("Options", "AppendLog", "-1") ? -1 : 0;
    options.gbAutoLog = reader.Bool("Options", "AutoLog", "False");
    options.gbSpeakOnLoad = reader.Bool("Options", "SpeakOnLoad", "True");
    PlaceWindow(reader, mView, "Form1Left", "0", "Form1Top", "1140");
    ReadVisible(reader, &mMonitor.view(), "frmMonitorVisible");
    PlaceWindow(reader, mMonitor.view(), "frmMonitorLeft", "6825", "frmMonitorTop", "6255");
    ReadVisible(reader, vocabView, "VocabFormVisible");
    if (vocabView != nullptr) {
        PlaceWindow(reader, *vocabView, "VocabFormLeft", "6825", "VocabFormTop", "1140");
    }
    mstrOvrinPath = reader.Text("Paths", "OvrinPath", "");
    mstrExclPath = mFolders.strProgram + kPathSeparator + "rules" + kPathSeparator;
    mstrImportPath = reader.Text("Paths", "ImportPath", "");
    options.gstrDefLogPath = reader.Text("Paths", "LogPath", "");
    mstrExclFileTitle = reader.Text("Files", "ExclFileTitle", "exclude.txt");
    if (reader.bFailed()) {
        mDialogs.MsgBox(kLoadError, mbWarning);
    }
}

void frmMain::SaveSettings() {
    if (mSettings == nullptr) {
        return;
    }
    SettingsStore& store = *mSettings;
    const clsOptions& options = mGlobals.gobjOptions;
    const auto save = [&store](const char* section, const char* key, const std::string& text) {
        store.SaveSetting(kSettingsApp, section, key, text);
    };
    save("Options", "SpeakOnLoad", BoolText(options.gbSpeakOnLoad));
    save("Options", "AppendLog", std::to_string(options.geAppendLog));
    save("Options", "AutoLog", BoolText(options.gbAutoLog));
    save("Options", "ReportingLevel", std::to_string(options.meRepLevel));
    save("Windows", "Form1Left", EdgeText(mView.lLeft()));
    save("Windows", "Form1Top", EdgeText(mView.lTop()));
    MonitorView& monitor = mMonitor.view();
    save("Windows", "frmMonitorVisible", BoolText(monitor.bVisible()));
    save("Windows", "frmMonitorLeft", EdgeText(monitor.lLeft()));
    save("Windows", "frmMonitorTop", EdgeText(monitor.lTop()));
    if (mVocab != nullptr) {
        VocabView& vocab = mVocab->view();
        save("Windows", "VocabFormVisible", BoolText(vocab.bVisible()));
        save("Windows", "VocabFormLeft", EdgeText(vocab.lLeft()));
        save("Windows", "VocabFormTop", EdgeText(vocab.lTop()));
    }
    save("Paths", "OvrinPath", mstrOvrinPath);
    save("Paths", "ExclPath", mstrExclPath);
    save("Paths", "ImportPath", mstrImportPath);
    save("Paths", "LogPath", options.gstrDefLogPath);
    save("Files", "ExclFileTitle", mstrExclFileTitle);
}

}  // namespace ovrin
