// The Qt tests' main: real widgets on Qt's offscreen platform, with the user's settings and
// data folders pointed at a fresh temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "offscreen_home.h"

// Libraries under Qt (D-Bus, fontconfig) keep caches to the process's end on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    const std::string home = ovrin::qt::UseOffscreenHome("ovrin-qt");
    if (home.empty()) {
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
