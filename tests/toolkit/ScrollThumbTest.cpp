/*
 * Drives a CScrollThumb with injected mouse input and checks its position, the repaints it causes
 * in a linked window and the pixels on the screen. The fixture stands a skin dialog at the
 * screen's origin, so positions in the dialog are screen positions too. Drag feeds in the mouse
 * events and pumps the messages; the tests then read the thumb's rectangle, its position from 0 to
 * 1, or the framebuffer.
 */
#include "toolkit/ScrollThumb.h"

#include "toolkit/SkinDialog.h"

#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <vector>

namespace {

constexpr COLORREF FACE = RGB(40, 120, 200);

// A window that notes the thumb's position each time it paints.
class LinkedWindow : public TestWnd {
public:
    explicit LinkedWindow(const CScrollThumb& thumb) : m_thumb(thumb) {}
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        // The BeginPaint and EndPaint pair validates the window; without it the window would stay
        // due for painting and m_seen would gain extra entries.
        BeginPaint(&ps);
        EndPaint(&ps);
        m_seen.push_back(m_thumb.GetPos());
    }
    // Held by reference, so the thumb has to outlive this window; the test declares the thumb
    // first.
    const CScrollThumb& m_thumb;
    std::vector<double> m_seen;
};

class ScrollThumbTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("ScrollThumb", [] {
            TestResources::AddSourceFile("#2", "#145", "ui/chess/bitmap145.bmp");
            TestResources::AddSolid("st_face", 300, 280, 0x2878C8); // FACE as 0xRRGGBB
            TestResources::AddText("st_dlg", "face st_face 0 0\r\n");
        });
    }
    void SetUp() override
    {
        ViewTest::SetUp();
        m_parent.DestroyWindow();
        CPoint at(0, 0);
        m_dialog = std::make_unique<CSkinDialog>("st_dlg", &at, nullptr, TRUE, 1);
        ASSERT_TRUE(m_dialog->CreateModeless());
    }
    void TearDown() override
    {
        m_dialog.reset();
        ViewTest::TearDown();
    }
    // A drag of the thumb from its top by dy pixels, as the pointer moves.
    void Drag(const CScrollThumb& thumb, const std::vector<int>& dys)
    {
        CRect w;
        thumb.GetWindowRect(&w);
        // GetThumbRect is relative to the track window, hence the sum. One pixel below its top
        // still hits a thumb 4 pixels high.
        const CPoint grab(w.left + 5, w.top + thumb.GetThumbRect().top + 1);
        plat::InjectMouseMove(grab.x, grab.y);
        plat::InjectMouseButton(1, true, grab.x, grab.y);
        // One move at a time: moves waiting together count as one.
        for (int dy : dys) {
            // Offsets count from the grab point, not from the previous move: 50 then 100 takes the
            // pointer 50 further.
            plat::InjectMouseMove(grab.x, grab.y + dy);
            PumpPending();
        }
        // Releasing at the last point means the button-up itself brings no further movement.
        plat::InjectMouseButton(1, false, grab.x, grab.y + (dys.empty() ? 0 : dys.back()));
        PumpPending();
    }
    std::unique_ptr<CSkinDialog> m_dialog;
};

TEST_F(ScrollThumbTest, StartsAtTheTopOfATrackAsHighAsItsWindow)
{
    CScrollThumb thumb;
    ASSERT_TRUE(thumb.Create(CRect(184, 50, 197, 247), m_dialog.get()));
    EXPECT_EQ(thumb.GetDlgCtrlID(), 100);
    EXPECT_EQ(thumb.GetThumbRect(), CRect(0, 0, 13, 4)); // bitmap 145 is 13 x 4
    EXPECT_EQ(thumb.GetTrackTop(), 0);
    EXPECT_EQ(thumb.GetTrackBottom(), 197);
    EXPECT_DOUBLE_EQ(thumb.GetPos(), 0.0);
}

