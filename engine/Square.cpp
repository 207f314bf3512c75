/*
 * Turns a square's name into its number: "e4" gives file 5, rank 4 and index 63 - 32 + 5 = 36.
 */
#include "engine/Square.h"

Square Square::Parse(const char* text)
{
    if (text == nullptr || text[0] < 'a' || text[0] > 'h')
        return Square::Invalid;
    if (text[1] < '1' || text[1] > '8')
        return Square::Invalid;
    return Square(text[0] - 'a' + 1, text[1] - '0', White);
}
