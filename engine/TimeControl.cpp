/*
 * Turns a time control into the short text for the move list, choosing the format by type and
 * printing only the values that type uses.
 */
#include "engine/TimeControl.h"

#include <cstdio>

std::string TimeControl::Image() const
{
    // The longest text, "%d moves/%d minutes" with two 11-character numbers,
    // needs 41 bytes.
    char text[64];
    switch (type) {
    case TimeControlType::Ply:
        std::snprintf(text, sizeof text, "%d ply", static_cast<int>(value1));
        break;
    case TimeControlType::Time:
        std::snprintf(text, sizeof text, "%d seconds/move", static_cast<int>(value1));
        break;
    case TimeControlType::Game:
        std::snprintf(text, sizeof text, "game in %d minutes", static_cast<int>(value2));
        break;
    case TimeControlType::Tournament:
        std::snprintf(text, sizeof text, "%d moves/%d minutes", static_cast<int>(value1),
                      static_cast<int>(value2));
        break;
    // A type number outside the enumeration also lands here, so text is filled on every path
    // before it is returned.
    case TimeControlType::None:
    default:
        std::snprintf(text, sizeof text, "no limit");
        break;
    }
    return text;
}
