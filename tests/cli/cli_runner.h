// Runs the built ovrin-cli executable in a fresh temporary folder: standard input from a
// text, standard output and error captured, the exit status returned.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ovrin::test {

// The lines of a command's output, without their line ends.
std::vector<std::string> Lines(const std::string& text);

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
    // The lines of err.
    std::vector<std::string> ErrLines() const;
};

// An ovrin-cli process started and not yet waited for.
struct RunningCli {
    int pid = -1;
    std::string tag;  // names its captured output files
};

class CliRunner {
  public:
    // Makes the temporary folder; the destructor removes it with everything in it.
    CliRunner();
    ~CliRunner();
    CliRunner(const CliRunner&) = delete;
    CliRunner& operator=(const CliRunner&) = delete;

    // Runs ovrin-cli with the arguments, in the folder, reading input; standard output goes
    // to outputPath when one is given (out is then empty).
    CliResult Run(const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& outputPath = "") const;
    // Run in two halves, for commands that run side by side.
    RunningCli Start(const std::vector<std::string>& args, const std::string& input = "",
                     const std::string& outputPath = "") const;
    CliResult Wait(const RunningCli& running) const;
    // What the running command has written to stderr so far.
    std::string ErrSoFar(const RunningCli& running) const;

    // A path in the folder.
    std::string Path(const std::string& name) const { return (mFolder / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

  private:
    std::filesystem::path mFolder;
    mutable int mStarted = 0;
};

}  // namespace ovrin::test
