/*
 * Prints one formatted line and flushes it, deciding once, at the first call, whether tracing is
 * on.
 */
#include "game/GameTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void GameTrace(const char* format, ...)
{
    static const bool enabled = std::getenv("CHESS_TRACE") != nullptr;
    if (!enabled)
        return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}
