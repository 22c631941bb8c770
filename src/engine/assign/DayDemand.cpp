#include "engine/assign/DayDemand.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/assign/LinkChain.h"

namespace veltrano {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

int Cube(const MonthSession& s, int day, int slot, int c) {
    return s.model.nScheduleCube(day, slot, c);
}

// People still needed before the call type's minimum is met.
int OpenMinimum(const MonthSession& s, int day, int c) {
    return Cube(s, day, kSlotNeeded, c) - Cube(s, day, s.model.slot(kSlotOptionalDemand), c);
}

bool IsNight(const MonthSession& s, int day, int c) {
    return Cube(s, day, s.model.slot(kSlotNight), c) == 1;
}

bool IsSubsetSlot(const MonthSession& s, int day, int c) {
    return Cube(s, day, s.model.slot(kSlotSubsetStatus), c) > 0;
}

// The rows of one day's cells that the grouping reads for call types 1..NCT, bounds checked once.
class DayAttributes {
public:
    DayAttributes(const MonthSession& s, int day) {
        const int last = s.model.NCT;
        if (last < 1) return;
        auto row = [&](int slot) {
            (void)Cube(s, day, slot, last);  // the last call type's cell is in bounds (or this throws)
            return &s.model.nScheduleCube(day, slot, 1);
        };
        needed_ = row(kSlotNeeded);
        optional_ = row(s.model.slot(kSlotOptionalDemand));
        night_ = row(s.model.slot(kSlotNight));
    }
    // As OpenMinimum and IsNight, for call type c (1..NCT).
    int openMinimum(int c) const { return needed_[c - 1] - optional_[c - 1]; }
    bool night(int c) const { return night_[c - 1] == 1; }

private:
    const int* needed_ = nullptr;
    const int* optional_ = nullptr;
    const int* night_ = nullptr;
};

// Every call type's availability on one day as a bit set of people (person j at bit j % 64 of
// word j / 64), so that two call types are compared a word at a time. A call type's set is made
// when first asked for. The pruning runs for many slots of the same few days while their
// availability seldom changes, so each day's flags are kept as they were read, with the sets made
// from them: when the day's flags are found unchanged (one comparison of the whole day), the sets
// are used again. A flag other than 0 or 1 (which the model does not write) makes the comparisons
// of its call type fall back to the flags themselves.
class DayAvailability {
public:
    void take(const MonthSession& s, int day) {
        const Array3<Flag>& cube = s.model.bAvailCube;
        np_ = std::max(s.model.NP, 0);
        words_ = static_cast<std::size_t>(np_ / 64 + 1);
        const std::size_t types = static_cast<std::size_t>(std::max(s.model.NCT, 0) + 1);
        if (np_ == 0) {
            day_ = &empty_;
            empty_.read.assign(types, kRead);
            empty_.bits.assign(types * words_, 0);
            return;
        }
        const Flag* block = &cube(day, cube.lo(1), cube.lo(2));
        const Bounds people = cube.bounds(1);
        const Bounds callTypes = cube.bounds(2);
        const std::size_t size = static_cast<std::size_t>(people.size() * callTypes.size());
        const std::size_t index = static_cast<std::size_t>(day - cube.lo(0));
        if (days_.size() <= index) days_.resize(index + 1);
        Day& kept = days_[index];
        const bool sameShape = kept.np == np_ && kept.read.size() == types && kept.people.lo == people.lo &&
                               kept.people.hi == people.hi && kept.callTypes.lo == callTypes.lo &&
                               kept.callTypes.hi == callTypes.hi && kept.flags.size() == size;
        if (sameShape) {
            if (std::memcmp(kept.flags.data(), block, size) != 0) follow(kept, block, types);
        } else {
            kept.np = np_;
            kept.people = people;
            kept.callTypes = callTypes;
            kept.flags.assign(block, block + size);
            kept.read.assign(types, kNotRead);
            kept.bits.resize(types * words_);
        }
        day_ = &kept;
    }
    std::size_t words() const { return words_; }
    // Who is free for call type c on the day.
    const std::uint64_t* row(int c) {
        Day& d = *day_;
        std::uint64_t* bits = &d.bits[static_cast<std::size_t>(c) * words_];
        Flag& state = d.read[static_cast<std::size_t>(c)];
        if (state != kNotRead) return bits;
        (void)flag(1, c);    // the first person's flag is in bounds (or this throws)
        (void)flag(np_, c);  // and so is the last one's
        const std::size_t stride = static_cast<std::size_t>(d.callTypes.size());
        const Flag* column = &d.flags[static_cast<std::size_t>(c - d.callTypes.lo)];
        const long firstPerson = d.people.lo;
        unsigned seen = 0;  // every flag read, or-ed together
        for (std::size_t w = 0; w < words_; ++w) {
            // Each word is gathered in a register: the flags are bytes, which could alias it.
            const int from = std::max(1, static_cast<int>(w * 64));
            const int to = std::min(np_, static_cast<int>(w * 64) + 63);
            std::uint64_t word = 0;
            for (int j = from; j <= to; ++j) {
                const Flag v = column[static_cast<std::size_t>(j - firstPerson) * stride];
                word |= std::uint64_t{v != 0} << (static_cast<unsigned>(j) % 64);
                seen |= v;
            }
            bits[w] = word;
        }
        state = (seen & ~1U) != 0 ? kOdd : kRead;
        return bits;
    }
    // Whether person j (1..NP) is free for call type c on the day.
    bool free(int c, int j) {
        return (row(c)[static_cast<std::size_t>(j) / 64] >> (static_cast<unsigned>(j) % 64) & 1U) != 0;
    }
    // Whether every person's flag is the same for call types a and b on the day.
    bool same(int a, int b) {
        const std::uint64_t* x = row(a);
        const std::uint64_t* y = row(b);
        if (day_->read[static_cast<std::size_t>(a)] == kOdd || day_->read[static_cast<std::size_t>(b)] == kOdd) {
            for (int j = 1; j <= np_; ++j)
                if (flag(j, a) != flag(j, b)) return false;
            return true;
        }
        return std::equal(x, x + words_, y);
    }

private:
    static constexpr Flag kNotRead = 0;
    static constexpr Flag kRead = 1;
    static constexpr Flag kOdd = 2;

