// Names of people, call types and the group are the users' own text: every window that shows
// them shows them as they stand, markup and all, and none of them is read as markup.

#include <QImage>
#include <QLabel>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/roads/RoadsRig.h"

namespace veltrano::test {
namespace {

const char* const kBob = "<b>Bold</b> Bob";
const char* const kObrien = "O'Brien <script>alert(1)</script>";
const char* const kNight = "<u>Night</u> & Day";
const char* const kGroup = "St. Mary's & <i>Partners</i> Clinic";
// An '&' right before markup would mark '<' as the underlined key of a caption.
const char* const kOffice = "Sub &<i>Office</i>";

class UserText : public RoadsTest {
protected:
    UserText() {
        EXPECT_TRUE(InsertPerson(db(), {.id = 1, .name = kBob}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 2, .name = kObrien}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = kNight}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = kOffice, .night = 0}));
        for (int p : {1, 2})
            for (int ctid : {1, 2}) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = p}));
        // March 2010 accepted, each person on every other day.
        for (int d = 1; d <= 31; ++d)
            EXPECT_TRUE(InsertCall(db(), {.date = Ymd{2010, 3, d}, .ctid = 1, .personId = d % 2 + 1}));
        for (int p : {1, 2})
            EXPECT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = p, .year = 2010, .month = 3}));
        reload();
        store.generalSettings.sGroupName = kGroup;
        store.nWorkYear = 2010;
        store.nWorkMonth = 3;
    }
};

// A label that reads its text as markup fails here, whatever it shows.
void ExpectEveryLabelPlain(QWidget* window, const char* name) {
    for (QLabel* l : window->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << name << " " << l->objectName().toStdString();
}

TEST_F(UserText, EveryWindowShowsNamesWithMarkupAsTheyStand) {
    struct Case {
        const char* window;
        std::vector<const char*> names;  // each shown somewhere in the window as it stands
    };
    const Case cases[] = {
        {"frmPeople", {kBob, kObrien, kNight}},
        {"frmEnterCallTypes", {kNight}},
        {"frmSpecialLinks", {kBob, kObrien, kNight}},
        {"frmAlwaysNeverAssign", {kBob, kObrien, kNight}},
        {"frmFormat", {kNight}},
        {"frmLinkDemo", {kNight, kOffice}},
        {"frmCompatibleCallTypes", {kNight, kOffice}},
        {"frmGroupData", {kGroup}},
        {"frmShowVacationEtc", {kBob, kObrien}},
        {"frmShowDates", {kBob, kObrien}},
        {"frmDisplaySchedule", {kGroup}},
        {"frmEdata", {kBob, kObrien}},
        {"frmShowStats", {kBob, kObrien}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = open(c.window);
        if (!window) continue;
        ExpectEveryLabelPlain(window, c.window);
        const QStringList shown = ShownTexts(window);
        for (const char* name : c.names) {
            // Narrow columns shorten a name to their width: its first characters, markup and all.
            const QString literal = QString::fromUtf8(name).left(16);
            const bool found = std::any_of(shown.begin(), shown.end(),
                                           [&](const QString& text) { return text.contains(literal); });
            EXPECT_TRUE(found) << name;
        }
        host.unloadForm(c.window);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(UserText, TheViewersTitleNeverLoadsAPictureNamedInTheGroupName) {
    // A tall picture: a title that loads it would grow to its height.
    const std::filesystem::path picture = dir.path() / "tall.png";
    QImage image(40, 400, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    const std::string group = "<img src=\"" + picture.string() + "\"> Clinic";
    store.generalSettings.sGroupName = group;
    QWidget* viewer = open("frmDisplaySchedule");
    ASSERT_TRUE(viewer);
    auto* title = viewer->findChild<QLabel*>("Label1");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text().toStdString(), group + "  VELTRANO");
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_LT(title->sizeHint().height(), 200);
}

TEST_F(UserText, TheViewersTitleKeepsARightToLeftGroupNameFirst) {
    store.generalSettings.sGroupName = "מחלקה פנימית North";
    QWidget* viewer = open("frmDisplaySchedule");
    ASSERT_TRUE(viewer);
    auto* title = viewer->findChild<QLabel*>("Label1");
    ASSERT_TRUE(title);
    // The title runs left to right, the name isolated at its start.
    EXPECT_FALSE(title->text().isRightToLeft()) << title->text().toStdString();
    EXPECT_EQ(title->text().toStdString(), "\u2068מחלקה פנימית North\u2069  VELTRANO");
}

}  // namespace
}  // namespace veltrano::test
