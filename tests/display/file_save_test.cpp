#include "FullDisk.h"
#include "OrdinaryUser.h"
#include "ScratchFolder.h"

#include "display/FileSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards.
class SaveFileTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"ksw-save"};
    const fs::path folder = scratch.Path();
};

// Whether folder's file system holds unnamed files, which a save then uses.
bool HoldsUnnamedFiles(const fs::path& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    return fd >= 0 && close(fd) == 0;
}

std::string SaveMessage(const std::string& path, std::string_view bytes)
{
    try {
        SaveFile(path, bytes);
    } catch (const FileSaveError& error) {
        return error.what();
    }
    return "saved";
}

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
    EXPECT_EQ(ReadFile(file), Large);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    if (geteuid() == 0) { // root keeps the file's owner
        ASSERT_EQ(chown(file.c_str(), NobodyId, NobodyId), 0);
        SaveFile(file.string(), "x");
        struct stat saved {};
        ASSERT_EQ(stat(file.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_uid, NobodyId);
        EXPECT_EQ(saved.st_gid, NobodyId);
    }
    SaveFile(file.string(), ""); // an empty result empties the file
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"old.csv"});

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
    EXPECT_EQ(ReadFile(folder / "real" / "data.csv"), "new");
    EXPECT_EQ(NamesIn(folder / "real"), std::set<std::string>{"data.csv"});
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
        EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"folder", "plain"}));
        EXPECT_TRUE(fs::is_empty(folder / "folder"));
        EXPECT_EQ(ReadFile(folder / "plain"), "plain");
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
        EXPECT_EQ(ReadFile(file), "old\n");
        if (HoldsUnnamedFiles(folder)) { // nothing a killed program could leave behind
            EXPECT_EQ(NamesIn(folder), std::set<std::string>{"results.jsonl"});
        }
        replacement.Commit();
    }
    EXPECT_EQ(ReadFile(file), Large);
    {
        FileReplacement abandoned(file.string());
        abandoned.Write("half a result");
    }
    EXPECT_EQ(ReadFile(file), Large);
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"results.jsonl"});
}

// A FIFO stays, and its reader gets the bytes.
TEST_F(SaveFileTest, AFifoIsWrittenToAsAStream)
{
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = ReadFile(fifo); });
    SaveFile(fifo.string(), Large);
    reader.join();
    EXPECT_EQ(got, Large);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"fifo"});
}

// A device node stays what it was: the bytes go to the device, and its refusal is the save's.
TEST_F(SaveFileTest, ADeviceIsWrittenToNeverReplaced)
{
    const fs::path null = folder / "null", full = folder / "full";
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "making device nodes needs root";
    EXPECT_EQ(SaveMessage(null.string(), Large), "saved");
    EXPECT_EQ(SaveMessage(full.string(), Large),
              "The file \"" + full.string() + "\" could not be written: No space left on device");
    for (const fs::path& device : {null, full}) {
        struct stat node {};
        ASSERT_EQ(stat(device.c_str(), &node), 0);
        EXPECT_TRUE(S_ISCHR(node.st_mode)) << device;
    }
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"full", "null"}));
}

// /proc/self/fd/N, /dev/fd/N and a link to one (as /dev/stdout is) write through the open file
// itself: a pipe gets the bytes, and a file opened to append keeps what it held.
TEST_F(SaveFileTest, TheProgramsOwnOpenFileIsWrittenWhereItStands)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    SaveFile("/proc/self/fd/" + std::to_string(pipeEnds[1]), "through a pipe");
    close(pipeEnds[1]);
    char got[64] = {};
    EXPECT_EQ(read(pipeEnds[0], got, sizeof got), 14);
    EXPECT_STREQ(got, "through a pipe");
    close(pipeEnds[0]);

    const fs::path log = folder / "log.txt";
    std::ofstream(log) << "earlier\n";
    const int appended = open(log.c_str(), O_WRONLY | O_APPEND);
    const int readOnly = open(log.c_str(), O_RDONLY);
    ASSERT_GE(appended, 0);
    ASSERT_GE(readOnly, 0);
    fs::create_symlink("/proc/self/fd/" + std::to_string(appended), folder / "stdout");
    SaveFile((folder / "stdout").string(), "later\n");
    SaveFile("/dev/fd/" + std::to_string(appended), "last\n");
    const std::string refused = "/proc/self/fd/" + std::to_string(readOnly);
    EXPECT_EQ(SaveMessage(refused, "x"),
              "The file \"" + refused + "\" could not be written: Bad file descriptor");
    EXPECT_NE(fcntl(appended, F_GETFD), -1) << "the program's own descriptor stays open";
    close(appended);
    close(readOnly);
    EXPECT_EQ(ReadFile(log), "earlier\nlater\nlast\n");
    EXPECT_TRUE(fs::is_symlink(folder / "stdout"));
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"log.txt", "stdout"}));
}

// A file the user could not write is refused, as a shell's redirection refuses it, though the
// folder would take a new file; root's redirection may write it, and so may root's save.
TEST_F(SaveFileTest, AFileTheUserCouldNotOverwriteIsRefused)
{
    const fs::path file = folder / "locked.csv";
    std::ofstream(file) << "locked";
    fs::permissions(file, fs::perms(0444));
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(AsOrdinaryUser([&] { return SaveMessage(file.string(), Large); }),
              "The file \"" + file.string() + "\" could not be written: Permission denied");
    EXPECT_EQ(ReadFile(file), "locked");
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"locked.csv"});
    if (geteuid() == 0) {
        SaveFile(file.string(), "root's");
        EXPECT_EQ(ReadFile(file), "root's");
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
    }
}

// Without /proc to link an unnamed file in from, a save names its new file; SIGTERM while it is
// written removes the part file and the old file stays. Tried in a child whose own view of the
// mounts has an empty /proc, which needs root.
TEST_F(SaveFileTest, ANamedPartFileGoesWhenASignalEndsTheProgram)
{
    const fs::path file = folder / "result.csv";
    std::ofstream(file) << "old";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0)
            _exit(2);
        SaveFile((folder / "named.csv").string(), "whole");
        FileReplacement replacement(file.string());
        replacement.Write(Large);
        if (write(ready[1], "r", 1) != 1)
            _exit(3);
        pause();
        _exit(4);
    }
    close(ready[1]);
    char mark = 0;
    const bool started = read(ready[0], &mark, 1) == 1;
    close(ready[0]);
    if (!started) {
        waitpid(child, nullptr, 0);
        GTEST_SKIP() << "a view of the mounts of its own needs root";
    }
    EXPECT_EQ(NamesIn(folder).size(), 3u) << "result.csv, named.csv and the part file";
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(ReadFile(folder / "named.csv"), "whole");
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"named.csv", "result.csv"}));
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
