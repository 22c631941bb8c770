/*
 * Parses and formats the comma-separated tags that hold a window's design size and last scales,
 * and a control's design font. From these it computes the 62 % size floor, a control's font band
 * and where a framed window may sit on the screen. The anonymous helpers split and read fields
 * with from_chars, so a bad field becomes nullopt, and ParseWindowTag turns that into a
 * kTypeMismatch error. ChooseFont relies on BaseFontSize and kLowBand. FitFrame and FitClient each
 * build an outer rectangle and share KeepFrameInside.
 */
#include "shell/Relayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "common/BasicMath.h"

namespace veltrano {
namespace {

// Always returns at least one field: "" gives one empty field, and "a,,b" gives three with an
// empty middle one.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// from_chars reads with a decimal point whatever the process locale, which the tag needs.
template <typename T>
std::optional<T> ReadNumber(std::string_view field) {
    field = TrimBlanks(field);
    T value{};
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // A field with trailing text such as "12x" is rejected because the parse must end at the
    // field's end, and a blank field is rejected outright.
    if (ec != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    return value;
}

Error TypeMismatch(std::string_view tag) {
    return Error{kTypeMismatch, "Type mismatch in window tag \"" + std::string(tag) + "\""};
}

constexpr int kLowBand = 63;  // the floor leaves 62 and 63 in the lowest band

}  // namespace

Result<WindowTag> ParseWindowTag(std::string_view tag) {
    auto fields = SplitCommas(tag);
    // A tag without a comma gives one field and so a mismatch. Three fields pass with fieldCount 3
    // and scales left at 0, which ResizeControls treats as not yet opened.
    if (fields.size() < 2) return TypeMismatch(tag);
    auto H = ReadNumber<int>(fields[0]);
    auto W = ReadNumber<int>(fields[1]);
    if (!H || !W) return TypeMismatch(tag);
    WindowTag result{*H, *W, static_cast<int>(fields.size()), 0, 0};
    if (fields.size() >= 4) {
        auto sx = ReadNumber<double>(fields[2]);
        auto sy = ReadNumber<double>(fields[3]);
        if (!sx || !sy) return TypeMismatch(tag);
        result.scaleX = *sx;
        result.scaleY = *sy;
    }
    return result;
}

std::string FormatScale(double scale) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scale, std::chars_format::general, 15);
    // If conversion fails, the scale is written as "1".
    return ec == std::errc() ? std::string(buf, end) : std::string("1");
}

std::string FormatWindowTag(int H, int W, double scaleX, double scaleY) {
    return std::to_string(H) + "," + std::to_string(W) + "," + FormatScale(scaleX) + "," + FormatScale(scaleY);
}

std::string FormatControlTag(const DesignFont& font) {
    return font.name + "," + FormatScale(font.size) + "," + (font.bold ? "True" : "False");
}

std::optional<DesignFont> ParseControlTag(std::string_view tag) {
    // Past this check the split gives at least two fields, so fields[1] exists. A size that is not
    // a number becomes 0.
    if (tag.find(',') == std::string_view::npos) return std::nullopt;
    auto fields = SplitCommas(tag);
    DesignFont font;
    font.name = std::string(fields[0]);
    font.size = ReadNumber<double>(fields[1]).value_or(0);
    font.bold = fields.size() > 2 && fields[2] == "True";
    return font;
}

int BaseFontSize(double designSize) {
    return static_cast<int>(RoundHalfEven(designSize));
}

std::optional<FloorFix> FloorOfSize(int w, int h, int W, int H) {
    // The 64-bit products keep 100 * now and 62 * design from overflowing int. The floor rounds
    // up: W = 1001 gives (62062 + 99) / 100 = 621, which is just above 62 %.
    auto below = [](int now, int design) { return std::int64_t{100} * now < std::int64_t{62} * design; };
    auto floorOf = [](int design) { return static_cast<int>((std::int64_t{62} * design + 99) / 100); };
    if (below(w, W)) return FloorFix{true, floorOf(W)};
    if (below(h, H)) return FloorFix{false, floorOf(H)};
    return std::nullopt;
}

