/*
 * Runs the executable as a child process inside a private temporary folder and collects what it
 * did. Start writes the input to a file and spawns the program with standard input, output and
 * error tied to files named by a per-run tag, working in that folder. Wait reaps the child, reads
 * the captured files and deletes them. Run is Start followed by Wait, and ErrSoFar reads the error
 * file in between.
 */
#include "cli/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace ovrin::test {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline splits only at LF, so a CR before it stays at the end of the line; a last line
    // without LF still counts.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> CliResult::ErrLines() const {
    return Lines(err);
}

CliRunner::CliRunner() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovrin-cli-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the string itself, so pattern becomes the folder's real
    // name. On failure the test is marked failed, but the runner is still built.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    mFolder = pattern;
}

CliRunner::~CliRunner() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mFolder, ignored);
}

void CliRunner::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string CliRunner::Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool CliRunner::Exists(const std::string& name) const {
    return std::filesystem::exists(Path(name));
}

CliResult CliRunner::Run(const std::vector<std::string>& args, const std::string& input,
                         const std::string& outputPath) const {
    return Wait(Start(args, input, outputPath));
}

RunningCli CliRunner::Start(const std::vector<std::string>& args, const std::string& input,
                            const std::string& outputPath) const {
    // Files rather than pipes: nothing can block however much the program writes.
    RunningCli running;
    // Tags ".1", ".2" and so on differ for each start on this runner, so commands running side by
    // side never share capture files.
    running.tag = "." + std::to_string(++mStarted);
    const std::string in = Path(running.tag + ".stdin");
    const std::string out = outputPath.empty() ? Path(running.tag + ".stdout") : outputPath;
    const std::string err = Path(running.tag + ".stderr");
    Write(running.tag + ".stdin", input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string dir = mFolder.string();
    // The child runs in the temporary folder, so relative file names in args resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    std::vector<std::string> words{OVRIN_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must outlive the posix_spawn call.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, OVRIN_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << OVRIN_CLI_PATH;
        // running.pid stays -1, which Wait treats as nothing to wait for.
        return running;
    }
    running.pid = pid;
    return running;
}

std::string CliRunner::ErrSoFar(const RunningCli& running) const {
    return Read(running.tag + ".stderr");
}

CliResult CliRunner::Wait(const RunningCli& running) const {
    CliResult result;
    if (running.pid < 0) {
        return result;
    }
    int status = 0;
    ::waitpid(running.pid, &status, 0);
    // A child ended by a signal, such as SIGKILL, gets status -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // When an outputPath was given, no .stdout file exists, and reading it yields an empty string.
    result.out = Read(running.tag + ".stdout");
    result.err = Read(running.tag + ".stderr");
    for (const char* name : {".stdin", ".stdout", ".stderr"}) {
        std::filesystem::remove(Path(running.tag + name));
    }
    return result;
}

}  // namespace ovrin::test
