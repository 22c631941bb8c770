#pragma once
// A long name whose letters are not its code points, to show that a window cuts names between whole
// letters: 100 letters, CJK ones and joined emoji (a woman health worker with a skin tone: five code
// points, one letter), as a name may be typed; a cut after the joiner would show another emoji.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <vector>

namespace veltrano::test {

struct LetteredName {
    QString text;
    std::vector<qsizetype> ends;  // where each letter ends, in UTF-16 units
};

inline LetteredName CjkAndEmojiName() {
    const QString doctor = QString::fromUtf8("\U0001F469\U0001F3FD\u200D\u2695\uFE0F");
    LetteredName name;
    for (int i = 0; i < 50; ++i)
        for (const QString& letter : {i % 2 ? doctor : QString::fromUtf8("李"), QString::fromUtf8("张")})
            name.ends.push_back((name.text += letter).size());
    return name;
}

// Whether `line` holds the name cut short between two whole letters: from its first letter, a
// beginning of it that ends after a whole letter, with nothing after it but direction marks.
inline ::testing::AssertionResult CutBetweenLetters(const QString& line, const LetteredName& name) {
    const qsizetype start = line.indexOf(name.text.left(1));
    if (start < 0) return ::testing::AssertionFailure() << "no name in \"" << line.toStdString() << "\"";
    QString shown = line.mid(start);
    while (!shown.isEmpty() && shown.back().unicode() >= 0x2066 && shown.back().unicode() <= 0x2069) shown.chop(1);
    if (shown.size() >= name.text.size())
        return ::testing::AssertionFailure() << "the name is not cut: the box is too wide for the test";
    if (!name.text.startsWith(shown) || std::find(name.ends.begin(), name.ends.end(), shown.size()) == name.ends.end())
        return ::testing::AssertionFailure() << "cut inside a letter: \"" << shown.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace veltrano::test