    // One day's flags as read, and the sets made from them.
    struct Day {
        int np = -1;
        Bounds people;
        Bounds callTypes;
        std::vector<Flag> flags;          // the day's block of the cube, person by person
        std::vector<Flag> read;           // call type c: kNotRead, kRead or kOdd
        std::vector<std::uint64_t> bits;  // call type c's set at [c * words]
    };

    // Brings the kept day up to the cube's flags `block`, of the same shape: each flag that changed
    // is copied and its bit set again; a call type whose flags were not all 0 or 1 is read anew.
    static void follow(Day& kept, const Flag* block, std::size_t types) {
        const std::size_t size = kept.flags.size();
        const std::size_t stride = static_cast<std::size_t>(kept.callTypes.size());
        const std::size_t words = kept.bits.size() / types;
        auto change = [&](std::size_t k) {
            const Flag v = block[k];
            kept.flags[k] = v;
            const long j = kept.people.lo + static_cast<long>(k / stride);
            const long c = kept.callTypes.lo + static_cast<long>(k % stride);
            if (j < 1 || j > kept.np || c < 0 || static_cast<std::size_t>(c) >= types) return;
            Flag& state = kept.read[static_cast<std::size_t>(c)];
            if (state == kNotRead) return;
            if (state == kOdd || v > 1) {
                state = kNotRead;
                return;
            }
            std::uint64_t& word = kept.bits[static_cast<std::size_t>(c) * words + static_cast<std::size_t>(j / 64)];
            const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned long>(j) % 64);
            word = v != 0 ? word | bit : word & ~bit;
        };
        // Byte b of a word read from memory is bits 8b..8b+7.
        static_assert(std::endian::native == std::endian::little);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t was = 0;
            std::uint64_t now = 0;
            std::memcpy(&was, kept.flags.data() + i, sizeof was);
            std::memcpy(&now, block + i, sizeof now);
            for (std::uint64_t diff = was ^ now; diff != 0;
                 diff &= ~(std::uint64_t{0xFF} << (std::countr_zero(diff) / 8 * 8)))
                change(i + static_cast<std::size_t>(std::countr_zero(diff) / 8));
        }
        for (; i < size; ++i)
            if (kept.flags[i] != block[i]) change(i);
    }

    // Person j's flag for call type c, from the day's flags as read (bounds checked as the cube's).
    Flag flag(int j, int c) const {
        const Day& d = *day_;
        if (!d.people.contains(j) || !d.callTypes.contains(c))
            throw std::out_of_range("BoundedArray index out of range");
        return d.flags[static_cast<std::size_t>((j - d.people.lo) * d.callTypes.size() + (c - d.callTypes.lo))];
    }

    int np_ = 0;
    std::size_t words_ = 1;
    std::vector<Day> days_;  // by day, from the cube's first
    Day empty_;              // nobody active
    Day* day_ = &empty_;
};

// The number of bits set (spelled out: without a population-count instruction in the target,
// std::popcount is a library call).
int PopCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Whether the two CTIDs form a pair of subset call types one person may not hold on one day.
bool NotAllowedTogether(const MonthSession& s, int ctidA, int ctidB) {
    const auto& pairs = s.store.options.nDoNotAllowTogether;
    if (!pairs.inBounds(0, 0)) return false;
    for (int k = 1; k <= pairs(0, 0) && pairs.inBounds(1, k); ++k) {
        if ((pairs(0, k) == ctidA && pairs(1, k) == ctidB) || (pairs(0, k) == ctidB && pairs(1, k) == ctidA))
            return true;
    }
    return false;
}

bool PairFlag(const Array2<std::uint8_t>& matrix, int idA, int idB) {
    return matrix.inBounds(idA, idB) && matrix(idA, idB) != 0;
}

