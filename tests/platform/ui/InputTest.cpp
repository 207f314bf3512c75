/*
 * Input is injected in screen coordinates, PumpPending dispatches it, and the tests then check
 * which window received which messages. The windows write to one shared log, and Only picks
 * entries out of it by message and, where given, by window. Most cases use two overlapping popups:
 * back at the screen origin and w above it at (100, 100), so a client point in w is the screen
 * point less 100 on both axes. Nothing is checked until the queue has been pumped, except for
 * effects that happen during a direct call such as SetFocus or ReleaseCapture.
 */
#include "UiTestSupport.h"

#include "platform/ui/Accelerator.h"

namespace {

class InputTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(back.CreatePopup(CRect(0, 0, 600, 400)));
        // Created second, w lies above back where they overlap. Its CS_DBLCLKS style is what lets
        // a second press arrive as a double click; back goes without it for contrast.
        ASSERT_TRUE(w.CreatePopup(CRect(100, 100, 300, 250), nullptr, 0, CS_DBLCLKS));
        DrainQueue();
        // Creating and activating the windows logs messages too, so the log is emptied last and
        // each test counts only what it causes.
        log.clear();
    }
    void TearDown() override
    {
        w.DestroyWindow();
        back.DestroyWindow();
        UiTest::TearDown();
    }
    // These macros keep the sign of each 16-bit half, which the capture test needs for points left
    // of or above the window.
    CPoint PointOf(const LoggedMsg& m) { return CPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)); }

    // Declared before the windows because they hold its address: members are destroyed in reverse
    // order, so the log outlives both.
    std::vector<LoggedMsg> log;
    TestWnd back{&log};
    TestWnd w{&log};
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndButtons)
{
    plat::InjectMouseButton(1, true, 150, 120);
    plat::InjectMouseMove(160, 130);
    plat::InjectMouseButton(1, false, 160, 130);
    // The last argument makes this the second press of a pair. It reaches w as WM_LBUTTONDBLCLK,
    // so the count of WM_LBUTTONDOWN stays at one.
    plat::InjectMouseButton(1, true, 160, 130, 2);
    plat::InjectMouseButton(3, true, 161, 131);
    PumpPending();
    auto down = Only(log, WM_LBUTTONDOWN, &w);
    auto move = Only(log, WM_MOUSEMOVE, &w);
    auto up = Only(log, WM_LBUTTONUP, &w);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(move.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    // Screen (150, 120) less the window origin (100, 100) gives client (50, 20).
    EXPECT_EQ(PointOf(down[0]), CPoint(50, 20));
    EXPECT_EQ(PointOf(move[0]), CPoint(60, 30));
    EXPECT_EQ(move[0].wParam & MK_LBUTTON, MK_LBUTTON);
    // The key state in a button message describes the moment after the event, so a release no
    // longer shows its own button as held.
    EXPECT_EQ(up[0].wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(Only(log, WM_LBUTTONDBLCLK, &w).size(), 1u);
    EXPECT_EQ(Only(log, WM_RBUTTONDOWN, &w).size(), 1u);
}

// While a handler is busy the pointer moves on; the moves it missed come as
// one message at the latest point, and a button between moves keeps its place.
TEST_F(InputTest, MovesNotYetTakenMergeIntoTheLatest)
{
    // These three moves become one at (160, 130), client (60, 30). The press closes that group,
    // and the next two become one at (180, 150), client (80, 50).
    plat::InjectMouseMove(150, 120);
    plat::InjectMouseMove(155, 125);
    plat::InjectMouseMove(160, 130);
    plat::InjectMouseButton(1, true, 160, 130);
    plat::InjectMouseMove(170, 140);
    plat::InjectMouseMove(180, 150);
    PumpPending();
    std::vector<UINT> order;
    for (const LoggedMsg& m : log)
        if (m.wnd == &w && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONDOWN))
            order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}));
    const auto moves = Only(log, WM_MOUSEMOVE, &w);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(PointOf(moves[0]), CPoint(60, 30));
    EXPECT_EQ(PointOf(moves[1]), CPoint(80, 50));
    // Ends the press made above, so the test does not finish with a button held.
    plat::InjectMouseButton(1, false, 180, 150);
    PumpPending();
}

