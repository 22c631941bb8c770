#pragma once
// The parent's side of a write run in a forked child that reports through a pipe, for the tests
// that stop a write at a chosen step and kill it there as a power cut would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::test {

// Reads the one code the child wrote to `readFd` (that it stopped, or finished its write) and
// closes the pipe. Returns the code, 0 when none came.
inline char TakeReport(int readFd) {
    char reported = 0;
    EXPECT_EQ(read(readFd, &reported, 1), 1);
    close(readFd);
    return reported;
}

// Kills the child with SIGKILL and reaps it; a failure when it had ended some other way.
inline void KillAndReap(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

// The report, then the kill: for a child that has nothing more to hold once it has reported.
inline char TakeReportAndKill(int readFd, pid_t child) {
    const char reported = TakeReport(readFd);
    KillAndReap(child);
    return reported;
}

}  // namespace veltrano::test
