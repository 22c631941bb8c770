#include "common/Clock.h"

#include <ctime>

namespace veltrano {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double LcgRandom::next() {
    // 24-bit state, as the classic BASIC generator: x' = (x * 0x43FD43FD + 0xC39EC3) mod 2^24.
    m_state = (m_state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<double>(m_state) / 16777216.0;
}

}  // namespace veltrano
