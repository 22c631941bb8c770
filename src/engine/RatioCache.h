#pragma once
// What the taken-over-eligible measures of the person choice keep from one placement to the next
// while a placement pass runs: per person, column and kind the sums over the pooled day-class
// sets, and per person the running sums of the ratio families (holidays, weekends, day work,
// night calls) column by column. Each is worked out from store.dCumStatsActive exactly as the
// measures do, in the same order of addition, and dropped as soon as a cell it was summed from is
// written (a running sum from the column written on). Within a pass only the placement statistics
// write the array, and they report every cell they touch (RatioCache::written).
//
// The cache is used only between enter() and leave() (the placement pass brackets itself with a
// RatioCacheScope); enter() forgets everything, so that what other steps wrote to the array
// between passes (snapshots restored, statistics loaded or cleared) is never read from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/BoundedArray.h"

namespace veltrano {

struct MonthSession;

class RatioCache {
public:
    // The day-class sets whose sums are kept (the other sets of one class are plain reads).
    enum ClassSet { kAllDays, kMonToFri, kMonToThu, kMonToWed, kWeekend, kHolidays, kClassSets };
    // The slot of bit mask `classes` (bit k = class k) among the kept sets, -1 for any other.
    static constexpr int ClassSetSlot(std::uint32_t classes) {
        switch (classes) {
            case 0x1FEu:
                return kAllDays;
            case 0x7Cu:
                return kMonToFri;
            case 0x3Cu:
                return kMonToThu;
            case 0x1Cu:
                return kMonToWed;
            case 0x82u:
                return kWeekend;
            case 0x100u:
                return kHolidays;
            default:
                return -1;
        }
    }

    // The ratio families: holidays, weekends, and all days of the day-work or night-call types.
    enum Family { kHolidayFamily, kWeekendFamily, kDayWorkFamily, kNightFamily, kFamilies };
    // The entry of a family read for a subset or an ordinary cursor slot, per call type or by groups.
    static constexpr int FamilySlot(Family family, bool subsetKind, bool byGroups) {
        return static_cast<int>(family) * 4 + (subsetKind ? 2 : 0) + (byGroups ? 1 : 0);
    }
    static constexpr int kFamilySlots = kFamilies * 4;

    struct ColumnSums {
        std::array<double, kClassSets> sum{};
        std::uint8_t known = 0;  // bit k: sum[k] holds the set's sum
    };
    // One of the two sums of a family entry: the columns it adds, in the order of addition, and
    // per person the running sums, running[i] the sum of the first i columns.
    struct RunningSum {
        std::vector<int> columns;
        std::vector<int> at;          // by column - first column of the shape: position in `columns`, -1 none
        std::vector<double> running;  // person p's from (p - first person) * (columns + 1) on
        // Per person: running[0..valid] hold, and total is running[valid] once valid reached the
        // last column (read without touching `running`).
        struct Reached {
            double total = 0.0;
            int valid = 0;
        };
        std::vector<Reached> reached;
    };
    // A family entry: its taken figures and its eligible figures (by groups, the groups'
    // columns). The columns follow from the model's call-type attributes alone, so they are
    // listed once while the cache is in use (known).
    struct FamilyColumns {
        bool known = false;
        RunningSum taken;
        RunningSum eligible;
    };

    // Forgets everything and takes the shape of store.dCumStatsActive; the cache is in use until
    // the matching leave().
    void enter(const MonthSession& s);
    void leave();
    bool inUse() const { return m_depth > 0; }

    // The kept sums of (person, column, kind), or nullptr while the cache is not in use, for a
    // cell outside the shape taken, or when `a` is no longer the array the shape was taken of.
    ColumnSums* columnSums(const Array4<double>& a, int person, int column, int kind) {
        if (!fits(a) || !m_people.contains(person) || !m_columns.contains(column) || kind < 0 || kind > 1)
            return nullptr;
        return &m_sums[index(person, column, kind)];
    }
    // The family entry `slot` for `person`, or nullptr as for columnSums. Once the caller has
    // listed the columns of an entry not yet known, it calls listed().
    FamilyColumns* family(const Array4<double>& a, int person, int slot) {
        if (!fits(a) || !m_people.contains(person)) return nullptr;
        return &m_familyColumns[static_cast<std::size_t>(slot)];
    }
    void listed(FamilyColumns& family);
    // The running sums of `person` in `sum` (of an entry listed), and how many of them hold.
    double* running(RunningSum& sum, int person) const {
        return sum.running.data() + static_cast<std::size_t>(person - m_people.lo) * (sum.columns.size() + 1);
    }
    RunningSum::Reached& reached(RunningSum& sum, int person) const {
        return sum.reached[static_cast<std::size_t>(person - m_people.lo)];
    }

    // Cell (person, column, dayClass, kind) of store.dCumStatsActive was written: drops every sum
    // that read it.
    void written(int person, int column, int dayClass, int kind);
    // The cells (person, column, dayClass, kind) of any number of people were written.
    void writtenForAll(int column, int dayClass, int kind);

private:
    // Whether a write to (column, dayClass, kind) lies within what the cache keeps.
    bool keeps(int column, int dayClass, int kind) const {
        return m_columns.contains(column) && kind >= 0 && kind <= 1 && dayClass >= 0 && dayClass <= 31;
    }
    // Calls cut(sum, at) for the running sum of `kind` of every listed family that a write to
    // column `column` of class `dayClass` enters, `at` being the column's place in that sum.
    template <typename Cut>
    void cutRunningSums(int column, int dayClass, int kind, Cut&& cut);

    bool fits(const Array4<double>& a) const {
        return m_depth > 0 && a.raw().data() == m_data && a.raw().size() == m_size;
    }
    std::size_t index(int person, int column, int kind) const {
        return (static_cast<std::size_t>(person - m_people.lo) * static_cast<std::size_t>(m_columns.size()) +
                static_cast<std::size_t>(column - m_columns.lo)) *
                   2 +
               static_cast<std::size_t>(kind);
    }

    int m_depth = 0;
    const double* m_data = nullptr;
    std::size_t m_size = 0;
    Bounds m_people;
    Bounds m_columns;
    std::vector<ColumnSums> m_sums;
    std::array<FamilyColumns, kFamilySlots> m_familyColumns;
    std::vector<int> m_listed;  // the family entries listed, in the order listed
};

}  // namespace veltrano
