// Widget tests run on Qt's offscreen platform with a home of their own: settings, data, cache
// and runtime folders in a fresh temporary folder, never the user's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace ovrin::qt {

// Makes the temporary home (its name from prefix) and points the environment at it, for this
// process and the children it starts; returns the folder, or an empty text when none could be
// made.
inline std::string UseOffscreenHome(const std::string& prefix) {
    std::string home = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(home.data()) == nullptr) {
        return {};
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    const std::string runtime = home + "/runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    return home;
}

}  // namespace ovrin::qt
