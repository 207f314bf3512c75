/*
 * These tests check how windows end: in what order a window tree is destroyed, when a
 * self-deleting object may go, and how closing the main window ends the message loop. A close
 * request or a signal is turned into WM_SYSCOMMAND, then the window is destroyed, and its
 * destruction posts the quit that makes GetMessage return false.
 */
#include "UiTestSupport.h"

#include <csignal>

namespace {

class LifetimeTest : public UiTest {};

// Deletes itself once its window is gone, like the views do.
class SelfDeleting : public TestWnd {
public:
    SelfDeleting(int* deleted, std::vector<LoggedMsg>* log) : TestWnd(log), m_deleted(deleted) {}
    ~SelfDeleting() override { ++*m_deleted; }
    // The object frees itself here, so it must be created with new and its creator must neither
    // delete it nor use it afterwards.
    void PostNcDestroy() override { delete this; }
    void OnLButtonDown(UINT, CPoint) override
    {
        // The window goes at once, but the object may be freed only after this handler returns,
        // since the lines below still use its members.
        DestroyWindow();
        // Still inside the handler: the object must still be there.
        m_afterDestroy = *m_deleted == 0;
        // The static copy survives the object, so the test can read the result after the deletion.
        s_afterDestroy = m_afterDestroy;
    }
    int* m_deleted;
    bool m_afterDestroy = false;
    static inline bool s_afterDestroy = false;
};

TEST_F(LifetimeTest, WindowDeletedInsideItsOwnHandlerGoesOnceTheHandlerReturns)
{
    int deleted = 0;
    auto* w = new SelfDeleting(&deleted, nullptr);
    ASSERT_TRUE(w->CreatePopup(CRect(0, 0, 50, 50)));
    // Kept aside because w dangles once the click has been handled.
    HWND h = w->m_hWnd;
    SelfDeleting::s_afterDestroy = false;
    plat::InjectClick(10, 10);
    PumpPending();
    EXPECT_TRUE(SelfDeleting::s_afterDestroy);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

TEST_F(LifetimeTest, DestroyingAWindowDestroysChildrenAndOwnedWindowsFirstToLast)
{
    std::vector<LoggedMsg> log;
    TestWnd top(&log), child(&log), grandchild(&log), owned(&log);
    ASSERT_TRUE(top.CreatePopup(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50), 1));
    ASSERT_TRUE(grandchild.CreateChild(&child, CRect(0, 0, 10, 10), 2));
    ASSERT_TRUE(owned.CreatePopup(CRect(10, 10, 40, 40), &top));
    child.SetTimer(3, 10);
    log.clear();
    top.DestroyWindow();
    std::vector<const CWnd*> order;
    for (const LoggedMsg& m : Only(log, WM_DESTROY))
        order.push_back(m.wnd);
    // Owned windows go before their owner, while a parent gets WM_DESTROY before its children.
    EXPECT_EQ(order, (std::vector<const CWnd*>{&owned, &top, &child, &grandchild}));
    for (const CWnd* w : {&top, &child, &grandchild, &owned})
        EXPECT_FALSE(w->IsWindow());
    // False means there was no timer left to kill: destroying the window had already removed it.
    EXPECT_FALSE(child.KillTimer(3));
}

TEST_F(LifetimeTest, DestroyingTheMainWindowPostsQuit)
{
    TestWnd main;
    ASSERT_TRUE(main.CreatePopup(CRect(0, 0, 100, 100)));
    SetMainWindow(&main);
    main.DestroyWindow();
    EXPECT_EQ(GetMainWindow(), nullptr);
    MSG m;
    // GetMessage returns zero for WM_QUIT, so this one call shows that the quit was posted.
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
}

TEST_F(LifetimeTest, CloseRequestFromOutsideClosesTheMainWindow)
{
    std::vector<LoggedMsg> log;
    TestWnd main(&log);
    ASSERT_TRUE(main.CreatePopup(CRect(0, 0, 100, 100)));
    SetMainWindow(&main);
    plat::InjectCloseRequest();
    MSG m;
    int guard = 0;
    // The guard limits how many messages are dispatched should the quit never come.
    while (GetMessage(&m, nullptr, 0, 0) && ++guard < 1000)
        DispatchMessage(&m);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(Only(log, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Only(log, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(main.IsWindow());
}

TEST_F(LifetimeTest, CreateRefusedByTheWindow)
{
    TestWnd w;
    // An answer of -1 to WM_CREATE makes creation fail and leaves no window behind.
    w.On(WM_CREATE, [](WPARAM, LPARAM, LRESULT* r) {
        *r = -1;
        return true;
    });
    EXPECT_FALSE(w.CreatePopup(CRect(0, 0, 10, 10)));
    EXPECT_FALSE(w.IsWindow());
}

} // namespace

#include "platform/ui/CloseSignals.h"

namespace {

struct SignalCase {
    const char* name;
    int signal;
};

class CloseSignalTest : public LifetimeTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(CloseSignalTest, SignalClosesTheMainWindowThroughTheLoop)
{
    // Must come before raise: by default either signal would end the test process.
    plat::InstallCloseSignals();
    std::vector<LoggedMsg> log;
    TestWnd main(&log);
    ASSERT_TRUE(main.CreatePopup(CRect(0, 0, 100, 100)));
    SetMainWindow(&main);
    // A handler for a raised signal runs before raise returns, but the window is closed only by
    // the loop below.
    ASSERT_EQ(raise(GetParam().signal), 0);
    MSG m;
    int guard = 0;
    while (GetMessage(&m, nullptr, 0, 0) && ++guard < 1000)
        DispatchMessage(&m);
    EXPECT_EQ(m.message, WM_QUIT);
    ASSERT_EQ(Only(log, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Only(log, WM_SYSCOMMAND)[0].wParam, SC_CLOSE);
    EXPECT_FALSE(main.IsWindow());
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignalTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
