#pragma once
// A write run in a forked child that reports through a pipe and then waits to be killed, for the
// tests that stop a write at a chosen step (or hold a folder) and kill it there as a power cut would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::test {

// A forked child and the read end of the pipe it reports on.
struct ReportingChild {
    pid_t pid = -1;
    int reportFd = -1;
};

// In the child: waits until it is killed.
[[noreturn]] inline void WaitToBeKilled() {
    for (;;) pause();
}

// Forks a child that runs `body(reportFd)`, the write end of its report pipe, and then waits to be
// killed (KillAndReap); it never returns to the test. What the body holds goes when it returns: a
// body that must hold a lock or an open write until the kill ends in WaitToBeKilled(). The child
// dies with the test program too, so that one that crashes or times out leaves no child holding a
// folder's lock. Returns the child and the pipe's read end; a failure, and no child, when the fork
// failed.
template <class Body>
ReportingChild ForkReportingChild(Body&& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for the child";
        return {};
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Killed when the thread that forked ends; a parent that ended before this line took
        // effect has already handed the child to another process.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        body(fds[1]);
        WaitToBeKilled();
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        ADD_FAILURE() << "no child forked";
        return {};
    }
    return {child, fds[0]};
}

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
inline char TakeReportAndKill(const ReportingChild& child) {
    const char reported = TakeReport(child.reportFd);
    KillAndReap(child.pid);
    return reported;
}

}  // namespace veltrano::test
