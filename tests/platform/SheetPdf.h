#pragma once
// The reports of the sheet rig printed through the program's own Qt printer into PDF files, in a
// folder of their own; the printer tells `questions` where its files went.

#include "common/Clock.h"
#include "platform/QtPrinter.h"
#include "reports/SheetReports.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano::test {

// `Base` is the GoogleTest fixture class (::testing::Test or a TestWithParam).
template <class Base>
class SheetPdfPrint : public Base {
protected:
    TempDir dir;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    FixedClock clock{DateTime{{2009, 9, 14}, 14, 5, 9}};
    QtPrinter printer{dir.path(), clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    SheetReportRig rig{pc};
};

}  // namespace veltrano::test
