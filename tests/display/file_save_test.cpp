#include "FullDisk.h"

#include "display/FileSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A fresh folder for one test, removed afterwards.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/ksw-save-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// A CSV of the default 2000-point sweep is some 300 kB: more than any single buffer.
const std::string Large = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i) + ",1.2345678901234567e-05,-9.876543210987654e+02,3,4,5,6,7,8\n";
    return text;
}();

TEST_F(SaveFileTest, ReplacesTheFileWholeKeepingItsPermissions)
{
    const fs::path file = folder / "old.csv";
    std::ofstream(file) << "old content\n";
    fs::permissions(file, fs::perms(0640));

    SaveFile(file.string(), Large);
    EXPECT_EQ(Read(file), Large);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    SaveFile(file.string(), ""); // an empty result empties the file
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Names(folder), std::set<std::string>{"old.csv"});

    // A new file gets what the umask leaves of rw-rw-rw-.
    const mode_t previous = umask(027);
    SaveFile((folder / "new.csv").string(), "x");
    umask(previous);
    EXPECT_EQ(fs::status(folder / "new.csv").permissions(), fs::perms(0640));
}

TEST_F(SaveFileTest, ASymbolicLinkStaysAndItsFileIsReplaced)
{
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "data.csv") << "old";
    fs::create_symlink("real/data.csv", folder / "link.csv");

    SaveFile((folder / "link.csv").string(), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
    EXPECT_EQ(Read(folder / "real" / "data.csv"), "new");
    EXPECT_EQ(Names(folder / "real"), std::set<std::string>{"data.csv"});
}

// Each failure names the file and the reason, leaves what was there and no part file.
TEST_F(SaveFileTest, AFailedSaveLeavesEverythingAsItWas)
{
    std::ofstream(folder / "plain") << "plain";
    fs::create_directory(folder / "folder");
    const struct {
        std::string path, reason;
    } cases[] = {
        {(folder / "missing" / "x.csv").string(), "No such file or directory"},
        {(folder / "folder").string(), "Is a directory"},
        {(folder / "plain" / "x.csv").string(), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SaveFile(c.path, Large);
            ADD_FAILURE() << "no error";
        } catch (const FileSaveError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The file \"" + c.path + "\" could not be written: " + c.reason);
        }
        EXPECT_EQ(Names(folder), (std::set<std::string>{"folder", "plain"}));
        EXPECT_TRUE(fs::is_empty(folder / "folder"));
        EXPECT_EQ(Read(folder / "plain"), "plain");
    }
}

// Written in pieces, the file is replaced at the commit only; without one, nothing changes.
TEST_F(SaveFileTest, AReplacementWrittenInPiecesTakesEffectAtItsCommit)
{
    const fs::path file = folder / "results.jsonl";
    std::ofstream(file) << "old\n";
    {
        FileReplacement replacement(file.string());
        for (size_t at = 0; at < Large.size(); at += 999)
            replacement.Write(std::string_view(Large).substr(at, 999));
        EXPECT_EQ(Read(file), "old\n");
        replacement.Commit();
    }
    EXPECT_EQ(Read(file), Large);
    {
        FileReplacement abandoned(file.string());
        abandoned.Write("half a result");
    }
    EXPECT_EQ(Read(file), Large);
    EXPECT_EQ(Names(folder), std::set<std::string>{"results.jsonl"});
}

// A full disk may refuse a small write only when it is flushed; at every size the old file stays
// byte for byte.
TEST(SaveFileOnAFullDisk, LeavesTheOldFileByteForByte)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.Why();
    const std::string old = "rod,n,x\n1,0,0\n";
    disk.Keep("old.csv", old);
    disk.Fill();
    for (size_t size : {size_t(1), size_t(100), size_t(4096), size_t(5000), Large.size()}) {
        SCOPED_TRACE(size);
        const std::string path = disk.Path("old.csv");
        try {
            SaveFile(path, Large.substr(0, size));
            ADD_FAILURE() << "no error";
        } catch (const FileSaveError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The file \"" + path + "\" could not be written: No space left on device");
        }
        EXPECT_EQ(disk.Read("old.csv"), old);
        EXPECT_EQ(disk.Names(), (std::set<std::string>{"old.csv", FullDisk::Filler}));
    }
}

// Pieces that fill the disk on the way: the write that fails says so, and the old file stays.
TEST(SaveFileOnAFullDisk, AReplacementInPiecesFailsAtThePieceThatDoesNotFit)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no full disk to try: " << disk.Why();
    const std::string old = "{\"line\": 1}\n";
    disk.Keep("old.jsonl", old);
    const std::string path = disk.Path("old.jsonl");
    try {
        FileReplacement replacement(path);
        for (int i = 0; i < 100; ++i) // 3 MB: far beyond the 64 KiB disk
            replacement.Write(Large.substr(0, 30000));
        replacement.Commit();
        ADD_FAILURE() << "no error";
    } catch (const FileSaveError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The file \"" + path + "\" could not be written: No space left on device");
    }
    EXPECT_EQ(disk.Read("old.jsonl"), old);
    EXPECT_EQ(disk.Names(), std::set<std::string>{"old.jsonl"});
}

} // namespace