// Whether a pair matrix keeps anybody apart at all. The matrix is compared with a block of zeros
// a block at a time, which the library's comparison does with the widest loads the machine has.
bool HoldsPair(const Array2<std::uint8_t>& matrix) {
    static constexpr std::size_t kBlock = 4096;
    static const std::array<std::uint8_t, kBlock> kZeros{};
    const auto& flags = matrix.raw();
    const std::uint8_t* data = flags.data();
    const std::size_t n = flags.size();
    for (std::size_t i = 0; i < n; i += kBlock)
        if (std::memcmp(data + i, kZeros.data(), std::min(kBlock, n - i)) != 0) return true;
    return false;
}

// The store's two pair matrices as last read, so that what is built from them is built again only
// when they change (they do not change while a schedule is generated).
class PairMatrices {
public:
    // Reads the matrices; returns whether either keeps anybody apart.
    bool read(const MonthSession& s) {
        const bool changedDayOrNight = keep(s.store.bNotSameDayOrNight, dayOrNight_);
        const bool changedNight = keep(s.store.bNotSameNight, night_);
        if (changedDayOrNight || changedNight) {
            ++version_;
            any_ = HoldsPair(s.store.bNotSameDayOrNight) || HoldsPair(s.store.bNotSameNight);
        }
        return any_;
    }
    // Changes whenever read() finds either matrix changed.
    unsigned version() const { return version_; }

private:
    struct Kept {
        Bounds rows;
        Bounds columns;
        std::vector<std::uint8_t> flags;
    };
    // Takes a copy of `matrix` into `kept` unless it holds the same; returns whether it did not.
    static bool keep(const Array2<std::uint8_t>& matrix, Kept& kept) {
        const auto& flags = matrix.raw();
        if (kept.rows.lo == matrix.bounds(0).lo && kept.rows.hi == matrix.bounds(0).hi &&
            kept.columns.lo == matrix.bounds(1).lo && kept.columns.hi == matrix.bounds(1).hi &&
            kept.flags.size() == flags.size() &&
            (flags.empty() || std::memcmp(kept.flags.data(), flags.data(), flags.size()) == 0))
            return false;
        kept.rows = matrix.bounds(0);
        kept.columns = matrix.bounds(1);
        kept.flags = flags;
        return true;
    }

    Kept dayOrNight_;
    Kept night_;
    unsigned version_ = 0;
    bool any_ = false;
};

// The link chain of the cursor slot as a walk left it, to be put back after other walks.
struct ChainCopy {
    std::vector<int> types;  // element j at [j + back]
    int back = 0;
    int forward = 0;

    void take(const MonthSession::Model& m) {
        back = m.nChainBack;
        forward = m.nChainForward;
        types.clear();
        for (int j = -back; j <= forward; ++j) types.push_back(m.nLinkChain[j]);
    }
    int at(int j) const { return types[static_cast<std::size_t>(j + back)]; }
    void restore(MonthSession::Model& m) const {
        for (int j = -back; j <= forward; ++j) m.nLinkChain[j] = at(j);
        m.nChainBack = back;
        m.nChainForward = forward;
    }
};

// Makes person p unavailable on every slot of the chain held in the model's chain buffer, which
// runs through `day`.
void WithdrawFromWalkedChain(MonthSession& s, int day, int p) {
    auto& m = s.model;
    for (int j = -m.nChainBack; j <= m.nChainForward; ++j) m.bAvailCube(day + j, p, m.nLinkChain[j]) = 0;
}

// The covering test of one chain day with people held as bit sets (active person j at bit j of
// word j / 64). It gives exactly the results of TestSubsetCoverage over the walk of every
// combination: the same people are counted for each group and the same pair deductions are made.
//
// A person passes when every non-empty combination S of the groups counts at least the summed
// demand d(S) of its groups. Where no two people who could be counted are kept apart, the people
// counted for S are just the union N(S) of the groups' people, and "|N(S)| >= d(S) for every S" is
// Hall's condition: it holds exactly when each group can be given its demand in distinct people.
// That is decided by a matching grown with augmenting paths, in polynomial time, in place of the
// walk over all 2^n combinations. The matching for everyone free is built once per chain day.
// With nobody kept apart, a person fails exactly when he is held by a group that cannot spare
// anybody (found once per chain day). Otherwise each person under test starts from that matching,
// loses the people who do not count beside him, and repairs it: a failed matching decides (the
// deductions only lower the counts); so does one that can be completed without the losers (the
// counted people kept apart from a later counted one, the only ones a count can lose); otherwise
// the combinations are walked.
class DayCoverage {
public:
    // Shapes the sets for the groups of chain day `day` under chain type `t`.
    // `anyPairs`: whether either pair matrix keeps anybody apart; `pairsVersion`: the matrices'
    // version (PairMatrices::version).
    void prepare(const MonthSession& s, const std::vector<ComboGroup>& groups, int day, int t, bool anyPairs,
                 unsigned pairsVersion, DayAvailability& availability) {
        const auto& m = s.model;
        np_ = m.NP;
        words_ = static_cast<std::size_t>(np_ / 64 + 1);
        groupCount_ = groups.size();
        demand_.resize(groupCount_);
        nightApart_.resize(groupCount_);
        avail_.resize(groupCount_ * words_);
        reached_.resize(words_);

        const int weekday = Cube(s, day, m.slot(kSlotWeekday), t);
        const bool weekendSpaced = s.store.options.bSpaceWEDay && (weekday == kSunday || weekday == kSaturday);
        const bool nightChain = IsNight(s, day, t);
        anyNightApart_ = false;
        for (std::size_t g = 0; g < groupCount_; ++g) {
            const int rep = groups[g].rep;
            demand_[g] = groups[g].demand;
            nightApart_[g] = s.run.nDifficulty < 2 && ((nightChain && IsNight(s, day, rep)) || weekendSpaced);
            anyNightApart_ = anyNightApart_ || nightApart_[g];
            const std::uint64_t* free = availability.row(rep);
            std::copy(free, free + words_, &avail_[g * words_]);
        }
        anyPairs_ = anyPairs;
        if (anyPairs_) preparePairs(s, t, pairsVersion);

        // The matching of everyone free. When it cannot be completed, Hall's condition fails for
        // some combination already, and so for every person under test, whose groups count fewer.
        // Which complete matching is found does not matter: only whether one exists is read.
        mask_ = avail_;
        owner_.assign(static_cast<std::size_t>(np_ + 1), kNoGroup);
        filled_.assign(groupCount_, 0);
        fillGreedily();
        baseComplete_ = completeMatching();
        baseOwner_ = owner_;
        baseFilled_ = filled_;
        if (anyPairs_) {
            baseMatched_.clear();
            for (int i = 1; i <= np_; ++i)
                if (baseOwner_[static_cast<std::size_t>(i)] != kNoGroup) baseMatched_.push_back(i);
        } else if (baseComplete_) {
            findReleasable();
        }
    }

