#pragma once
// Keeps a window proportional to its size: Qt layouts place the controls; this keeps the 62 %
// floor, re-derives every control's font from the design font in its tag, and makes the main
// menu's size the screen that later windows are fitted to.

#include "shell/AppState.h"

class QWidget;

namespace veltrano {

// The window's tag ("H,W" as designed) and each control's tag ("Arial,12,False") are kept in the
// dynamic property of this name.
inline constexpr char kTagProperty[] = "tag";

// Gives `window` its design tag: outer design height and width in twips.
void SetDesignTag(QWidget* window, int H, int W);

// Gives `window` its design position on the design screen, in twips; the form opener places the
// window from it at its first opening.
void SetDesignPosition(QWidget* window, int top, int left);

// Writes the font of every named control of `window` (frames' children included) into the
// control's tag, replacing what was there.
void WriteControlTags(QWidget* window);

// For a control made after its window's first opening (a row added to an open window): writes its
// design font (its font now) into its tag, its named children's likewise, and gives them the
// fonts the window's last re-layout gave the controls made before. Does nothing before the first
// opening, which writes every control's tag itself; later re-layouts then treat it like the rest.
void FollowRelayout(QWidget* control);

// Re-lays out `window` for its current size. Does nothing before the window's first opening
// (tag of two fields) or for a zero design size or scale; below 62 % of the design width (else
// height) only widens (raises) the window, and the resize this raises lays it out. For the main
// menu it sets the screen globals of `app` from the menu's size.
void ResizeControls(QWidget* window, AppState& app);

// Calls ResizeControls on every resize of `window` while it is not minimized.
void RelayoutOnResize(QWidget* window, AppState& app);

}  // namespace veltrano
