/*
 * Checks a picture window on the test screen: the size it takes, the pixels it shows and who frees
 * it. The suite registers plain one-colour pictures once, and each test creates its view with new
 * under the fixture's parent window. Once CreateAt succeeds the view belongs to its window and is
 * deleted with it, so the tests do not delete it; a view that got no window still has to be
 * deleted by its creator.
 */
#include "toolkit/ImgView.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class ImgView : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("ImgView", [] {
            TestResources::AddSolid("iv_red", 20, 10, 0xFF0000);
            TestResources::AddSolid("iv_big", 40, 30, 0x0000FF);
            TestResources::AddSolid("iv_small", 5, 5, 0x00FF00);
            // Numbered pictures are looked up by "#" and the number, so this is registered under
            // that text.
            TestResources::AddSolid("#300", 8, 8, 0x00FF00);
        });
    }
};

// A view that says when it is gone.
class WatchedView : public CImgView {
public:
    WatchedView(const char* name, bool* gone) : CImgView(name), m_gone(gone) {}
    // Writes through the pointer while the view is being destroyed, so the flag has to outlive the
    // window as well as the view.
    ~WatchedView() override { *m_gone = true; }
    bool* m_gone;
};

TEST_F(ImgView, TakesThePicturesSizeAndDrawsIt)
{
    CImgView* view = new CImgView("iv_red");
    CPoint at(30, 40);
    ASSERT_TRUE(view->CreateAt(&at, &m_parent, 100));
    // Right and bottom are exclusive: 30 + 20 = 50 and 40 + 10 = 50, so (49, 49) is the last pixel
    // inside.
    EXPECT_EQ(view->GetRectInParent(), CRect(30, 40, 50, 50));
    EXPECT_EQ(view->GetDlgCtrlID(), 100);
    EXPECT_TRUE(view->IsWindowVisible());
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(30, 40), kRed));
    EXPECT_TRUE(Near(ScreenPixel(49, 49), kRed));
    EXPECT_EQ(ScreenPixel(50, 45), kBlack);
    EXPECT_EQ(ScreenPixel(35, 50), kBlack);
}

TEST_F(ImgView, SetImageRedrawsAtOnceAndKeepsTheWindowSize)
{
    CImgView* view = new CImgView("iv_red");
    CPoint at(30, 40);
    ASSERT_TRUE(view->CreateAt(&at, &m_parent, 100));
    PumpPending();

    view->SetImage("iv_big"); // larger: cut at the window's edges
    EXPECT_EQ(view->GetRectInParent(), CRect(30, 40, 50, 50));
    // No messages are pumped after SetImage, so this pixel is blue only if the call itself
    // painted.
    EXPECT_TRUE(Near(ScreenPixel(49, 49), kBlue));
    EXPECT_EQ(ScreenPixel(50, 49), kBlack);

    view->SetImage("iv_small"); // smaller: the rest keeps what was there
    EXPECT_TRUE(Near(ScreenPixel(31, 41), kGreen));
    // This point is (15, 5) within the window, outside the 5 x 5 picture, so the blue of the
    // previous picture remains.
    EXPECT_TRUE(Near(ScreenPixel(45, 45), kBlue));
}

TEST_F(ImgView, NumberedPictures)
{
    CImgView* view = new CImgView("#300");
    CPoint at(0, 0);
    ASSERT_TRUE(view->CreateAt(&at, &m_parent, 300));
    EXPECT_EQ(view->GetRectInParent(), CRect(0, 0, 8, 8));
}

TEST_F(ImgView, MissingPictureIsReportedOnceAndGetsNoWindow)
{
    std::vector<CString> reported;
    CJpegImage::SetMissingResourceHandler([&](const CString& name) { reported.push_back(name); });
    CImgView* view = new CImgView("iv_none");
    CPoint at(0, 0);
    EXPECT_FALSE(view->CreateAt(&at, &m_parent, 100));
    EXPECT_FALSE(view->IsWindow());
    CJpegImage::SetMissingResourceHandler(nullptr);
    // Exactly one entry, though both the constructor and CreateAt have run by now.
    EXPECT_EQ(reported, std::vector<CString>{"iv_none"});
    delete view; // no window: still its creator's
}

TEST_F(ImgView, ClicksDoNotActivate)
{
    CImgView* view = new CImgView("iv_red");
    CPoint at(0, 0);
    ASSERT_TRUE(view->CreateAt(&at, &m_parent, 100));
    // The MA_ replies start at 1, so 0 is none of them.
    EXPECT_EQ(view->SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), 0);
}

TEST_F(ImgView, CopyImageIsExact)
{
    CJpegImage source;
    ASSERT_TRUE(source.LoadFromResource("iv_big"));
    CImgView* view = new CImgView();
    ASSERT_TRUE(view->CopyImage(source));
    // Size and channels have to agree before the buffers are compared, because both ranges below
    // take their length from the source.
    ASSERT_EQ(view->GetImage().GetSize(), source.GetSize());
    ASSERT_EQ(view->GetImage().GetChannels(), source.GetChannels());
    EXPECT_EQ(std::vector<std::uint8_t>(view->GetImage().GetPixels(),
                                        view->GetImage().GetPixels() + source.GetPitch() * source.GetHeight()),
              std::vector<std::uint8_t>(source.GetPixels(), source.GetPixels() + source.GetPitch() * source.GetHeight()));
    CPoint at(0, 0);
    EXPECT_TRUE(view->CreateAt(&at, &m_parent, 100));
    EXPECT_EQ(view->GetRectInParent(), CRect(0, 0, 40, 30));
}

TEST_F(ImgView, DeletesItselfWithItsWindow)
{
    bool gone = false;
    WatchedView* view = new WatchedView("iv_red", &gone);
    CPoint at(0, 0);
    ASSERT_TRUE(view->CreateAt(&at, &m_parent, 100));
    // Destroying the parent destroys its child windows too. After this the view pointer dangles,
    // and only the flag may be read.
    m_parent.DestroyWindow();
    EXPECT_TRUE(gone);
}

} // namespace
