/*
 * Modal loops are tested here through a small dialog class that disables its owner, runs a nested
 * loop and returns the value given to EndModalLoop. Each test prepares handlers, and often an
 * m_onStart step that queues input or starts timers, then calls DoModal, which blocks until
 * something inside the loop ends it. The cases cover commands, timers, input, dialog keys,
 * quitting and descriptor notifications that arrive while the nested loop runs.
 */
#include "UiTestSupport.h"

#include "platform/ui/DialogKeys.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The least a modal dialog does: disable its owner, run the loop, give the
// owner back its input, go away; dialog keys through the pre-translation.
class ModalDialog : public TestWnd {
public:
    using TestWnd::TestWnd;

    // Returns the value passed to EndModalLoop, or -1 if the window could not be created. A quit
    // arriving inside the loop also gives -1.
    int DoModal(CWnd* owner, const CRect& rect)
    {
        if (!CreatePopup(rect, owner))
            return -1;
        // EnableWindow returns nonzero if the window was already disabled. Such an owner is left
        // disabled at the end, so an inner dialog cannot give input back to a window that an outer
        // one has blocked.
        const BOOL ownerWasDisabled = owner ? owner->EnableWindow(FALSE) : FALSE;
        // Runs when the window exists and the owner is disabled but the loop has not started, so
        // anything queued here is handled inside the loop.
        if (m_onStart)
            m_onStart(*this);
        const int result = RunModalLoop();
        // The owner is enabled before the dialog is destroyed, so that it can take activation back
        // when the dialog goes.
        if (owner && !ownerWasDisabled)
            owner->EnableWindow(TRUE);
        DestroyWindow();
        return result;
    }
    // A true result means the key was used for dialog navigation or turned into a command, and is
    // not dispatched to the focused window.
    BOOL PreTranslateMessage(MSG* msg) override { return IsDialogMessage(this, msg); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        // Only these two ids end the dialog, each with itself as the result. Other commands are
        // recorded and reported as unhandled.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndModalLoop(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    }
    void OnKeyDown(UINT key, UINT, UINT) override
    {
        keys.push_back(key);
        // The result 0 tells an Escape handled here from one translated into IDCANCEL.
        if (key == VK_ESCAPE)
            EndModalLoop(0);
    }

    std::function<void(ModalDialog&)> m_onStart;
    std::vector<UINT> commands;
    std::vector<UINT> keys;
};

class ModalTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(main.CreatePopup(CRect(0, 0, 400, 300)));
        DrainQueue();
        // Messages from creating the main window are dropped, so tests start from an empty log.
        log.clear();
    }
    void TearDown() override
    {
        main.DestroyWindow();
        UiTest::TearDown();
    }
    std::vector<LoggedMsg> log;
    TestWnd main{&log};
};

TEST_F(ModalTest, PostedCommandRunsInsideANestedModalLoop)
{
    bool seen = false;
    ModalDialog dialog;
    main.On(WM_COMMAND, [&](WPARAM w, LPARAM, LRESULT*) {
        seen = LOWORD(w) == 1234;
        dialog.EndModalLoop(7);
        return true;
    });
    // Posted before the dialog exists, it waits in the queue and is taken by the nested loop. The
    // owner is disabled by then, but that blocks only its input, not posted commands.
    main.PostMessage(WM_COMMAND, 1234, 0);
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), 7);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(ModalTest, EndDialogFromATimer)
{
    ModalDialog dialog;
    dialog.On(WM_TIMER, [&](WPARAM id, LPARAM, LRESULT*) {
        if (id == 1000)
            dialog.EndModalLoop(1);
        return true;
    });
    // The timer is started on the dialog's own window, which exists only once DoModal has created
    // it.
    dialog.m_onStart = [](ModalDialog& d) { d.SetTimer(1000, 50); };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), 1);
}

