#pragma once

#include "platform/gfx/CDC.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <cstdlib>

// A screen pixel as a COLORREF.
inline COLORREF ScreenPixel(int x, int y)
{
    return plat::ColorFromPixel(plat::Screen::Get().Framebuffer().GetPixel(x, y) & 0xFFFFFF);
}

// Colours out of JPEG pictures are near, not equal, to what was encoded.
inline bool Near(COLORREF a, COLORREF b, int tolerance = 6)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A popup at the screen's top-left that paints itself black: the ground the
// views of a test stand on.
class BlackPopup : public TestWnd {
public:
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(r, RGB(0, 0, 0));
        return TRUE;
    }
};

class ViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_parent.CreatePopup(CRect(0, 0, 300, 200)));
        PumpPending();
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        UiTest::TearDown();
    }
    BlackPopup m_parent;
};
