#pragma once
// The parent's side of a write run in a forked child that reports through a pipe, for the tests
// that stop a write at a chosen step and kill it there as a power cut would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::test {

// Reads the one code the child wrote to `readFd` (that it stopped, or finished its write), closes
// the pipe, kills the child with SIGKILL and reaps it. Returns the code, 0 when none came.
inline char TakeReportAndKill(int readFd, pid_t child) {
    char reported = 0;
    EXPECT_EQ(read(readFd, &reported, 1), 1);
    close(readFd);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return reported;
}

}  // namespace veltrano::test
