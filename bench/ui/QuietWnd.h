#pragma once

#include "platform/ui/Wnd.h"

// A window that draws nothing when asked to paint, so that measurements see
// only the window system's own work.
class QuietWnd : public CWnd {
public:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        BeginPaint(&ps);
        EndPaint(&ps);
    }
};
