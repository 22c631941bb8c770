// The call type picker: what it offers for a clicked day and entry type, and the pick as the
// request calendar runs it (placement, preselection, Cancel, the activation that follows).

#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "EdataFixture.h"
#include "shell/QtFormHost.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"

namespace veltrano::test {
namespace {

class frmCallTypeTest : public EdataTest {
protected:
    frmCallTypeTest() {
        // 3 SUBSET: a subset night call; 4 OFFICE: a subset night call marked as an office call;
        // 5 HOLIDAY NIGHT: needed on holidays only; 6 a long name. Everyone takes all of them.
        // CLINIC is not needed on holidays.
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "SUBSET", .subset = 1}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "OFFICE", .subset = 1}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 5, .name = "HOLIDAY NIGHT", .neededEachDay = 0}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 6, .name = "A CALL TYPE WITH A VERY LONG NAME INDEED"}));
        EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET AcHol = 1 WHERE CTID = 5"));
        EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET AcHol = 0 WHERE CTID = 2"));
        for (int p = 1; p <= 3; ++p)
            for (int ct = 3; ct <= 6; ++ct) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ct, .personId = p}));
        EXPECT_TRUE(SaveSubsetOption(store, 3, 0, 1));
        EXPECT_TRUE(SaveSubsetOption(store, 4, 0, 11));
    }
    // The working month April 2010 with a holiday on the 14th, as the picker reads it.
    void aprilWithHoliday(int dayAndNight) {
        store.generalSettings.nDayAndNight = dayAndNight;
        InitRequestKinds(store);
        store.nWorkYear = 2010;
        store.nWorkMonth = 4;
        MakeMonthCalendar(store);
        store.monthGeometry.nHolidayCount = 1;
        store.monthGeometry.nHolidayDays.redim({Bounds{0, 1}});
        store.monthGeometry.sHolidayNames.redim({Bounds{0, 1}});
        store.monthGeometry.nHolidayDays[1] = 14;
        store.monthGeometry.nNextHolidayCount = 1;
        store.monthGeometry.nNextHolidayDays.redim({Bounds{0, 1}});
        store.monthGeometry.sNextHolidayNames.redim({Bounds{0, 1}});
        store.monthGeometry.nNextHolidayDays[1] = 3;
        ASSERT_TRUE(LoadActiveCallTypeList(store));
    }
    std::vector<int> offer(int day, int entryType, int personId = 1) {
        auto o = BuildCallTypeOffer(
            store, {.cell = day + store.monthGeometry.nFirstWeekday + 5, .personId = personId, .entryType = entryType});
        EXPECT_TRUE(o);
        std::vector<int> ids;
        for (const CallTypeOption& option : o ? *o : std::vector<CallTypeOption>{}) ids.push_back(option.ctid);
        return ids;
    }
    // Runs `during` on the picker once it is shown modally.
    void whenPickerShows(std::function<void(frmCallType*)> during) {
        QTimer::singleShot(0, [this, during] {
            auto* picker = host.loaded<frmCallType>("frmCallType");
            EXPECT_TRUE(picker);
            if (picker) during(picker);
        });
    }
};