FontChoice ChooseFont(const DesignFont& design, const FontChoice& current, int w, int h, int W, int H,
                      bool wideScreen) {
    const bool screenBold = wideScreen || design.bold;
    if (design.name == "Small Fonts") {
        // Small Fonts rounds the percentage instead of truncating it: w / W = 0.634 gives 63,
        // which is the low band and so not bold.
        const int q = static_cast<int>(RoundHalfEven(100.0 * w / W));
        return {current.name, current.size, q <= kLowBand ? false : screenBold};
    }
    // For example, w = 6390 and W = 10000 give p = 63, the low band.
    const std::int64_t p = std::int64_t{100} * w / W;  // w, W > 0: truncation is the floor
    const double r = static_cast<double>(h) / H;
    const int base = BaseFontSize(design.size);
    // Inside the upper bands the height picks the size; `steps` is how many sizes above base it may reach.
    auto byHeight = [&](int steps) {
        // Worked example with base 10: p = 110 gives steps 1, so r = 1.1 yields 11 and r = 1.3 is
        // capped at 11. With p = 120, r = 1.3 reaches 12.
        if (r < 0.8) return base - 2;
        if (r < 0.85) return base - 1;
        if (steps == 0 || r < 1.02) return base;
        if (steps == 1 || r < 1.2) return base + 1;
        return base + 2;
    };
    FontChoice f{design.name, base, screenBold};
    if (p <= kLowBand) {
        f = {design.name, base - 2, false};
    } else if (p <= 79) {
        f.size = base - 2;
    } else if (p <= 84) {
        f.size = base - 1;
    } else if (p <= 101) {
        f.size = byHeight(0);
    } else {
        f.size = byHeight(p <= 117 ? 1 : 2);
        // At 14 points or more, MS Sans Serif becomes Arial and the weight reverts to the design's
        // own. Otherwise a window at 118 % or wider goes bold.
        if (f.size >= 14) {
            f.name = current.name == "MS Sans Serif" ? "Arial" : current.name;
            f.bold = design.bold;
        } else if (p >= 118) {
            f.bold = true;
        }
    }
    // These minimums apply after every band, the low band included.
    if ((design.name == "MS Sans Serif" || design.name == "Courier New") && f.size < 8) f.size = 8;
    if (design.name == "Arial" && f.size < 7) f.size = 7;
    return f;
}

namespace {

// `outer` is on the screen, frame included. A window system may refuse a frame off the available
// area or leave the title bar where the user cannot take it, so the frame is pulled inside first
// and shrunk only when it cannot fit whole.
PixelRect KeepFrameInside(PixelRect outer, const FrameMargins& frame, const PixelRect& available) {
    // An area of zero width or height leaves the outer rectangle unmoved and only strips the
    // frame.
    if (available.width > 0 && available.height > 0) {
        outer.width = std::min(outer.width, available.width);
        outer.height = std::min(outer.height, available.height);
        // The width was first capped to the area, so the clamp's upper bound is never below its
        // lower bound.
        outer.left = std::clamp(outer.left, available.left, available.left + available.width - outer.width);
        outer.top = std::clamp(outer.top, available.top, available.top + available.height - outer.height);
    }
    return {outer.left, outer.top, std::max(0, outer.width - frame.left - frame.right),
            std::max(0, outer.height - frame.top - frame.bottom)};
}

}  // namespace

PixelRect FitFrame(const PixelRect& outer, const FrameMargins& frame, const PixelRect& available) {
    // outer is relative to the area's top-left, so it is shifted into screen coordinates first.
    return KeepFrameInside({available.left + outer.left, available.top + outer.top, outer.width, outer.height}, frame,
                           available);
}

PixelRect FitClient(const PixelRect& placed, const FrameMargins& frame, const PixelRect& available) {
    // The client size plus the frame margins gives the outer rectangle that KeepFrameInside
    // expects.
    return KeepFrameInside(
        {placed.left, placed.top, placed.width + frame.left + frame.right, placed.height + frame.top + frame.bottom},
        frame, available);
}

}  // namespace veltrano
