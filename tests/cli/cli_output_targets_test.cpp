/*
 * Checks where --output puts a result when its target is not a plain new file: the process's own
 * standard streams, a FIFO, a device node, a file without write permission, and an old file whose
 * replacement a signal cuts short. Some tests call RunCli directly; the others run the program at
 * KSW_CLI through the shell or through Start, since descriptors, blocking and signals belong to a
 * process. They share one scratch folder, and all but the FIFO test compare the names left in it,
 * so that a forgotten part file fails them.
 */
#include "OrdinaryUser.h"
#include "ScratchFolder.h"

#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the run prints on standard output without --output.
std::string Printed(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
    return out.str();
}

// A fresh folder for one test, removed afterwards.
class KswCliOutputTarget : public ::testing::Test {
protected:
    ScratchFolder scratch{"ksw-cli-target"};

    // The real program as a process of its own, its standard output and error into files here.
    pid_t Start(const std::vector<std::string>& args) const
    {
        // Both names are ordinary files in the folder, so a test that lists the folder after Start
        // has to expect them.
        const std::string out = (folder / "..out").string(), err = (folder / "..err").string();
        const pid_t child = fork();
        if (child == 0) {
            const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Status 126 marks a child that could not redirect its output, apart from 127 for one
            // whose execv failed.
            if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0)
                _exit(126);
            std::vector<char*> argv{const_cast<char*>(KSW_CLI)};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(KSW_CLI, argv.data());
            // execv returns only on failure. _exit then ends the child without flushing stdio
            // buffers or running exit handlers copied from the test process.
            _exit(127);
        }
        return child;
    }

    // Members are initialised in the order of declaration, so this one has to stay below scratch,
    // whose path it takes.
    const fs::path folder = scratch.Path();
};

// Standard output named as the file to write goes where the shell sent standard output: a file
// it appends to keeps its earlier lines, a pipe gets the result.
TEST_F(KswCliOutputTarget, StandardOutputAsTheFileGoesWhereTheShellSentIt)
{
    const std::string result = Printed({"--w", "5"});
    const std::string file = (folder / "log.txt").string();
    const std::string run = std::string("'") + KSW_CLI + "' --w 5 --output ";
    const struct {
        const char* name;
        std::string command, expected;
    } cases[] = {
        {"appended", "printf 'earlier\\n' > '" + file + "'; " + run + "/dev/stdout >> '" + file + "'",
         "earlier\n" + result},
        {"written", run + "/dev/stdout > '" + file + "'", result},
        {"standard error appended", "printf 'earlier\\n' > '" + file + "'; " + run +
                                        "/dev/stderr 2>> '" + file + "'",
         "earlier\n" + result},
        {"piped", run + "/dev/stdout | cat > '" + file + "'", result},
        {"through /proc/self/fd", run + "/proc/self/fd/3 3>> '" + file + "'", result},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that need an earlier line write it themselves, so each one starts without the
        // file.
        fs::remove(file);
        ASSERT_EQ(std::system(c.command.c_str()), 0) << c.command;
        EXPECT_EQ(ReadFile(file), c.expected);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"log.txt"});
    }
}

// A FIFO stays a FIFO; its reader gets the result.
TEST_F(KswCliOutputTarget, AFifoGetsTheResult)
{
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = Start({"--variant", "A", "--sweep", "0:1000:2000", "--output", fifo});
    // Opening a FIFO normally blocks until its other end is opened, and a full pipe blocks its
    // writer. The reading therefore has to come before waitpid; the other way round, both
    // processes could wait for ever.
    const std::string got = ReadFile(fifo);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "..err");
    EXPECT_EQ(got, Printed({"--variant", "A", "--sweep", "0:1000:2000"}));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A device node stays what it was; the device's refusal is the run's failure.
TEST_F(KswCliOutputTarget, ADeviceNodeStays)
{
    const fs::path null = folder / "null", full = folder / "full";
    // On Linux, character device 1:3 is the null device, which takes every byte, and 1:7 the full
    // device, which refuses writes with ENOSPC.
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "making device nodes needs root";
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--w", "5", "--output", null.string()}, out, err), 0) << err.str();
    EXPECT_EQ(RunCli({"--w", "5", "--output", full.string()}, out, err), 1);
    EXPECT_EQ(out.str(), "");
    // Both runs write to the same err, so this comparison also shows that the run to the null
    // device said nothing.
    EXPECT_EQ(err.str(), "ksw-cli: The file \"" + full.string() +
                             "\" could not be written: No space left on device\n");
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"full", "null"}));
}