TEST_F(InputTest, SecondClickIsAPlainDownWithoutDoubleClickStyle)
{
    plat::InjectMouseButton(1, true, 10, 10, 2);     // the back window has no CS_DBLCLKS
    PumpPending();
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &back).size(), 1u);
    EXPECT_TRUE(Only(log, WM_LBUTTONDBLCLK).empty());
}

TEST_F(InputTest, CaptureGetsMovesOutsideWithNegativeCoordinates)
{
    w.SetCapture();
    // The point lies over back and outside w, yet w holds the capture, so it gets the move at 40 -
    // 100 = -60 and 60 - 100 = -40.
    plat::InjectMouseMove(40, 60);
    plat::InjectMouseButton(1, false, 40, 60);
    PumpPending();
    auto moves = Only(log, WM_MOUSEMOVE, &w);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(PointOf(moves[0]), CPoint(-60, -40));
    EXPECT_EQ(Only(log, WM_LBUTTONUP, &w).size(), 1u);
    EXPECT_TRUE(Only(log, WM_MOUSEMOVE, &back).empty());

    ReleaseCapture();
    // No pumping comes between the release and this check: the notice is sent during the call, not
    // queued.
    EXPECT_EQ(Only(log, WM_CAPTURECHANGED, &w).size(), 1u);
    log.clear();
    // The same point as before, now without capture, goes to the window under it.
    plat::InjectMouseMove(40, 60);
    PumpPending();
    EXPECT_TRUE(Only(log, WM_MOUSEMOVE, &w).empty());
    EXPECT_EQ(Only(log, WM_MOUSEMOVE, &back).size(), 1u);
}

TEST_F(InputTest, WindowRegionClipsHitTesting)
{
    // Only the left half of the window belongs to it.
    CRgn left;
    // The region is measured from the window's own corner. The window is 200 by 150, so this
    // rectangle covers its left half at full height.
    left.CreateRectRgn(0, 0, 100, 150);
    w.SetWindowRgn(&left, TRUE);
    plat::InjectClick(150, 150);    // window (50, 50): inside the region
    plat::InjectClick(250, 150);    // window (150, 50): outside, so the window beneath
    PumpPending();
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &w).size(), 1u);
    ASSERT_EQ(Only(log, WM_LBUTTONDOWN, &back).size(), 1u);
    EXPECT_EQ(PointOf(Only(log, WM_LBUTTONDOWN, &back)[0]), CPoint(250, 150));
}

TEST_F(InputTest, TopmostChildUnderThePointGetsTheClick)
{
    TestWnd a(&log), b(&log), hidden(&log);
    ASSERT_TRUE(a.CreateChild(&w, CRect(10, 10, 60, 60), 1));
    ASSERT_TRUE(b.CreateChild(&w, CRect(40, 40, 90, 90), 1)); // ids may repeat
    // Without WS_VISIBLE this child must be passed over by hit testing, although it covers the
    // whole of w.
    ASSERT_TRUE(hidden.Create("", WS_CHILD, CRect(0, 0, 200, 150), &w, 2));
    plat::InjectClick(150, 150);    // (50, 50) in w: both a and b; a was created first, so it is on top
    plat::InjectClick(180, 180);    // only b
    PumpPending();
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &a).size(), 1u);
    ASSERT_EQ(Only(log, WM_LBUTTONDOWN, &b).size(), 1u);
    // Screen (180, 180) is (80, 80) in w, and less b's corner (40, 40) that leaves (40, 40).
    EXPECT_EQ(PointOf(Only(log, WM_LBUTTONDOWN, &b)[0]), CPoint(40, 40));
    EXPECT_TRUE(Only(log, WM_LBUTTONDOWN, &hidden).empty());
    // Both a and b carry id 1; the lookup returns the one created first.
    EXPECT_EQ(w.GetDlgItem(1), &a);
}

