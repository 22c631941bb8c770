#pragma once
// The arithmetic of re-laying out a window: the window tag (design size and the scales of the
// last re-layout), the 62 % floor and the font bands. Pure functions; ResizeControls applies
// them to a Qt window.

#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace veltrano {

// A window tag: H and W, the outer design height and width in twips, then (once the window has
// been opened) the width and height scales of the last re-layout.
struct WindowTag {
    int H = 0;
    int W = 0;
    int fieldCount = 2;
    double scaleX = 0;
    double scaleY = 0;
};

inline constexpr int kTypeMismatch = 13;  // a tag field that is not a number

// Reads "H,W" or "H,W,scaleX,scaleY" (decimal points whatever the locale). Error kTypeMismatch
// when H or W is not a whole number, when there is no comma, or a scale is not a number.
Result<WindowTag> ParseWindowTag(std::string_view tag);
// "H,W,scaleX,scaleY" with the scales as FormatScale writes them.
std::string FormatWindowTag(int H, int W, double scaleX, double scaleY);
// Up to 15 significant digits, no trailing zeros, a decimal point: 0.78125, 1, 0.333333333333333.
std::string FormatScale(double scale);

// A control's design font as its tag keeps it: "Arial,9.75,False".
struct DesignFont {
    std::string name;
    double size = 0;
    bool bold = false;
};
std::string FormatControlTag(const DesignFont& font);
// The three fields of a control tag; nullopt for a tag without a comma (a control without a font).
// The flag is bold only when the third field is exactly "True".
std::optional<DesignFont> ParseControlTag(std::string_view tag);

// The design size as a whole number of points, halves to even (9.75 -> 10, 10.5 -> 10, 28.5 -> 28).
int BaseFontSize(double designSize);

// The 62 % floor: when the window is narrower (first) or lower than 62 % of its design size, the
// dimension to set and its new value in twips (rounded up); nullopt when the size may stand.
struct FloorFix {
    bool width = true;  // false: the height
    int value = 0;
};
std::optional<FloorFix> FloorOfSize(int w, int h, int W, int H);

// A window's frame around its client area (title bar and borders), in pixels.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};
// A rectangle of the screen in pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Where a window goes so that its whole outer rectangle, frame included, is `outer`, counted from
// the top-left of the screen's available area `available`: the frame's top-left on the screen
// (left, top) and the size of the client area (width, height; never below 0). An outer rectangle
// that does not lie inside the area is moved into it, and made smaller where it is larger than the
// area; an empty area (no screen) keeps `outer` as it is.
PixelRect FitFrame(const PixelRect& outer, const FrameMargins& frame, const PixelRect& available);
// The same for a window whose frame's top-left is to be at (placed.left, placed.top) on the screen
// and whose client area is placed.width x placed.height, as the form opener's table places windows:
// the frame, title bar included, is kept inside `available` the same way.
PixelRect FitClient(const PixelRect& placed, const FrameMargins& frame, const PixelRect& available);

// A control's font after a re-layout.
struct FontChoice {
    std::string name;
    int size = 0;
    bool bold = false;
};

// The font of a control for a window of outer size w x h twips and design size W x H:
// `design` from the control's tag, `current` its font before this pass (kept for "Small Fonts"
// and read for the switch from "MS Sans Serif"), `wideScreen` true when the platform's full
// screen is wider than 17280 twips (then fonts turn bold).
FontChoice ChooseFont(const DesignFont& design, const FontChoice& current, int w, int h, int W, int H, bool wideScreen);

}  // namespace veltrano
