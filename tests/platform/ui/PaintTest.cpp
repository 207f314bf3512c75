#include "UiTestSupport.h"

#include "platform/gfx/CDC.h"
#include "platform/ui/Screen.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A window that paints its whole client area in one colour and records the
// order of erase and paint.
class SolidWnd : public TestWnd {
public:
    SolidWnd(COLORREF colour, std::vector<std::string>* steps = nullptr) : m_colour(colour), m_steps(steps) {}
    BOOL OnEraseBkgnd(CDC*) override
    {
        if (m_steps)
            m_steps->push_back("erase");
        return TRUE;
    }
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        CDC* dc = BeginPaint(&ps);
        if (m_steps)
            m_steps->push_back(ps.fErase ? "paint+erase" : "paint");
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(r, m_colour);
        EndPaint(&ps);
    }
    COLORREF m_colour;
    std::vector<std::string>* m_steps;
};

// 0x00RRGGBB on the screen, as a COLORREF.
COLORREF ScreenPixel(int x, int y)
{
    return plat::ColorFromPixel(plat::Screen::Get().Framebuffer().GetPixel(x, y) & 0xFFFFFF);
}

class PaintTest : public UiTest {
protected:
    void Clear() { plat::Screen::Get().Framebuffer().Fill(0); }
};

TEST_F(PaintTest, EraseComesBeforePaintAndOnlyWhenAsked)
{
    std::vector<std::string> steps;
    SolidWnd w(kRed, &steps);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 50, 50)));
    PumpPending();
    EXPECT_EQ(steps, (std::vector<std::string>{"erase", "paint"}));

    steps.clear();
    w.Invalidate(FALSE);
    PumpPending();
    EXPECT_EQ(steps, std::vector<std::string>{"paint"});

    // Erase stays pending when any invalidation of the same paint asked for it.
    steps.clear();
    w.Invalidate(FALSE);
    w.Invalidate(TRUE);
    PumpPending();
    EXPECT_EQ(steps, (std::vector<std::string>{"erase", "paint"}));
}

TEST_F(PaintTest, SynchronousRedrawPaintsBeforeItReturns)
{
    std::vector<std::string> steps;
    SolidWnd w(kRed, &steps);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 50, 50)));
    PumpPending();
    Clear();
    steps.clear();
    w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(steps, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(ScreenPixel(25, 25), kRed);
    EXPECT_FALSE(w.NeedsPaint());

    steps.clear();
    w.UpdateWindow();               // nothing invalid: no paint
    EXPECT_TRUE(steps.empty());
}

TEST_F(PaintTest, DialogAboveClipsDirectDrawingOfTheWindowBeneath)
{
    SolidWnd lower(kRed);
    SolidWnd dialog(kBlue);
    ASSERT_TRUE(lower.CreatePopup(CRect(0, 0, 300, 300)));
    ASSERT_TRUE(dialog.CreatePopup(CRect(100, 100, 200, 200), &lower));
    // The dialog's outline leaves its top-left corner to what lies beneath.
    const CPoint outline[] = {{20, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 20}};
    CRgn shape;
    shape.CreatePolygonRgn(outline, 5, WINDING);
    dialog.SetWindowRgn(&shape, TRUE);
    PumpPending();
    ASSERT_EQ(ScreenPixel(150, 150), kBlue);

    // Drawing outside paint, as a clock or a glow does.
    CDC* dc = lower.GetDC();
    dc->FillSolidRect(CRect(0, 0, 300, 300), kGreen);
    lower.ReleaseDC(dc);
    EXPECT_EQ(ScreenPixel(50, 50), kGreen);
    EXPECT_EQ(ScreenPixel(150, 150), kBlue);     // under the dialog
    EXPECT_EQ(ScreenPixel(102, 102), kGreen);    // outside the dialog's outline
    EXPECT_EQ(ScreenPixel(199, 199), kBlue);

    // Once the dialog is gone the lower window repaints what it covered.
    dialog.DestroyWindow();
    PumpPending();
    EXPECT_EQ(ScreenPixel(150, 150), kRed);
}

// A dialog dragged by its caption or hidden leaves the window beneath to
// repaint the part it uncovered.
TEST_F(PaintTest, MovingOrHidingADialogRepaintsWhatItUncovered)
{
    SolidWnd lower(kRed);
    SolidWnd dialog(kBlue);
    ASSERT_TRUE(lower.CreatePopup(CRect(0, 0, 300, 300)));
    ASSERT_TRUE(dialog.CreatePopup(CRect(100, 100, 200, 200), &lower));
    PumpPending();
    ASSERT_EQ(ScreenPixel(110, 110), kBlue);
    dialog.MoveWindow(150, 150, 100, 100);
    PumpPending();
    EXPECT_EQ(ScreenPixel(110, 110), kRed);
    EXPECT_EQ(ScreenPixel(240, 240), kBlue);
    dialog.ShowWindow(SW_HIDE);
    PumpPending();
    EXPECT_EQ(ScreenPixel(240, 240), kRed);
}

TEST_F(PaintTest, WindowRegionClipsPaint)
{
    SolidWnd back(kRed);
    SolidWnd w(kBlue);
    ASSERT_TRUE(back.CreatePopup(CRect(0, 0, 300, 300)));
    ASSERT_TRUE(w.CreatePopup(CRect(50, 50, 150, 150)));
    CRgn half;
    half.CreateRectRgn(0, 0, 50, 100);
    w.SetWindowRgn(&half, FALSE);
    PumpPending();
    EXPECT_EQ(ScreenPixel(60, 60), kBlue);
    EXPECT_EQ(ScreenPixel(120, 60), kRed);       // outside the region: the window beneath shows
}

