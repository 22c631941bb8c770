#include "screens/schedule/AlternativeSolutions.h"

#include <cmath>

#include "common/NumberText.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr char kNextTitle[] = "Find the next solution";
constexpr char kSearchTitle[] = "Find the solution with the least violations";
constexpr std::int64_t kLongEstimateSeconds = 120;

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    auto secondOfDay = [](const DateTime& t) { return std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
    return (ToSerial(to.date) - ToSerial(from.date)) * 86400 + secondOfDay(to) - secondOfDay(from);
}

std::string Plain(std::int64_t n) {
    return PlainNum(n);
}

}  // namespace

Status SessionSolutionRuns::rerun() {
    return GenerateSchedule(m_s, m_questions, false, true);
}

std::int64_t SessionSolutionRuns::elapsedSeconds() const {
    return SecondsBetween(m_s.lasting.dtRunStart, m_s.clock.now());
}

std::vector<std::array<int, 3>> SessionSolutionRuns::newAssignments() const {
    const Array2<int>& a = m_s.generate.nNewAssignments;
    std::vector<std::array<int, 3>> out;
    const int n = ResultListEntries(a);
    for (int k = 0; k < n; ++k) out.push_back({a(0, k), a(1, k), a(2, k)});
    return out;
}

std::string FormatTenths(double value) {
    const double tenths = std::round(std::fabs(value) * 10);
    const auto whole = static_cast<std::int64_t>(tenths / 10);
    const auto tenth = static_cast<int>(std::fmod(tenths, 10));
    std::string text = value < 0 && tenths > 0 ? "-" : "";
    if (whole > 0) text += std::to_string(whole);
    text += ".";
    if (tenth > 0) text += std::to_string(tenth);
    return text;
}

std::string LongComputeText(std::int64_t elapsedSeconds, int violations, std::int64_t estimateSeconds) {
    const std::string cr = "\r";
    return std::string(60, ' ') + cr + "The first solution took " + Plain(elapsedSeconds) + " Seconds." + cr +
           "There were " + Plain(violations) + " violations." + cr + "This could take " +
           FormatTenths(static_cast<double>(estimateSeconds) / 60.0) + " more minutes." + cr +
           "Do you still wish to find the best solution? ";
}

void AlternativeSolutions::stepStartPerson() {
    const int people = m_runs.nActivePeopleCount();
    if (people < 1) {
        m_runs.setStartPerson(0);
        return;
    }
    const int next = m_runs.nStartPerson() + 1;
    m_runs.setStartPerson(next > people ? 1 : next);
}

Status AlternativeSolutions::NextSolution() {
    if (m_runs.nFinalTies() == 0) {
        m_q.message("There are no ties, only one solution is possible", kNextTitle);
        return Ok();
    }
    SeenSolution shown;
    shown.nSolution = m_runs.nStartPerson();
    shown.nAssignments = m_runs.newAssignments();
    shown.nAssignmentCount = static_cast<int>(shown.nAssignments.size());
    m_seen.push_back(shown);

    stepStartPerson();
    VELTRANO_TRY(m_runs.rerun());
    if (m_runs.passFailed()) {
        // A failed run has no result lists to show or compare: the solution that was on show
        // comes back.
        const int failed = m_runs.nStartPerson();
        m_runs.setStartPerson(shown.nSolution);
        VELTRANO_TRY(m_runs.rerun());
        m_q.message("No complete schedule was found for solution " + Plain(failed) + "; solution " +
                        Plain(shown.nSolution) + " is shown again.",
                    kTitle);
        return Ok();
    }
    if (m_runs.nActivePeopleCount() < 1) return Ok();

    const int now = m_runs.nStartPerson();
    const auto assignments = m_runs.newAssignments();
    for (const SeenSolution& seen : m_seen) {
        if (seen.nSolution == now) return Ok();  // seen before: nothing to say
        if (seen.nAssignments == assignments) {
            m_q.message("SOLUTION " + Plain(now) + "  IS THE SAME AS SOLUTION " + Plain(seen.nSolution), kTitle);
            return Ok();
        }
    }
    return Ok();
}

Status AlternativeSolutions::FindLeastViolationSolution() {
    if (m_runs.nFinalTies() == 0) {
        m_q.message("There are no ties, only one solution can be computed.", kSearchTitle);
        return Ok();
    }
    const std::int64_t elapsed = m_runs.elapsedSeconds();
    if (m_runs.nFinalNightTies() == 0 &&
        m_q.message("There are no night call ties, only one night call solution can be computed. "
                    "Continue computing alternate solutions?",
                    kSearchTitle, Questions::YesNo) != Questions::Yes)
        return Ok();
    const int people = m_runs.nActivePeopleCount();
    if (people >= 2) {
        const std::int64_t estimate = people * (elapsed - m_runs.nSetupSeconds() + m_runs.nRestoreSeconds());
        if (estimate > kLongEstimateSeconds && m_q.message(LongComputeText(elapsed, m_runs.nViolationCount(), estimate),
                                                           "Long Compute Time", Questions::YesNo) != Questions::Yes)
            return Ok();
    }

    int best = m_runs.nViolationCount();
    int bestPerson = m_runs.nStartPerson();
    bool lastFailed = false;
    for (int i = 0; i < people - 1; ++i) {
        stepStartPerson();
        VELTRANO_TRY(m_runs.rerun());
        // A failed run is no candidate: it has no schedule to keep.
        lastFailed = m_runs.passFailed();
        if (!lastFailed && m_runs.nViolationCount() <= best) {
            best = m_runs.nViolationCount();
            bestPerson = m_runs.nStartPerson();
        }
        if (best == m_runs.nSetupViolationCount()) break;
    }
    if (lastFailed || m_runs.nStartPerson() != bestPerson) {
        m_runs.setStartPerson(bestPerson);
        VELTRANO_TRY(m_runs.rerun());
    }
    return Ok();
}

}  // namespace veltrano