    // Takes out of the bit set `people` some of those whom covered() passes: with nobody kept
    // apart and the matching of everyone free complete, all of them.
    void dropCovered(std::vector<std::uint64_t>& people) const {
        if (anyPairs_ || !baseComplete_) return;
        for (std::size_t w = 0; w < people.size() && w < words_; ++w) {
            std::uint64_t needed = 0;  // held by a group that cannot spare anybody
            for (std::size_t g = 0; g < groupCount_; ++g)
                if (releasable_[g] == 0) needed |= held_[g * words_ + w];
            people[w] &= needed;
        }
    }

    // Whether every combination of the groups is covered for active person `person`.
    bool covered(int person) {
        if (!baseComplete_) return false;
        const int holder = baseOwner_[static_cast<std::size_t>(person)];
        // Nobody kept apart: the matching of everyone free stands without the person when it does
        // not use him, and otherwise when the group he serves can take someone else in his place.
        if (!anyPairs_) return holder == kNoGroup || releasable_[static_cast<std::size_t>(holder)] != 0;
        const std::uint64_t* apartDayOrNight = &columnDayOrNight_[static_cast<std::size_t>(person) * words_];
        const std::uint64_t* apartNight = &columnNight_[static_cast<std::size_t>(person) * words_];
        const std::size_t personWord = static_cast<std::size_t>(person) / 64;
        const std::uint64_t personBit = std::uint64_t{1} << (static_cast<unsigned>(person) % 64);
        std::fill(union_.begin(), union_.end(), 0);
        for (std::size_t g = 0; g < groupCount_; ++g) {
            for (std::size_t w = 0; w < words_; ++w) {
                std::uint64_t bits = avail_[g * words_ + w] & ~apartDayOrNight[w];
                if (nightApart_[g]) bits &= ~apartNight[w];
                if (w == personWord) bits &= ~personBit;
                mask_[g * words_ + w] = bits;
                union_[w] |= bits;
            }
        }

        // The matching of everyone free, less the people who do not count beside the person.
        owner_ = baseOwner_;
        filled_ = baseFilled_;
        for (const int i : baseMatched_) {
            const int g = owner_[static_cast<std::size_t>(i)];
            if (!test(&mask_[static_cast<std::size_t>(g) * words_], i)) {
                owner_[static_cast<std::size_t>(i)] = kNoGroup;
                --filled_[static_cast<std::size_t>(g)];
            }
        }
        if (!completeMatching()) return false;
        if (!findLosers()) return true;
        // Only the losers can cost a combination a person: if every group still gets its demand
        // without any of them, every combination counts at least its demand.
        if (completeWithoutLosers()) return true;

        return WalkCandidateSubsets(
            static_cast<int>(groupCount_), [&](int g) { return add(static_cast<std::size_t>(g - 1)); },
            [&] {
                std::fill(marked_.begin(), marked_.end(), 0);
                demandSum_ = 0;
            });
    }

private:
    static constexpr int kNoGroup = -1;

    static void set(std::uint64_t* bits, int j) {
        bits[static_cast<std::size_t>(j) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(j) % 64);
    }
    static bool test(const std::uint64_t* bits, int j) {
        return (bits[static_cast<std::size_t>(j) / 64] >> (static_cast<unsigned>(j) % 64) & 1U) != 0;
    }

