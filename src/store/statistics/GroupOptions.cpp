/*
 * Saves the group window's equalizing choice and, when needed, rebuilds the group statistics, all
 * in one transaction on the main database. SaveGroupOptions sets nEqualizeByGroups and rebuilds
 * the group statistics when equalizing by groups after the groups changed. It then stores the
 * general options and commits. The rebuild moves the working month, so the local helper puts it
 * back before the options are saved.
 */
#include "store/statistics/GroupOptions.h"

#include "store/DataStore.h"
#include "store/setup/Settings.h"
#include "store/statistics/StatisticsRebuild.h"

namespace veltrano {
namespace {

// The rebuild walks the stored months; the month the scheduler chose stays the working month.
Status RebuildKeepingTheWorkingMonth(DataStore& ds, const Clock& clock) {
    // Saved first because the rebuild leaves the working month at the last stored month.
    const int month = ds.nWorkMonth;
    const int year = ds.nWorkYear;
    const MonthGeometry geometry = ds.monthGeometry;
    Status rebuilt = RebuildGroupStatistics(ds, ds.bGroupsChanged, clock);
    ds.nWorkMonth = month;
    ds.nWorkYear = year;
    ds.monthGeometry = geometry;
    return rebuilt;
}

}  // namespace

Status SaveGroupOptions(DataStore& ds, int equalizeByGroups, const Clock& clock) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    GeneralSettings& g = ds.generalSettings;
    // Any other value, such as kEqualizeKept, leaves the setting untouched.
    if (equalizeByGroups == 0) g.nEqualizeByGroups = 0;
    if (equalizeByGroups == 1) {
        g.nEqualizeByGroups = 1;
        if (ds.bGroupsChanged == 1) VELTRANO_TRY(RebuildKeepingTheWorkingMonth(ds, clock));
    }
    VELTRANO_TRY(SaveGeneralOptions(ds));
    // A failed step returns through VELTRANO_TRY before this commit, so nothing is committed.
    return tx.commit();
}

}  // namespace veltrano
