/*
 * Builds a document, a frame and two views from one template and checks creation, command routing,
 * updates and destruction. Command handlers push the name of their owner to a global trace, which
 * shows who was asked and in what order. Two global counts follow the living documents and views,
 * and the fixture expects both at 0 when a test is over. Open installs the template and makes a
 * new document; the frame is then reached through the application's main window.
 */
#include "platform/app/DocTemplate.h"
#include "platform/app/Document.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Who handled which command, in order.
std::vector<std::string> g_trace;
// Raised in the constructors and lowered in the destructors. Documents and views delete
// themselves, so the tests watch these counts to see them go.
int g_documentsAlive = 0;
int g_viewsAlive = 0;

constexpr UINT ID_ONLY_APP = 100;
constexpr UINT ID_FRAME_AND_APP = 101;
// The application has a handler for this id too; a trace of "doc" alone shows that neither frame
// nor application was reached.
constexpr UINT ID_DOC_AND_FRAME = 102;
constexpr UINT ID_EVERYONE = 103;
constexpr UINT ID_NOBODY = 104;
constexpr UINT ID_DOC_DECLINES = 105;

class TestApp : public CWinApp {
public:
    // The last stop of the route. It handles all the ids above except ID_NOBODY, so a command
    // wrongly passed on leaves an extra "app" in the trace.
    TestApp() : CWinApp("apptest")
    {
        OnCommandId(ID_ONLY_APP, [] { g_trace.push_back("app"); });
        OnCommandId(ID_FRAME_AND_APP, [] { g_trace.push_back("app"); });
        OnCommandId(ID_DOC_AND_FRAME, [] { g_trace.push_back("app"); });
        OnCommandId(ID_EVERYONE, [] { g_trace.push_back("app"); });
        OnCommandId(ID_DOC_DECLINES, [] { g_trace.push_back("app"); });
    }
};

class TestDoc : public CDocument {
public:
    TestDoc()
    {
        ++g_documentsAlive;
        OnCommandId(ID_DOC_AND_FRAME, [] { g_trace.push_back("doc"); });
        OnCommandId(ID_EVERYONE, [] { g_trace.push_back("doc"); });
        // A handler that answers FALSE has not handled the command, and routing goes on. The range
        // starts and ends at the same id.
        OnCommandEx(ID_DOC_DECLINES, ID_DOC_DECLINES, [](UINT) {
            g_trace.push_back("doc-declined");
            return FALSE;
        });
    }
    ~TestDoc() override { --g_documentsAlive; }
};

class TestView : public CView {
public:
    TestView()
    {
        ++g_viewsAlive;
        // The view's single handler; other commands pass it by and reach the document.
        OnCommandId(ID_EVERYONE, [] { g_trace.push_back("view"); });
    }
    ~TestView() override { --g_viewsAlive; }
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        // The base call leads to the first OnUpdate, with a null sender, so a new view starts with
        // one recorded update.
        CView::OnInitialUpdate();
    }
    // The sender is kept as a bare pointer for comparison and is null when no view sent the
    // update.
    void OnUpdate(CView* sender, LPARAM hint, void*) override { updates.push_back({sender, hint}); }

    int initialUpdates = 0;
    std::vector<std::pair<CView*, LPARAM>> updates;
};

// A frame with two views of the document, as a main window with several panes.
class TestFrame : public CFrameWnd {
public:
    TestFrame()
    {
        OnCommandId(ID_FRAME_AND_APP, [] { g_trace.push_back("frame"); });
        OnCommandId(ID_DOC_AND_FRAME, [] { g_trace.push_back("frame"); });
        OnCommandId(ID_EVERYONE, [] { g_trace.push_back("frame"); });
        OnCommandId(ID_DOC_DECLINES, [] { g_trace.push_back("frame"); });
    }
    BOOL OnCreateClient(CCreateContext* context) override
    {
        // The cast relies on the template naming TestView as its view class, as Open does.
        first = static_cast<TestView*>(CreateView(context, 1, CRect(0, 0, 100, 100)));
        second = static_cast<TestView*>(CreateView(context, 2, CRect(100, 0, 200, 100)));
        // The refusal comes after both views exist, so a failed creation has real views and a
        // document to clean up.
        return first && second && !refuse;
    }
    TestView* first = nullptr;
    TestView* second = nullptr;
    // Static because the template creates the frame itself, so a test has no object to set this on
    // beforehand.
    static inline bool refuse = false;
};

class DocViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The trace and the refusal flag are shared by all tests here, so each starts by resetting
        // them.
        g_trace.clear();
        TestFrame::refuse = false;
    }
    void TearDown() override
    {
        // Null when the test closed the frame itself or creation failed. Otherwise destroying the
        // frame takes views and document along, which the counts below depend on.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        UiTest::TearDown();
        EXPECT_EQ(g_documentsAlive, 0);
        EXPECT_EQ(g_viewsAlive, 0);
    }
    TestFrame* Open()
    {
        // The template has to be there before OnFileNew, which creates document, frame and views
        // from it. If the frame refuses, the main window stays null and so does the result.
        app.AddDocTemplate(CSingleDocTemplate::Of<TestDoc, TestFrame, TestView>(141));
        app.OnFileNew();
        return static_cast<TestFrame*>(app.m_pMainWnd);
    }
    TestApp app;
};