    // The pair rows and columns and the working sets of the test with people kept apart. The rows
    // and columns are built again only when the people's PersonIDs or the matrices changed.
    void preparePairs(const MonthSession& s, int t, unsigned pairsVersion) {
        marked_.assign(words_, 0);
        union_.assign(words_, 0);
        losers_.assign(words_, 0);
        ids_.resize(static_cast<std::size_t>(np_ + 1));
        for (int j = 1; j <= np_; ++j) ids_[static_cast<std::size_t>(j)] = Cube(s, kHeaderIdDay, j, t);
        if (pairsBuilt_ && pairsVersion == pairsVersion_ && builtIds_ == ids_) return;
        pairsBuilt_ = true;
        pairsVersion_ = pairsVersion;
        builtIds_ = ids_;
        const std::size_t size = static_cast<std::size_t>(np_ + 1) * words_;
        pairsDayOrNight_.assign(size, 0);
        pairsAny_.assign(size, 0);
        columnDayOrNight_.assign(size, 0);
        columnNight_.assign(size, 0);
        for (int i = 1; i <= np_; ++i) {
            const int idI = ids_[static_cast<std::size_t>(i)];
            // Row i: the later people j > i whom i may not serve beside. Most groups keep nobody apart.
            std::uint64_t* dayOrNight = &pairsDayOrNight_[static_cast<std::size_t>(i) * words_];
            std::uint64_t* any = &pairsAny_[static_cast<std::size_t>(i) * words_];
            for (int j = i + 1; j <= np_; ++j) {
                const int idJ = ids_[static_cast<std::size_t>(j)];
                if (PairFlag(s.store.bNotSameDayOrNight, idI, idJ)) {
                    set(dayOrNight, j);
                    set(any, j);
                } else if (PairFlag(s.store.bNotSameNight, idI, idJ)) {
                    set(any, j);
                }
            }
            // Column j: the people i whom j may not serve beside, as the matrices read (i, j).
            for (int j = 1; j <= np_; ++j) {
                const int idJ = ids_[static_cast<std::size_t>(j)];
                if (PairFlag(s.store.bNotSameDayOrNight, idI, idJ))
                    set(&columnDayOrNight_[static_cast<std::size_t>(j) * words_], i);
                if (PairFlag(s.store.bNotSameNight, idI, idJ))
                    set(&columnNight_[static_cast<std::size_t>(j) * words_], i);
            }
        }
        partnered_.clear();
        for (int i = 1; i <= np_; ++i) {
            const std::uint64_t* row = &pairsAny_[static_cast<std::size_t>(i) * words_];
            if (std::any_of(row, row + words_, [](std::uint64_t w) { return w != 0; }))
                partnered_.push_back(static_cast<std::size_t>(i));
        }
    }

    // Gives each group, in turn, the lowest people free for it whom no group holds yet, up to its
    // demand: a start for the matching, which the augmenting paths then complete.
    void fillGreedily() {
        taken_.assign(words_, 0);
        for (std::size_t g = 0; g < groupCount_; ++g) {
            int& filled = filled_[g];
            for (std::size_t w = 0; w < words_ && filled < demand_[g]; ++w) {
                for (std::uint64_t fresh = mask_[g * words_ + w] & ~taken_[w]; fresh != 0 && filled < demand_[g];
                     fresh &= fresh - 1) {
                    const int bit = std::countr_zero(fresh);
                    owner_[w * 64 + static_cast<std::size_t>(bit)] = static_cast<int>(g);
                    taken_[w] |= std::uint64_t{1} << static_cast<unsigned>(bit);
                    ++filled;
                }
            }
        }
    }