// One reply to WM_MOUSEACTIVATE with its two independent effects: whether the top-level window
// becomes active, and whether the press is still delivered to the child that was hit.
struct ActivateCase {
    const char* name;
    LRESULT answer;
    bool activates;
    bool clickArrives;
};

class MouseActivateTest : public InputTest, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(MouseActivateTest, AnswerDecidesActivationAndTheClick)
{
    const ActivateCase& c = GetParam();
    // Takes activation away from w first, since otherwise a click that activates could not be told
    // from one that does not.
    TestWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreatePopup(CRect(700, 500, 750, 550)));
    ASSERT_EQ(CWnd::GetActiveWindow(), &elsewhere);
    TestWnd view(&log);
    ASSERT_TRUE(view.CreateChild(&w, CRect(0, 0, 100, 100), 100));
    view.On(WM_MOUSEACTIVATE, [&](WPARAM, LPARAM, LRESULT* r) {
        *r = c.answer;
        return true;
    });
    log.clear();
    // The point is inside view, the child in w's top left corner. The child gives the answer, but
    // activation concerns w, its top-level parent.
    plat::InjectClick(150, 150);
    PumpPending();
    EXPECT_EQ(CWnd::GetActiveWindow() == &w, c.activates);
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &view).size(), c.clickArrives ? 1u : 0u);
    EXPECT_EQ(Only(log, WM_LBUTTONUP, &view).size(), 1u);    // only the press is eaten
}

