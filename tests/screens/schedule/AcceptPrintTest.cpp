// "Accept and print schedule": the month is stored first and printed after the commit as one
// document, the schedule report and then the calendars on a new page; a printer that cannot be
// read keeps the acceptance; a store that refuses prints nothing and keeps the window.

#include <QRegularExpression>

#include "engine/generate/GenerationRun.h"
#include "platform/QtPrinter.h"
#include "screens/schedule/ReviewFixture.h"
#include "support/PdfTools.h"

namespace veltrano::test {
namespace {

using AcceptPrintTest = ReviewTest;

TEST_F(AcceptPrintTest, TheReportAndTheCalendarsFormOneDocumentAfterTheCommit) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 4);
    ASSERT_TRUE(r);
    // A refused write: nothing is stored, nothing printed, the window stays for another try.
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON MonthStat BEGIN SELECT RAISE(ABORT, 'disk "
                        "full'); END"));
    press(in<QPushButton>(r, "cmdAccept"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Schedule not stored: ", 0), 0u) << messages()[0];
    EXPECT_NE(messages()[0].find("disk full"), std::string::npos) << messages()[0];
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(printer.operations(), 0);
    EXPECT_EQ(rows("Call"), 0);
    ASSERT_EQ(review(), r);
    EXPECT_FALSE(r->bAccepted);

    // Once the trigger is dropped, the same window accepts: all 30 April days are stored as valid
    // and the window unloads.
    ASSERT_TRUE(ExecSql(db(), "DROP TRIGGER refuse"));
    questions.clear();
    press(in<QPushButton>(r, "cmdAccept"));
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_EQ(rows("Call", "DataValid = 1"), 30);
    EXPECT_EQ(printer.documentsEnded(), 1);
    // One NewPage operation within one ended document puts the calendars on page 2, after the
    // report text.
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 1);
    const std::string dump = printer.dump();
    const auto report = dump.find("NO RULE VIOLATIONS");
    const auto calendar = dump.find("NIGHT P");
    ASSERT_NE(report, std::string::npos) << dump;
    ASSERT_NE(calendar, std::string::npos) << dump;
    EXPECT_LT(report, calendar);
    EXPECT_NE(dump.find("== document 1 page 2"), std::string::npos);
}

TEST_F(AcceptPrintTest, APrinterThatCannotBeReadKeepsTheAcceptance) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 4);
    ASSERT_TRUE(r);
    // Reading the font name fails only after the store has committed, so the 30 rows remain, while
    // no document is ended and the window still closes.
    printer.failOn(PrinterOp::FontName, Error{482, "Printer offline"});
    press(in<QPushButton>(r, "cmdAccept"));
    ASSERT_EQ(messages(), std::vector<std::string>{"Printer error 'Printer offline'"});
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_EQ(rows("Call", "DataValid = 1"), 30);
    EXPECT_EQ(printer.documentsEnded(), 0);
}

TEST_F(AcceptPrintTest, ThroughTheQtPrinterAPdfOfTheMonth) {
    // This builds the context chain over a QtPrinter that writes PDFs into the test directory, and
    // registers the review form against it. The factory captures the local pdfSc by reference, so
    // only windows made within this test can use it.
    QtPrinter pdf{dir.path(), clock, &questions};
    PrintContext pdfPrint{pdf, questions, settings, "Arial", false};
    ReportContext pdfReports{pdfPrint, store, app.tables, clock};
    ShellContext pdfCtx = shellOver(pdfReports);
    ScheduleContext pdfSc{pdfCtx};
    host.registerForm("frmAcceptSchedule", [&pdfSc] { return new frmAcceptSchedule(pdfSc); });
    group(3);
    store.nWorkYear = 2010;
    store.nWorkMonth = 4;
    store.options.nStartDay = -30;
    store.options.nFinishDay = 62;
    pdfSc.session.bInteractiveRun = -1;
    auto made = StartScheduling(pdfSc.session, questions);
    ASSERT_TRUE(made && *made);
    ASSERT_TRUE(forms.ShowForm("frmAcceptSchedule", 2));
    frmAcceptSchedule* r = review();
    ASSERT_TRUE(r);
    activate(r);
    press(in<QPushButton>(r, "cmdAccept"));
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_EQ(rows("Call", "DataValid = 1"), 30);
    ASSERT_FALSE(pdf.lastFile().empty()) << (messages().empty() ? "" : messages().front());
    // pdftotext with -layout keeps the columns apart with runs of blanks, which is why the
    // patterns match " +" between words.
    const QString text = QString::fromStdString(test::PdfTool("pdftotext", pdf.lastFile(), {"-layout"}));
    EXPECT_TRUE(text.contains(QRegularExpression("VELTRANO +APRIL, +2010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Scheduling options:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("APRIL 2010"))) << text.toStdString();
    host.unloadForm("frmSchedulingOptions");
    settle();
}

}  // namespace
}  // namespace veltrano::test