struct ClipChildrenCase {
    const char* name;
    DWORD parentStyle;
    COLORREF underChild;
};

class ClipChildrenTest : public PaintTest, public ::testing::WithParamInterface<ClipChildrenCase> {};

TEST_P(ClipChildrenTest, ParentDrawingReachesChildrenOnlyWithoutTheStyle)
{
    SolidWnd parent(kRed);
    SolidWnd child(kBlue);
    ASSERT_TRUE(parent.CreatePopup(CRect(0, 0, 100, 100), nullptr, GetParam().parentStyle));
    ASSERT_TRUE(child.CreateChild(&parent, CRect(10, 10, 30, 30), 1));
    PumpPending();
    ASSERT_EQ(ScreenPixel(20, 20), kBlue);
    CDC* dc = parent.GetDC();
    dc->FillSolidRect(CRect(0, 0, 100, 100), kGreen);
    parent.ReleaseDC(dc);
    EXPECT_EQ(ScreenPixel(20, 20), GetParam().underChild);
    EXPECT_EQ(ScreenPixel(50, 50), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Styles, ClipChildrenTest,
                         ::testing::Values(ClipChildrenCase{"Plain", 0, kGreen},
                                           ClipChildrenCase{"ClipChildren", WS_CLIPCHILDREN, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, InvalidatingTheParentRepaintsItsChildrenAfterIt)
{
    std::vector<std::string> steps;
    SolidWnd parent(kRed, &steps);
    SolidWnd child(kBlue, &steps);
    ASSERT_TRUE(parent.CreatePopup(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(child.CreateChild(&parent, CRect(10, 10, 30, 30), 1));
    PumpPending();
    steps.clear();
    parent.Invalidate(FALSE);
    PumpPending();
    EXPECT_EQ(steps, (std::vector<std::string>{"paint", "paint"}));
    EXPECT_EQ(ScreenPixel(20, 20), kBlue);        // the child was painted last
}

TEST_F(PaintTest, PaintIsClippedToTheInvalidArea)
{
    SolidWnd w(kRed);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 100, 100)));
    PumpPending();
    w.m_colour = kBlue;
    CRect part(0, 0, 10, 10);
    w.InvalidateRect(&part, FALSE);
    PumpPending();
    EXPECT_EQ(ScreenPixel(5, 5), kBlue);
    EXPECT_EQ(ScreenPixel(50, 50), kRed);
}

TEST_F(PaintTest, HiddenWindowsNeitherPaintNorDraw)
{
    std::vector<std::string> steps;
    SolidWnd back(kRed);
    SolidWnd w(kBlue, &steps);
    ASSERT_TRUE(back.CreatePopup(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(w.Create("", WS_POPUP, CRect(0, 0, 50, 50), nullptr));
    PumpPending();
    EXPECT_TRUE(steps.empty());
    CDC* dc = w.GetDC();
    dc->FillSolidRect(CRect(0, 0, 50, 50), kGreen);
    w.ReleaseDC(dc);
    EXPECT_EQ(ScreenPixel(10, 10), kRed);
    w.ShowWindow(SW_SHOW);
    PumpPending();
    EXPECT_EQ(ScreenPixel(10, 10), kBlue);
    w.ShowWindow(SW_HIDE);
    PumpPending();
    EXPECT_EQ(ScreenPixel(10, 10), kRed);
}

} // namespace

namespace {

TEST_F(PaintTest, HidingAWindowDropsThePaintsItStillOwed)
{
    std::vector<std::string> steps;
    SolidWnd parent(kRed, &steps);
    SolidWnd child(kBlue, &steps);
    ASSERT_TRUE(parent.CreatePopup(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(child.CreateChild(&parent, CRect(10, 10, 30, 30), 1));
    PumpPending();
    child.Invalidate();
    parent.ShowWindow(SW_HIDE);
    steps.clear();
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_FALSE(child.NeedsPaint());
    parent.ShowWindow(SW_SHOW);
    PumpPending();
    EXPECT_EQ(steps, (std::vector<std::string>{"erase", "paint", "erase", "paint"})); // shown again: both repaint
}

} // namespace

namespace {

TEST_F(PaintTest, DrawingOutsidePaintIsShownWhileALongJobPumps)
{
    // A job that never lets the loop block, pumping one message per step as
    // the engine's search does: what a window draws meanwhile still reaches
    // the screen.
    SolidWnd w(kRed);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 100, 100)));
    PumpPending();
    plat::Screen& screen = plat::Screen::Get();
    CDC* dc = w.GetDC();
    dc->FillSolidRect(CRect(0, 0, 10, 10), kGreen);
    w.ReleaseDC(dc);
    const std::uint64_t before = screen.PresentCount();
    MSG m;
    for (long i = 0; i < 100000000 && screen.PresentCount() == before; ++i) {
        w.PostMessage(WM_USER);         // always something pending
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    EXPECT_GT(screen.PresentCount(), before);
    DrainQueue();
}

TEST_F(PaintTest, SynchronousRedrawShowsBeforeAWaitThatHandlesNoMessages)
{
    // The engine's move is highlighted, then the program waits a second
    // without handling messages: the highlight must be on the screen by then,
    // however soon after the last present it was drawn.
    SolidWnd w(kRed);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 100, 100)));
    PumpPending();
    plat::Screen& screen = plat::Screen::Get();
    const std::uint64_t before = screen.PresentCount();
    w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(screen.PresentCount(), before + 1);
    w.Invalidate();
    w.UpdateWindow();
    EXPECT_EQ(screen.PresentCount(), before + 2);
    w.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    EXPECT_EQ(screen.PresentCount(), before + 3);
}

} // namespace
