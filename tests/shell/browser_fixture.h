// The application with every window: the browser, a settings store kept in memory and the
// dialogs, over scripted views.
#pragma once

#include "engine/ovrin.h"
#include "graph/keys.h"
#include "shell/shell_fixture.h"

namespace ovrin::test {

// Extends ShellTest with the vocabulary browser, a settings store kept in memory and a form
// factory. StartAll wires them into a new Application and starts it; tests call it themselves, and
// subclasses that need more views build their own.
class BrowserTest : public ShellTest {
protected:
    Application& StartAll() {
        ShellViews views{mainView, monitorView, dialogs, help};
        views.vocab = &vocabView;
        views.settings = &settings;
        views.forms = &forms;
        app = std::make_unique<Application>(views, ProgramFolders{folder.string(), {}});
        app->Start();
        return *app;
    }

    frmVocab& browser() { return *app->vocab(); }
    // A missing row fails the test through EXPECT and returns a static empty row, so the caller
    // can still read fields instead of following a null pointer.
    const FakeRow& Row(const std::string& text) {
        const FakeRow* row = vocabView.words.WithText(text);
        EXPECT_NE(row, nullptr) << text;
        static const FakeRow none;
        return row != nullptr ? *row : none;
    }
    // Dereferences the search result directly, so the word must already be in the vocabulary.
    clsWord& Word(const std::string& text) { return *ovrin().colVocab().Find(text); }
    // Selects the word's row by the key made from its object number, then sends the click, because
    // the controller reads the selection when the click arrives.
    void Select(const std::string& text) {
        vocabView.words.SelectRow(ObjNoToKey(Word(text).nNoNo()));
        browser().VocabListView_Click();
    }

    FakeVocabView vocabView;
    MemorySettingsStore settings;
    FakeForms forms;
};

}  // namespace ovrin::test