// A file the user could not write is refused as a shell's redirection refuses it.
TEST_F(KswCliOutputTarget, AFileTheUserCouldNotWriteIsRefused)
{
    const fs::path file = folder / "locked.csv";
    std::ofstream(file) << "locked";
    fs::permissions(file, fs::perms(0444));
    // The folder is open to everyone, so only the file's own mode 0444 can cause the refusal. That
    // mode alone would not stop a program from renaming a new file over the old one.
    fs::permissions(folder, fs::perms::all);
    for (const char* mode : {"--w", "--batch"}) {
        SCOPED_TRACE(mode);
        const std::string argument = mode == std::string("--w") ? "5" : "/dev/null";
        EXPECT_EQ(AsOrdinaryUser([&] {
                      std::ostringstream out, err;
                      const int status = RunCli({mode, argument, "--output", file}, out, err);
                      return std::to_string(status) + " " + err.str();
                  }),
                  "1 ksw-cli: The file \"" + file.string() +
                      "\" could not be written: Permission denied\n");
        EXPECT_EQ(ReadFile(file), "locked");
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"locked.csv"});
    }
}

// Whether the process has a file open in folder other than those named.
bool WritesInto(pid_t process, const fs::path& folder, const std::set<std::string>& others)
{
    // A descriptor may close between the listing and the reading of its link; such an entry is
    // skipped. If the directory cannot be opened, the loop has no entries and the answer is false.
    // An unnamed file counts too, since Linux shows its link as a path in the folder.
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const fs::path open = fs::read_symlink(fd.path(), error);
        if (!error && open.parent_path() == folder && !others.count(open.filename().string()))
            return true;
    }
    return false;
}

struct Interruption {
    const char* name;
    int signal;
    bool batch;
};

// GoogleTest finds this function by the parameter's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Interruption& c, std::ostream* out)
{
    *out << c.name;
}

class KswCliInterrupted : public KswCliOutputTarget,
                          public ::testing::WithParamInterface<Interruption> {};

// A long run that writes its result to a file, ended by a signal: the old file stays as it was
// and nothing else is left in its folder.
TEST_P(KswCliInterrupted, LeavesNoPartFile)
{
    const Interruption& c = GetParam();
    // SIGKILL cannot be caught, so no handler could remove a named part file; only a file without
    // a name vanishes with its process. Opening one with O_TMPFILE tells whether the file system
    // can hold it.
    if (c.signal == SIGKILL) {
        const int unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (unnamed < 0)
            GTEST_SKIP() << "the file system holds no unnamed files: a killed save leaves its part";
        close(unnamed);
    }
    const fs::path file = folder / "result", input = folder / "study.jsonl";
    std::ofstream(file) << "the old result\n";
    // The work has to outlast the waits before the signal: a million frequencies here, or a
    // thousand sweeps of 20000 each for a batch. A child that finished sooner would fail the
    // WIFSIGNALED check.
    std::vector<std::string> args{"--sweep", "0:1000:1000000"};
    if (c.batch) {
        std::ofstream lines(input);
        for (int i = 0; i < 1000; ++i)
            lines << R"({"variant": "A", "sweep": "0:1000:20000"})" << '\n';
        args = {"--batch", input.string()};
    }
    args.insert(args.end(), {"--output", file.string()});
    const pid_t child = Start(args);
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Once the child has another file open in the folder, its save has begun and the signal can
    // land in the middle of it. The names passed are the files that are there anyway.
    while (!WritesInto(child, folder, {"result", "study.jsonl", "..out", "..err"}) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // some of the result written
    ASSERT_EQ(kill(child, c.signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The process must die of the signal itself; an ordinary exit with a status such as 130 does
    // not pass.
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << WEXITSTATUS(status) << ": "
                                     << ReadFile(folder / "..err");
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(ReadFile(file), "the old result\n");
    std::set<std::string> expected{"result", "..out", "..err"};
    if (c.batch)
        expected.insert("study.jsonl");
    EXPECT_EQ(NamesIn(folder), expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, KswCliInterrupted,
                         ::testing::Values(Interruption{"sweep_SIGINT", SIGINT, false},
                                           Interruption{"sweep_SIGTERM", SIGTERM, false},
                                           Interruption{"sweep_SIGKILL", SIGKILL, false},
                                           Interruption{"batch_SIGINT", SIGINT, true},
                                           Interruption{"batch_SIGTERM", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
