#pragma once
// The clock and the random source are injected, so that a run is repeatable in tests.

#include <cstdint>

#include "common/SerialDate.h"

namespace veltrano {

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time, whole seconds.
    virtual DateTime now() const = 0;
    Ymd today() const { return now().date; }
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that stands still at the time it is given (tests).
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t) : m_t(t) {}
    DateTime now() const override { return m_t; }
    void set(DateTime t) { m_t = t; }

private:
    DateTime m_t;
};

// BASIC-style pseudo-random numbers: next() in [0, 1). Seeded once; the same seed gives the
// same sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// A small, portable linear congruential generator (the same sequence on every platform).
class LcgRandom final : public RandomSource {
public:
    explicit LcgRandom(std::uint32_t seed) : m_state(seed & 0xFFFFFFu) {}
    double next() override;

private:
    std::uint32_t m_state;
};

}  // namespace veltrano
