/*
 * Checks the scrolling log and the server view through screen pixels, scroll bar values and the
 * rating file. LogViewTest supplies a popup with a solid face picture and builds each log from one
 * layout line; ServerViewTest extends it with a temporary folder and a view that runs a server.
 * Adding a line only becomes visible once messages are pumped, so the tests call PumpPending
 * before they read the screen.
 */
#include "server/window/DrawScrollView.h"
#include "server/window/ServerView.h"
#include "server/window/SkinScrollBar.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Must stay equal to the 32 44 82 in kLine: RowHasText takes whatever differs from this colour for
// text.
constexpr COLORREF kBack = RGB(32, 44, 82);
// The server window's own log line: view rectangle, background, text, thumb, bar.
constexpr const char* kLine = "11 29 210 438 32 44 82 246 239 87 sv_thumb 215 29 230 438";
// The bar is 438 - 29 = 409 pixels high, so a 30 pixel thumb has 379 pixels to travel.
constexpr int kThumbHeight = 30;

class LogViewTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        // ServerViewTest inherits this set-up, so it runs for both suites; AddOnce takes a name to
        // register the pictures under just once.
        TestResources::AddOnce("ServerView", [] {
            TestResources::AddSolid("sv_thumb", 11, kThumbHeight, 0xFFFFFF);
            TestResources::AddSolid("sv_face", 240, 480, 0x404040);
        });
    }
    void SetUp() override
    {
        UiTest::SetUp();
        // Clears what an earlier test painted, so that stale pixels cannot pass for text.
        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_parent.CreatePopup(CRect(0, 0, 240, 480)));
        ASSERT_TRUE(m_face.LoadFromResource("sv_face"));
        PumpPending();
    }
    void TearDown() override
    {
        // The views delete themselves with their windows.
        m_parent.DestroyWindow();
        PumpPending();
        UiTest::TearDown();
    }
    CDrawScrollView* MakeLog()
    {
        auto* view = new CDrawScrollView;
        EXPECT_TRUE(view->CreateFromLine(kLine, &m_parent, &m_face));
        PumpPending();
        return view;
    }
    void Drag(srv::CSkinScrollBar* bar, int fromY, int toY)
    {
        // Coordinates are relative to the bar, and x = 7 is the middle of its 15 pixels.
        // MAKELPARAM keeps 16 bits of each, so a y above the bar, such as -500, arrives correctly
        // only if it is read back as signed.
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, fromY));
        bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, toY));
        bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, toY));
    }
    // Whether a pixel of the given row of the log (on screen) is no longer the
    // background: the log's font is small, its letters blended into it.
    bool RowHasText(const CDrawScrollView* view, int row)
    {
        // The height is shared among one row more than a page holds, rounded down. With 24 lines a
        // page that is 409 / 25 = 16 pixels, and row 2 covers y 61 to 76.
        const int spacing = 409 / (view->GetLinesPerPage() + 1);
        for (int y = 29 + row * spacing; y < 29 + (row + 1) * spacing; ++y)
            for (int x = 11; x < 210; ++x)
                if (!Near(ScreenPixel(x, y), kBack, 10))
                    return true;
        return false;
    }

    BlackPopup m_parent;
    srv::CJpegImage m_face;
};

TEST_F(LogViewTest, FewLinesStartAtTheTopOverTheBackground)
{
    CDrawScrollView* view = MakeLog();
    ASSERT_GT(view->GetLinesPerPage(), 2);
    EXPECT_TRUE(Near(ScreenPixel(100, 200), kBack));
    view->AddLine("first");
    view->AddLine("second");
    PumpPending();
    EXPECT_EQ(view->GetScrollBar()->m_max, 0);
    EXPECT_EQ(view->GetScrollBar()->m_pos, 0);
    EXPECT_EQ(view->GetScrollBar()->GetThumbRect().top, 0);
    EXPECT_TRUE(RowHasText(view, 0));
    EXPECT_TRUE(RowHasText(view, 1));
    EXPECT_FALSE(RowHasText(view, 2));
}

