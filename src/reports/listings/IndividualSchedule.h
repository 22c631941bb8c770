#pragma once
// Individual schedules: the people who took part in a month, and one person's month printed as a
// list of days with the assignments and the request in force of each.

#include "common/Result.h"

namespace veltrano {

struct DataStore;
struct ListingGrids;
struct ReportContext;

// Fills grids.sStatPeople with everyone who has monthly statistics (current or Old Era) in the
// month, by name, then PersonID; the single cell "0" when nobody has. The exports read it too.
Status LoadPeopleScheduledInMonth(DataStore& store, ListingGrids& grids, int year, int month);

// Fills grids.sPersonMonthGrid with the person's month: the name (from the people table, empty
// for an unknown PersonID), each day's night calls and day work (current and Old Era) and the
// long name of the request in force. A database error comes back, leaving the grid part-built.
Status BuildPersonMonthCalendar(ReportContext& ctx, ListingGrids& grids, int year, int month, int PersonID);

// Prints grids.sPersonMonthGrid, built just before for the same month, from the printer's current
// position: a head, one line a day and a footer; starts no page and never ends the job (a page
// that is full continues on the next). Clears ctx.print.bPrintAborted at its start and leaves it
// set after a printer failure (shown once).
void PrintIndividualSchedule(ReportContext& ctx, const ListingGrids& grids, int year, int month);

}  // namespace veltrano
