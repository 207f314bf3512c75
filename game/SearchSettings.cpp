#include "game/SearchSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Decimal text as the dialogs read it: leading blanks and a sign, then
// digits; anything that is no number reads as 0 ("12x" is 12).
std::int32_t ReadNumber(const char* text)
{
    long n = std::strtol(text, nullptr, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(n);
}

void WriteNumber(char (&field)[20], std::int32_t n)
{
    std::snprintf(field, sizeof field, "%d", static_cast<int>(n));
}

// Plies and seconds are limited with an unsigned comparison, so a negative
// number counts as too large.
std::int32_t LimitUnsigned(std::int32_t n, std::int32_t zeroValue, std::int32_t high)
{
    if (n == 0) return zeroValue;
    if (static_cast<std::uint32_t>(n) > static_cast<std::uint32_t>(high)) return high;
    return n;
}

std::int32_t LimitSigned(std::int32_t n, std::int32_t lowValue, std::int32_t high)
{
    if (n <= 0) return lowValue;
    return n > high ? high : n;
}

} // namespace

SearchSettings::SearchSettings(const TimeControl& tc, int secondary)
{
    auto [value1, value2] = tc.GetValues();
    switch (tc.GetType()) {
    case TimeControlType::Ply:
        radio = 0;
        WriteNumber(text1, value1);
        break;
    case TimeControlType::Time:
        radio = secondary ? 0 : 1;
        WriteNumber(text1, value1);
        break;
    case TimeControlType::Game:
        radio = secondary ? 1 : 2;
        WriteNumber(text1, value2);
        break;
    case TimeControlType::Tournament:
        radio = secondary ? 2 : 3;
        WriteNumber(text1, value1);
        WriteNumber(text2, value2);
        break;
    case TimeControlType::None:
    default:
        radio = secondary ? 0 : 4;
        break;
    }
}

bool SearchSettings::GetTimeControl(TimeControl& tc, int secondary) const
{
    std::int32_t type = radio;
    if (secondary) {
        static const std::int32_t kSecondaryTypes[3] = {4, 2, 3};
        type = (radio >= 0 && radio < 3) ? kSecondaryTypes[radio] : 4;
    }
    auto [value1, value2] = tc.GetValues();
    switch (type) {
    case 0:
        value1 = LimitUnsigned(ReadNumber(text1), 2, 20);
        break;
    case 1:
        value1 = LimitUnsigned(ReadNumber(text1), 1, 1000);
        break;
    case 2:
        value2 = LimitSigned(ReadNumber(text1), 10, 500);
        break;
    case 3:
        value1 = LimitSigned(ReadNumber(text1), 10, 200);
        value2 = LimitSigned(ReadNumber(text2), 10, 500);
        break;
    default:
        // A radio outside the pages leaves the control as it is.
        if (type != 4) return true;
        break;
    }
    tc = TimeControl(static_cast<TimeControlType>(type), value1, value2);
    return true;
}

void SearchSettings::TakeText(char (&field)[20], const char* text)
{
    if (text && std::strlen(text) < sizeof field) std::strcpy(field, text);
}
