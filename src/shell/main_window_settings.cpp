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

// Reads keys of one store in turn; the first key whose text does not convert stops the
// reading, and every later read gives nothing.
class SettingsReader {
public:
    explicit SettingsReader(SettingsStore& store) : mStore(store) {}

    bool bFailed() const { return mFailed; }

    std::string Text(const char* section, const char* key, const char* def) {
        return mFailed ? std::string() : mStore.GetSetting(kSettingsApp, section, key, def);
    }
    std::optional<std::int32_t> Long(const char* section, const char* key, const char* def) {
        return Check(mFailed ? std::nullopt : ParseLong(Text(section, key, def)));
    }
    std::optional<bool> Bool(const char* section, const char* key, const char* def) {
        return Check(mFailed ? std::nullopt : ParseBool(Text(section, key, def)));
    }
    std::optional<double> Number(const char* section, const char* key, const char* def) {
        return Check(mFailed ? std::nullopt : ParseNumber(Text(section, key, def)));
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

// Reads a window's left edge, then its top edge; an edge whose stored value is out of range
// keeps the design place on that axis, and a place where the user could not reach the window
// (its title bar off every screen) gives way to the design place. The window is moved once,
// to exactly what was stored, since reading its place back before it is on screen may measure
// something else. False when a value is not a number.
bool PlaceWindow(SettingsReader& reader, WindowView& window, const WindowPlace& place) {
    const std::optional<double> left = reader.Number("Windows", place.leftKey, place.leftDefault);
    if (!left) {
        return false;
    }
    std::int32_t placeLeft = place.designLeft;
    if (InRange(*left, window.lWidth(), window.lScreenWidth())) {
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
    return top.has_value();
}

// A visibility key; a window to be shown is shown once it has its place.
std::optional<bool> ReadVisible(SettingsReader& reader, const char* key) {
    return reader.Bool("Windows", key, "False");
}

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

    // Every window starts at its design place; the stored places follow.
    for (const auto& [window, place] : {std::pair<WindowView*, const WindowPlace*>{&mView, &kMainPlace},
                                        {&mMonitor.view(), &kMonitorPlace},
                                        {vocabView, &kVocabPlace}}) {
        if (window != nullptr) {
            window->Move(place->designLeft, place->designTop);
        }
    }
    bool showMonitor = false;
    bool showVocab = false;
    const bool ok = [&] {
        if (const auto level = reader.Long("Options", "ReportingLevel", "3")) {
            options.meRepLevel = static_cast<RepLevel>(*level);
        } else {
            return false;
        }
        if (const auto append = reader.Bool("Options", "AppendLog", "-1")) {
            options.geAppendLog = *append ? -1 : 0;
        } else {
            return false;
        }
        if (const auto autoLog = reader.Bool("Options", "AutoLog", "False")) {
            options.gbAutoLog = *autoLog;
        } else {
            return false;
        }
        if (const auto speak = reader.Bool("Options", "SpeakOnLoad", "True")) {
            options.gbSpeakOnLoad = *speak;
        } else {
            return false;
        }
        if (!PlaceWindow(reader, mView, kMainPlace)) {
            return false;
        }
        const std::optional<bool> monitorVisible = ReadVisible(reader, "frmMonitorVisible");
        showMonitor = monitorVisible.value_or(false);
        if (!monitorVisible || !PlaceWindow(reader, mMonitor.view(), kMonitorPlace)) {
            return false;
        }
        const std::optional<bool> vocabVisible = ReadVisible(reader, "VocabFormVisible");
        showVocab = vocabVisible.value_or(false);
        if (!vocabVisible) {
            return false;
        }
        if (vocabView != nullptr) {
            if (!PlaceWindow(reader, *vocabView, kVocabPlace)) {
                return false;
            }
        } else if (!reader.Number("Windows", "VocabFormLeft", "6825") ||
                   !reader.Number("Windows", "VocabFormTop", "1140")) {
            return false;
        }
        mstrOvrinPath = reader.Text("Paths", "OvrinPath", "");
        mstrExclPath = mFolders.strProgram + kPathSeparator + "rules" + kPathSeparator;
        mstrImportPath = reader.Text("Paths", "ImportPath", "");
        options.gstrDefLogPath = reader.Text("Paths", "LogPath", "");
        mstrExclFileTitle = reader.Text("Files", "ExclFileTitle", "exclude.txt");
        return true;
    }();
    ShowIf(showMonitor, &mMonitor.view());
    ShowIf(showVocab, vocabView);
    if (!ok) {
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
