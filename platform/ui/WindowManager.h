#pragma once

#include "platform/base/Rect.h"
#include "platform/gfx/CRgn.h"
#include "platform/ui/Messages.h"

#include <unordered_map>
#include <vector>

class CWnd;

namespace plat {

// The window system's bookkeeping on the user-interface thread: handles, the
// z-order of top-level windows, focus, capture, activation and hit-testing.
class WindowManager {
public:
    static WindowManager& Get();

    HWND Register(CWnd* wnd);
    void Unregister(HWND hWnd);
    CWnd* FromHandle(HWND hWnd) const;

    // Top-level windows, topmost first. An owned window always stays above its owner.
    const std::vector<CWnd*>& TopLevels() const { return m_topLevels; }
    void AddTopLevel(CWnd* wnd);
    void RemoveTopLevel(CWnd* wnd);
    // Moves wnd and the windows it owns to the top, keeping owned windows above.
    void BringToTop(CWnd* wnd);
    void SendToBottom(CWnd* wnd);

    // The deepest visible window under a screen point (window regions honoured),
    // or null. Disabled windows are found too; the input router drops their input.
    CWnd* WindowFromPoint(CPoint screen) const;
    static CWnd* ChildFromPoint(CWnd* parent, CPoint screen);
    // Whether a screen point lies in the window's rectangle and its window region.
    static bool HitsWindow(const CWnd* wnd, CPoint screen);

    CWnd* Focus() const { return m_focus; }
    CWnd* Capture() const { return m_capture; }
    CWnd* Active() const { return m_active; }
    CWnd* MainWindow() const { return m_main; }
    void SetMainWindow(CWnd* wnd) { m_main = wnd; }
    bool AppActive() const { return m_appActive; }

    CWnd* SetFocus(CWnd* wnd);
    CWnd* SetCapture(CWnd* wnd);
    // Activates a top-level window (null deactivates); focus moves into it when
    // it is not there already.
    void Activate(CWnd* topLevel, WPARAM how);
    void SetAppActive(bool active);

    // A window hidden or going away: capture, focus and activation leave it.
    void Withdraw(CWnd* wnd);
    // A window going away: Withdraw, and it is no longer the main window.
    void Forget(CWnd* wnd);
    // The topmost visible, enabled window owned by owner (a modal dialog), or null.
    CWnd* EnabledPopupOf(const CWnd* owner) const;

    // The screen area covered by top-level windows above topLevel (with their
    // window regions), in screen coordinates.
    void CoverAbove(const CWnd* topLevel, CRgn* cover) const;

    // Windows with an invalid area: a count kept by the windows themselves so that
    // the queue can tell at once that no paint is pending.
    int m_paintCount = 0;

private:
    std::unordered_map<HWND, CWnd*> m_handles;
    std::uintptr_t m_nextHandle = 0x100;
    std::vector<CWnd*> m_topLevels;
    CWnd* m_focus = nullptr;
    CWnd* m_capture = nullptr;
    CWnd* m_active = nullptr;
    CWnd* m_main = nullptr;
    bool m_appActive = true;
};

} // namespace plat
