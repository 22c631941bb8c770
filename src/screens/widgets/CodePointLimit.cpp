#include "screens/widgets/CodePointLimit.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "screens/widgets/TextFit.h"

namespace veltrano {
namespace {

// A line edit applies the text its validator hands back (unless the validator calls it Invalid), so
// the cut is made here for every way a text arrives: keys, a paste, setText, a list's chosen entry.
class CodePointValidator final : public QValidator {
public:
    CodePointValidator(QLineEdit* box, int codePoints)
        : QValidator(box), m_codePoints(codePoints), m_shown(box->text()) {
        // Every change of the text passes here before the box signals it, so the text last
        // signalled is the one the change being validated started from.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }

    State validate(QString& input, int& pos) const override {
        const qsizetype excess = CodePointCount(input) - m_codePoints;
        if (excess <= 0) return Acceptable;
        // What arrived ends at the cursor; what follows the cursor followed it before, and what
        // arrived begins where the text stops matching the one shown (at a whole code point).
        const qsizetype after = input.size() - pos;
        const QStringView before = QStringView(m_shown).first(std::max<qsizetype>(0, m_shown.size() - after));
        qsizetype start = 0;
        while (start < pos && start < before.size() && input[start] == before[start]) ++start;
        if (start > 0 && input[start - 1].isHighSurrogate()) --start;
        // The arrival's own letters go: a mark typed onto the last letter goes alone, leaving the
        // letter as it was, and a pasted emoji goes with all of its parts.
        const QString arrived = input.mid(start, pos - start);
        const QString kept = LettersWithinCodePoints(arrived, CodePointCount(arrived) - excess);
        // A text that was too long before anything arrived is cut at its end.
        input = LettersWithinCodePoints(input.left(start) + kept + input.mid(pos), m_codePoints);
        pos = static_cast<int>(std::min(start + kept.size(), input.size()));
        return Acceptable;
    }

private:
    int m_codePoints;
    QString m_shown;
};

}  // namespace

void LimitCodePoints(QLineEdit* box, int codePoints) {
    box->setValidator(new CodePointValidator(box, codePoints));
}

}  // namespace veltrano