// The Zero case holds a plain 0, as from a handler that sets no particular answer, to the same
// outcome as MA_ACTIVATE.
INSTANTIATE_TEST_SUITE_P(Answers, MouseActivateTest,
                         ::testing::Values(ActivateCase{"Activate", MA_ACTIVATE, true, true},
                                           ActivateCase{"ActivateAndEat", MA_ACTIVATEANDEAT, true, false},
                                           ActivateCase{"NoActivate", MA_NOACTIVATE, false, true},
                                           ActivateCase{"NoActivateAndEat", MA_NOACTIVATEANDEAT, false, false},
                                           ActivateCase{"Zero", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, CaptionAreaDragsTheWindow)
{
    // The top 20 rows count as caption. The message carries screen coordinates, so they are
    // converted first; that way the strip stays with the window while it is being dragged.
    w.On(WM_NCHITTEST, [&](WPARAM, LPARAM l, LRESULT* r) {
        CPoint p(GET_X_LPARAM(l), GET_Y_LPARAM(l));
        w.ScreenToClient(&p);
        *r = p.y < 20 ? HTCAPTION : HTCLIENT;
        return true;
    });
    plat::InjectMouseMove(110, 105);
    plat::InjectMouseButton(1, true, 110, 105);
    plat::InjectMouseMove(150, 125);
    plat::InjectMouseMove(160, 135);
    plat::InjectMouseButton(1, false, 160, 135);
    plat::InjectMouseMove(170, 200);
    PumpPending();
    CRect r;
    w.GetWindowRect(&r);
    // The pointer went from (110, 105) to (160, 135), a shift of (50, 30), so the corner moves
    // from (100, 100) to (150, 130) and the size stays 200 by 150.
    EXPECT_EQ(r, CRect(150, 130, 350, 280));
    EXPECT_TRUE(Only(log, WM_LBUTTONDOWN, &w).empty());
    // Moves over the caption are not client input; the one after the drag is.
    ASSERT_EQ(Only(log, WM_MOUSEMOVE, &w).size(), 1u);
    // Measured from the new corner: (170, 200) less (150, 130) is (20, 70).
    EXPECT_EQ(PointOf(Only(log, WM_MOUSEMOVE, &w)[0]), CPoint(20, 70));
}

TEST_F(InputTest, KeysGoToTheFocusWindow)
{
    TestWnd field(&log);
    ASSERT_TRUE(field.CreateChild(&w, CRect(0, 0, 50, 20), 7));
    field.SetFocus();
    plat::InjectKey('A', true);
    plat::InjectKey('A', false);
    plat::InjectKey('X', true, plat::ModAlt);
    plat::InjectKey(VK_RETURN, true);
    plat::InjectKey(VK_ESCAPE, true);
    plat::InjectKey(VK_CANCEL, true, plat::ModControl);
    plat::InjectKey('C', true, plat::ModControl);
    PumpPending();
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const LoggedMsg& m : log)
        if (m.wnd == &field && m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
            got.emplace_back(m.message, m.wParam);
    // The A key yields no WM_CHAR here because typed text is injected separately with InjectText.
    // Enter, Escape and the Ctrl combinations do bring their control characters, and Ctrl+Break
    // gives the same code 3 as Ctrl+C. Alt turns the key into WM_SYSKEYDOWN.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, 'A'},      {WM_KEYUP, 'A'},  {WM_SYSKEYDOWN, 'X'}, {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13},
        {WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 27},   {WM_KEYDOWN, VK_CANCEL}, {WM_CHAR, 3},       {WM_KEYDOWN, 'C'},
        {WM_CHAR, 3},
    };
    EXPECT_EQ(got, expected);
    auto sys = Only(log, WM_SYSKEYDOWN, &field);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_NE(sys[0].lParam & KF_ALTDOWN_BIT, 0);
}

TEST_F(InputTest, TypedTextArrivesAsWindows1251Characters)
{
    w.SetFocus();
    // Cyrillic Zhe, a, the euro sign, a character with no Windows-1251 form, Yo.
    plat::InjectText("\xD0\x96" "a" "\xE2\x82\xAC" "\xE4\xB8\xAD" "\xD1\x91");
    // With Alt held on the key before it, the text that follows must arrive as WM_SYSCHAR and stay
    // out of the WM_CHAR list.
    plat::InjectKey('Q', true, plat::ModAlt);
    plat::InjectText("q");
    PumpPending();
    std::vector<WPARAM> chars;
    for (const LoggedMsg& m : Only(log, WM_CHAR, &w))
        chars.push_back(m.wParam);
    // Five characters went in and four codes come out: the one without a form in the code page is
    // dropped, not replaced by a substitute.
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xC6, 'a', 0x88, 0xB8}));
    auto sysChars = Only(log, WM_SYSCHAR, &w);
    ASSERT_EQ(sysChars.size(), 1u);
    EXPECT_EQ(sysChars[0].wParam, static_cast<WPARAM>('q'));
}

TEST_F(InputTest, KeysToADisabledWindowAreDropped)
{
    w.SetFocus();
    w.EnableWindow(FALSE);
    plat::InjectKeyPress('A');
    PumpPending();
    // No window is given to the filter, so this also proves that the key was not passed on to
    // back.
    EXPECT_TRUE(Only(log, WM_KEYDOWN).empty());
    w.EnableWindow(TRUE);
}

TEST_F(InputTest, AcceleratorsSendCommandsWithModifiersMatchedExactly)
{
    const CAcceleratorTable table = {
        {FVIRTKEY | FCONTROL, 'H', 1032},
        {FVIRTKEY, VK_RETURN, 40001},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', 1052},
    };
    // A true result means the key became a command and is not dispatched as a key as well.
    plat::SetMessageFilter([&](MSG* msg) { return TranslateAccelerator(w.m_hWnd, table, msg); });
    w.SetFocus();
    plat::InjectKeyPress('H', plat::ModControl);
    plat::InjectKeyPress('H');
    plat::InjectKeyPress(VK_RETURN);
    plat::InjectKeyPress('S', plat::ModControl);
    plat::InjectKeyPress('S', plat::ModControl | plat::ModShift);
    PumpPending();
    // The filter refers to the local table and must be removed before the table goes out of scope.
    plat::SetMessageFilter(nullptr);
    std::vector<WPARAM> commands;
    for (const LoggedMsg& m : Only(log, WM_COMMAND, &w))
        commands.push_back(m.wParam);
    // The high word 1 marks a command as coming from an accelerator. Plain H and Ctrl+S match no
    // entry exactly, and they are the two WM_KEYDOWN messages counted below.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(1032, 1), MAKEWPARAM(40001, 1), MAKEWPARAM(1052, 1)}));
    // Keys that were no accelerator went on as keys.
    EXPECT_EQ(Only(log, WM_KEYDOWN, &w).size(), 2u);
}

