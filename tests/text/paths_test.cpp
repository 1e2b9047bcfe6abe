/*
 * Checks InStrLast and the split of a path at its last forward slash: GetFilePath keeps everything
 * up to and including that slash, and GetFileTitle keeps the rest.
 */
#include "text/paths.h"

#include <gtest/gtest.h>

namespace ovrin {
namespace {

TEST(Paths, InStrLastFindsTheLastOccurrenceExactly) {
    struct Case {
        const char* text;
        const char* search;
        std::size_t position;
    };
    // Positions count from one, and zero means no match: in "x//" the last slash is the third
    // byte, giving 3. "AbA" gives 0 because case is kept, and an empty search gives 0 too.
    const Case cases[] = {
        {"/home/ann/log.txt", "/", 10},
        {"log.txt", "/", 0},
        {"", "/", 0},
        {"x//", "/", 3},
        {"aaa", "aa", 2},  // overlapping hits count
        {"AbA", "a", 0},
        {"abab", "ab", 3},
        {"abc", "", 0},
        {"ab", "abc", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InStrLast(c.text, c.search), c.position) << c.text << " / " << c.search;
    }
}

TEST(Paths, SplitsIntoFolderEndingInSlashAndFileName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* title;
    };
    const Case cases[] = {
        {"/home/ann/log.txt", "/home/ann/", "log.txt"},
        {"log.txt", "", "log.txt"},
        {"/home/ann/", "/home/ann/", ""},
        {"/", "/", ""},
        {"", "", ""},
        {"rules/exclude.txt", "rules/", "exclude.txt"},
        {"C:\\logs\\a.txt", "", "C:\\logs\\a.txt"},  // a backslash is part of a name here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
        // The two parts rebuild the input exactly, even for "/" or an empty path.
        EXPECT_EQ(GetFilePath(c.path) + GetFileTitle(c.path), c.path);
    }
}

}  // namespace
}  // namespace ovrin
