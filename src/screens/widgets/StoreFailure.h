#pragma once
// What the user reads when a call to the database fails: first, in plain words, what could not be
// done ("The call type could not be saved."), then the database's own text below it. No window
// shows the database's text on its own: a constraint or an engine message means nothing to the
// scheduler without the words that say what failed.

#include <string>
#include <string_view>

#include "common/Questions.h"
#include "common/Result.h"

class QLineEdit;

namespace veltrano {

// `what`, then, after a blank line, the error's own text when it has one.
std::string StoreFailureText(std::string_view what, const Error& error);

// True when `status` is a success; otherwise shows StoreFailureText (title `title`, critical icon)
// and returns false.
bool ReportStoreFailure(Questions& questions, std::string_view what, const Status& status,
                        std::string_view title = "Veltrano");

// The most characters a stored text column takes (`table`.`column` of the file's schema): a text
// box that feeds it is given this as its longest text, so that no name is refused by the database.
int StoredTextLength(std::string_view table, std::string_view column);
// Gives `box` the longest text of `table`.`column`, counted and cut as LimitCodePoints does.
void LimitToColumn(QLineEdit* box, std::string_view table, std::string_view column);

}  // namespace veltrano