TEST_F(DocViewTest, TemplateMakesDocumentFrameAndViewsWithInitialUpdate)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetMainWindow(), frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(g_documentsAlive, 1);
    CDocument* doc = frame->first->GetDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame->second->GetDocument(), doc);
    // Both views were made from the same creation context, so they joined the same document.
    EXPECT_EQ(doc->GetViews().size(), 2u);
    EXPECT_EQ(frame->first->initialUpdates, 1);
    EXPECT_EQ(frame->second->initialUpdates, 1);
    // The view created first starts as the active one.
    EXPECT_EQ(frame->GetActiveView(), frame->first);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    EXPECT_EQ(frame->first->GetParentFrame(), frame);
}

TEST_F(DocViewTest, CommandsGoViewDocumentFrameApplicationAndTheFirstHandlerWins)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The trace lists who was called, in order. For ID_DOC_DECLINES the view has no handler, the
    // document logs and answers FALSE, the frame takes the command, and the application is not
    // asked.
    const struct {
        UINT id;
        std::vector<std::string> trace;
        LRESULT handled;
    } cases[] = {
        {ID_EVERYONE, {"view"}, 1},
        {ID_DOC_AND_FRAME, {"doc"}, 1},
        {ID_FRAME_AND_APP, {"frame"}, 1},
        {ID_ONLY_APP, {"app"}, 1},
        {ID_DOC_DECLINES, {"doc-declined", "frame"}, 1},
        {ID_NOBODY, {}, 0},
    };
    for (const auto& c : cases) {
        g_trace.clear();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(g_trace, c.trace) << "command " << c.id;
        g_trace.clear();
        // The same route entered directly. Its answer tells handled from unhandled, which an empty
        // trace alone would not: ID_NOBODY gives FALSE.
        EXPECT_EQ(frame->OnCmdMsg(c.id, 0), c.handled ? TRUE : FALSE) << "command " << c.id;
    }
}

TEST_F(DocViewTest, WithoutAnActiveViewTheFrameAndApplicationStillHandle)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The frame reaches the document through its active view, so without one both are skipped and
    // the frame comes first.
    frame->SetActiveView(nullptr);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EVERYONE, 0), 0);
    EXPECT_EQ(g_trace, std::vector<std::string>{"frame"});
}

TEST_F(DocViewTest, ClickingAViewMakesItActive)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CRect r;
    frame->second->GetWindowRect(&r);
    // The second view starts inactive, so a click 5 pixels inside its corner has to change the
    // active view.
    plat::InjectClick(r.left + 5, r.top + 5);
    PumpPending();
    EXPECT_EQ(frame->GetActiveView(), frame->second);
    g_trace.clear();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EVERYONE, 0), 0);
    EXPECT_EQ(g_trace, std::vector<std::string>{"view"});
}

TEST_F(DocViewTest, UpdateAllViewsSkipsTheSender)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The initial update went through OnUpdate with no sender.
    ASSERT_EQ(frame->first->updates.size(), 1u);
    EXPECT_EQ(frame->first->updates[0].first, nullptr);
    // Drops the initial updates, so the sizes below count from 0.
    frame->first->updates.clear();
    frame->second->updates.clear();
    CDocument* doc = frame->first->GetDocument();
    // The sender gets nothing; the other view gets the sender's pointer and the hint 7.
    doc->UpdateAllViews(frame->first, 7);
    EXPECT_TRUE(frame->first->updates.empty());
    ASSERT_EQ(frame->second->updates.size(), 1u);
    EXPECT_EQ(frame->second->updates[0].first, frame->first);
    EXPECT_EQ(frame->second->updates[0].second, 7);
    // With no sender both views are told, which makes one update for the first and two, 7 and 9,
    // for the second.
    doc->UpdateAllViews(nullptr, 9);
    EXPECT_EQ(frame->first->updates.size(), 1u);
    EXPECT_EQ(frame->second->updates.size(), 2u);
}

TEST_F(DocViewTest, AViewDeletesItselfAndTheDocumentGoesWithTheLastView)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CDocument* doc = frame->first->GetDocument();
    TestView* second = frame->second;
    // Deletes the view object as well, so frame->first must not be used after this line.
    frame->first->DestroyWindow();
    EXPECT_EQ(g_viewsAlive, 1);
    EXPECT_EQ(g_documentsAlive, 1);
    EXPECT_EQ(doc->GetViews(), std::vector<CView*>{second});
    EXPECT_EQ(frame->GetActiveView(), nullptr);   // the active view went
    // The last view takes the document with it, so doc points to nothing from here on.
    second->DestroyWindow();
    EXPECT_EQ(g_viewsAlive, 0);
    EXPECT_EQ(g_documentsAlive, 0);
    // The template has let go of the deleted document and is free to make another.
    EXPECT_EQ(static_cast<CSingleDocTemplate*>(app.GetDocTemplate())->GetDocument(), nullptr);
}

TEST_F(DocViewTest, ClosingTheFrameTakesViewsAndDocumentAndEndsTheLoop)
{
    TestFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Posted and not sent, so the close is handled inside Run, and destroying the main frame ends
    // that loop with code 0.
    frame->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    // Cleared with the frame, which keeps TearDown from destroying it a second time.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_viewsAlive, 0);
    EXPECT_EQ(g_documentsAlive, 0);
}

TEST_F(DocViewTest, AFrameThatRefusesLeavesNothingBehind)
{
    TestFrame::refuse = true;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(g_viewsAlive, 0);
    EXPECT_EQ(g_documentsAlive, 0);
    // The template can make a document again.
    TestFrame::refuse = false;
    // Open has already added the template, so a further OnFileNew is enough for the second
    // attempt.
    app.OnFileNew();
    EXPECT_NE(app.m_pMainWnd, nullptr);
}

} // namespace
