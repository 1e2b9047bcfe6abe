// The application wired to scripted views, in a fresh program folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "shell/application.h"
#include "shell/fake_views.h"

namespace ovrin::test {

// A whole file's bytes, "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The program folder holds its exclusion rules, as the build leaves them.
        std::filesystem::create_directory(folder / "rules");
        std::ofstream(folder / "rules" / "exclude.txt") << "the\r\nand\r\n";
    }
    void TearDown() override {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Makes the application over the fakes; Start runs start-up as well.
    Application& Make(ProgramFolders folders) {
        app = std::make_unique<Application>(ShellViews{mainView, monitorView, dialogs, help},
                                            std::move(folders));
        return *app;
    }
    Application& Start() {
        Make({folder.string(), {}}).Start();
        return *app;
    }
    // Start-up with a command line.
    Application& Start(const std::string& commandLine) {
        Make({folder.string(), {}}).Start(commandLine);
        return *app;
    }

    clsOvrin& ovrin() { return *app->globals().gobjOvrin; }

    // The user types text and presses Enter.
    void Say(const std::string& text) {
        mainView.input = text;
        app->main().Say_Click();
    }

    std::filesystem::path folder;
    FakeMainView mainView;
    FakeMonitorView monitorView;
    FakeDialogs dialogs;
    FakeHelp help;
    std::unique_ptr<Application> app;
};

}  // namespace ovrin::test
