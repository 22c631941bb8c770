#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "screens/setup/AssignRules.h"

namespace veltrano {
namespace {

// The question about existing partners reads left to right whatever the script of a name: every
// line of it, the one that ends with the question mark too, starts in the direction of its own
// words, and each name is isolated.
TEST(PartnerQuestionDirection, ReadsLeftToRightWithRightToLeftNames) {
    const QString text = PartnerQuestionText({{"محمد", "Adams"}, {"שרה", "سارة"}});
    for (const QString& line : text.split('\n')) EXPECT_FALSE(line.isRightToLeft()) << line.toStdString();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("\u2068محمد\u2069 and Adams")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u2068שרה\u2069 and \u2068سارة\u2069 aleady")));
    // Latin names are left as they are.
    EXPECT_TRUE(PartnerQuestionText({{"Adams", "Xu"}}).startsWith("Adams and Xu aleady"));
}

}  // namespace
}  // namespace veltrano
