/*
 * Builds a top-level frame with its views, keeps track of the active view and passes commands and
 * accelerator keys on. LoadFrame makes the window and then the views; InitialUpdateFrame comes
 * after it, to initialise the views, pick an active one and show the frame. The frame owns itself:
 * PostNcDestroy deletes it, so after a destroyed window no member may be touched.
 */
#include "platform/app/FrameWnd.h"

#include "platform/app/CreateContext.h"
#include "platform/app/Document.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"
#include "platform/ui/Screen.h"

#include <map>

namespace {

// Every view below w, in creation order (the order a window keeps its children in).
void CollectViews(const CWnd* w, std::vector<CView*>* views)
{
    for (CWnd* kid : w->Children()) {
        if (auto* v = dynamic_cast<CView*>(kid))
            views->push_back(v);
        CollectViews(kid, views);
    }
}

// A local static is built on first use, so tables can be registered even from the initialisers of
// other globals.
std::map<UINT, CAcceleratorTable>& AcceleratorTables()
{
    static std::map<UINT, CAcceleratorTable> tables;
    return tables;
}

} // namespace

// A second table for the same id replaces the first. LoadFrame looks the table up once, so
// register it before the frame is loaded.
void CFrameWnd::RegisterAcceleratorTable(UINT resourceId, CAcceleratorTable table)
{
    AcceleratorTables()[resourceId] = std::move(table);
}

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context, const CRect& rect,
                          bool* windowMade)
{
    if (windowMade)
        *windowMade = false;
    m_nIDHelp = resourceId;
    if (auto it = AcceleratorTables().find(resourceId); it != AcceleratorTables().end())
        m_accelerators = it->second;
    CRect where = rect;
    if (where.IsRectEmpty()) {
        const CSize screen = plat::Screen::Get().Size();
        where = CRect(0, 0, screen.cx, screen.cy);
    }
    // The flag lives on the stack because the frame may delete itself inside CreateEx.
    // PostNcDestroy sets it through m_pDeleteWatch, and it is then the one thing still valid to
    // test.
    bool gone = false;
    m_pDeleteWatch = &gone;
    const BOOL created = CreateEx(0, "", (style & ~WS_CHILD) | WS_POPUP | WS_CLIPCHILDREN, where, parent, 0);
    if (gone) {
        // Refused in WM_CREATE: the window went, and the frame with it.
        if (windowMade)
            *windowMade = true;
        return FALSE;
    }
    // Cleared while the frame lives, or a later PostNcDestroy would write to a stack variable that
    // is gone.
    m_pDeleteWatch = nullptr;
    // No window was made and the frame was not deleted: the object still belongs to the caller,
    // and *windowMade stays false.
    if (!created)
        return FALSE;
    if (windowMade)
        *windowMade = true;
    if (!OnCreateClient(context)) {
        // Deletes this frame through PostNcDestroy, so return without using any member.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* context)
{
    // A frame without a view class is valid and counts as success, whereas CreateView answers null
    // for the same context.
    if (!context || !context->m_pNewViewClass)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    return CreateView(context, AFX_IDW_PANE_FIRST, client) ? TRUE : FALSE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id, const CRect& rect)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CView* view = context->m_pNewViewClass();
    if (!view)
        return nullptr;
    if (!view->CreateOrDelete("", WS_CHILD | WS_VISIBLE, rect, this, id, context))
        return nullptr;
    context->m_pLastView = view;
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    std::vector<CView*> views;
    CollectViews(this, &views);
    for (CView* v : views) {
        HWND h = v->m_hWnd;
        if (CWnd::FromHandle(h) == v)
            v->OnInitialUpdate();
    }
    // Chosen after the updates, so a view activated from an OnInitialUpdate keeps its place.
    // Otherwise the first view in creation order that shows doc is taken; a null doc accepts any
    // view.
    if (!m_pViewActive) {
        for (CView* v : views)
            if (CWnd::FromHandle(v->m_hWnd) == v && (!doc || v->GetDocument() == doc)) {
                SetActiveView(v);
                break;
            }
    }
    if (makeVisible && m_hWnd)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    // Stored before the notices, so handlers that ask for the active view already get the new one,
    // and a nested call with the same view returns at once. The old view is told before the new
    // one.
    m_pViewActive = view;
    if (notify && old && CWnd::FromHandle(old->m_hWnd) == old)
        old->OnActivateView(FALSE, view, old);
    if (notify && view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

BOOL CFrameWnd::OnCmdMsg(UINT id, int code)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code))
        return TRUE;
    // Named by class to search the frame's own table; an unqualified call would re-enter this
    // override.
    if (CCmdTarget::OnCmdMsg(id, code))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return OnCommandMessage(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && !m_accelerators.IsEmpty())
        return TranslateAccelerator(m_hWnd, m_accelerators, msg);
    return FALSE;
}

// Lets go of the view and of the application's main window pointer while the object still exists.
// Another frame's m_pMainWnd is left alone.
void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Written before the delete, since the pointer to the flag is itself a member.
    if (m_pDeleteWatch)
        *m_pDeleteWatch = true;
    delete this;
}
