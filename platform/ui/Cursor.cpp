/*
 * Tracks the current cursor and shows it through plat::Screen, with a depth counter so that nested
 * waits change it only at the outermost begin and end.
 */
#include "platform/ui/Cursor.h"

#include "platform/ui/Screen.h"

#include <cstdint>

namespace {

HCURSOR g_current = nullptr;
int g_waitDepth = 0;
HCURSOR g_beforeWait = nullptr;

// A handle is just the cursor id cast to a pointer, so there is nothing to free.
int IdOf(HCURSOR c) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(c)); }

} // namespace

HCURSOR LoadCursor(void*, int cursorId)
{
    return cursorId == IDC_WAIT || cursorId == IDC_ARROW
               ? reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(cursorId))
               : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_current ? g_current : LoadCursor(nullptr, IDC_ARROW);
    g_current = cursor;
    plat::Screen::Get().SetCursorShape(cursor ? IdOf(cursor) : IDC_ARROW);
    return old;
}

void BeginWaitCursor()
{
    if (g_waitDepth++ == 0)
        g_beforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void EndWaitCursor()
{
    // An end without a begin is ignored, which keeps the depth from going below zero.
    if (g_waitDepth == 0)
        return;
    if (--g_waitDepth == 0)
        SetCursor(g_beforeWait);
}

CWaitCursor::CWaitCursor() { BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { EndWaitCursor(); }
// Shows the wait cursor again after something else changed it, leaving the depth and the saved
// cursor alone.
void CWaitCursor::Restore() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
