#pragma once
// The reports tests that print through the program's own Qt printer into PDF files and read them
// back: a listing group, or the calendar tests' month, printed into a folder of its own. The Qt printer measures and draws with
// Qt's fonts, which need the application object; this test program otherwise runs without one, and
// the first suite that prints makes it (StartQtApplication).

#include <gtest/gtest.h>

#include "common/SettingsStore.h"
#include "platform/QtPrinter.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/listings/ListingFixture.h"
#include "support/QtTestApplication.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano::test {

// A listing group on the calendar tests' month, its reports printed into PDF files under `dir`.
// `Base` is the GoogleTest fixture class (::testing::Test or a TestWithParam).
template <class Base>
class ListingPdfPrint : public Base {
public:
    static void SetUpTestSuite() { StartQtApplication(); }

    ListingGroup g;
    TempDir dir;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), g.month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = g.month.context(pc);
};

// The calendar tests' month, its reports printed into PDF files under `dir`.
template <class Base>
class CalendarMonthPdfPrint : public Base {
public:
    static void SetUpTestSuite() { StartQtApplication(); }

    CalendarMonth month;
    TempDir dir;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);
};

}  // namespace veltrano::test
