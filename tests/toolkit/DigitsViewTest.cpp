#include "toolkit/DigitsView.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

namespace {

class DigitsView : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("DigitsView", [] {
            // Glyph table of two 4-pixel glyphs and their free columns; the strip is blue.
            TestResources::AddSolid("dv_strip", 10, 6, 0x0000FF);
            TestResources::AddPicture("dv_mask", 10, 6, true, [](int, int) { return 255u; });
            TestResources::AddText("DV_FONT", "dv_strip dv_mask\r\n1 0\r\n2 5");
            // The face: grey, with a red band on the rows 40 to 49 the view shows.
            TestResources::AddPicture("dv_face", 200, 100, false,
                                      [](int, int y) { return y >= 40 && y < 50 ? 0xFF0000u : 0x808080u; });
        });
    }
};

TEST_F(DigitsView, ShowsItsPartOfTheFaceWithTheTextOverIt)
{
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("dv_face"));
    CDigitsView* view = new CDigitsView();
    ASSERT_TRUE(view->Create(&m_parent, &face, "dv_font", CRect(20, 40, 60, 50), CPoint(5, 7)));
    EXPECT_EQ(view->GetRectInParent(), CRect(25, 47, 65, 57));
    EXPECT_EQ(view->GetDlgCtrlID(), 101);
    PumpPending();
    // The face part comes from the view's own rectangle of the face (the red band).
    EXPECT_TRUE(Near(ScreenPixel(25, 47), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(ScreenPixel(64, 56), RGB(255, 0, 0)));

    // SetText shows at once, with no message handled in between.
    view->SetText("12");
    EXPECT_EQ(view->GetText(), "12");
    EXPECT_TRUE(Near(ScreenPixel(25, 47), RGB(0, 0, 255)));   // glyph 1
    EXPECT_TRUE(Near(ScreenPixel(28, 52), RGB(0, 0, 255)));
    EXPECT_TRUE(Near(ScreenPixel(29, 47), RGB(255, 0, 0)));   // its free column
    EXPECT_TRUE(Near(ScreenPixel(30, 47), RGB(0, 0, 255)));   // glyph 2
    EXPECT_TRUE(Near(ScreenPixel(34, 47), RGB(255, 0, 0)));   // past the text
    EXPECT_TRUE(Near(ScreenPixel(25, 54), RGB(255, 0, 0)));   // below the glyphs
    EXPECT_EQ(ScreenPixel(24, 47), RGB(0, 0, 0));              // outside the view: the parent

    view->SetText("");
    EXPECT_TRUE(Near(ScreenPixel(25, 47), RGB(255, 0, 0)));
}

} // namespace
