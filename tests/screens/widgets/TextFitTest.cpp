// Window texts cut to a width: every cut falls between whole letters, whatever the script, for
// the fitting helper and for the row and "from" captions built on it.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include "screens/widgets/RowLayout.h"
#include "screens/widgets/TextFit.h"

namespace veltrano {
namespace {

// 100 twips a UTF-16 unit: a letter outside the basic plane is 200 wide, a letter with a mark
// wider than its letter, so that a cut by units would fall inside them.
double HundredTwipsAUnit(const QString& text) {
    return 100.0 * double(text.size());
}

// Whether `cut` is a beginning of `whole` that ends between two whole letters.
bool EndsBetweenLetters(const QString& whole, const QString& cut) {
    if (!whole.startsWith(cut)) return false;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, whole);
    letters.setPosition(cut.size());
    return letters.isAtBoundary();
}

const QString kNames[] = {
    QString::fromUtf8("山田太郎山田太郎"),
    QString::fromUtf8("𠀋𠂢𠂤𠃌𠄂𠆢"),                          // outside the basic plane
    QString::fromUtf8("מחלקה פנימית"),                          // right to left
    QString::fromUtf8("שָׁלוֹם עֲלֵיכֶם"),                            // right to left with vowel marks
    QString::fromUtf8("قسم الباطنية"),                          // right to left, joined letters
    QString::fromUtf8("Zoe\u0308 \u00d8degard 👩‍⚕️"),  // a combining mark, an emoji sequence
};

TEST(TextFit, EveryCutEndsBetweenWholeLetters) {
    for (const QString& name : kNames) {
        for (int room = 0; room <= 100 * int(name.size()); room += 100) {
            SCOPED_TRACE(name.toStdString() + " in " + std::to_string(room));
            const QString fitted = FitText(name, [&](const QString& s) { return HundredTwipsAUnit(s) <= room; });
            EXPECT_TRUE(EndsBetweenLetters(name, fitted)) << fitted.toStdString();
            EXPECT_LE(HundredTwipsAUnit(fitted), room);
            const QString row = FitRowCaption(name, room + 300, 300, HundredTwipsAUnit);
            EXPECT_TRUE(EndsBetweenLetters(name, row)) << row.toStdString();
            const QString from = FitFromCaption("\"" + name + "\" ID# 12", room + 1030, HundredTwipsAUnit);
            EXPECT_FALSE(from.isEmpty());
            for (const QString& piece : from.split("...")) {
                for (qsizetype i = 0; i < piece.size(); ++i) {
                    EXPECT_FALSE(piece[i].isHighSurrogate() &&
                                 (i + 1 == piece.size() || !piece[i + 1].isLowSurrogate()))
                        << from.toStdString();
                    EXPECT_FALSE(piece[i].isLowSurrogate() && (i == 0 || !piece[i - 1].isHighSurrogate()))
                        << from.toStdString();
                }
            }
        }
    }
    // The four letters before "#" are four whole letters, kept with what follows them.
    const QString pairs = QString::fromUtf8("\"𠀋𠂢𠂤𠃌𠄂𠆢\" ID# 12");
    EXPECT_EQ(FitFromCaption(pairs, 1430, HundredTwipsAUnit), QString::fromUtf8("\"𠀋...\" ID# 12"));
}

// The first whole letters of a name, and the longest beginning of whole letters within a column's
// width in code points: a Latin name is cut exactly where a cut by units would fall, any other
// name never inside a letter.
TEST(TextFit, FirstLettersAndLettersWithinAWidthAreWhole) {
    // Woman, skin tone, joiner, staff of Aesculapius, variation selector: one letter of five code points.
    const QString nurse = QString::fromUtf8("👩🏽‍⚕️");
    // Shin with two marks, lamed, vav with a mark, final mem.
    const QString shalom = QString::fromUtf8("שָׁלוֹם");
    struct Case {
        const char* what;
        QString text;
        qsizetype n;
        QString first;   // FirstLetters(text, n)
        QString within;  // LettersWithinCodePoints(text, n)
    };
    const Case cases[] = {
        {"Latin", "Abcdefghij Klmnopqrst Uvwxyzabcd", 30, "Abcdefghij Klmnopqrst Uvwxyzab",
         "Abcdefghij Klmnopqrst Uvwxyzab"},
        {"Latin to a column", QString(300, 'n'), 255, QString(255, 'n'), QString(255, 'n')},
        {"Latin, precomposed", QString::fromUtf8("Zoë Ødegård"), 5, QString::fromUtf8("Zoë Ø"),
         QString::fromUtf8("Zoë Ø")},
        {"shorter than the cut", "Adams", 30, "Adams", "Adams"},
        {"no letter", "Adams", 0, "", ""},
        {"CJK", QString::fromUtf8("山田太郎山田太郎"), 3, QString::fromUtf8("山田太"), QString::fromUtf8("山田太")},
        {"outside the basic plane", QString::fromUtf8("𠀋𠂢𠂤𠃌"), 2, QString::fromUtf8("𠀋𠂢"),
         QString::fromUtf8("𠀋𠂢")},
        {"emoji with skin tone", QString::fromUtf8("ab👍🏽cd"), 3, QString::fromUtf8("ab👍🏽"), "ab"},
        {"joined emoji", "x" + nurse + "y", 2, "x" + nurse, "x"},
        {"joined emoji, room for it", "x" + nurse + "y", 6, "x" + nurse + "y", "x" + nurse},
        {"flags", QString::fromUtf8("🇩🇪🇫🇷🇮🇹"), 3, QString::fromUtf8("🇩🇪🇫🇷🇮🇹"), QString::fromUtf8("🇩🇪")},
        {"letter and combining accent", QString::fromUtf8("Rene\u0301e"), 4, QString::fromUtf8("Rene\u0301"), "Ren"},
        {"pointed Hebrew", shalom, 2, QString::fromUtf8("שָׁל"), ""},
        {"pointed Hebrew, four", shalom, 4, shalom, QString::fromUtf8("שָׁל")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstLetters(c.text, c.n), c.first);
        EXPECT_EQ(LettersWithinCodePoints(c.text, c.n), c.within);
        EXPECT_LE(CodePointCount(c.within), c.n);
    }
    EXPECT_EQ(CodePointCount("x" + nurse + "y"), 7);
    EXPECT_EQ(CodePointCount(QString(QChar(0xD83D)) + "a"), 2);  // a lone surrogate is one
}

TEST(TextFit, NothingFitsGivesTheEmptyText) {
    EXPECT_EQ(FitText(QString::fromUtf8("𠀋"), [](const QString& s) { return s.size() < 2; }), "");
    EXPECT_EQ(FittingTextLength("abc", [](const QString&) { return true; }), 3);
}

}  // namespace
}  // namespace veltrano
