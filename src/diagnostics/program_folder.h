// The program folder: where the program finds the files it comes with (the exclusion rules
// and the help file). A program run from its build folder has them beside its executable; an
// installed one (bin/ovrin) has them in share/ovrin under the same prefix.
#pragma once

#include <string>

namespace ovrin {

struct ProgramFolder {
    // The folder, without a closing "/".
    std::string strFolder;
    // True when it is the executable's own folder; false for an installation's share/ovrin,
    // which belongs to the system and takes no program log.
    bool bBesideExecutable = true;
};

// The program folder of an executable in strExeFolder: that folder when it holds "rules" or
// "Ovrin.hlp", else strExeFolder/../share/ovrin when that exists, else strExeFolder itself (so
// that a missing file is reported beside the program).
ProgramFolder FindProgramFolder(const std::string& strExeFolder);

// The folder of the running executable, without a closing "/"; empty when it cannot be found.
std::string ExecutableFolder();

}  // namespace ovrin
