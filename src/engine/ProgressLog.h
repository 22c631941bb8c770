#pragma once
// The progress log of a scheduling run: one channel through which the run, the set-up check and
// the rule checks report line by line to the scheduler.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ProgressSink.h"

namespace veltrano {

// The end-of-run marker: never shown, it only raises the sink's end-of-run mark.
inline constexpr std::string_view kLastMessage = "Last Message";

// The most lines the list keeps; the line that would make one more clears it.
inline constexpr int kProgressListBound = 32000;

// The line that stands alone in the list after it was cleared for its length.
inline constexpr std::string_view kListClearedLine = "List cleared to prevent overflow";

// Reports `message`. Exactly kLastMessage (case and blanks included) only raises the end-of-run
// mark. Any other text, the empty one too, is appended and selected; when that append makes the
// list longer than kProgressListBound, the list is emptied to kListClearedLine alone (the
// message that overflowed it is not kept).
void ShowProgress(ProgressSink& sink, std::string_view message);

// The channel a month session reports through (MonthSession::showProgress), going to `sink` by
// ShowProgress; the sink must outlive every run that uses it.
std::function<void(const std::string&)> ProgressTo(ProgressSink& sink);

}  // namespace veltrano
