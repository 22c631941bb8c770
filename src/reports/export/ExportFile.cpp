/*
 * Turns a group name into a file-name part by keeping ASCII letters, digits, a few signs and
 * two-byte Latin letters. It joins a file name to the data folder only when the result lands
 * directly in that folder. It builds the path text that messages show, and it writes a file's
 * bytes through SystemFileOps in one replacing write.
 */
#include "reports/export/ExportFile.h"

#include "common/Utf8Text.h"
#include "store/db/FileOps.h"

namespace veltrano {

namespace {

bool AsciiKept(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

// The length of a two-byte UTF-8 letter of U+00C0..U+024F (but the signs U+00D7 and U+00F7) at
// `pos`, or 0.
std::size_t LatinLetterAt(std::string_view s, std::size_t pos) {
    // Needs a second byte at pos + 1; a lead byte in the last position counts as no letter.
    if (pos + 1 >= s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[pos]);
    const auto b1 = static_cast<unsigned char>(s[pos + 1]);
    if (b0 < 0xC3 || b0 > 0xC9 || (b1 & 0xC0) != 0x80) return 0;
    // Lead bytes C3..C9 give code points C0..27F, which the range test cuts to C0..24F. For
    // example, "é" (C3 A9) gives E9 and a length of 2.
    const unsigned c = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7 ? 2 : 0;
}

}  // namespace

Status WriteExportFile(const std::filesystem::path& path, std::string_view bytes) {
    return SystemFileOps().writeWhole(path, bytes, /*replace=*/true, WrittenFileMode::UserMask);
}

std::string GroupFilePart(std::string_view groupName) {
    std::string out;
    std::size_t pos = 0;
    while (pos < groupName.size()) {
        const auto c = static_cast<unsigned char>(groupName[pos]);
        if (AsciiKept(c)) {
            out += static_cast<char>(c);
            ++pos;
        } else if (const std::size_t letter = LatinLetterAt(groupName, pos); letter > 0) {
            out += groupName.substr(pos, letter);
            pos += letter;
        } else {
            out += '_';
            // Any other character, of one byte or several, becomes a single "_".
            pos += DecodeUtf8(groupName, pos).length;
        }
    }
    return out.empty() ? "GROUP" : out;
}

Result<std::filesystem::path> PathInFolder(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return Error{ec.value(), "folder " + folder.string() + ": " + ec.message()};
    // Both paths go through weakly_canonical, so ".." and symlinks are resolved before the parent
    // test. "../x.csv" and "sub/x.csv" both end with a parent other than the folder and are
    // refused.
    const fs::path full = fs::weakly_canonical(base / name, ec);
    if (ec) return Error{ec.value(), "file " + name + ": " + ec.message()};
    if (name.empty() || full.parent_path() != base)
        return Error{0, "The file " + name + " lies outside the data folder."};
    return full;
}

std::string ShownPath(const std::filesystem::path& folder, const std::string& name) {
    std::string shown = folder.string();
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return shown + "/" + name;
}

}  // namespace veltrano