TEST_F(LogViewTest, ManyLinesKeepTheNewestOnTheLastRowAndTheThumbAtTheBottom)
{
    CDrawScrollView* view = MakeLog();
    const int page = view->GetLinesPerPage();
    ASSERT_GT(page, 0);
    // Seven lines more than a page holds make the range end at 7, which is the index of the first
    // line shown when the newest is on the last row.
    for (int i = 0; i < page + 7; ++i)
        view->AddLine("line");
    PumpPending();
    srv::CSkinScrollBar* bar = view->GetScrollBar();
    EXPECT_EQ(bar->m_max, 7);
    EXPECT_EQ(bar->m_pos, 7);
    EXPECT_EQ(bar->GetThumbRect().bottom, 409);
    EXPECT_TRUE(RowHasText(view, page - 1));
}

TEST_F(LogViewTest, DraggingToTheTopShowsTheOldestAndTheNextLineJumpsBack)
{
    CDrawScrollView* view = MakeLog();
    const int page = view->GetLinesPerPage();
    for (int i = 0; i < page + 20; ++i)
        view->AddLine(i == 0 ? "oldest" : "");
    PumpPending();
    srv::CSkinScrollBar* bar = view->GetScrollBar();
    EXPECT_FALSE(RowHasText(view, 0));

    const int bottom = bar->GetThumbRect().top;
    // The press lands 5 pixels inside the thumb, so it takes hold of it; the target far above the
    // bar checks that the position stops at 0.
    Drag(bar, bottom + 5, -500);
    PumpPending();
    EXPECT_EQ(bar->m_pos, 0);
    EXPECT_EQ(bar->GetThumbRect().top, 0);
    view->RedrawWindow();
    PumpPending();
    EXPECT_TRUE(RowHasText(view, 0));

    view->AddLine("newest");
    PumpPending();
    // There are now page + 21 lines, so the end of the range is 21, and the new line has undone
    // the drag.
    EXPECT_EQ(bar->m_pos, 21);
    EXPECT_EQ(bar->GetThumbRect().bottom, 409);
    EXPECT_FALSE(RowHasText(view, 0));
}

TEST_F(LogViewTest, ControlBytesShowAsBlanksAndTheOldestLinesGo)
{
    CDrawScrollView* view = MakeLog();
    // Each control byte becomes one blank, so the pair \r\n leaves two.
    view->AddLine("a\r\nb\tc\x01");
    EXPECT_EQ(view->GetLines().back(), CString("a  b c "));
    // With the line above, MAX_LINES + 5 lines are added in all. The five oldest drop out, the one
    // with control bytes among them, so the front is "x".
    for (std::size_t i = 1; i < CDrawScrollView::MAX_LINES + 5; ++i)
        view->AddLine("x");
    EXPECT_EQ(view->GetLines().size(), CDrawScrollView::MAX_LINES);
    EXPECT_EQ(view->GetLines().front(), CString("x"));
    EXPECT_EQ(view->GetScrollBar()->m_max,
              static_cast<int>(CDrawScrollView::MAX_LINES) - view->GetLinesPerPage());
}

TEST_F(LogViewTest, SetPosOnAnEmptyRangeOnlyBringsTheKeptPositionBack)
{
    srv::CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(&m_face, CRect(215, 29, 230, 438), "sv_thumb", &m_parent, nullptr));
    bar.m_max = 100;
    bar.SetPos(50);
    const CRect placed = bar.GetThumbRect();
    // 379 * 50 / 100 is 189 in whole pixels.
    EXPECT_EQ(placed.top, (409 - kThumbHeight) * 50 / 100);
    bar.m_max = 0;
    // Planted directly, without SetPos, so that the position lies outside the empty range while
    // the thumb still stands at 189. SetPos must then correct the number and leave the thumb
    // alone.
    bar.m_pos = 70;
    bar.SetPos(0);
    EXPECT_EQ(bar.m_pos, 0);
    EXPECT_EQ(bar.GetThumbRect(), placed);
    // This bar is a local object, so its window is destroyed by hand before the object and its
    // parent go.
    bar.DestroyWindow();
}

