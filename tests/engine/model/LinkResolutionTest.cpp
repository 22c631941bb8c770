/*
 * Checks the links the model build writes between call types on consecutive days. A link from type
 * c on day d to type t is stored as forward t on (d, c) and back c on (d + 1, t), and
 * ExpectLinksInPairs confirms both halves after every build. One test pins the four conflict texts
 * and one shows which weekday or holiday field picks the target. The rest let two types claim one
 * target, to see which keeps each step, which conflicts become setup messages and when progress
 * lines are posted.
 */
#include <gtest/gtest.h>

#include "engine/ModelTestSupport.h"
#include "engine/model/LinkResolution.h"

namespace veltrano::test {
namespace {

GroupPerson Person(int id, const std::string& name) {
    GroupPerson p;
    p.id = id;
    p.name = name;
    return p;
}

// Every forward link has its back link and the other way round; the window's ends carry none.
void ExpectLinksInPairs(const SessionRig& rig) {
    const auto& m = rig.session.model;
    for (int c = 1; c <= m.NCT; ++c) {
        EXPECT_EQ(rig.attr(kFirstModelDay, kSlotLinkBack, c), 0);
        EXPECT_EQ(rig.attr(m.lastWindowDay(), kSlotLinkForward, c), 0);
        for (int d = kFirstModelDay; d < m.lastWindowDay(); ++d) {
            const int t = rig.attr(d, kSlotLinkForward, c);
            if (t != 0) {
                EXPECT_EQ(rig.attr(d + 1, kSlotLinkBack, t), c) << "day " << d << " type " << c;
            }
            const int b = rig.attr(d + 1, kSlotLinkBack, c);
            if (b != 0) {
                EXPECT_EQ(rig.attr(d, kSlotLinkForward, b), c) << "day " << d + 1 << " type " << c;
            }
        }
    }
}

// The texts are compared character for character, doubled spaces included. In the conflict test
// below they match, in order, both types working, only the holder, only the claimer, and neither.
TEST(LinkResolution, ConflictMessagesReadExactly) {
    EXPECT_EQ(DuplicateLinkMessage("E", "T", "C", true),
              "Rule Violation - Duplicate link. 'E' (active) to 'T'  exists,  'C' (active) to 'T'  omitted. ");
    EXPECT_EQ(InactiveLinkOmittedMessage("E", "T", "C"),
              "Link  -  'E' (active) to 'T'  exists  'C'(inactive) to 'T'  omitted. ");
    EXPECT_EQ(LinkReplacedMessage("E", "T", "C"),
              "Link change -  'E' (inactive) to 'T'  replaced by  'C'(active) to 'T' ");
    EXPECT_EQ(DuplicateLinkMessage("E", "T", "C", false),
              "Rule Violation - Duplicate link. 'E' (inactive) to 'T'  exists,  'C' (inactive) to 'T'  omitted. ");
}

// The link from a day to the next is chosen by the next day's weekday and holidays. Type 1 links
// to a different target type per field, so the target shows which field was used.
TEST(LinkResolution, HolidayFieldsChooseTheTargetBeforeTheWeekdayField) {
    // Each field points to its own target type; fields 13 to 19 all point to type 2, so a link to
    // 2 means no holiday field was taken.
    enum Target { kNone = 0, kWeekday = 2, kHolidayField = 3, kMonHolField = 4, kThuFriField = 5, kInactive = 6 };
    struct Case {
        const char* what;
        int year, month;
        std::vector<Ymd> holidays;
        int k;  // the step from model day k to k + 1
        int ltueHol, ltueMonHol, lthuHol, lthuAndFriHol;
        int expected;
    };
    // September 2024: Monday the 2nd, Tuesday the 3rd, Thursday the 12th, Friday the 13th.
    // May 2024 (31 days): its window ends on Thursday June 27 (day 58).
    const std::vector<Case> cases = {
        {"Monday holiday, LTueMonHol set", 2024, 9, {{2024, 9, 2}}, 2, 0, kMonHolField, 0, 0, kMonHolField},
        {"Monday holiday, LTueMonHol 0", 2024, 9, {{2024, 9, 2}}, 2, 0, 0, 0, 0, kWeekday},
        {"Monday holiday, LTueMonHol inactive", 2024, 9, {{2024, 9, 2}}, 2, 0, kInactive, 0, 0, kWeekday},
        {"Monday and Tuesday holidays", 2024, 9, {{2024, 9, 2}, {2024, 9, 3}}, 2, kHolidayField, kMonHolField, 0, 0,
         kHolidayField},
        {"both holidays, LTueHol 0", 2024, 9, {{2024, 9, 2}, {2024, 9, 3}}, 2, 0, kMonHolField, 0, 0, kMonHolField},
        {"both holidays, LTueHol inactive", 2024, 9, {{2024, 9, 2}, {2024, 9, 3}}, 2, kInactive, kMonHolField, 0, 0,
         kMonHolField},
        {"both holidays, neither field", 2024, 9, {{2024, 9, 2}, {2024, 9, 3}}, 2, 0, 0, 0, 0, kWeekday},
        {"Tuesday holiday alone", 2024, 9, {{2024, 9, 3}}, 2, kHolidayField, kMonHolField, 0, 0, kHolidayField},
        {"no holiday", 2024, 9, {}, 2, kHolidayField, kMonHolField, 0, 0, kWeekday},
        {"Thursday and Friday holidays", 2024, 9, {{2024, 9, 12}, {2024, 9, 13}}, 11, 0, 0, kHolidayField,
         kThuFriField, kThuFriField},
        {"Thursday holiday alone", 2024, 9, {{2024, 9, 12}}, 11, 0, 0, kHolidayField, kThuFriField, kHolidayField},
        {"Thursday holiday, field 0", 2024, 9, {{2024, 9, 12}}, 11, 0, 0, 0, kThuFriField, kWeekday},
        {"Thursday holiday on the window's last day", 2024, 5, {{2024, 6, 27}, {2024, 6, 28}}, 57, 0, 0,
         kHolidayField, kThuFriField, kWeekday},
    };
    // Step 2 to 3 is Monday to Tuesday: a Tuesday holiday takes LTueHol first, then a Monday
    // holiday takes LTueMonHol, and a zero or inactive field falls through. Step 11 to 12 reaches
    // Thursday, where Thursday and Friday holidays together take LThuAndFriHol and Thursday alone
    // takes LThuHol. On the window's last day no holiday field is taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupBuilder g(c.year, c.month);
        auto from = NightCallType(1, "FROM");
        for (int f = 13; f <= 19; ++f) from.setField(f, kWeekday);
        from.LTueHol = c.ltueHol;
        from.LTueMonHol = c.ltueMonHol;
        from.LThuHol = c.lthuHol;
        from.LThuAndFriHol = c.lthuAndFriHol;
        g.callType(from);
        g.callType(NightCallType(2, "WEEKDAY")).callType(NightCallType(3, "HOLIDAY"));
        g.callType(NightCallType(4, "MONHOL")).callType(NightCallType(5, "THUFRI"));
        auto inactive = NightCallType(6, "INACTIVE");
        // CWActive 0 makes type 6 inactive, so a field pointing to it is passed over.
        inactive.CWActive = 0;
        g.callType(inactive);
        g.person(Person(1, "ANN"));
        for (const auto& h : c.holidays) g.holiday(h);
        g.load();
        SessionRig rig(g.store());
        rig.build();
        EXPECT_EQ(rig.attr(c.k, kSlotLinkForward, 1), c.expected);
        if (c.expected != kNone) {
            EXPECT_EQ(rig.attr(c.k + 1, kSlotLinkBack, c.expected), 1);
        }
        ExpectLinksInPairs(rig);
    }
}

// Two call types link every day to the same target; which one keeps a day depends on which of
// them works on it. September 2024: Saturdays are 7, 14, 21, 28.
TEST(LinkResolution, ConflictsKeepTheWorkingTypeAndRecordDuplicatesOncePerPairOfWeekdays) {
    // Both types point every weekday field at TARGET, so every step has two claimants, and only
    // their Saturday working differs per case. Type 1 keeps every other step, and a Saturday goes
    // to type 2 only when type 2 alone works.
    struct Case {
        const char* what;
        int firstWorksSaturday, secondWorksSaturday;
        int saturdayHolder;
        const char* saturdayMessage;  // "": nothing on the progress list for a Saturday
        bool saturdayRecorded;
    };
    const std::string A = DuplicateLinkMessage("FIRST", "TARGET", "SECOND", true);
    const std::string B = InactiveLinkOmittedMessage("FIRST", "TARGET", "SECOND");
    const std::string C = LinkReplacedMessage("FIRST", "TARGET", "SECOND");
    const std::string D = DuplicateLinkMessage("FIRST", "TARGET", "SECOND", false);
    const Case cases[] = {
        {"both work", 1, 1, 1, A.c_str(), true},
        {"only the holder works", 1, 0, 1, B.c_str(), false},
        {"only the claimer works", 0, 1, 2, C.c_str(), false},
        {"neither works", 0, 0, 1, D.c_str(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupBuilder g(2024, 9);
        auto first = NightCallType(1, "FIRST");
        auto second = NightCallType(2, "SECOND");
        for (int f = 13; f <= 19; ++f) {
            first.setField(f, 3);
            second.setField(f, 3);
        }
        first.AcSat = c.firstWorksSaturday;
        second.AcSat = c.secondWorksSaturday;
        g.callType(first).callType(second).callType(NightCallType(3, "TARGET")).person(Person(1, "ANN"));
        g.load();

        SessionRig rig(g.store());
        // -1 makes the build post progress lines; the quiet-run test compares this against the
        // default.
        rig.session.bInteractiveRun = -1;
        rig.build();
        ExpectLinksInPairs(rig);
        // A step counts as a Saturday when its first day's weekday attribute is 7; the losing type
        // has no forward link on that step.
        for (int d = kFirstModelDay; d < 57; ++d) {
            const bool saturday = rig.attr(d, kSlotWeekday, 1) == 7;
            const int holder = saturday ? c.saturdayHolder : 1;
            EXPECT_EQ(rig.attr(d + 1, kSlotLinkBack, 3), holder) << d;
            EXPECT_EQ(rig.attr(d, kSlotLinkForward, holder), 3) << d;
            EXPECT_EQ(rig.attr(d, kSlotLinkForward, 3 - holder), 0) << d;
        }

        // Every weekday pair of the month's own days is recorded once; Saturdays by the case.
        std::vector<std::string> expected;
        const char* names[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
        // One setup line is kept per weekday pair of days 1 to 7, from Sunday to Monday through
        // Saturday to Sunday, where names[d % 7] wraps 7 to 0.
        for (int d = 1; d <= 7; ++d) {  // the 1st is a Sunday
            const bool saturday = d == 7;
            if (saturday && !c.saturdayRecorded) continue;
            expected.push_back((saturday ? std::string(c.saturdayMessage) : A) + names[d - 1] + " to " + names[d % 7]);
        }
        EXPECT_EQ(rig.session.model.sSetupMessages, expected);
        EXPECT_EQ(rig.session.model.sLinkSetupMessages, expected);

        // One progress line per conflict, every day of the window, with its days.
        ASSERT_EQ(rig.progress.size(), 83u);
        EXPECT_EQ(rig.progress.front(), A + "Days -26 to -25");
        EXPECT_EQ(rig.progress[30], A + "Days  4 to  5");
        EXPECT_EQ(rig.progress[33], std::string(c.saturdayMessage) + "Days  7 to  8");
        EXPECT_EQ(rig.progress.back(), std::string(c.saturdayMessage) + "Days  56 to  57");  // a Saturday
    }
}

// With only LWed set, the two types clash on each Tuesday-to-Wednesday step, 12 of them in the
// window, yet this yields one setup entry. Both runs dump the same model, and only the loud run
// posts progress.
TEST(LinkResolution, QuietRunsRecordTheSameEntriesWithoutProgressLines) {
    GroupBuilder g(2024, 9);
    auto first = NightCallType(1, "FIRST");
    auto second = NightCallType(2, "SECOND");
    first.LWed = 3;
    second.LWed = 3;
    g.callType(first).callType(second).callType(NightCallType(3, "TARGET")).person(Person(1, "ANN")).load();

    SessionRig loud(g.store());
    loud.session.bInteractiveRun = -1;
    loud.build();
    SessionRig quiet(g.store());
    quiet.build();
    const std::vector<std::string> expected{DuplicateLinkMessage("FIRST", "TARGET", "SECOND", true) +
                                            "TUESDAY to WEDNESDAY"};
    EXPECT_EQ(quiet.session.model.sSetupMessages, expected);
    EXPECT_EQ(loud.session.model.sSetupMessages, expected);
    EXPECT_TRUE(quiet.progress.empty());
    EXPECT_EQ(loud.progress.size(), 12u);  // every Tuesday from August 6 to October 22
    EXPECT_EQ(DumpModel(loud.session.model), DumpModel(quiet.session.model));
}

// All three steps post progress lines, but only 14 to 15, with both days inside October, gives a
// setup entry. Step 0 to 1 starts on September 30, and step 31 to 32 ends on November 1.
TEST(LinkResolution, ConflictsAtTheMonthsEdgesAreNotRecorded) {
    // October 2024 (31 days): holidays on Tuesday the 1st (step 0 -> 1), Tuesday the 15th
    // (step 14 -> 15, inside the month) and Friday November 1st (step 31 -> 32).
    GroupBuilder g(2024, 10);
    auto first = NightCallType(1, "FIRST");
    auto second = NightCallType(2, "SECOND");
    first.LTueHol = second.LTueHol = 3;
    first.LFriHol = second.LFriHol = 3;
    g.callType(first).callType(second).callType(NightCallType(3, "TARGET")).person(Person(1, "ANN"));
    g.holiday(Date(2024, 10, 1)).holiday(Date(2024, 10, 15)).holiday(Date(2024, 11, 1));
    g.load();

    SessionRig rig(g.store());
    rig.session.bInteractiveRun = -1;
    rig.build();
    const std::string A = DuplicateLinkMessage("FIRST", "TARGET", "SECOND", true);
    const std::vector<std::string> lines{A + "Days  0 to  1", A + "Days  14 to  15", A + "Days  31 to  32"};
    EXPECT_EQ(rig.progress, lines);
    EXPECT_EQ(rig.session.model.sSetupMessages, std::vector<std::string>{A + "MONDAY to TUESDAY"});
}

}  // namespace
}  // namespace veltrano::test