    // With the matching of everyone free complete: marks each group that can give up one of its
    // people and still be completed, that is, from which an alternating path leads to a person
    // free for some group whom no group holds (a group reaches every person free for it; a person
    // held by another group leads on to that group, which must then take someone else). Such a
    // path never passes through a person the group itself holds, so the person given up is never
    // needed on it.
    void findReleasable() {
        releasable_.assign(groupCount_, 0);
        held_.assign(groupCount_ * words_, 0);
        // Here reached_ holds the people leading to a free one: at first, those no group holds.
        for (std::size_t w = 0; w < words_; ++w) {
            reached_[w] = ~taken_[w];
            for (std::uint64_t bits = taken_[w]; bits != 0; bits &= bits - 1) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                held_[static_cast<std::size_t>(owner_[i]) * words_ + w] |= bits & -bits;
            }
        }
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t g = 0; g < groupCount_; ++g) {
                if (releasable_[g] != 0) continue;
                bool reaches = false;
                for (std::size_t w = 0; w < words_ && !reaches; ++w)
                    reaches = (mask_[g * words_ + w] & reached_[w]) != 0;
                if (!reaches) continue;
                releasable_[g] = 1;
                grown = true;
                for (std::size_t w = 0; w < words_; ++w) reached_[w] |= held_[g * words_ + w];
            }
        }
    }

    // The losers: the counted people kept apart from a later counted one, for some group (the
    // only people a combination's count can lose). Returns whether there are any.
    bool findLosers() {
        const std::vector<std::uint64_t>& pairs = anyNightApart_ ? pairsAny_ : pairsDayOrNight_;
        std::fill(losers_.begin(), losers_.end(), 0);
        loserList_.clear();
        // Only people with a later partner at all can be losers (the rows of either matrix hold
        // no more than those of pairsAny_).
        for (const std::size_t i : partnered_) {
            const std::size_t w = i / 64;
            if ((union_[w] >> (i % 64) & 1U) == 0) continue;
            const std::uint64_t* row = &pairs[i * words_];
            for (std::size_t v = w; v < words_; ++v) {
                if ((row[v] & union_[v]) != 0) {
                    losers_[w] |= std::uint64_t{1} << (i % 64);
                    loserList_.push_back(i);
                    break;
                }
            }
        }
        return !loserList_.empty();
    }

    // Whether the matching in owner_/filled_, complete over the groups' masks, can be completed
    // again with the losers taken out of every mask. Leaves the masks as they were.
    bool completeWithoutLosers() {
        keptMask_ = mask_;
        for (std::size_t g = 0; g < groupCount_; ++g)
            for (std::size_t w = 0; w < words_; ++w) mask_[g * words_ + w] &= ~losers_[w];
        for (const std::size_t i : loserList_) {
            int& holder = owner_[i];
            if (holder == kNoGroup) continue;
            --filled_[static_cast<std::size_t>(holder)];
            holder = kNoGroup;
        }
        const bool complete = completeMatching();
        mask_.swap(keptMask_);
        return complete;
    }

    // Grows the matching in owner_/filled_ (each person serving at most one group, over the
    // groups' current masks) until every group holds its demand; false when one cannot.
    bool completeMatching() {
        for (std::size_t g = 0; g < groupCount_; ++g)
            while (filled_[g] < demand_[g])
                if (!augment(g)) return false;
        return true;
    }

    // One augmenting path from group `root`, by a breadth-first search over groups: a group
    // reaches every person in its mask; a person already serving leads on to his group, which
    // could take someone else in his place. Gives `root` one more person when a free one is
    // reached.
    bool augment(std::size_t root) {
        std::fill(reached_.begin(), reached_.end(), 0);
        queue_.assign(1, root);
        cameFrom_.assign(groupCount_, {kNoGroup, 0});
        std::vector<Flag>& seen = seenGroup_;
        seen.assign(groupCount_, 0);
        seen[root] = 1;
        for (std::size_t q = 0; q < queue_.size(); ++q) {
            const std::size_t g = queue_[q];
            for (std::size_t w = 0; w < words_; ++w) {
                std::uint64_t fresh = mask_[g * words_ + w] & ~reached_[w];
                reached_[w] |= fresh;
                for (; fresh != 0; fresh &= fresh - 1) {
                    const int i = static_cast<int>(w * 64) + std::countr_zero(fresh);
                    const int holder = owner_[static_cast<std::size_t>(i)];
                    if (holder == kNoGroup) {
                        taken_[w] |= fresh & -fresh;
                        // Shift along the path back to the root.
                        int person = i;
                        int group = static_cast<int>(g);
                        while (true) {
                            owner_[static_cast<std::size_t>(person)] = group;
                            const auto [prevGroup, prevPerson] = cameFrom_[static_cast<std::size_t>(group)];
                            if (prevGroup == kNoGroup) break;
                            person = prevPerson;
                            group = prevGroup;
                        }
                        ++filled_[root];
                        return true;
                    }
                    if (seen[static_cast<std::size_t>(holder)] == 0) {
                        seen[static_cast<std::size_t>(holder)] = 1;
                        cameFrom_[static_cast<std::size_t>(holder)] = {static_cast<int>(g), i};
                        queue_.push_back(static_cast<std::size_t>(holder));
                    }
                }
            }
        }
        return false;
    }

    bool add(std::size_t g) {
        demandSum_ += demand_[g];
        int people = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            marked_[w] |= mask_[g * words_ + w];
            people += PopCount(marked_[w]);
        }
        // Each counted person kept apart from a later counted one costs one: only losers can be.
        const std::vector<std::uint64_t>& pairs = nightApart_[g] ? pairsAny_ : pairsDayOrNight_;
        for (const std::size_t i : loserList_) {
            const std::size_t w = i / 64;
            if ((marked_[w] >> (i % 64) & 1U) == 0) continue;
            const std::uint64_t* row = &pairs[i * words_];
            for (std::size_t v = w; v < words_; ++v) {
                if ((row[v] & marked_[v]) != 0) {
                    --people;
                    break;
                }
            }
        }
        return people >= demandSum_;
    }

    int np_ = 0;
    std::size_t words_ = 1;
    std::size_t groupCount_ = 0;
    std::vector<int> demand_;
    std::vector<bool> nightApart_;
    bool anyNightApart_ = false;
    bool anyPairs_ = false;                        // some flag set in either pair matrix
    std::vector<std::uint64_t> avail_;             // group g's representative: who is free for it
    std::vector<std::uint64_t> mask_;              // group g: who counts beside the person under test
    std::vector<std::uint64_t> union_;             // who counts for some group
    std::vector<std::uint64_t> columnDayOrNight_;  // column j: who may never serve beside j
    std::vector<std::uint64_t> columnNight_;       // column j: who may not serve a night beside j
    bool pairsBuilt_ = false;                      // the rows and columns were built ...
    unsigned pairsVersion_ = 0;                    // ... from the matrices of this version
    std::vector<int> builtIds_;                    // ... for these PersonIDs
    std::vector<std::size_t> partnered_;           // the people with a later partner, in order
    std::vector<std::uint64_t> pairsDayOrNight_;   // row i: later people i may never serve beside
    std::vector<std::uint64_t> pairsAny_;          // row i: the same, with the night pairs
    std::vector<std::uint64_t> marked_;            // the people counted for the combination under test
    std::vector<std::uint64_t> losers_;            // counted people kept apart from a later counted one
    std::vector<std::size_t> loserList_;           // the same, in increasing order
    std::vector<std::uint64_t> keptMask_;          // the groups' masks while the losers are out
    std::vector<int> ids_;                         // PersonID of active person j
    int demandSum_ = 0;

    // The matching: the group each person serves (kNoGroup: none) and the people each group holds.
    std::vector<int> owner_;
    std::vector<int> filled_;
    std::vector<int> baseOwner_;  // the matching of everyone free
    std::vector<int> baseFilled_;
    std::vector<int> baseMatched_;  // the people the matching of everyone free uses, in order
    bool baseComplete_ = false;
    std::vector<Flag> releasable_;     // nobody kept apart: group g can give up one of its people
    std::vector<std::uint64_t> held_;  // group g: the people it holds in the matching of everyone free
    // The people the matching holds, kept by the augmenting paths; read only right after the
    // matching of everyone free is built.
    std::vector<std::uint64_t> taken_;
    // The search for an augmenting path.
    std::vector<std::uint64_t> reached_;
    std::vector<std::size_t> queue_;
    std::vector<std::pair<int, int>> cameFrom_;  // group: the group and the person it was reached by
    std::vector<Flag> seenGroup_;
};

}  // namespace

