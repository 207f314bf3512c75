/*
 * Changes the case of Windows-1251 bytes by looking them up in two tables of 256 entries. The
 * first call builds both tables; later ones only read them. A byte without a counterpart maps to
 * itself.
 */
#include "platform/base/CharCase.h"

#include <array>

namespace plat {
namespace {

// Pairs of (lower, upper) Cyrillic letters outside 0xC0..0xFF.
constexpr unsigned char kPairs[][2] = {
    {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
    {0x9F, 0x8F}, {0xA2, 0xA1}, {0xBC, 0xA3}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA},
    {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD},
};

struct Tables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    Tables()
    {
        // Starts from identity; the steps below overwrite only letters.
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = static_cast<unsigned char>(i);
        for (int c = 'a'; c <= 'z'; ++c) {
            upper[c] = static_cast<unsigned char>(c - 32);
            lower[c - 32] = static_cast<unsigned char>(c);
        }
        // Here too the cases lie 32 apart: 0xE0 becomes 0xC0 and back.
        for (int c = 0xE0; c <= 0xFF; ++c) {
            upper[c] = static_cast<unsigned char>(c - 32);
            lower[c - 32] = static_cast<unsigned char>(c);
        }
        for (const auto& p : kPairs) {
            upper[p[0]] = p[1];
            lower[p[1]] = p[0];
        }
    }
};

const Tables& Get()
{
    // Initialised once, even when several threads make the first call together.
    static const Tables t;
    return t;
}

} // namespace

unsigned char ToUpper1251(unsigned char c) { return Get().upper[c]; }
unsigned char ToLower1251(unsigned char c) { return Get().lower[c]; }

} // namespace plat