// The clock's one-second timer lives on a window that a modal dialog has
// disabled; it keeps running, and killing it inside its own handler holds.
TEST_F(ModalTest, TimersOfTheDisabledOwnerKeepRunning)
{
    ModalDialog dialog;
    int ticks = 0;
    main.On(WM_TIMER, [&](WPARAM id, LPARAM, LRESULT*) {
        EXPECT_EQ(id, 1u);
        EXPECT_FALSE(main.IsWindowEnabled());
        if (++ticks == 3) {
            main.KillTimer(1);
            // 40 ms spans four periods of the 10 ms timer, so a tick after the kill would show up
            // in the final count.
            dialog.SetTimer(2, 40); // time for a fourth tick, were the kill lost
        }
        return true;
    });
    dialog.On(WM_TIMER, [&](WPARAM id, LPARAM, LRESULT*) {
        if (id == 2)
            dialog.EndModalLoop(5);
        return true;
    });
    dialog.m_onStart = [this](ModalDialog&) { main.SetTimer(1, 10); };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), 5);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ModalTest, DialogKeepsGettingMessagesAfterEndUntilDestroyed)
{
    ModalDialog dialog;
    int after = 0;
    dialog.On(WM_USER, [&](WPARAM, LPARAM, LRESULT*) {
        dialog.EndModalLoop(5);
        // EndModalLoop only asks the loop to stop. The handler carries on, and the window still
        // takes this message because it is destroyed only after the loop returns.
        dialog.SendMessage(WM_USER + 1);
        return true;
    });
    dialog.On(WM_USER + 1, [&](WPARAM, LPARAM, LRESULT*) {
        ++after;
        return true;
    });
    dialog.m_onStart = [](ModalDialog& d) { d.PostMessage(WM_USER); };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), 5);
    EXPECT_EQ(after, 1);
}

TEST_F(ModalTest, ModalDialogOpenedFromAPumpStepInsideARunningLoop)
{
    // The outer loop runs a long job that pumps one message at a time, as the
    // engine's search does; a message taken there opens a modal dialog, which
    // a timer ends.
    std::vector<std::string> steps;
    int dialogResult = 0;
    main.On(WM_USER + 1, [&](WPARAM, LPARAM, LRESULT*) {
        steps.push_back("job start");
        // Only queued here; the pump loop below takes it, so the dialog opens while this handler
        // is still running.
        main.PostMessage(WM_USER + 2);
        bool done = false;
        main.On(WM_USER + 3, [&](WPARAM, LPARAM, LRESULT*) {
            done = true;
            return true;
        });
        // The bound turns a lost message into the step "job stuck" instead of an endless loop, and
        // the sleep keeps the wait from spinning.
        for (int i = 0; i < 100000 && !done; ++i) {
            bool quit = false;
            plat::PumpMessage(&quit);
            if (!done)
                std::this_thread::sleep_for(1ms);
        }
        steps.push_back(done ? "job end" : "job stuck");
        // Ends the outermost loop, whose return value 0 is checked below.
        PostQuitMessage(0);
        return true;
    });
    main.On(WM_USER + 2, [&](WPARAM, LPARAM, LRESULT*) {
        steps.push_back("dialog");
        ModalDialog dialog;
        dialog.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
            dialog.EndModalLoop(IDOK);
            return true;
        });
        dialog.m_onStart = [](ModalDialog& d) { d.SetTimer(1, 20); };
        // This call runs its whole nested loop within one PumpMessage of the job. The message that
        // finishes the job is posted only afterwards, which fixes the order of the steps.
        dialogResult = dialog.DoModal(&main, CRect(50, 50, 150, 150));
        steps.push_back("dialog closed");
        main.PostMessage(WM_USER + 3);
        return true;
    });
    main.PostMessage(WM_USER + 1);
    EXPECT_EQ(plat::RunMessageLoop(), 0);
    EXPECT_EQ(dialogResult, IDOK);
    EXPECT_EQ(steps, (std::vector<std::string>{"job start", "dialog", "dialog closed", "job end"}));
}

TEST_F(ModalTest, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop)
{
    ModalDialog dialog;
    dialog.m_onStart = [](ModalDialog&) { PostQuitMessage(4); };
    // The nested loop stops at the quit and yields -1. It must not swallow the quit, so the
    // GetMessage below still has to return false with code 4.
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), -1);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(ModalTest, InputToTheDisabledOwnerIsDropped)
{
    int ownerClicks = 0;
    int dialogClicks = 0;
    main.On(WM_LBUTTONDOWN, [&](WPARAM, LPARAM, LRESULT*) {
        ++ownerClicks;
        return true;
    });
    // The child itself stays enabled; its clicks must be dropped because its parent is disabled.
    // Both windows add to the same counter, so a single zero covers them.
    TestWnd child;
    ASSERT_TRUE(child.CreateChild(&main, CRect(300, 200, 350, 250), 5));
    child.On(WM_LBUTTONDOWN, [&](WPARAM, LPARAM, LRESULT*) {
        ++ownerClicks;
        return true;
    });
    ModalDialog dialog;
    dialog.On(WM_LBUTTONDOWN, [&](WPARAM, LPARAM, LRESULT*) {
        ++dialogClicks;
        return true;
    });
    dialog.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
        dialog.EndModalLoop(IDCANCEL);
        return true;
    });
    // All of this is queued before the loop starts. The dialog covers (50, 50) to (150, 150), so
    // only the last click falls inside it.
    dialog.m_onStart = [](ModalDialog& d) {
        plat::InjectClick(10, 10);          // the owner
        plat::InjectClick(310, 210);        // a child of the owner
        plat::InjectKeyPress('A');          // focus is in the dialog, so this one is fine
        plat::InjectClick(60, 60);          // the dialog
        d.SetTimer(1, 30);                  // timers come after input
    };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), IDCANCEL);
    EXPECT_EQ(ownerClicks, 0);
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(dialog.keys, std::vector<UINT>{'A'});
    EXPECT_EQ(CWnd::GetActiveWindow(), &main);  // the dialog gave activation back
    // Enabled again, the owner takes clicks.
    plat::InjectClick(10, 10);
    PumpPending();
    EXPECT_EQ(ownerClicks, 1);
}

