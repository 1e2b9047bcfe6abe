// The vocabulary browser's cost while the model works: importing a generated 5 MB text, and
// opening a saved 100,000-word ovrin, with the real browser (controller, Qt table model and
// tree views on the offscreen platform) shown against the same browser hidden, and against no
// browser at all as the baseline.
#include <stdlib.h>

#include <QApplication>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"
#include "qt/vocab_window_view.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/vocab_window.h"

namespace {

using namespace ovrin;

// Answers every message box with mrOk, every input box with an empty string and every file dialog
// with no choice, so nothing the browser asks can stop a timed run to wait for a user.
class NoDialogs : public DialogView {
public:
    MsgBoxResult MsgBox(const std::string&, MsgBoxStyle, const std::string&) override { return mrOk; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::optional<FileDialogChoice> ShowOpen(const FileDialogRequest&) override { return {}; }
    std::optional<FileDialogChoice> ShowSave(const FileDialogRequest&) override { return {}; }
};

// The model's browser hooks reach the browser, or nobody.
class BrowserChannels : public Channels {
public:
    // Forwards to the browser only while Setup has set one; with Browser::kNone the pointer stays
    // null and the model's hooks do nothing.
    void AddWord(const clsWord& word) override {
        if (browser != nullptr) {
            browser->AddWord(word);
        }
    }
    void Update(const clsWord& word) override {
        if (browser != nullptr) {
            browser->Update(word);
        }
    }
    // Declines output at every level, the same in all three modes, so the modes differ only in the
    // browser.
    bool WantsOutput(RepLevel /*level*/) const override { return false; }
    frmVocab* browser = nullptr;
};

// The values match the benchmark arguments 0, 1 and 2, which each benchmark turns into a mode with
// static_cast on state.range(0).
enum class Browser { kNone, kHidden, kShown };

struct Setup {
    // The view is made before frmVocab, which is given it by reference. The hooks are pointed at
    // the browser only after Form_Initialize and Attach. With kShown, processing events once lets
    // the window be shown before any timing starts.
    explicit Setup(Browser mode) {
        if (mode != Browser::kNone) {
            view = std::make_unique<qt::VocabWindowView>();
            vocab = std::make_unique<frmVocab>(*view, globals, channels, dialogs);
            vocab->Form_Initialize();
            view->Attach(vocab.get());
            channels.browser = vocab.get();
            if (mode == Browser::kShown) {
                view->show();
                QCoreApplication::processEvents();
            }
        }
    }
    // The ovrin is released while the hooks can still reach the browser. Members are destroyed in
    // reverse order, so vocab goes before view; detaching first leaves the view no pointer to a
    // destroyed browser.
    ~Setup() {
        basGlobal::ReleaseOvrin(globals.gobjOvrin);
        channels.browser = nullptr;
        if (view) {
            view->Attach(nullptr);
        }
    }
    // Lets the current ovrin go and empties the browser, as New does.
    void Reset() {
        channels.DeleteList();
        if (vocab) {
            vocab->DeleteList();
        }
        basGlobal::ReleaseOvrin(globals.gobjOvrin);
    }

    basGlobal globals;
    BrowserChannels channels;
    NoDialogs dialogs;
    std::unique_ptr<qt::VocabWindowView> view;
    std::unique_ptr<frmVocab> vocab;
};

// Built on the first call, outside the timed loop, with the default options, so every run imports
// the same text.
const std::string& ImportText() {
    static const std::string text = bench::GenerateCorpus(930000);
    return text;
}

// An ovrin of 100,000 words, each sentence two neighbours of the word pool, saved.
const std::string& SavedOvrin() {
    // The lambda runs once. Sentence i joins pool words i and i + 1, so pool words 0 to 100,000
    // appear. It is built with Channels::None, so no browser sees this import.
    static const std::string file = [] {
        clsOvrin ovrin(Channels::None());
        std::string text;
        for (std::size_t i = 0; i < 100000; ++i) {
            text += bench::PoolWord(i) + " " + bench::PoolWord(i + 1) + ".\n";
        }
        std::istringstream in(text);
        ovrin.Import(in);
        std::ostringstream out;
        SaveOvrin(ovrin, out, Channels::None());
        return out.str();
    }();
    return file;
}

// Only Import and the events it queued are timed; the reset and the new ovrin are not. The
// counters read the ovrin left by the last iteration.
void BM_ImportText(benchmark::State& state) {
    Setup setup(static_cast<Browser>(state.range(0)));
    const std::string& text = ImportText();
    for (auto _ : state) {
        state.PauseTiming();
        setup.Reset();
        setup.globals.gobjOvrin = std::make_unique<clsOvrin>(setup.channels);
        std::istringstream in(text);
        state.ResumeTiming();
        setup.globals.gobjOvrin->Import(in);
        QCoreApplication::processEvents();
    }
    state.counters["words"] = setup.globals.gobjOvrin->colVocab().lWordsCount();
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Unlike the import, making the input stream is timed here. The load reports through the same
// channels, so the browser is filled as it would be when a user opens the file.
void BM_OpenOvrin(benchmark::State& state) {
    Setup setup(static_cast<Browser>(state.range(0)));
    const std::string& file = SavedOvrin();
    for (auto _ : state) {
        state.PauseTiming();
        setup.Reset();
        state.ResumeTiming();
        std::istringstream in(file);
        LoadedOvrin loaded = LoadOvrin(in, setup.channels, &setup.globals.gobjExclusions);
        setup.globals.gobjOvrin = std::move(loaded.ovrin);
        QCoreApplication::processEvents();
    }
    state.counters["words"] = setup.globals.gobjOvrin->colVocab().lWordsCount();
}

// Arguments: 0 no browser, 1 browser hidden, 2 browser shown.
BENCHMARK(BM_ImportText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOvrin)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// With 0 as the last argument, setenv keeps a platform already set in the environment. The
// QApplication must exist before any Setup makes widgets.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
