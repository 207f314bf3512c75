#pragma once

#include "platform/base/WinTypes.h"
#include "platform/ui/MessageLoop.h"

#include <cstdlib>

// What the text controls share about the caret, words and keys.
namespace plat::text {

constexpr UINT CARET_BLINK_MS = 530;

// A character of a word, for double clicks and Ctrl with the arrows: no
// blank, control character or no-break space.
inline bool IsWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0xA0;
}

// The key is held down now.
inline bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// The caret position among 0..count nearest to x, where xOf(i) is the x of
// position i and only grows with i: halved to the first position at or past
// x, then that one or the one before, whichever is nearer. A long text costs
// a few measurements, not one per character.
template <class XOf>
int NearestPosition(int count, int x, XOf&& xOf)
{
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (xOf(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0 && std::abs(xOf(lo - 1) - x) <= std::abs(xOf(lo) - x))
        return lo - 1;
    return lo;
}

} // namespace plat::text
