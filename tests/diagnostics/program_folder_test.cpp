/*
 * Checks how FindProgramFolder picks the program's data folder from the executable's folder, in a
 * fresh temporary tree for each test. A folder holding rules/exclude.txt or Ovrin.hlp is used as
 * it is. An installed layout under bin resolves to share/ovrin under the same prefix. Otherwise
 * the executable's own folder is named, with any trailing slash dropped.
 */
#include "diagnostics/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace ovrin {
namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ovrin-folder-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the buffer then holds the name of the folder it
        // made and each test gets its own tree.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override {
        // Errors are swallowed so that a failed cleanup does not fail the test.
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }

    void MakeFile(const fs::path& relative) {
        fs::create_directories((mRoot / relative).parent_path());
        std::ofstream(mRoot / relative) << "x\n";
    }

    fs::path mRoot;
};

TEST_F(ProgramFolderTest, BuildFolderKeepsItsFilesBesideTheExecutable) {
    for (const char* file : {"build/rules/exclude.txt", "build/Ovrin.hlp"}) {
        // Clearing build each round leaves only one of the two marker files, so each one alone is
        // shown to be enough.
        fs::remove_all(mRoot / "build");
        MakeFile(file);
        MakeFile("share/ovrin/Ovrin.hlp");  // an installation beside it changes nothing
        const ProgramFolder found = FindProgramFolder((mRoot / "build").string());
        EXPECT_EQ(found.strFolder, (mRoot / "build").string()) << file;
        EXPECT_TRUE(found.bBesideExecutable) << file;
    }
}

TEST_F(ProgramFolderTest, InstalledProgramFindsShareOvrinUnderItsPrefix) {
    MakeFile("usr/bin/ovrin");
    MakeFile("usr/share/ovrin/rules/exclude.txt");
    for (const std::string bin : {"usr/bin", "usr/bin/"}) {
        const ProgramFolder found = FindProgramFolder((mRoot / bin).string());
        EXPECT_EQ(found.strFolder, (mRoot / "usr/share/ovrin").string()) << bin;
        EXPECT_FALSE(found.bBesideExecutable) << bin;
    }
}

TEST_F(ProgramFolderTest, WithoutEitherTheExecutablesFolderIsNamed) {
    MakeFile("bin/ovrin-cli");
    const ProgramFolder found = FindProgramFolder((mRoot / "bin/").string());
    EXPECT_EQ(found.strFolder, (mRoot / "bin").string());
    EXPECT_TRUE(found.bBesideExecutable);
}

}  // namespace
}  // namespace ovrin