class ServerViewTest : public LogViewTest {
protected:
    void SetUp() override
    {
        LogViewTest::SetUp();
        char tmpl[] = "/tmp/server-view-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_folder = tmpl;
    }
    void TearDown() override
    {
        // The windows go first: closing a view writes the rating into m_folder, which therefore
        // has to exist until then.
        LogViewTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }
    CServerView* MakeView()
    {
        auto* view = new CServerView;
        EXPECT_TRUE(view->Create(kLine, &m_parent, &m_face, m_folder, 0, "127.0.0.1"));
        PumpPending();
        return view;
    }
    void WriteRating(const std::string& text)
    {
        std::ofstream f(m_folder + "/rating", std::ios::binary);
        f << text;
    }
    std::string ReadRating()
    {
        std::ifstream f(m_folder + "/rating", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string m_folder;
};

TEST_F(ServerViewTest, HistoryWithNobodyConnectedListsTheRatingBestFirst)
{
    WriteRating("a=1=p\r\nb=5=p\r\nc=3=p\r\n");
    CServerView* view = MakeView();
    ASSERT_TRUE(view->GetServer()->IsListening());
    view->AddLine("before");
    view->OnHistory();
    // The listing replaces "before" instead of following it, and scores 1, 5, 3 come out as 5, 3,
    // 1.
    EXPECT_EQ(view->GetLines(),
              (std::vector<CString>{"***players***", "***rating***", "b(5)", "c(3)", "a(1)"}));
    view->AddLine("after");
    EXPECT_EQ(view->GetLines().back(), CString("after"));
}

TEST_F(ServerViewTest, ServIpLogsTheAddressesItLookedUp)
{
    CServerView* view = MakeView();
    view->OnServIp();
    ASSERT_EQ(view->GetLines().size(), 1u);
    EXPECT_EQ(view->GetLines()[0], view->GetAddresses());
}

TEST_F(ServerViewTest, ExitSavesTheRatingWithItsPasswordsHashed)
{
    WriteRating("a=1=secret\r\n");
    CServerView* view = MakeView();
    EXPECT_TRUE(view->OnExit());
    const std::string saved = ReadRating();
    EXPECT_NE(saved.find("a=1="), std::string::npos);
    EXPECT_EQ(saved.find("secret"), std::string::npos);
}

TEST_F(ServerViewTest, ClosingTheWindowSavesTheRatingToo)
{
    WriteRating("a=1=secret\r\n");
    MakeView();
    // OnExit is not called here; destroying the parent alone has to bring about the save.
    m_parent.DestroyWindow();
    PumpPending();
    const std::string saved = ReadRating();
    EXPECT_NE(saved.find("a=1="), std::string::npos);
    EXPECT_EQ(saved.find("secret"), std::string::npos);
}

// Unlike a plain replacement of the lines, which would leave the position of a
// long log past the end of the shorter list and show an empty page, HISTORY
// shows the last page of what it lists.
TEST_F(ServerViewTest, HistoryAfterALongLogShowsItsLastPage)
{
    std::string rating;
    for (int i = 0; i < 3; ++i)
        rating += "p" + std::to_string(i) + "=" + std::to_string(i) + "=x\r\n";
    WriteRating(rating);
    CServerView* view = MakeView();
    const int page = view->GetLinesPerPage();
    for (int i = 0; i < 5 * page; ++i)
        view->AddLine("line");
    srv::CSkinScrollBar* bar = view->GetScrollBar();
    // 5 * page lines less the one page in view.
    ASSERT_EQ(bar->m_pos, 4 * page);
    view->OnHistory();
    PumpPending();
    // Five lines: all on the first page, the thumb back at the top.
    EXPECT_EQ(bar->m_max, 0);
    EXPECT_EQ(bar->m_pos, 0);
    EXPECT_EQ(bar->GetThumbRect().top, 0);
    EXPECT_TRUE(RowHasText(view, 0));
    EXPECT_TRUE(RowHasText(view, 4));

    // A listing longer than a page ends on its last row.
    rating.clear();
    for (int i = 0; i < page + 10; ++i)
        rating += "q" + std::to_string(i) + "=1=x\r\n";
    // The old view has to close before the new file is written, because closing saves its own
    // rating to the same path.
    m_parent.DestroyWindow();
    PumpPending();
    ASSERT_TRUE(m_parent.CreatePopup(CRect(0, 0, 240, 480)));
    WriteRating(rating);
    view = MakeView();
    for (int i = 0; i < 3 * page; ++i)
        view->AddLine("line");
    view->OnHistory();
    PumpPending();
    bar = view->GetScrollBar();
    // Read back from the view, so the checks below hold whatever number of headings the listing
    // has.
    const int lines = static_cast<int>(view->GetLines().size());
    EXPECT_EQ(bar->m_max, lines - page);
    EXPECT_EQ(bar->m_pos, lines - page);
    EXPECT_EQ(bar->GetThumbRect().bottom, 409);
    EXPECT_TRUE(RowHasText(view, page - 1));
}

} // namespace