TEST_F(ModalTest, PressOnTheDisabledOwnerBringsTheDialogForward)
{
    TestWnd other;
    ModalDialog dialog;
    dialog.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
        dialog.EndModalLoop(IDOK);
        return true;
    });
    CWnd* activeAfterClick = nullptr;
    main.On(WM_USER, [&](WPARAM, LPARAM, LRESULT*) { return true; });
    dialog.m_onStart = [&](ModalDialog& d) {
        ASSERT_TRUE(other.CreatePopup(CRect(500, 0, 600, 100)));   // takes activation away
        plat::InjectClick(10, 10);                                // the disabled owner
        d.SetTimer(1, 30);
    };
    dialog.On(WM_ACTIVATE, [&](WPARAM w, LPARAM, LRESULT*) {
        if (LOWORD(w) != WA_INACTIVE)
            activeAfterClick = &dialog;
        // Returns false, unlike the other handlers here, because it only watches the message and
        // does not replace its handling.
        return false;
    });
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 150, 150)), IDOK);
    EXPECT_EQ(activeAfterClick, &dialog);
    other.DestroyWindow();
}

// A key, where the focus is when it is pressed, and the value DoModal must return. A result of 0
// means the key was not translated and reached the dialog's OnKeyDown.
struct DialogKeyCase {
    const char* name;
    UINT key;
    bool focusOnControl;
    int result;
};

class DialogKeyTest : public ModalTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeyTest, KeyEndsTheDialog)
{
    const DialogKeyCase& c = GetParam();
    ModalDialog dialog;
    TestWnd control;
    dialog.m_onStart = [&](ModalDialog& d) {
        ASSERT_TRUE(control.CreateChild(&d, CRect(10, 10, 60, 30), 100, WS_TABSTOP));
        if (c.focusOnControl)
            control.SetFocus();
        else
            d.SetFocus();
        // Queued after the focus is set, so the key goes to the window the case asks for.
        plat::InjectKeyPress(c.key);
    };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 250, 150)), c.result);
    if (c.result == 0) {
        EXPECT_EQ(dialog.keys, std::vector<UINT>{VK_ESCAPE}); // reached the dialog's own handler
    }
}

