#pragma once
// Writes for the user (FileOps::writeWhole) stopped by a kill before they take their name, as a
// crash or a power cut would stop them, so that a test finds the part file such a stop leaves; and
// the process's file-creation mask set for one scope.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "store/db/FileOps.h"
#include "support/KilledChild.h"

namespace veltrano::test {

// Sets the process's file-creation mask for one scope: files made meanwhile get 0666 & ~mask.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_old;
};

// The names in `folder`.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs writeWhole of `file` in a forked child that is killed once its bytes are written, flushed
// and about to take the name. Returns the name of the part file it left beside `file`; empty, and
// a failure, when it left none or more than one.
inline std::string PartFileOfAStoppedWrite(const std::filesystem::path& file, WrittenFileMode mode) {
    class StopBeforeRename final : public FileOps {
    public:
        explicit StopBeforeRename(int reportFd) : m_reportFd(reportFd) {}

    protected:
        Status before(FileStep step, const std::filesystem::path&) override {
            if (step != FileStep::Rename) return Ok();
            constexpr char kStopped = 's';
            (void)!write(m_reportFd, &kStopped, 1);
            WaitToBeKilled();
        }

    private:
        int m_reportFd;
    };
    const std::set<std::string> before = NamesIn(file.parent_path());
    const ReportingChild child = ForkReportingChild([&](int reportFd) {
        StopBeforeRename ops(reportFd);
        (void)ops.writeWhole(file, std::string(5000, 'p'), /*replace=*/true, mode);
    });
    if (child.pid < 0) return {};
    EXPECT_EQ(TakeReportAndKill(child), 's') << "the write was not stopped";
    std::string left;
    for (const std::string& name : NamesIn(file.parent_path())) {
        if (before.count(name)) continue;
        EXPECT_TRUE(left.empty()) << "more than one file left: " << left << ", " << name;
        left = name;
    }
    EXPECT_FALSE(left.empty()) << "no part file left";
    return left;
}

}  // namespace veltrano::test
