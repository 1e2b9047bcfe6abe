// ovrin: the desktop program. Builds the windows, hands them to the application's
// controllers, runs start-up and then the event loop until the main window closes.
//
// For developers: with OVRIN_SCREENSHOT set to a file name, the program saves a picture of the
// screen (of the main window where there is no real screen) to that file once the window is up,
// and ends.
#include <cstdio>
#include <string>

#include "engine/version.h"
#include "qt/desktop_program.h"

namespace {

// "ovrin --help" and "ovrin --version", the whole command line being just that, answer on
// the terminal instead of opening a file of that name. Returns whether it answered.
bool AnswerOption(int argc, char** argv) {
    if (argc != 2) {
        return false;
    }
    const std::string option = argv[1];
    if (option == "--version") {
        std::printf("Ovrin %d.%d.%d\n", ovrin::kVersionMajor, ovrin::kVersionMinor,
                    ovrin::kVersionRevision);
        return true;
    }
    if (option == "--help") {
        std::printf(
            "Usage: ovrin [FILE.ovn]\n"
            "A conversation program: talk to an ovrin, which learns from what you say.\n"
            "\n"
            "FILE.ovn    the ovrin file to open; the whole command line is one path (quotes\n"
            "            around it are dropped). Without it a new ovrin starts.\n"
            "--help      show this text and end\n"
            "--version   show the version and end\n");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerOption(argc, argv)) {
        return 0;
    }
    return ovrin::qt::RunDesktop(argc, argv);
}
