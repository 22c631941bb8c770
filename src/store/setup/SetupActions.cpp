/*
 * Groups the set-up windows' multi-table writes into one function per user action. Each opens a
 * Transaction on dbMain, checks begun(), runs its store calls through VELTRANO_TRY in a fixed
 * order and returns commit(). Any failing step returns early, so commit is never reached.
 * GiveSubsetItsFirstOption is shared by both call-type actions.
 */
#include "store/setup/SetupActions.h"

#include "store/DataStore.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"
#include "store/setup/RequestLinks.h"
#include "store/setup/Settings.h"
#include "store/setup/Subsets.h"

namespace veltrano {
namespace {

// A subset type starts with option 1 the first time it is stored as a subset.
Status GiveSubsetItsFirstOption(DataStore& ds, int ctid) {
    auto option = GetSubsetOption(ds, ctid);
    if (!option) return option.error();
    // GetSubsetOption returns 0 when the type has no Subsets row, so only such a type gets option
    // 1; one already holding option 3 keeps 3.
    if (*option == 0) VELTRANO_TRY(SaveSubsetDefaultOption(ds, ctid, 1));
    return Ok();
}

}  // namespace

Status SaveCallTypeEntry(DataStore& ds, int column, const CallTypeRow& row) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(StoreCallType(ds, column, row));
    // A column past nCallTypeCount is not a stored type, so it gets no subset option.
    if (row.Subset == 1 && column <= ds.nCallTypeCount) VELTRANO_TRY(GiveSubsetItsFirstOption(ds, row.CTID));
    VELTRANO_TRY(SaveCallTypeTable(ds));
    return tx.commit();
}

Result<int> AddCallTypeEntry(DataStore& ds, const CallTypeRow& row) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    auto added = AddCallType(ds, row);
    if (!added) return added.error();
    if (row.Subset == 1) VELTRANO_TRY(GiveSubsetItsFirstOption(ds, *added));
    VELTRANO_TRY(tx.commit());
    return *added;
}

Status SaveCallTypeDatesWithCopies(DataStore& ds, int ctid, const DateRange& range, const DateTime& entry,
                                   const Ymd& oldStart, const Ymd& oldEnd, const std::vector<DateRange>& copies,
                                   const Clock& clock) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(SaveCallTypeDates(ds, ctid, range.start, range.end, entry, oldStart, oldEnd));
    // Read once, after the main range is written, so every copy shares one entry moment and the
    // copies differ only by their dates.
    const DateTime copiedAt = clock.now();
    // Each copy passes its own dates as the old dates: a stored range with this entry moment and
    // those dates is updated in place, otherwise a row is added.
    for (const DateRange& copy : copies)
        VELTRANO_TRY(SaveCallTypeDates(ds, ctid, copy.start, copy.end, copiedAt, copy.start, copy.end));
    return tx.commit();
}

Status SaveSubsetChoices(DataStore& ds, int subsetCallId, const std::vector<SubsetSetChoice>& choices, int option) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    for (const SubsetSetChoice& choice : choices)
        VELTRANO_TRY(SaveSubsetOption(ds, subsetCallId, choice.setCallId, choice.option));
    // SaveSubsetDefaultOption sets every Subsets row of this type to `option`, so the loop mainly
    // decides which set rows exist, since a choice of 0 deleted its row.
    VELTRANO_TRY(SaveSubsetDefaultOption(ds, subsetCallId, option));
    return tx.commit();
}

Status SaveHolidaysWithObservance(DataStore& ds) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(SaveHolidays(ds));
    VELTRANO_TRY(SaveHolidayShiftOptions(ds));
    return tx.commit();
}

Status ReplaceNotTogetherPartners(DataStore& ds, const std::vector<std::pair<int, int>>& ended, int personA,
                                  int personB) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    // Ended pairs go first, so if (personA, personB) is among them, the kind 2 written next is
    // what remains.
    for (const auto& [person, partner] : ended) VELTRANO_TRY(SaveNotTogetherKind(ds, person, partner, 0));
    VELTRANO_TRY(SaveNotTogetherKind(ds, personA, personB, 2));
    return tx.commit();
}

Status AddPersonEntry(DataStore& ds, int column, int personId) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(SavePerson(ds, column));
    VELTRANO_TRY(AddPersonToDefaultLinks(ds, personId));
    return tx.commit();
}

Status SaveCalendarFormatChoices(DataStore& ds, const CalendarFormatChoices& choices) {
    GeneralSettings& g = ds.generalSettings;
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    for (const CalendarFormatChoice& row : choices.rows)
        VELTRANO_TRY(SaveCalendarFormat(ds, row.ctid, row.print, row.calendarNumber, row.lineNumber));
    g.nPrintFontSize = choices.nPrintFontSize;
    g.nScreenFontSize = choices.nScreenFontSize;
    VELTRANO_TRY(SaveCalendarFontSizes(ds));
    g.sPrintVacation = choices.sPrintVacation;
    g.nVacationCalendar = choices.nVacationCalendar;
    g.sPrintRequests = choices.sPrintRequests;
    g.nRequestCalendar = choices.nRequestCalendar;
    VELTRANO_TRY(SavePrintMarkOptions(ds));
    // An unchanged value skips SaveGeneralOptions.
    if (choices.nPrintCallTypeNames != g.nPrintCallTypeNames) {
        g.nPrintCallTypeNames = choices.nPrintCallTypeNames;
        VELTRANO_TRY(SaveGeneralOptions(ds));
    }
    return tx.commit();
}

}  // namespace veltrano
