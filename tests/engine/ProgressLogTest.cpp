/*
 * Drives ShowProgress with a sink that records every call it gets. Only the exact text "Last
 * Message" ends a run: it calls endOfRun and adds no line. Any other text is appended and becomes
 * the selected line. A line that arrives when the list already holds kProgressListBound lines
 * clears the list down to a single notice, and that line is dropped.
 */
#include "engine/ProgressLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrano {
namespace {

// Does what it is told and remembers it, as the create-schedule window's list would.
class RecordingSink : public ProgressSink {
public:
    // These fields let a test compare the list, the selection and the call counts afterwards.
    std::vector<std::string> lines;
    int selected = -1;
    int endOfRunCalls = 0;
    int clearCalls = 0;

    void appendAndShow(const std::string& line) override {
        lines.push_back(line);
        // The selection always follows the newest line.
        selected = static_cast<int>(lines.size()) - 1;
    }
    void clear() override {
        lines.clear();
        selected = -1;
        ++clearCalls;
    }
    void endOfRun() override { ++endOfRunCalls; }
    int lineCount() const override { return static_cast<int>(lines.size()); }

    // The window's list as it stands after its load, or after a long run.
    void preload(int count) {
        // The first line stands for the window's header, and the preloaded selection sits on the
        // last line.
        lines.assign(static_cast<std::size_t>(count), "earlier line");
        lines.front() = "SCHEDULING PROGRESS";
        selected = count - 1;
    }
};

TEST(ShowProgress, OnlyTheExactMarkerEndsTheRunEveryOtherTextIsAppendedAndSelected) {
    struct Case {
        std::string message;
        bool marker;
    };
    const std::vector<Case> cases{
        {"Last Message", true},
        {"last message", false},
        {"LAST MESSAGE", false},
        {" Last Message", false},
        {"Last Message ", false},
        {"Last Message.", false},
        {"", false},
        {"Rule violation - Back to back call ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("message \"" + c.message + "\"");
        RecordingSink sink;
        sink.preload(1);
        ShowProgress(sink, c.message);
        if (c.marker) {
            EXPECT_EQ(sink.endOfRunCalls, 1);
            EXPECT_EQ(sink.lines, std::vector<std::string>{"SCHEDULING PROGRESS"});
            EXPECT_EQ(sink.selected, 0);  // the selection stays where it was
        } else {
            EXPECT_EQ(sink.endOfRunCalls, 0);
            ASSERT_EQ(sink.lines.size(), 2u);
            EXPECT_EQ(sink.lines[1], c.message);
            EXPECT_EQ(sink.selected, 1);
        }
    }
}

TEST(ShowProgress, LinesFollowOneAnotherInOrderOfArrival) {
    RecordingSink sink;
    sink.preload(1);
    // The marker between lines adds nothing, so "run 2" directly follows "run 1".
    for (const char* m : {"run 1", "Last Message", "run 2", "run 3"}) ShowProgress(sink, m);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"SCHEDULING PROGRESS", "run 1", "run 2", "run 3"}));
    EXPECT_EQ(sink.selected, 3);
    EXPECT_EQ(sink.endOfRunCalls, 1);
}

TEST(ShowProgress, TheLineBeyondTheBoundClearsTheListToOneNotice) {
    struct Case {
        int before;
        bool cleared;
    };
    // bound - 1 lines plus one line gives exactly the bound with no clearing. A list that is
    // already at the bound is cleared by the next line.
    for (const Case c : {Case{kProgressListBound - 1, false}, Case{kProgressListBound, true}}) {
        SCOPED_TRACE(c.before);
        RecordingSink sink;
        sink.preload(c.before);
        ShowProgress(sink, "the line that arrives");
        if (c.cleared) {
            EXPECT_EQ(sink.clearCalls, 1);
            // The arriving line is not kept after the clear; only the notice remains, and it is
            // selected.
            EXPECT_EQ(sink.lines, std::vector<std::string>{"List cleared to prevent overflow"});
            EXPECT_EQ(sink.selected, 0);
        } else {
            EXPECT_EQ(sink.clearCalls, 0);
            EXPECT_EQ(sink.lineCount(), kProgressListBound);
            EXPECT_EQ(sink.lines.back(), "the line that arrives");
            EXPECT_EQ(sink.selected, kProgressListBound - 1);
        }
    }
}

TEST(ShowProgress, AfterClearingTheNextLineBecomesTheSecondAndTheMarkerNeverClears) {
    RecordingSink sink;
    sink.preload(kProgressListBound);
    // The list is already at the bound, yet the marker does not trigger a clear.
    ShowProgress(sink, "Last Message");  // adds nothing, so nothing overflows
    EXPECT_EQ(sink.lineCount(), kProgressListBound);
    EXPECT_EQ(sink.clearCalls, 0);

    ShowProgress(sink, "overflowing line");
    ShowProgress(sink, "next line");
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"List cleared to prevent overflow", "next line"}));
    EXPECT_EQ(sink.selected, 1);
}

}  // namespace
}  // namespace veltrano