void ClearSubsetCoverage(CandidateCombos& combos) {
    for (long j = 1; j <= combos.bComboPerson.hi(); ++j) combos.bComboPerson[j] = 0;
    combos.nComboPeople = 0;
    combos.nComboDemand = 0;
}

bool TestSubsetCoverage(MonthSession& s, CandidateCombos& combos, int person, int group, int personId) {
    const auto& m = s.model;
    const int day = s.run.nCurDay;
    const int chainType = s.run.nCurCallType;
    const ComboGroup& g = combos.nComboGroups[static_cast<std::size_t>(group - 1)];

    combos.nComboDemand += g.demand;
    combos.nComboPeople = 0;

    // A not-same-night pair is kept apart only at the lowest difficulties, and only for two night
    // calls, or on a weekend day when weekend day work is spaced like night calls.
    const int weekday = Cube(s, day, m.slot(kSlotWeekday), chainType);
    const bool nightPairsApart =
        s.run.nDifficulty < 2 && ((IsNight(s, day, chainType) && IsNight(s, day, g.rep)) ||
                                  (s.store.options.bSpaceWEDay && (weekday == kSunday || weekday == kSaturday)));
    auto idOf = [&](int j) { return Cube(s, kHeaderIdDay, j, chainType); };
    auto keptApart = [&](int idA, int idB) {
        return PairFlag(s.store.bNotSameDayOrNight, idA, idB) ||
               (nightPairsApart && PairFlag(s.store.bNotSameNight, idA, idB));
    };

    for (int i = 1; i <= m.NP; ++i) {
        if (i == person) continue;
        if (m.bAvailCube(day, i, g.rep) != 0 && !keptApart(idOf(i), personId)) combos.bComboPerson[i] = 1;
    }
    for (int i = 1; i <= m.NP; ++i)
        if (i != person && combos.bComboPerson[i] != 0) ++combos.nComboPeople;

    // Two counted people who may not serve together count as one; each person costs at most one.
    for (int i = 1; i <= m.NP; ++i) {
        if (combos.bComboPerson[i] == 0) continue;
        for (int j = i + 1; j <= m.NP; ++j) {
            if (combos.bComboPerson[j] != 0 && keptApart(idOf(i), idOf(j))) {
                --combos.nComboPeople;
                break;
            }
        }
    }
    return combos.nComboPeople >= combos.nComboDemand;
}

void EnumerateCandidateSubsets(MonthSession& s, CandidateCombos& combos, int person, int groupCount) {
    const int personId = Cube(s, kHeaderIdDay, person, s.run.nCurCallType);
    const bool covered = WalkCandidateSubsets(
        groupCount, [&](int g) { return TestSubsetCoverage(s, combos, person, g, personId); },
        [&] { ClearSubsetCoverage(combos); });
    if (!covered) combos.bComboCovered = false;
}

void PruneCandidatesForDayDemand(MonthSession& s) {
    PairMatricesRead pairs;
    PruneCandidatesForDayDemand(s, pairs);
}