TEST_F(frmCallTypeTest, TheOfferFollowsTheEntryTypeAndTheDay) {
    struct Case {
        const char* name;
        int dayAndNight;
        int day;
        int entryType;  // with K = 6 (7 with day and night)
        std::vector<int> offered;
    } cases[] = {
        {"specific call: both kinds, office subset types only", 0, 13, 6, {1, 2, 4, 6}},
        {"night call", 1, 13, 7, {1, 4, 6}},
        {"day work", 1, 13, 8, {2}},
        {"add subset call: subset types only", 0, 13, 7, {3, 4}},
        {"add subset call with day and night", 1, 13, 9, {3, 4}},
        {"a holiday of the working month", 0, 14, 6, {1, 4, 5, 6}},
        {"a holiday of the next month is judged by its weekday", 0, 33, 6, {1, 2, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aprilWithHoliday(c.dayAndNight);
        EXPECT_EQ(offer(c.day, c.entryType), c.offered);
    }
    EXPECT_EQ(offer(13, 6, 0), std::vector<int>{});  // no person
    auto o =
        BuildCallTypeOffer(store, {.cell = 13 + store.monthGeometry.nFirstWeekday + 5, .personId = 1, .entryType = 6});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->back().caption, "A CALL TYPE WITH A VERY LONG N");
}

// An option shows the first 30 letters of its name, each whole, however many bytes they take.
TEST_F(frmCallTypeTest, AnOptionShowsTheFirstThirtyWholeLettersOfItsName) {
    const struct {
        int ctid;
        const char* name;
        const char* caption;
    } cases[] = {
        {7, "Médecin de garde à l'hôpital général", "Médecin de garde à l'hôpital g"},
        {8, "夜間当直の救急外来と病棟と手術室と集中治療室の当番表を作成する係",
         "夜間当直の救急外来と病棟と手術室と集中治療室の当番表を作成す"},
        {9, "Night call on the ward 👩🏽‍⚕️ and the team", "Night call on the ward 👩🏽‍⚕️ and t"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = c.ctid, .name = c.name}));
        EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = c.ctid, .personId = 1}));
    }
    aprilWithHoliday(0);
    auto o =
        BuildCallTypeOffer(store, {.cell = 13 + store.monthGeometry.nFirstWeekday + 5, .personId = 1, .entryType = 6});
    ASSERT_TRUE(o);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto option =
            std::find_if(o->begin(), o->end(), [&](const CallTypeOption& x) { return x.ctid == c.ctid; });
        ASSERT_NE(option, o->end());
        EXPECT_EQ(option->caption, c.caption);
    }
}

TEST_F(frmCallTypeTest, ThePickFromTheRequestCalendar) {
    ASSERT_TRUE(openEdata());  // April 2010
    select("cboEdata2", 5);    // "Assign specific call"
    const int monday = cellOf(12);

    // Cancel: the cell is unchecked again and the day keeps its entry.
    int shownOptions = -1;
    whenPickerShows([&](frmCallType* picker) {
        shownOptions = picker->nOptionCount;
        EXPECT_EQ(picker->windowTitle(), "SELECT CALL TYPE");
        // A Monday opens the picker over the right-hand side of the calendar.
        EXPECT_NEAR(picker->x(), edata->x() + 8000.0 / 15360 * edata->width(), 2);
        EXPECT_TRUE(picker->optCallType[0]->isChecked());  // nothing chosen yet: the first
        picker->findChild<QPushButton*>("cmdCancel")->click();
    });
    clickDay(12);
    EXPECT_EQ(shownOptions, 4);
    EXPECT_FALSE(cell(monday).checked);
    EXPECT_EQ(cell(monday).sCellEntries, RequestCell::Blank());
    EXPECT_FALSE(loaded("frmCallType"));

    // OK on the second option writes its CTID; the next pick preselects it.
    whenPickerShows([](frmCallType* picker) {
        picker->optCallType[1]->click();
        picker->findChild<QPushButton*>("cmdOK")->click();
    });
    clickDay(12);
    EXPECT_TRUE(cell(monday).checked);
    EXPECT_EQ(cell(monday).sCellEntries, "    1002    ");
    EXPECT_EQ(edata->nCallTypeAssigned, 2);
    bool preselected = false;
    whenPickerShows([&](frmCallType* picker) {
        preselected = picker->optCallType[1]->isChecked() && picker->nSelectedCTID == 2;
        picker->findChild<QPushButton*>("cmdCancel")->click();
    });
    clickDay(13);
    EXPECT_TRUE(preselected);

    // The activation that follows the picker reloads nothing; the next return does.
    ASSERT_TRUE(InsertRequest(db(), {.date = Ymd{2010, 4, 20}, .personId = 2, .text = "3           "}));
    const int k = edata->calendar().windowDay(cellOf(20));
    activate(host.widget("frmVT00_Menu"));
    activate(edata);
    EXPECT_EQ(store.sRequestGrid(k, 2), RequestCell::Blank());
    activate(host.widget("frmVT00_Menu"));
    activate(edata);
    EXPECT_EQ(store.sRequestGrid(k, 2), "3           ");
    EXPECT_TRUE(cell(monday).checked);  // the cells are kept
}

