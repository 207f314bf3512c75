#pragma once

#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// A window that writes every message it gets into a shared log and lets a
// test hook any message.
struct LoggedMsg {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestWnd : public CWnd {
public:
    explicit TestWnd(std::vector<LoggedMsg>* log = nullptr) : m_log(log) {}

    BOOL CreatePopup(const CRect& rect, CWnd* owner = nullptr, DWORD extraStyle = 0, DWORD classStyle = 0)
    {
        return Create("popup", WS_POPUP | WS_VISIBLE | extraStyle, rect, owner, 0, classStyle);
    }
    BOOL CreateChild(CWnd* parent, const CRect& rect, UINT id, DWORD extraStyle = 0)
    {
        return Create("child", WS_CHILD | WS_VISIBLE | extraStyle, rect, parent, id);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_log)
            m_log->push_back({this, message, wParam, lParam});
        if (auto it = m_hooks.find(message); it != m_hooks.end()) {
            LRESULT r = 0;
            if (it->second(wParam, lParam, &r))
                return r;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // The hook answers true when it handled the message (with *result).
    using Hook = std::function<bool(WPARAM, LPARAM, LRESULT*)>;
    void On(UINT message, Hook hook) { m_hooks[message] = std::move(hook); }

private:
    std::vector<LoggedMsg>* m_log;
    std::map<UINT, Hook> m_hooks;
};

// Messages of one kind in a log, in order.
inline std::vector<LoggedMsg> Only(const std::vector<LoggedMsg>& log, UINT message, const CWnd* wnd = nullptr)
{
    std::vector<LoggedMsg> out;
    for (const LoggedMsg& m : log)
        if (m.message == message && (!wnd || m.wnd == wnd))
            out.push_back(m);
    return out;
}

// Takes and handles everything pending, so that one test leaves nothing to the next.
inline void DrainQueue()
{
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
        if (m.message != WM_QUIT) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
}

// Handles pending messages (without waiting) until none is left.
inline void PumpPending()
{
    for (int i = 0; i < 10000 && plat::PumpMessage(); ++i) {
    }
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { DrainQueue(); }
    void TearDown() override
    {
        ReleaseCapture();
        DrainQueue();
    }
};
