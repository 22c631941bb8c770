#include "screens/setup/PeopleListing.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <array>

#include "common/NumberText.h"
#include "common/TextColumns.h"

namespace veltrano {
namespace {

constexpr char kLineEnd[] = "\r\n";

// The value followed by blanks, cut to its first w columns: a wide character (李) takes two
// columns of the fixed-width box, so that the columns after a name stay where they belong.
QString Pad(const QString& value, int w) {
    return QString::fromStdU32String(PadToColumns(value.toStdU32String(), w));
}

// A name cut and filled like any other value, and isolated when written right to left: the row
// runs left to right, and an isolated name keeps its own direction from carrying the blanks and
// numbers after it into its run.
QString PadName(const QString& name, int w) {
    return QString::fromStdU32String(PadIsolatedName(name.toStdU32String(), w));
}

QString Blanks(int w) {
    return QString(w, ' ');
}

QString Plain(int n) {
    return QString::fromStdString(PlainNum(n));
}

// The first character of a day flag followed by a blank (a blank for an empty flag).
QString DayFlag(const std::string& flag) {
    return Pad(QString::fromStdString(flag).left(1), 1) + ' ';
}

}  // namespace

int PeopleListingPageSize(int n) {
    if (n <= 60) return 20;
    if (n <= 120) return 10;
    return 4;
}

QString BuildPeopleListing(const Array1<PersonRow>& grid, int n, const Array1<std::string>& callTypeNames, int first,
                           int last) {
    QString header1 = Blanks(5) + "Person" + Blanks(9) + "ID" + Blanks(8) + "Active" + Blanks(4) + "Temp" + Blanks(6) +
                      "%FTE" + Blanks(6) + "Days active" + Blanks(9);
    QString header2 = Blanks(60) + "H S M T W T F S " + Blanks(4);
    for (int j = first; j <= last; ++j) {
        const std::string name = callTypeNames.inBounds(j) ? callTypeNames[j] : std::string();
        header1 += PadName(QString::fromStdString(name), 25) + Blanks(5);
        header2 += "Active" + Blanks(4) + "%" + Blanks(9) + "Max" + Blanks(7);
    }
    QString text = header1 + kLineEnd + header2 + kLineEnd + kLineEnd;

    for (int p = 1; p <= n && grid.inBounds(p); ++p) {
        const PersonRow& row = grid[p];
        QString line = Blanks(5) + PadName(QString::fromStdString(row.Person), 11) + Blanks(4) +
                       Pad(Plain(row.PersonID), 10) + Pad(row.PActive != 0 ? "Y" : "N", 10) +
                       Pad(row.Temporary == "Y" ? "Y" : "", 10) + Pad(Plain(row.FTE), 10);
        const std::array<const std::string*, 8> days = {
            &row.Active_Holidays, &row.Active_Sundays,  &row.Active_Mondays, &row.Active_Tuesdays,
            &row.Active_Wednesdays, &row.Active_Thursdays, &row.Active_Fridays, &row.Active_Saturdays};
        for (const std::string* flag : days) line += DayFlag(*flag);
        line += Blanks(4);
        for (int j = first; j <= last; ++j) {
            const PersonCallTypeSetting b = row.blocks.inBounds(j) ? row.blocks[j] : PersonCallTypeSetting{};
            line += Pad(b.ActivePCT == 1 ? "Y" : "N", 10) + Pad(Plain(b.PercentPCT), 10) + Pad(Plain(b.MaxDaysPCT), 10);
        }
        text += line + kLineEnd;
    }
    return text;
}

void ShowListing(QPlainTextEdit* box, const QString& listing) {
    // Every line runs left to right, whatever script its first letter is written in.
    QTextOption option = box->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    box->document()->setDefaultTextOption(option);
    box->setPlainText(listing);
    const QFontMetricsF metrics(box->document()->defaultFont());
    const qreal column = metrics.horizontalAdvance(QChar(' '));
    QTextCursor cursor(box->document());
    int position = 0;
    // Positions in the document: its own text, in which a line end is one character.
    for (char32_t c : box->document()->toPlainText().toStdU32String()) {
        const QString ch = QString::fromUcs4(&c, 1);
        const int columns = c == U'\n' ? 0 : CharColumns(c);
        const qreal lacking = columns * column - metrics.horizontalAdvance(ch);
        // A wide character, or a letter the box's font lacks (Hebrew, Arabic) and a fallback font
        // draws at its own width: letter spacing follows it by what it lacks of its columns.
        if (columns > 0 && lacking != 0) {
            QTextCharFormat format;
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(lacking);
            cursor.setPosition(position);
            cursor.setPosition(position + static_cast<int>(ch.size()), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
        position += static_cast<int>(ch.size());
    }
}

}  // namespace veltrano
