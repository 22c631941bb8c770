#pragma once
// The shell's application state for one run of the program (and afresh in each test): the screen
// size that windows are fitted to and the globals that the scheduling screens share with the
// form opener. The data store's own state lives in DataStore.

#include "common/Clock.h"
#include "common/NameTables.h"

namespace veltrano {

// Twips of the screen every window was designed for (1024 x 768 pixels at 15 twips a pixel).
inline constexpr int kDesignScreenWidth = 15360;
inline constexpr int kDesignScreenHeight = 11520;
inline constexpr int kTwipsPerPixel = 15;

struct AppState {
    // ---- screen globals (twips): filled at start-up, capped when the splash or the logon window
    // is placed, and replaced by the main menu's size whenever the menu is re-laid out ----------
    int nScreenWidth = kDesignScreenWidth;
    int nScreenHeight = kDesignScreenHeight;
    double dScaleX = 1.0;  // nScreenWidth / 15360
    double dScaleY = 1.0;  // nScreenHeight / 11520

    // The month and weekday names and the generator's constants, filled once at start-up.
    NameTables tables;

    // The program's pseudo-random source, seeded once at start-up from the clock.
    LcgRandom random{0};

    // ---- globals of the schedule creation, review and rescheduling screens (nEditMode and
    // nMonthScheduleState live in the month session, which the form opener follows) ----------
    int nCallTypePickCaller = 0;    // 1: frmEdata opened the call type picker, 2: frmReschedule
    int bUseCreationActiveSet = 0;  // -1: edit with the people and call types of the month's creation
};

}  // namespace veltrano