// Enter gives IDOK wherever the focus is. Escape becomes IDCANCEL only from a control; with the
// focus on the dialog itself it stays an ordinary key and ends with 0.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(DialogKeyCase{"EnterOnControl", VK_RETURN, true, IDOK},
                                           DialogKeyCase{"EnterOnDialog", VK_RETURN, false, IDOK},
                                           DialogKeyCase{"EscapeOnControl", VK_ESCAPE, true, IDCANCEL},
                                           DialogKeyCase{"EscapeOnDialog", VK_ESCAPE, false, 0},
                                           DialogKeyCase{"CtrlBreak", VK_CANCEL, true, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalTest, ControlThatWantsAllKeysGetsEnterItself)
{
    ModalDialog dialog;
    TestWnd edit;
    std::vector<UINT> editKeys;
    // This answer tells the dialog key handling to leave every key to the control, so Enter is not
    // turned into IDOK.
    edit.On(WM_GETDLGCODE, [](WPARAM, LPARAM, LRESULT* r) {
        *r = DLGC_WANTALLKEYS;
        return true;
    });
    edit.On(WM_KEYDOWN, [&](WPARAM key, LPARAM, LRESULT*) {
        editKeys.push_back(static_cast<UINT>(key));
        // Nothing else would end this dialog, so the result 9 proves that the control received the
        // key.
        dialog.EndModalLoop(9);
        return true;
    });
    dialog.m_onStart = [&](ModalDialog& d) {
        ASSERT_TRUE(edit.CreateChild(&d, CRect(10, 10, 60, 30), 101, WS_TABSTOP));
        edit.SetFocus();
        plat::InjectKeyPress(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(&main, CRect(50, 50, 250, 150)), 9);
    EXPECT_EQ(editKeys, std::vector<UINT>{VK_RETURN});
    // An empty list rules out that Enter was also sent as a command.
    EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(ModalTest, TabMovesTheFocusThroughTabStopsInOrder)
{
    ModalDialog dialog;
    TestWnd a, b, plain, c;
    std::vector<const CWnd*> focusSeen;
    dialog.m_onStart = [&](ModalDialog& d) {
        ASSERT_TRUE(a.CreateChild(&d, CRect(0, 0, 10, 10), 1, WS_TABSTOP));
        ASSERT_TRUE(b.CreateChild(&d, CRect(10, 0, 20, 10), 2, WS_TABSTOP));
        ASSERT_TRUE(plain.CreateChild(&d, CRect(20, 0, 30, 10), 3));
        // Has the tab stop style but is disabled, while plain is enabled without the style; each
        // lacks one of the two conditions for taking the focus.
        ASSERT_TRUE(c.CreateChild(&d, CRect(30, 0, 40, 10), 4, WS_TABSTOP | WS_DISABLED));
        a.SetFocus();
        for (int i = 0; i < 3; ++i)
            plat::InjectKeyPress(VK_TAB);
        plat::InjectKeyPress(VK_TAB, plat::ModShift);
        // The timer comes after the queued keys, so all four are handled before the loop ends.
        d.SetTimer(1, 20);
    };
    // The handlers are set before the windows exist, so the first SetFocus is recorded too. The
    // loop variable is captured by value because each handler must keep its own window.
    for (TestWnd* w : {&a, &b})
        w->On(WM_SETFOCUS, [&focusSeen, w](WPARAM, LPARAM, LRESULT*) {
            focusSeen.push_back(w);
            return true;
        });
    dialog.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
        dialog.EndModalLoop(1);
        return true;
    });
    dialog.DoModal(&main, CRect(50, 50, 250, 150));
    // a (set), then Tab: b, a, b (the disabled and the plain control are skipped), Shift+Tab: a.
    EXPECT_EQ(focusSeen, (std::vector<const CWnd*>{&a, &b, &a, &b, &a}));
}

} // namespace

#include "platform/loop/EventLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

TEST_F(ModalTest, ModalLoopInsideADescriptorNotificationKeepsServingDescriptors)
{
    // Two pipes stand for sockets: a notification on the first opens a modal
    // dialog; the second one's notification, arriving while it runs, ends it.
    int first[2], second[2];
    // Non-blocking pipes let the read loops below empty them and stop; a blocking read would hang
    // once the data ran out.
    ASSERT_EQ(pipe2(first, O_NONBLOCK), 0);
    ASSERT_EQ(pipe2(second, O_NONBLOCK), 0);
    EventLoop& loop = EventLoop::ForThisThread();
    ModalDialog dialog;
    int result = 0;
    bool inside = false;
    loop.WatchFd(first[0], POLLIN, [&](short) {
        char c;
        // Everything is read before the dialog opens. Bytes left over would keep the descriptor
        // ready, and the nested loop would be told about it again.
        while (read(first[0], &c, 1) > 0) {
        }
        inside = true;
        // Writing from m_onStart makes the second pipe readable only when the dialog is about to
        // run its loop, so that notification has to be served by the nested loop.
        dialog.m_onStart = [&](ModalDialog&) { [[maybe_unused]] ssize_t n = write(second[1], "x", 1); };
        result = dialog.DoModal(&main, CRect(50, 50, 150, 150));
        inside = false;
        // Gives the GetMessage loop below a message to return with, so that it can see done and
        // stop.
        main.PostMessage(WM_USER + 9);
    });
    loop.WatchFd(second[0], POLLIN, [&](short) {
        char c;
        while (read(second[0], &c, 1) > 0) {
        }
        // The flag makes sure that the dialog is ended only while it is running inside the first
        // notification.
        if (inside)
            dialog.EndModalLoop(42);
    });
    bool done = false;
    main.On(WM_USER + 9, [&](WPARAM, LPARAM, LRESULT*) {
        done = true;
        return true;
    });
    // One byte makes the first pipe readable and sets off the whole chain once the loop below
    // runs.
    ASSERT_EQ(write(first[1], "x", 1), 1);
    MSG m;
    for (int i = 0; i < 1000 && !done && GetMessage(&m, nullptr, 0, 0); ++i)
        DispatchMessage(&m);
    // Both watches end before the descriptors are closed, so the loop does not poll closed or
    // reused numbers or call lambdas that refer to locals of this test.
    loop.UnwatchFd(first[0]);
    loop.UnwatchFd(second[0]);
    for (int fd : {first[0], first[1], second[0], second[1]})
        close(fd);
    // 42 can come only from the second pipe's callback, so it proves that descriptors were served
    // inside the nested loop.
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(done);
}

} // namespace
