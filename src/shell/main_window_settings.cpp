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

// Where a window stands, in twips, and the keys that keep its place.
struct WindowPlace {
    const char* leftKey;
    const char* leftDefault;
    const char* topKey;
    const char* topDefault;
    std::int32_t designLeft;
    std::int32_t designTop;
};

constexpr WindowPlace kMainPlace{"Form1Left", "0", "Form1Top", "1140", 45, 1755};
constexpr WindowPlace kMonitorPlace{"frmMonitorLeft", "6825", "frmMonitorTop", "6255", 6870, 6540};
constexpr WindowPlace kVocabPlace{"VocabFormLeft", "6825", "VocabFormTop", "1140", 6870, 1425};

// Reads a window's left edge, then its top edge; an edge whose stored value is not a number in
// range keeps the design place on that axis, and a place where the user could not reach the
// window (its title bar off every screen) gives way to the design place. The window is moved
// once, to exactly what was stored, since reading its place back before it is on screen may
// measure something else.
void PlaceWindow(SettingsReader& reader, WindowView& window, const WindowPlace& place) {
    const std::optional<double> left = reader.Number("Windows", place.leftKey, place.leftDefault);
    std::int32_t placeLeft = place.designLeft;
    if (left && InRange(*left, window.lWidth(), window.lScreenWidth())) {
        placeLeft = RoundToInt32(*left).value_or(place.designLeft);
    }
    const std::optional<double> top = reader.Number("Windows", place.topKey, place.topDefault);
    std::int32_t placeTop = place.designTop;
    if (top && InRange(*top, window.lHeight(), window.lScreenHeight())) {
        placeTop = RoundToInt32(*top).value_or(place.designTop);
    }
    if (!window.bReachable(placeLeft, placeTop)) {
        placeLeft = place.designLeft;
        placeTop = place.designTop;
    }
    window.Move(placeLeft, placeTop);
}

// A window whose visibility key is true is shown once it has its place.
void ShowIf(bool visible, WindowView* window) {
    if (visible && window != nullptr) {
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
    PlaceWindow(reader, mView, kMainPlace);
    const bool showMonitor = reader.Bool("Windows", "frmMonitorVisible", "False");
    PlaceWindow(reader, mMonitor.view(), kMonitorPlace);
    const bool showVocab = reader.Bool("Windows", "VocabFormVisible", "False");
    if (vocabView != nullptr) {
        PlaceWindow(reader, *vocabView, kVocabPlace);
    }
    ShowIf(showMonitor, &mMonitor.view());
    ShowIf(showVocab, vocabView);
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