TEST_F(InputTest, FocusMessagesAndActivation)
{
    TestWnd a(&log), b(&log);
    ASSERT_TRUE(a.CreateChild(&w, CRect(0, 0, 10, 10), 1));
    ASSERT_TRUE(b.CreateChild(&back, CRect(0, 0, 10, 10), 2));
    // Focusing a child activates its top-level window, which makes w the active one before focus
    // crosses over to back.
    a.SetFocus();
    EXPECT_EQ(CWnd::GetActiveWindow(), &w);
    log.clear();
    b.SetFocus();                   // focus into another top-level window activates it
    EXPECT_EQ(CWnd::GetFocus(), &b);
    EXPECT_EQ(CWnd::GetActiveWindow(), &back);
    EXPECT_EQ(Only(log, WM_KILLFOCUS, &a).size(), 1u);
    EXPECT_EQ(Only(log, WM_SETFOCUS, &b).size(), 1u);
    EXPECT_EQ(Only(log, WM_ACTIVATE, &w).size(), 1u);
    EXPECT_EQ(LOWORD(Only(log, WM_ACTIVATE, &w)[0].wParam), WA_INACTIVE);
    b.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), &back);     // back to the top-level window
}

} // namespace

#include "platform/ui/Cursor.h"

namespace {

TEST(Cursor, WaitCursorNestsAndGivesBackTheCursorBefore)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(arrow);
    {
        CWaitCursor outer;
        // SetCursor returns the cursor it replaces, so setting the same one again reads the
        // current cursor without changing it.
        EXPECT_EQ(SetCursor(wait), wait);
        {
            CWaitCursor inner;
        }
        EXPECT_EQ(SetCursor(wait), wait);   // still waiting after the inner one ended
    }
    // The outer object has ended by now, so the cursor from before it must be back.
    EXPECT_EQ(SetCursor(arrow), arrow);
    // The document's way: show the wait cursor, then put the previous one back.
    const HCURSOR before = SetCursor(wait);
    EXPECT_EQ(before, arrow);
    EXPECT_EQ(SetCursor(before), wait);
}

} // namespace

namespace {

TEST_F(InputTest, OwnedWindowsStayAboveTheirOwnerWhenItIsActivated)
{
    TestWnd owned(&log);
    ASSERT_TRUE(owned.CreatePopup(CRect(120, 120, 160, 160), &back));
    // w lies above back; owned belongs to back and starts on top of both.
    back.SetActiveWindow();
    // Activating back must raise owned along with it, giving the order owned, back, w. The first
    // point is inside all three and goes to owned; the second misses owned and goes to back.
    plat::InjectClick(130, 130);        // covered by w, back and owned
    plat::InjectClick(110, 110);        // covered by w and back
    PumpPending();
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &owned).size(), 1u);
    EXPECT_EQ(Only(log, WM_LBUTTONDOWN, &back).size(), 1u);   // back was raised above w
    EXPECT_TRUE(Only(log, WM_LBUTTONDOWN, &w).empty());
}

TEST_F(InputTest, ScreenFocusChangesReachEveryTopLevelWindow)
{
    plat::InjectAppActive(false);
    plat::InjectAppActive(true);
    PumpPending();
    for (const CWnd* wnd : {static_cast<const CWnd*>(&back), static_cast<const CWnd*>(&w)}) {
        // Both windows must see the loss and then the return, in that order, whichever of them is
        // active.
        auto got = Only(log, WM_ACTIVATEAPP, wnd);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(FALSE));
        EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(TRUE));
    }
}

} // namespace
