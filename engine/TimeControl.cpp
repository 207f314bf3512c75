/*
 * Formats a time control as text, with the type choosing both the wording and which of the two
 * values is printed.
 */
#include "engine/TimeControl.h"

#include <cstdio>

namespace {

// Shared by every Image() call; the longest text, "%d moves/%d minutes" with
// two 11-character numbers, needs 41 bytes.
char g_imageBuffer[64];

} // namespace

const char* TimeControl::Image() const
{
    switch (type) {
    case TimeControlType::Ply:
        std::snprintf(g_imageBuffer, sizeof g_imageBuffer, "%d ply", static_cast<int>(value1));
        break;
    case TimeControlType::Time:
        std::snprintf(g_imageBuffer, sizeof g_imageBuffer, "%d seconds/move", static_cast<int>(value1));
        break;
    // Game keeps its minutes in value2, so value1 is not shown.
    case TimeControlType::Game:
        std::snprintf(g_imageBuffer, sizeof g_imageBuffer, "game in %d minutes", static_cast<int>(value2));
        break;
    case TimeControlType::Tournament:
        std::snprintf(g_imageBuffer, sizeof g_imageBuffer, "%d moves/%d minutes", static_cast<int>(value1),
                      static_cast<int>(value2));
        break;
    // A type number outside the enum also reads as "no limit".
    case TimeControlType::None:
    default:
        std::snprintf(g_imageBuffer, sizeof g_imageBuffer, "no limit");
        break;
    }
    // The caller must not free this; the pointer stays valid, only the text behind it changes.
    return g_imageBuffer;
}
