/*
 * Tests the shared file helpers: copying a list of files into a folder with optional numeric name
 * prefixes, checking existence, opening files and measuring their size. The fixture makes x/a.wav,
 * x/b.wav and an empty dst folder under a temp root. b.wav holds an embedded NUL, so a copy only
 * passes if it is byte exact.
 */
#include "QELFXCommonFunctions.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace
{
class FileFunctions : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(root / "x");
        fs::create_directories(root / "dst");
        write("x/a.wav", "first");
        // Passing length 7 keeps the NUL and the bytes after it.
        write("x/b.wav", std::string("sec\0ond", 7));
    }
    void write(const std::string& relative, const std::string& content) { folder.write(relative, content); }
    std::string read(const std::string& relative) { return folder.read(path(relative)); }
    std::string path(const std::string& relative) const { return (root / relative).string(); }

    tonmira_test::TempFolder folder{"qelfx"};
    const fs::path root{folder.path.string()};
};
} // namespace

// With numbers on, each file's prefix is the start plus 10 plus its index: start 0 gives 010_ and
// 011_, start 90 gives 100_ and 101_. A return of 1 means success, including for an empty list.
TEST_F(FileFunctions, CopiesWithAndWithoutNumbers)
{
    const std::vector<std::string> sources = {path("x/a.wav"), path("x/b.wav")};
    ASSERT_EQ(FileCopyWithPrefix(sources, path("dst"), 0, true), 1);
    EXPECT_EQ(read("dst/010_a.wav"), "first");
    EXPECT_EQ(read("dst/011_b.wav"), std::string("sec\0ond", 7));

    ASSERT_EQ(FileCopyWithPrefix(sources, path("dst"), 0, false), 1);
    EXPECT_EQ(read("dst/a.wav"), "first");
    EXPECT_EQ(read("dst/b.wav"), std::string("sec\0ond", 7));

    ASSERT_EQ(FileCopyWithPrefix(sources, path("dst"), 90, true), 1);
    EXPECT_EQ(read("dst/100_a.wav"), "first"); // no leading "0" from 100 on
    EXPECT_EQ(read("dst/101_b.wav"), std::string("sec\0ond", 7));

    EXPECT_EQ(FileCopyWithPrefix({}, path("dst"), 0, true), 1);
}

// Copying returns -1 at the missing second source, after a.wav was copied and before b.wav is
// reached; a missing destination folder also fails.
TEST_F(FileFunctions, StopsAtTheFirstFailureAndKeepsEarlierCopies)
{
    EXPECT_EQ(
        FileCopyWithPrefix({path("x/a.wav"), path("x/missing.wav"), path("x/b.wav")}, path("dst"), 0, false),
        -1);
    EXPECT_EQ(read("dst/a.wav"), "first");
    EXPECT_FALSE(fs::exists(path("dst/b.wav")));

    EXPECT_EQ(FileCopyWithPrefix({path("x/a.wav")}, path("no-such-folder"), 0, false), -1);
}

TEST_F(FileFunctions, ExistenceOpeningAndSize)
{
    EXPECT_TRUE(checkFileExistence(path("x/a.wav")));
    EXPECT_FALSE(checkFileExistence(path("x/missing.wav")));

    FILE* file = QELOpenFile(path("x/b.wav"), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 3, SEEK_SET);
    // GetFileSize reports the whole 7 bytes whatever the current position, then leaves the
    // position at the start; a null file gives 0.
    EXPECT_EQ(GetFileSize(file), 7);
    EXPECT_EQ(std::ftell(file), 0); // back at the start
    std::fclose(file);
    EXPECT_EQ(GetFileSize(nullptr), 0);
    EXPECT_EQ(QELOpenFile(path("x/missing.wav"), "rb"), nullptr);
}
