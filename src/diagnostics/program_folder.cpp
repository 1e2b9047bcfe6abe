/*
 * Finds the folder that holds the program's data. It is the executable's own folder when that
 * folder holds "rules" or "Ovrin.hlp", else an existing ../share/ovrin beside it, else the
 * executable's folder anyway; the bool is true in both executable-folder cases.
 */
#include "diagnostics/program_folder.h"

#include <filesystem>
#include <system_error>

namespace ovrin {
namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string WithoutClosingSlash(std::string folder) {
    // The size check keeps a lone "/" as it is, so the root folder never becomes empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

ProgramFolder FindProgramFolder(const std::string& strExeFolder) {
    const std::filesystem::path exeFolder(strExeFolder);
    if (Exists(exeFolder / "rules") || Exists(exeFolder / "Ovrin.hlp")) {
        return {WithoutClosingSlash(strExeFolder), true};
    }
    const std::filesystem::path shared = (exeFolder / ".." / "share" / "ovrin").lexically_normal();
    if (Exists(shared)) {
        return {WithoutClosingSlash(shared.string()), false};
    }
    return {WithoutClosingSlash(strExeFolder), true};
}

std::string ExecutableFolder() {
    std::error_code error;
    // The folder comes from the /proc/self/exe link; any error gives an empty string.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

}  // namespace ovrin
