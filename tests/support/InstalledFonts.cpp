#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <set>

#include "support/Installed.h"

namespace veltrano::test {

std::string MissingFontFamily(const std::string& family, const std::string& package) {
    if (QFontDatabase::hasFamily(QString::fromStdString(family))) return {};
    return InstallMessage("no font of the family " + family + " is installed", package);
}

std::string MissingGlyphs(const std::string& text, const std::string& family, const std::string& package) {
    const QFont font(QString::fromStdString(family));
    std::set<char32_t> seen;
    for (const char32_t letter : QString::fromStdString(text).toStdU32String()) {
        const QChar::Category category = QChar::category(letter);
        if (!seen.insert(letter).second || QChar::isSpace(letter) || category == QChar::Other_Format ||
            category == QChar::Other_Control)
            continue;
        // Qt takes a letter from the first font of the family's fallback list that has it, as it
        // does for the printer, and leaves glyph 0 (the empty box) when no font has it.
        const QString shown = QString::fromStdU32String(std::u32string(1, letter));
        QTextLayout layout(shown, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
        if (drawn) continue;
        const QString code = QString::number(letter, 16).toUpper();
        return InstallMessage(
            "no installed font draws '" + shown.toStdString() + "' (U+" + code.toStdString() + ") in " + family,
            package);
    }
    return {};
}

}  // namespace veltrano::test
