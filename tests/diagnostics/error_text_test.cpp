/*
 * Checks that ErrorText turns program and system error numbers into short lower-case phrases with
 * no digits, and that ErrNoFromErrno maps system errno values onto the program's own numbers where
 * those say more. The tests need no files and no setup, and they run in any order.
 */
#include "diagnostics/error_text.h"

#include <cctype>
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace ovrin {
namespace {

// A program number and the errno for the same cause must give identical text, as with kErrDiskFull
// and ENOSPC.
TEST(ErrorTextTest, NamesEachCauseInWords) {
    const struct {
        ErrNo errNo;
        const char* text;
    } cases[] = {
        {kErrFileReadOnly, "the file is read-only"},
        {kErrFileInUse, "the file is in use by another program"},
        {kErrFolderNotWritable, "the folder is not writable"},
        {kErrPathAccess, "the file could not be opened for writing"},
        {kErrDiskFull, "no space left on the device"},
        {ENOSPC, "no space left on the device"},
        {kErrPermissionDenied, "permission denied"},
        {EACCES, "permission denied"},
        {kErrFileNotFound, "file not found"},
        {kErrInputPastEnd, "the file is cut short or damaged"},
        {kErrBadCheckByte, "the file is damaged (a check byte is wrong)"},
        {kErrOutOfMemory, "not enough memory"},
        {ENAMETOOLONG, "the name is too long"},
        {EROFS, "the file system is read-only"},
        // Numbers without words of the program's own take the system's, in lower case.
        {EBUSY, "device or resource busy"},
        {-12345, "an unexplained failure"},
        {99999, "an unexplained failure"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorText(c.errNo), c.text) << "error number " << c.errNo;
    }
}

TEST(ErrorTextTest, EveryNumberReadsAsWordsNotAsANumber) {
    // Each of the numbers 1 to 139 must give non-empty text that neither contains its own decimal
    // digits nor begins with a capital letter.
    for (ErrNo errNo = 1; errNo < 140; ++errNo) {
        const std::string text = ErrorText(errNo);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(std::to_string(errNo)), std::string::npos) << errNo << ": " << text;
        // The cast keeps std::isupper defined for bytes above 127.
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(text[0]))) << errNo << ": " << text;
    }
}

TEST(ErrorTextTest, SystemNumbersBecomeTheProgramsWhereTheySayMore) {
    EXPECT_EQ(ErrNoFromErrno(ENOSPC), kErrDiskFull);
    EXPECT_EQ(ErrNoFromErrno(EACCES), kErrPermissionDenied);
    EXPECT_EQ(ErrNoFromErrno(ENOMEM), kErrOutOfMemory);
    EXPECT_EQ(ErrNoFromErrno(EROFS), EROFS);
    // Never success, and never a system number that means something else to the program.
    EXPECT_NE(ErrNoFromErrno(0), kErrNone);
    EXPECT_EQ(ErrorText(ErrNoFromErrno(EOVERFLOW)), "the file is too large");
    EXPECT_NE(ErrNoFromErrno(ETIME), kErrInputPastEnd);
}

}  // namespace
}  // namespace ovrin
