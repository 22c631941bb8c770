#include <gtest/gtest.h>

#include "common/NameTables.h"
#include "screens/setup/RequestLinkEditing.h"
#include "store/setup/RequestLinks.h"

namespace veltrano {
namespace {

WeekdayNames Days() {
    NameTables t;
    InitTables(t);
    return t.sDayNames;
}

// (LinkID, source, destination, weekday, vector) and the rest zero.
LinkRecord Link(int id, int source, int destination, int weekday, int vector) {
    LinkRecord r{};
    r[LinkField::kLinkID] = id;
    r[LinkField::kReferenceCallID] = source;
    r[LinkField::kLinkedCallID] = destination;
    r[LinkField::kReferenceCallDayOfWeek] = weekday;
    r[LinkField::kLinkVector] = vector;
    return r;
}

Array2<int> People(const std::vector<std::pair<int, int>>& rows) {
    Array2<int> p({Bounds{0, 1}, Bounds{0, long(rows.size())}});
    p(0, 0) = int(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        p(0, long(j) + 1) = rows[j].first;
        p(1, long(j) + 1) = rows[j].second;
    }
    return p;
}

std::vector<std::pair<int, int>> Rows(const Array2<int>& p) {
    std::vector<std::pair<int, int>> out;
    for (long j = 1; j <= p(0, 0); ++j) out.emplace_back(p(0, j), p(1, j));
    return out;
}

TEST(RequestLinkEditing, DestinationListsForBothSettings) {
    // Source Monday.
    const QStringList without = DestinationDayEntries(2, false, Days());
    ASSERT_EQ(without.size(), 12);
    EXPECT_EQ(without[0], "preceding Tuesday");  // six days before
    EXPECT_EQ(without[5], "preceding Sunday");   // the day before
    EXPECT_EQ(without[6], "following Tuesday");  // the day after
    EXPECT_EQ(without[11], "following Sunday");
    const QStringList with = DestinationDayEntries(2, true, Days());
    ASSERT_EQ(with.size(), 13);
    EXPECT_EQ(with[6], "Same day");
    EXPECT_EQ(with[7], "following Tuesday");
    // Source Saturday: the day after is Sunday.
    EXPECT_EQ(DestinationDayEntries(7, false, Days())[6], "following Sunday");
    EXPECT_EQ(DestinationDayEntries(1, false, Days())[5], "preceding Saturday");
}

TEST(RequestLinkEditing, EntriesAndVectorsConvertBothWays) {
    const struct {
        int entry;
        bool dayAndNight;
        int vector;
    } cases[] = {
        {0, false, -6}, {5, false, -1}, {6, false, 1}, {11, false, 6}, {0, true, -6},
        {5, true, -1},  {6, true, 0},   {7, true, 1},  {12, true, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkVectorOfEntry(c.entry, c.dayAndNight), c.vector) << c.entry << " " << c.dayAndNight;
        EXPECT_EQ(EntryOfLinkVector(c.vector, c.dayAndNight), c.entry) << c.vector << " " << c.dayAndNight;
    }
    // A same-day link shown without separate day and night assignments is the day after.
    EXPECT_EQ(EntryOfLinkVector(0, false), 6);
    EXPECT_EQ(LinkVectorOfEntry(EntryOfLinkVector(0, false), false), 1);
}

TEST(RequestLinkEditing, DescribeLink) {
    Array1<int> ids({Bounds{0, 4}});
    Array1<std::string> names({Bounds{0, 4}});
    ids[1] = 1;
    names[1] = "Night call (main hospital)";
    ids[2] = 4;
    names[2] = "Clinic";
    ids[3] = 5;
    names[3] = "Night call 👩🏽‍⚕️ team";  // its 12th letter an emoji of five characters
    ids[4] = 6;
    names[4] = "夜間当直の救急外来と病棟の当番";
    const struct {
        LinkRecord link;
        const char* text;
    } cases[] = {
        {Link(1, 1, 4, 7, 1), "Link Night call ( (ID# 1) on Sat to Clinic (ID# 4) on following Sun"},
        {Link(1, 4, 1, 1, -1), "Link Clinic (ID# 4) on Sun to Night call ( (ID# 1) on preceding Sat"},
        {Link(1, 4, 4, 3, 0), "Link Clinic (ID# 4) on Tue to Clinic (ID# 4) on the same Tue"},
        {Link(1, 9, 4, 2, 6), "Link  (ID# 0) on Mon to Clinic (ID# 4) on following Sun"},  // 9 is not active
        // The first twelve letters of a name, each whole.
        {Link(1, 5, 6, 2, 1),
         "Link Night call 👩🏽‍⚕️ (ID# 5) on Mon to 夜間当直の救急外来と病棟 (ID# 6) on following "
         "Tue"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeLink(c.link, ids, names, 4, Days()).toStdString(), c.text);
}

TEST(RequestLinkEditing, EditorRecordKeepsWhatAListCannotShow) {
    LinkEditorValues v;
    v.sourceCtid = 2;
    v.destinationCtid = 3;
    v.sourceEntry = 6;       // Saturday
    v.destinationEntry = 6;  // the day after, without "Same day"
    v.bidirectional = 1;
    v.sourceHoliday = -1;
    v.destinationHoliday = 1;
    const LinkRecord base = Link(5, 8, 9, 4, 0);
    LinkRecord r = LinkFromEditor(5, v, base, false);
    EXPECT_EQ(r[LinkField::kReferenceCallID], 2);
    EXPECT_EQ(r[LinkField::kReferenceCallDayOfWeek], 7);
    EXPECT_EQ(r[LinkField::kLinkVector], 1);
    EXPECT_EQ(r[LinkField::kBidirectional], 1);
    EXPECT_EQ(r[LinkField::kSourceLinkHoliday], -1);
    EXPECT_EQ(r[LinkField::kDestinationLinkHoliday], 1);
    // A stored call type that is not listed leaves its list without an entry: it is kept.
    v.sourceCtid.reset();
    r = LinkFromEditor(5, v, base, false);
    EXPECT_EQ(r[LinkField::kReferenceCallID], 8);
    EXPECT_EQ(r[LinkField::kLinkedCallID], 3);

    // The dirty test: none without a link, always for a new one, else by record and people.
    const LinkRecord stored = Link(2, 1, 1, 2, 1);
    EXPECT_FALSE(LinkNeedsSaving(0, 3, stored, Link(9, 9, 9, 9, 9), true));
    EXPECT_TRUE(LinkNeedsSaving(4, 3, stored, stored, false));
    EXPECT_FALSE(LinkNeedsSaving(2, 3, stored, stored, false));
    EXPECT_TRUE(LinkNeedsSaving(2, 3, stored, stored, true));
    LinkRecord moved = stored;
    moved[LinkField::kLinkVector] = 2;
    EXPECT_TRUE(LinkNeedsSaving(2, 3, stored, moved, false));
}

TEST(RequestLinkEditing, PeopleOfALink) {
    // Link 1 holds people 10, 20 and 30 (30 is inactive: no box); link 2 holds 10.
    const Array2<int> people = People({{1, 10}, {2, 10}, {1, 30}, {1, 20}});
    const std::vector<int> active = {10, 20, 40};
    EXPECT_FALSE(LinkPeopleDiffer(people, 1, active, {true, true, false}));
    EXPECT_TRUE(LinkPeopleDiffer(people, 1, active, {true, false, false}));
    EXPECT_TRUE(LinkPeopleDiffer(people, 1, active, {true, true, true}));
    EXPECT_FALSE(LinkPeopleDiffer(people, 2, active, {true, false, false}));

    const auto after = Rows(LinkPeopleAfterSave(people, 1, active, {false, true, true}));
    const std::vector<std::pair<int, int>> expected = {{2, 10}, {1, 30}, {1, 20}, {1, 40}};
    EXPECT_EQ(after, expected);  // person 30 keeps the link, the other rows of link 1 follow the boxes
    EXPECT_EQ(Rows(LinkPeopleAfterSave(People({}), 7, active, {true, false, false})),
              (std::vector<std::pair<int, int>>{{7, 10}}));
}

}  // namespace
}  // namespace veltrano
