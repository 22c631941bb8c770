/*
 * Turns a failed Status into a message shown through Questions, and finds stored text lengths in
 * the schema so that edit boxes can be limited to them. LimitToColumn combines StoredTextLength
 * with LimitCodePoints.
 */
#include "screens/widgets/StoreFailure.h"

#include <cassert>

#include "screens/widgets/CodePointLimit.h"
#include "store/db/Schema.h"

namespace veltrano {

std::string StoreFailureText(std::string_view what, const Error& error) {
    std::string text(what);
    // When the error has no text, only `what` is returned, with no blank line after it.
    if (!error.text.empty()) text += "\n\n" + error.text;
    return text;
}

bool ReportStoreFailure(Questions& questions, std::string_view what, const Status& status, std::string_view title) {
    if (status) return true;
    questions.message(StoreFailureText(what, status.error()), title, Questions::OkOnly, Questions::Critical);
    return false;
}

int StoredTextLength(std::string_view table, std::string_view column) {
    if (const TableDef* def = FindSchemaTable(table))
        for (const ColumnDef& c : def->columns)
            if (column == c.name) return TextColumnLength(c.type);
    // A table or column not in the schema trips the assert in debug builds. Otherwise it returns
    // 0.
    assert(false && "not a column of the schema");
    return 0;
}

void LimitToColumn(QLineEdit* box, std::string_view table, std::string_view column) {
    const int length = StoredTextLength(table, column);
    // A length of 0 or less leaves the box without a limit from this call.
    if (length > 0) LimitCodePoints(box, length);
}

}  // namespace veltrano
