#pragma once

#include "engine/TimeControl.h"

#include <cstdint>

// One time control as the search-limit dialogs edit it: the page (and radio
// button) of its type and its numbers as typed text. Numbers are brought into
// range only when the record is turned back into a control.
struct SearchSettings {
    // Primary: 0 plies, 1 seconds per move, 2 minutes per game, 3 moves in
    // minutes, 4 none. Secondary: 0 none, 1 minutes per game, 2 moves in minutes.
    std::int32_t radio = 0;
    char text1[20] = {}; // plies, seconds, minutes or moves (edit "PLY")
    char text2[20] = {}; // minutes (edit "MINUTES")

    SearchSettings() = default;
    // secondary: 0 for the primary control, 1 for the secondary one.
    SearchSettings(const TimeControl& tc, int secondary);

    // Writes the record into tc with the dialogs' limits; always true.
    bool GetTimeControl(TimeControl& tc, int secondary) const;

    // Copies text into text1 or text2 only when it is shorter than the field
    // (otherwise the old text stays).
    static void TakeText(char (&field)[20], const char* text);
};
