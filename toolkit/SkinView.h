#pragma once

#include "platform/ui/Wnd.h"

// The common ground of the toolkit's views: a child window that draws its
// whole area itself in OnDraw (so it never erases) and, being made with new,
// deletes itself when its window is destroyed.
class CSkinView : public CWnd {
public:
    CSkinView() = default;
    ~CSkinView() override = default;

    virtual void OnDraw(CDC* dc) = 0;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void PostNcDestroy() override;
    // Invalidate with erasing and paint before returning.
    void RedrawNow();
};
