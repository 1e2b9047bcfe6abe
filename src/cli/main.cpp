// ovrin-cli: the command-line front end. Talks with an ovrin on the terminal, imports text
// into ovrin files, and shows and changes what a file holds; see ovrin-cli --help.
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ovrin::cli::RunCli(ovrin::cli::ParseArguments(args), std::cin, std::cout,
                              /*processEnds=*/true);
}
