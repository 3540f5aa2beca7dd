#include "display/RemovedOnSignal.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RemovedOnSignalTest : public ::testing::TestWithParam<int> {
protected:
    ScratchFolder scratch{"ksw-signal"};
    const fs::path folder = scratch.Path();
};

// A process that holds a guarded part file and a file of its own, and waits: the signal removes
// the part file, leaves the other, and ends the process as the signal's default action does.
TEST_P(RemovedOnSignalTest, TheSignalRemovesTheFileAndEndsTheProgram)
{
    const int signal = GetParam();
    const fs::path part = folder / ".result.csv.1-0.part", kept = folder / "kept.csv";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const RemovedOnSignal guard(part.string());
        std::ofstream(part) << "half a result";
        std::ofstream(kept) << "kept";
        if (write(ready[1], "r", 1) != 1)
            _exit(2);
        pause();
        _exit(3);
    }
    close(ready[1]);
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(fs::exists(part));
    EXPECT_TRUE(fs::exists(kept));
}

// The signals' actions are the program's own again once no file is guarded; one the program
// ignores stays ignored while files are guarded.
TEST_P(RemovedOnSignalTest, TheProgramsOwnActionsStay)
{
    const int signal = GetParam();
    const auto action = [signal] {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        return current.sa_handler;
    };
    ASSERT_EQ(action(), SIG_DFL);
    {
        const RemovedOnSignal first((folder / "a").string());
        {
            const RemovedOnSignal second((folder / "b").string());
            EXPECT_NE(action(), SIG_DFL);
        }
        EXPECT_NE(action(), SIG_DFL) << "the first file is still guarded";
    }
    EXPECT_EQ(action(), SIG_DFL);

    std::signal(signal, SIG_IGN);
    {
        const RemovedOnSignal guard((folder / "c").string());
        EXPECT_EQ(action(), SIG_IGN);
    }
    EXPECT_EQ(action(), SIG_IGN);
    std::signal(signal, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, RemovedOnSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

} // namespace
