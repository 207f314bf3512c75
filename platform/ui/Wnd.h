#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/CRgn.h"
#include "platform/ui/Messages.h"

#include <memory>
#include <vector>

class CDC;
namespace plat {
class WindowManager;
class UiQueue;
class InputRouter;
}

struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    BOOL fErase = FALSE;        // TRUE when WM_ERASEBKGND was not answered with nonzero
    CRect rcPaint;              // bounding box of the area to paint, client coordinates
};

class CWnd;
void SetMainWindow(CWnd* wnd);

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// A window of the in-process window system. All windows of a program live on
// its one screen: top-level windows (popups, optionally owned by another
// top-level window) are placed in screen coordinates and stacked in z-order;
// child windows are placed in their parent's client coordinates. Windows have
// no frame: the client area is the whole window.
//
// The object and the window have separate lives: the object exists first,
// Create makes the window (m_hWnd), DestroyWindow ends it and then calls
// PostNcDestroy, where self-deleting windows delete themselves. When that happens inside one of the window's own handlers, the
// call is put off until the outermost handler has returned, so code after
// DestroyWindow in a handler may still use the object's members.
//
// Messages reach WindowProc, which calls OnWndMsg to route the common messages
// to the virtual On... handlers below; every handler's default is the default
// window procedure for the message being handled.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object of a live window, or null.
    static CWnd* FromHandle(HWND hWnd);

    // rect is in the parent's client coordinates for WS_CHILD windows and in
    // screen coordinates otherwise; parent is the owner of a top-level window.
    // WM_CREATE may refuse the window by answering -1; Create then returns FALSE.
    // classStyle takes the CS_ values (CS_DBLCLKS enables double clicks).
    virtual BOOL CreateEx(DWORD exStyle, const char* windowName, DWORD style, const CRect& rect,
                          CWnd* parent, UINT id, DWORD classStyle = 0);
    BOOL Create(const char* windowName, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0,
                DWORD classStyle = 0)
    {
        return CreateEx(0, windowName, style, rect, parent, id, classStyle);
    }
    // Destroys owned popups, then the window (WM_DESTROY to it, then to its
    // children), then calls PostNcDestroy. FALSE when there is no window.
    virtual BOOL DestroyWindow();
    // Called once the window is gone; self-deleting windows delete themselves here.
    virtual void PostNcDestroy() {}

    // Tree.
    CWnd* GetParent() const;            // a child's parent, a popup's owner
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;    // the top-level window this one belongs to (itself if top-level)
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetDlgItem(int id) const;     // first child, in z-order, with the id
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    int SetDlgCtrlID(int id);
    BOOL IsChild(const CWnd* wnd) const; // wnd is a descendant of this window
    // The next (or previous) visible, enabled WS_TABSTOP descendant of this window
    // after control, wrapping around; control itself when there is no other.
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    const std::vector<CWnd*>& Children() const { return m_children; } // topmost first

    // Styles.
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    DWORD GetClassStyle() const { return m_classStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // State.
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;       // this window and all its ancestors are visible
    BOOL EnableWindow(BOOL enable = TRUE); // answers whether the window was disabled before
    BOOL IsWindowEnabled() const;
    BOOL IsWindow() const { return m_hWnd != nullptr; }
    BOOL IsIconic() const { return (m_style & WS_MINIMIZE) != 0; }
    // An invalid area waits for WM_PAINT.
    bool NeedsPaint() const { return m_paintPending; }

    // Position. MoveWindow and SetWindowPos take the same coordinates as CreateEx.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE)
    {
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
    }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void BringWindowToTop();
    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void GetClientRect(CRect* rect) const;  // (0, 0, width, height)
    CRect GetRectInParent() const { return m_rect; }
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;

    // Text (Windows-1251 bytes).
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const { text = m_text; }
    CString GetWindowText() const { return m_text; }
    int GetWindowTextLength() const { return m_text.GetLength(); }

    // The window region clips painting and hit-testing; window coordinates.
    // The window keeps its own copy. A null region removes it. Answers nonzero.
    int SetWindowRgn(const CRgn* region, BOOL redraw);
    // Copies the window region into region: its kind, or RGN_ERROR when there is none.
    int GetWindowRgn(CRgn* region) const;

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Routes the messages that have On... handlers; FALSE for the others.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default window procedure.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default window procedure for the message being handled.
    LRESULT Default();
    const MSG* GetCurrentMessage() const { return &m_current; }
    // Filters a message before it is translated and dispatched: TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // PreTranslateMessage of msg's window and its ancestors up to (and including) stop.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // Timers, keyed by (window, id). Setting a timer again restarts it; a killed
    // timer is never delivered. With proc, dispatch calls proc instead of the window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Painting. Rectangles and regions are in client coordinates.
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void InvalidateRgn(const CRgn* region, BOOL erase = TRUE);
    void ValidateRect(const CRect* rect);
    void ValidateRgn(const CRgn* region);
    void UpdateWindow();
    BOOL RedrawWindow(const CRect* rect = nullptr, const CRgn* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(CRect* rect, BOOL erase = FALSE);
    int GetUpdateRgn(CRgn* region, BOOL erase = FALSE);
    // A device context onto the screen, clipped to the window's visible part.
    // The window keeps it until ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC() { return GetDC(); }
    int ReleaseDC(CDC* dc);
    CDC* BeginPaint(PAINTSTRUCT* paint);
    void EndPaint(PAINTSTRUCT* paint);
    // The part of the screen this window may draw on, in screen coordinates:
    // the window within its ancestors and window regions, minus the top-level
    // windows above its own, minus its visible children where it has WS_CLIPCHILDREN.
    void GetVisibleRegion(CRgn* region) const;

    // Input.
    CWnd* SetCapture();                 // answers the previous capture window
    static CWnd* GetCapture();
    CWnd* SetFocus();                   // answers the previous focus window
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();            // activates this window's top-level window
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow() { SetActiveWindow(); return TRUE; }

    // Modal loops. RunModalLoop pumps messages until EndModalLoop is called from
    // any handler (or a quit message arrives: it is posted again and the loop
    // ends) and answers the result given to EndModalLoop (-1 on a quit).
    int RunModalLoop(DWORD flags = 0);
    virtual void EndModalLoop(int result);
    virtual BOOL ContinueModal() { return m_inModalLoop && m_continueModal; }
    BOOL IsInModalLoop() const { return m_inModalLoop; }

    // Handlers; each one's default passes the message to the default window procedure.
    virtual int OnCreate();
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(UINT_PTR id);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    virtual LRESULT OnNcHitTest(CPoint screenPoint);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSysChar(UINT ch, UINT repeat, UINT flags);
    virtual UINT OnGetDlgCode();
    virtual void OnSetFocus(CWnd* oldFocus);
    virtual void OnKillFocus(CWnd* newFocus);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual void OnActivateApp(BOOL active, DWORD threadId);
    virtual void OnCaptureChanged(CWnd* newCapture);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnEnable(BOOL enable);
    virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);

private:
    friend class plat::WindowManager;
    friend class plat::UiQueue;
    friend class plat::InputRouter;
    friend void SetMainWindow(CWnd* wnd);

    void SetVisibleFlag(bool visible);
    void InvalidateInternal(const CRgn& clientRgn, bool erase, int childMode);
    void ValidateInternal(const CRgn* clientRgn);
    void DestroyChildrenAndSelf();
    static void ValidateTree(CWnd* wnd);

    CWnd* m_parent = nullptr;           // WS_CHILD windows only
    CWnd* m_owner = nullptr;            // top-level windows only
    std::vector<CWnd*> m_children;      // topmost first
    CRect m_rect;                       // parent client coordinates (child) or screen (top-level)
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    DWORD m_classStyle = 0;
    UINT m_id = 0;
    CString m_text;
    std::unique_ptr<CRgn> m_windowRgn;  // window coordinates
    CRgn m_updateRgn;                   // client coordinates
    bool m_eraseNeeded = false;
    bool m_paintPending = false;        // m_updateRgn is not empty
    bool m_isMain = false;
    std::vector<std::unique_ptr<CDC>> m_dcs;

    MSG m_current;
    int m_handlerDepth = 0;
    bool m_ncDestroyPending = false;
    bool m_destroying = false;

    bool m_inModalLoop = false;
    bool m_continueModal = false;
    int m_modalResult = -1;

    // Runs WindowProc with the handler depth kept, so that destruction inside a
    // handler defers PostNcDestroy until the outermost handler has returned.
    LRESULT CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};

// The application's main window: closing it from outside (SIGTERM, SIGINT, the
// screen's close button) goes to it, and its destruction posts the quit message.
void SetMainWindow(CWnd* wnd);
CWnd* GetMainWindow();

BOOL ReleaseCapture();
void MessageBeep(UINT type);