TEST_F(ScrollThumbTest, DraggingMovesItWithinTheTrackAndRepaintsTheLinkedWindowAtOnce)
{
    CScrollThumb thumb;
    ASSERT_TRUE(thumb.Create(CRect(184, 50, 197, 247), m_dialog.get()));
    LinkedWindow linked(thumb);
    ASSERT_TRUE(linked.CreateChild(m_dialog.get(), CRect(44, 49, 178, 244), 101));
    thumb.SetLinkedView(&linked);
    PumpPending();
    // Drops the paints caused by creation, so that the count below covers the drag alone.
    linked.m_seen.clear();

    // Travel is 197 - 4 = 193 pixels; past either end the thumb stops there.
    Drag(thumb, {50, 100, 400, -30});
    ASSERT_EQ(linked.m_seen.size(), 4u);
    EXPECT_DOUBLE_EQ(linked.m_seen[0], 50.0 / 193);
    EXPECT_DOUBLE_EQ(linked.m_seen[1], 100.0 / 193);
    EXPECT_DOUBLE_EQ(linked.m_seen[2], 1.0);
    EXPECT_DOUBLE_EQ(linked.m_seen[3], 0.0);

    // Each move counts from the last point, not from where the drag began.
    Drag(thumb, {120});
    EXPECT_EQ(thumb.GetThumbRect().top, 120);
    Drag(thumb, {-20});
    EXPECT_EQ(thumb.GetThumbRect().top, 100);

    // After the button is up the pointer no longer moves it.
    const std::size_t paints = linked.m_seen.size();
    // Row 230 is still inside the track window, which ends at 247, so leaving the window cannot be
    // why the thumb stays.
    plat::InjectMouseMove(190, 50 + 180);
    PumpPending();
    EXPECT_EQ(thumb.GetThumbRect().top, 100);
    EXPECT_EQ(linked.m_seen.size(), paints);
}

TEST_F(ScrollThumbTest, ItsOldPlaceShowsTheDialogsFace)
{
    CScrollThumb thumb;
    ASSERT_TRUE(thumb.Create(CRect(184, 50, 197, 247), m_dialog.get()));
    PumpPending();
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(145));
    // Pixel 6,2 lies in the middle of the 13 x 4 bitmap, so the expected colour comes from the
    // picture itself.
    const COLORREF thumbColour = plat::ColorFromPixel(bitmap.GetSurface()->GetPixel(6, 2) & 0xFFFFFF);
    EXPECT_TRUE(Near(ScreenPixel(184 + 6, 50 + 2), thumbColour));
    EXPECT_TRUE(Near(ScreenPixel(184 + 6, 50 + 60), FACE));

    Drag(thumb, {60});
    // The thumb now covers rows 60 to 63 of the track: row 2 shows the face again and row 62 the
    // thumb.
    EXPECT_TRUE(Near(ScreenPixel(184 + 6, 50 + 2), FACE));
    EXPECT_TRUE(Near(ScreenPixel(184 + 6, 50 + 62), thumbColour));
}

TEST_F(ScrollThumbTest, ATrackNoLongerThanTheThumbStaysAtZero)
{
    // The travel, height minus 4, is 0, -1 and -4 here: there is no distance to divide by, and the
    // position has to be 0.
    for (int height : {4, 3, 0}) {
        CScrollThumb thumb;
        ASSERT_TRUE(thumb.Create(CRect(10, 10, 23, 10 + height), m_dialog.get()));
        EXPECT_DOUBLE_EQ(thumb.GetPos(), 0.0) << height;
        // A window of height 0 has no point to grab.
        if (height > 0) {
            Drag(thumb, {5, -5, 50});
            EXPECT_EQ(thumb.GetThumbRect().top, 0) << height;
            EXPECT_DOUBLE_EQ(thumb.GetPos(), 0.0) << height;
        }
        thumb.DestroyWindow();
    }
}

} // namespace
