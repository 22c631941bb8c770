#pragma once
// What a test needs from a Debian package (a program, a file, a font), checked before the test
// relies on it. Each check answers an empty string when the thing is there, and otherwise a
// message naming the package to install, so that a machine without the package fails with that
// message rather than with whatever the test would have asserted next.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace veltrano::test {

// The packages the test command needs, as the checks name them. scripts/install-deps.sh installs
// every one of them (its test, tests/scripts/InstallDepsTest.sh, reads this list).
inline constexpr const char* kPopplerPackage = "poppler-utils";        // pdftotext, pdfinfo, pdffonts, pdftoppm
inline constexpr const char* kSqlcipherPackage = "sqlcipher";          // the sqlcipher shell
inline constexpr const char* kXvfbPackage = "xvfb";                    // Xvfb
inline constexpr const char* kTwmPackage = "twm";                      // twm
inline constexpr const char* kOpenboxPackage = "openbox";              // openbox
inline constexpr const char* kXFontsPackage = "xfonts-base";           // the X server's font aliases
inline constexpr const char* kX75dpiFontsPackage = "xfonts-75dpi";     // the X server's Helvetica
inline constexpr const char* kLiberationPackage = "fonts-liberation";  // Arial's metrics, Hebrew letters
inline constexpr const char* kDejaVuPackage = "fonts-dejavu-core";     // DejaVu Sans
inline constexpr const char* kCjkFontPackage = "fonts-wqy-microhei";   // Chinese and Japanese letters

// The message of a check that failed: `what` is missing, and `package` is what to install.
std::string InstallMessage(const std::string& what, const std::string& package);

// Whether `program` is found on the PATH.
std::string MissingProgram(const std::string& program, const std::string& package);

// Whether `file` exists.
std::string MissingFile(const std::filesystem::path& file, const std::string& package);

// Whether the font family `family` is installed (as Qt's font database lists it). Needs a Qt
// application; defined in the Qt test library (veltrano_qt_test_application).
std::string MissingFontFamily(const std::string& family, const std::string& package);

// Whether Qt draws every letter of `text` (UTF-8) in the font `family` with a glyph of its own,
// taken from that font or from a fallback font Qt finds for it; the message names the first
// letter without one. Blanks and invisible formatting marks are not looked at. Needs a Qt
// application, as above.
std::string MissingGlyphs(const std::string& text, const std::string& family, const std::string& package);

// Thrown by Require.
class NotInstalled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A test's precondition: throws NotInstalled with `missing` when it is not empty. GoogleTest
// reports the exception as the test's failure, with the message, and runs no more of the test.
void Require(const std::string& missing);

}  // namespace veltrano::test
