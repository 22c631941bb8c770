#pragma once
// The text appended to the printed schedule is kept in four settings texts of at most 255
// characters each. The box shows it with its own line breaks; stored, a line break is the two
// characters CR LF and counts as two. Characters are Unicode characters: a piece never ends
// inside one.

#include <QString>
#include <array>
#include <string>

namespace veltrano {

inline constexpr int kAppendPieceLength = 255;
inline constexpr int kAppendTextLength = 4 * kAppendPieceLength;

// The box's text with trailing blanks removed (line breaks stay), line breaks as CR LF, cut between
// whole letters to at most 1020 characters, then cut into pieces: piece k holds characters
// 255 (k - 1) + 1 to 255 k. A CR LF or a letter with its marks may fall across two pieces; joining
// them gives it back.
std::array<std::string, 4> SplitAppendedText(const QString& boxText);

// The four stored pieces joined in order, with the line breaks of the box.
QString JoinAppendedText(const std::array<std::string, 4>& pieces);

// The length of the box's text as stored: characters, a line break counting two.
int AppendedTextLength(const QString& boxText);

}  // namespace veltrano
