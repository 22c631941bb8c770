#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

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

// The column counts code points, as the database does: a name with emoji that the column holds is
// shown whole, and what arrives past the width loses whole letters from its end, so that typing
// into a full box adds nothing, a long paste keeps its beginning, and no letter is cut in part.
TEST(StoreFailure, ABoxCountsItsColumnInCodePointsAndCutsBetweenWholeLetters) {
    const auto a = [](int n) { return QString(n, 'a'); };
    // Five code points in seven units: the name is as long as its column and longer in units.
    const QString nurse = QString::fromUtf8("👩🏽‍⚕️");
    const QString name = a(250) + nurse;
    QLineEdit box;
    LimitToColumn(&box, "PeopleData", "Person");
    box.setText(name);
    EXPECT_EQ(box.text(), name);
    box.setText(a(250) + nurse + "b");
    EXPECT_EQ(box.text(), name);
    QComboBox list;
    list.setEditable(true);
    LimitToColumn(list.lineEdit(), "PeopleData", "Person");
    list.addItems({"Adams", name});
    list.setCurrentIndex(1);
    EXPECT_EQ(list.currentText(), name);

    struct Case {
        const char* what;
        QString before;
        int cursor;
        QString arrives;
        QString after;
        int cursorAfter;
    };
    const Case cases[] = {
        {"a key at the end of a full box", a(255), 255, "k", a(255), 255},
        {"a key inside a full box", a(255), 3, "k", a(255), 3},
        {"a long paste keeps its beginning", a(250), 250, "0123456789", a(250) + "01234", 255},
        {"a paste inside the text", a(250) + "xyz", 250, "0123456789", a(250) + "01xyz", 252},
        {"a pasted joined emoji goes whole", a(250), 250, "x" + nurse, a(250) + "x", 251},
        {"pasted flags go by whole flags", a(250), 250, QString::fromUtf8("🇩🇪🇫🇷🇮🇹"), a(250) + QString::fromUtf8("🇩🇪🇫🇷"),
         258},
        {"a pasted letter goes with its mark", a(253), 253, QString::fromUtf8("xe\u0301"), a(253) + "x", 254},
        {"a mark typed onto the last letter goes alone", a(254) + "e", 255, QString::fromUtf8("\u0301"), a(254) + "e",
         255},
        {"a skin tone typed onto the last emoji goes alone", a(254) + QString::fromUtf8("👩"), 256,
         QString::fromUtf8("🏽"), a(254) + QString::fromUtf8("👩"), 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.setText(c.before);
        EXPECT_EQ(box.text(), c.before);
        box.setCursorPosition(c.cursor);
        box.insert(c.arrives);
        EXPECT_EQ(box.text(), c.after);
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter);
    }
    // Keys typed into a full box change nothing.
    box.setText(a(255));
    QTest::keyClicks(&box, "xyz");
    EXPECT_EQ(box.text(), a(255));
}

}  // namespace
}  // namespace veltrano