TEST_F(frmCallTypeTest, TheOwnerStaysOpenUnderItsPickerAndKeepsEveryRequest) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 2);  // "Not available"
    clickDay(7);
    select("cboEdata2", 5);  // "Assign specific call"
    // The owner's OK pressed while its picker is open, as a screen reader or an automation tool can
    // press it; then the picker's OK.
    bool ownerStayed = false;
    whenPickerShows([&](frmCallType* picker) {
        edata->cmdEnterAndExit->click();
        ownerStayed = loaded("frmEdata");
        picker->optCallType[1]->click();
        picker->cmdOK->click();
    });
    clickDay(12);
    EXPECT_TRUE(ownerStayed);
    ASSERT_TRUE(loaded("frmEdata"));
    EXPECT_EQ(cell(cellOf(12)).sCellEntries, "    1002    ");
    press("cmdEnterAndExit");
    EXPECT_FALSE(loaded("frmEdata"));
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl WHERE DateRA = '2010-04-07' AND ReqAssn = '3           '"),
              1);
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl WHERE DateRA = '2010-04-12' AND ReqAssn = '    1002    '"),
              1);
}

TEST_F(frmCallTypeTest, ManyTypesScrollAndTheSelectedOneIsInView) {
    for (int ct = 7; ct <= 26; ++ct) {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = ct, .name = "TYPE " + std::to_string(ct)}));
        ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = ct, .personId = 1}));
    }
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 5);
    edata->nCallTypeAssigned = 26;
    bool checked = false;
    whenPickerShows([&](frmCallType* picker) {
        ASSERT_EQ(picker->nOptionCount, 24);
        QScrollBar* bar = picker->VScroll1;
        EXPECT_TRUE(bar->isVisible());
        QRadioButton* last = picker->optCallType.back();
        EXPECT_TRUE(last->isChecked());
        EXPECT_TRUE(last->isVisible());
        EXPECT_FALSE(picker->optCallType.front()->isVisible());
        // One position beyond the last full page.
        int shown = 0;
        for (QRadioButton* o : picker->optCallType) shown += o->isVisible() ? 1 : 0;
        EXPECT_EQ(bar->maximum(), 24 - shown + 1);
        bar->setValue(bar->maximum());
        EXPECT_EQ(picker->optCallType[static_cast<std::size_t>(bar->maximum()) + shown - 2]->isVisible(), true);
        EXPECT_FALSE(picker->optCallType[static_cast<std::size_t>(bar->maximum()) - 1]->isVisible());
        checked = true;
        picker->findChild<QPushButton*>("cmdCancel")->click();
    });
    clickDay(12);
    EXPECT_TRUE(checked);
}

TEST_F(frmCallTypeTest, AShortOfferCoversNoMoreOfTheCalendarThanItsRowsAndButtons) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 5);
    // The calendar as it stands on a 1024 x 768 and on a 1280 x 1024 screen.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        edata->resize(size);
        bool looked = false;
        whenPickerShows([&](frmCallType* picker) {
            looked = true;
            ASSERT_EQ(picker->nOptionCount, 4);
            EXPECT_FALSE(picker->VScroll1->isVisible());
            int lowest = picker->findChild<QPushButton*>("cmdCancel")->geometry().bottom();
            for (QRadioButton* o : picker->optCallType) {
                EXPECT_TRUE(o->isVisible());
                lowest = std::max(lowest, o->geometry().bottom());
            }
            const int row = picker->optCallType[0]->height();
            // Below the lowest control no more than a row's margin stays empty.
            EXPECT_LE(picker->height() - lowest, 2 * row);
            // Still the full design width, and the rows keep their height at this scale.
            EXPECT_NEAR(picker->width(), 4935.0 / 15360 * edata->width(), 2);
            EXPECT_NEAR(row, 300.0 / 11520 * edata->height(), 2);
            picker->findChild<QPushButton*>("cmdCancel")->click();
        });
        clickDay(12);
        EXPECT_TRUE(looked);
    }
}

}  // namespace
}  // namespace veltrano::test