void PruneCandidatesForDayDemand(MonthSession& s, PairMatricesRead& pairs) {
    auto& m = s.model;
    const auto& general = s.store.generalSettings;
    const auto& options = s.store.options;

    // The working sets are kept from call to call (the pruning runs before most placements), so
    // that their buffers are not allocated again each time; each is filled afresh before use.
    static thread_local CandidateCombos combos;
    static thread_local std::vector<int> samePool;
    static thread_local DayCoverage coverage;
    static thread_local DayAvailability availability;
    static thread_local ChainCopy chainKept;
    static thread_local std::vector<std::uint64_t> freePeople;
    combos.bComboCovered = true;
    // Whether either pair matrix keeps anybody apart: read at the first day with groups to test,
    // unless an earlier pruning of the same run read it.
    static thread_local PairMatrices pairMatrices;
    auto anyPairs = [&] {
        // Read again when another pruning on this thread found the kept matrices changed.
        if (!pairs.read || pairs.version != pairMatrices.version()) {
            pairs.any = pairMatrices.read(s);
            pairs.version = pairMatrices.version();
            pairs.read = true;
        }
        return pairs.any;
    };

    WalkLinkChain(s);
    const int d0 = s.run.nCurDay;
    const int c0 = s.run.nCurCallType;
    chainKept.take(m);
    const ChainCopy& chain = chainKept;

    for (int day = d0 - chain.back; day <= d0 + chain.forward; ++day) {
        const int t = chain.at(day - d0);
        s.run.nCurDay = day;
        s.run.nCurCallType = t;
        if (OpenMinimum(s, day, t) <= 0) continue;

        const bool subsetSlot = IsSubsetSlot(s, day, t);
        const bool pairsKeptApart = subsetSlot && general.nOnlyOneSubsetPerDay == 0 && options.bDoNotAllowTogether;
        const int tId = Cube(s, kHeaderIdDay, kSlotNeeded, t);

        combos.nComboGroups.clear();
        samePool.clear();
        availability.take(s, day);
        const DayAttributes attributes(s, day);
        const bool nightSlot = IsNight(s, day, t);
        for (int c = 1; c <= m.NCT; ++c) {
            if (c == t || attributes.openMinimum(c) <= 0) continue;
            const int demand = attributes.openMinimum(c);
            const bool admitted = subsetSlot ? (general.nOnlyOneSubsetPerDay == 1 || !options.bDoNotAllowTogether)
                                             : (attributes.night(c) == nightSlot || general.nDayAndNight == 0);
            if (admitted) {
                if (availability.same(c, t)) {
                    samePool.push_back(c);
                    continue;
                }
                bool joined = false;
                for (ComboGroup& g : combos.nComboGroups) {
                    if (attributes.night(g.rep) == attributes.night(c) && availability.same(g.rep, c)) {
                        g.demand += demand;
                        joined = true;
                        break;
                    }
                }
                if (!joined) combos.nComboGroups.push_back({c, demand});
            }
            if (pairsKeptApart) {
                const int cId = Cube(s, kHeaderIdDay, kSlotNeeded, c);
                if (!NotAllowedTogether(s, tId, cId)) continue;
                // A group of its own, never merged: the person could hold only one of the two.
                if (combos.nComboGroups.empty() ||
                    NotAllowedTogether(s, cId, Cube(s, kHeaderIdDay, kSlotNeeded, combos.nComboGroups.back().rep)))
                    combos.nComboGroups.push_back({c, demand});
            }
        }

        // No other call type short of its minimum: every combination is covered for everyone.
        if (combos.nComboGroups.empty()) continue;
        const bool any = anyPairs();
        coverage.prepare(s, combos.nComboGroups, day, t, any, pairMatrices.version(), availability);
        // The people free for the slot, as the day was read: withdrawing a person below changes
        // no other person's flags.
        const std::uint64_t* freeForSlot = availability.row(t);
        freePeople.assign(freeForSlot, freeForSlot + availability.words());
        coverage.dropCovered(freePeople);
        for (std::size_t w = 0; w < freePeople.size(); ++w)
            for (std::uint64_t bits = freePeople[w]; bits != 0; bits &= bits - 1) {
                const int p = static_cast<int>(w * 64) + std::countr_zero(bits);
                combos.bComboCovered = coverage.covered(p);
                if (combos.bComboCovered) continue;

                if (subsetSlot) {
                    if (general.nOnlyOneSubsetPerDay != 0 || options.bDoNotAllowTogether) {
                        m.bAvailCube(day, p, t) = 0;
                    } else if (options.nBiasAgainstMultipleSubsets == 1) {
                        int& cell = m.nScheduleCube(day, p, t);
                        if (cell < s.tables.nMarkRequestNoCall) cell += s.tables.nMarkRequestNoCall;
                    }
                    continue;
                }

                for (int j = -chain.back; j <= chain.forward; ++j) m.bAvailCube(d0 + j, p, chain.at(j)) = 0;
                for (int other : samePool) {
                    s.run.nCurCallType = other;
                    WalkLinkChain(s);
                    WithdrawFromWalkedChain(s, day, p);
                }
                s.run.nCurCallType = t;
                chain.restore(m);
            }
    }

    s.run.nCurDay = d0;
    s.run.nCurCallType = c0;
}

}  // namespace veltrano
