// The tests' forked children die with the test program that forked them: one that crashes or times
// out leaves no child behind holding a data folder's lock.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/KilledChild.h"

namespace veltrano {
namespace {

TEST(KilledChild, DiesWithTheProgramThatForkedIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // A test program that forks its child, hears from it (it waits now to be killed) and then
        // ends, as a crash would end it.
        close(fds[0]);
        const test::ReportingChild child = test::ForkReportingChild([](int reportFd) {
            (void)!write(reportFd, "w", 1);
        });
        if (test::TakeReport(child.reportFd) != 'w') _exit(1);
        (void)!write(fds[1], &child.pid, sizeof child.pid);
        _exit(0);
    }
    close(fds[1]);
    pid_t child = -1;
    ASSERT_EQ(read(fds[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    ASSERT_GT(child, 0);

    // The child is no longer ours to reap: its end is watched through a descriptor of the process.
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (watch < 0) {
        EXPECT_EQ(errno, ESRCH);  // ended and reaped already
        return;
    }
    pollfd ended{watch, POLLIN, 0};
    const bool died = poll(&ended, 1, 10000) == 1;
    close(watch);
    EXPECT_TRUE(died) << "the child outlived the program that forked it";
    if (!died) kill(child, SIGKILL);
}

}  // namespace
}  // namespace veltrano
