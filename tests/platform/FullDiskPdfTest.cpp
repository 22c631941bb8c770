#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/SheetPdf.h"
#include "store/setup/CallTypeGroups.h"
#include "support/PdfTools.h"

// Every report printed onto a disk that is full for its PDF files: no file is left that is not a
// whole PDF, the user is told why in plain words, and never that the report was saved. The full
// disk is a file-size limit of the process (writes past it fail with EFBIG, as SIGXFSZ is ignored),
// set once the store has written all it needs.

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// No file of the process grows past `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit narrow = m_old;
        narrow.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &narrow) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

using FullDiskPdfTest = test::SheetPdfPrint<::testing::TestWithParam<test::SheetReport>>;

TEST_P(FullDiskPdfTest, NoBrokenFileIsLeftAndNoneIsCalledSaved) {
    std::optional<FileSizeLimit> limit;
    rig.beforePrint = [&] {
        // The statistics reports bring the call type groups up to date in the store first; done
        // here, so that only the printed files meet the full disk.
        ASSERT_TRUE(LoadAllPeople(rig.ds) && LoadCallTypeList(rig.ds) && LoadEqualCodes(rig.ds) &&
                    BuildCallTypeGroups(rig.ds));
        limit.emplace(1024);
    };
    rig.groupName = "Lakes Group";
    rig.print(GetParam());
    ASSERT_TRUE(limit && limit->set());
    limit.reset();

    bool toldWhy = false;
    for (const auto& shown : questions.shown()) {
        EXPECT_EQ(shown.text.find("saved"), std::string::npos) << shown.text;
        toldWhy = toldWhy || shown.text.find("not enough room for it on the disk") != std::string::npos;
    }
    EXPECT_TRUE(toldWhy);
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_TRUE(printer.lastFile().empty()) << printer.lastFile();
    if (fs::exists(dir.path() / "Reports"))
        for (const auto& entry : fs::directory_iterator(dir.path() / "Reports")) {
            const std::string info = test::PdfTool("pdfinfo", entry.path());
            EXPECT_FALSE(info.starts_with("!failed")) << entry.path() << " is no whole PDF: " << info;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryReport, FullDiskPdfTest,
                         ::testing::Values(test::SheetReport::Individual, test::SheetReport::MonthStatistics,
                                           test::SheetReport::CumulativeStatistics, test::SheetReport::RequestDates,
                                           test::SheetReport::RequestTabulation, test::SheetReport::RunReport,
                                           test::SheetReport::StatisticsWindow, test::SheetReport::PreScheduleNumbers,
                                           test::SheetReport::Daily, test::SheetReport::Weekly,
                                           test::SheetReport::Calendar),
                         [](const auto& info) { return std::string(test::SheetReportName(info.param)); });

}  // namespace
}  // namespace veltrano
