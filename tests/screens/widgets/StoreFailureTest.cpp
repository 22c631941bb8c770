#include <gtest/gtest.h>

#include <QLineEdit>

#include "screens/widgets/StoreFailure.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

TEST(StoreFailure, TheWordsComeFirstAndTheDatabasesTextBelowThem) {
    test::ScriptedQuestions questions;
    EXPECT_TRUE(ReportStoreFailure(questions, "The holidays could not be saved.", Ok()));
    EXPECT_TRUE(questions.shown().empty());

    const Error engine{19, "CHECK constraint failed: length(\"HolidayName\") <= 255"};
    EXPECT_FALSE(ReportStoreFailure(questions, "The holidays could not be saved.", Status(engine), "HOLIDAYS"));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text,
              "The holidays could not be saved.\n\nCHECK constraint failed: length(\"HolidayName\") <= 255");
    EXPECT_EQ(questions.shown()[0].title, "HOLIDAYS");
    EXPECT_EQ(questions.shown()[0].icon, Questions::Critical);
    // An error without a text of its own leaves the words alone.
    EXPECT_EQ(StoreFailureText("The call type could not be saved.", Error{}), "The call type could not be saved.");
}

TEST(StoreFailure, ABoxTakesTheLengthOfItsColumn) {
    EXPECT_EQ(StoredTextLength("Holidays", "HolidayName"), 255);
    EXPECT_EQ(StoredTextLength("CallTypeData", "CTName"), 255);
    EXPECT_EQ(StoredTextLength("ReqAssnTbl", "ReqAssn"), 12);
    QLineEdit box;
    LimitToColumn(&box, "PeopleData", "Person");
    box.setText(QString(300, 'x'));
    EXPECT_EQ(box.text().size(), 255);
}

}  // namespace
}  // namespace veltrano
