/*
 * Ties a window to a document and to its frame's active view, and undoes both ties when the window
 * goes. Create joins the document before making the window; OnDestroy clears the frame's active
 * view; PostNcDestroy then deletes the object, whose destructor leaves the document.
 */
#include "platform/app/View.h"

#include "platform/app/CreateContext.h"
#include "platform/app/Document.h"
#include "platform/app/FrameWnd.h"

CView::CView() = default;

CView::~CView()
{
    // May delete the document, when this was its last view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(const char* windowName, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                   CCreateContext* context)
{
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return CWnd::CreateEx(0, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CView::CreateOrDelete(const char* windowName, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                           CCreateContext* context)
{
    // The flag lives on the stack because no member may be read once PostNcDestroy has deleted the
    // view. The pointer to it is cleared below before this function returns with the view alive,
    // or a later destruction would write to a dead variable.
    bool gone = false;
    m_pDeleteWatch = &gone;
    const BOOL created = Create(windowName, style, rect, parent, id, context);
    if (gone)
        return FALSE;
    m_pDeleteWatch = nullptr;
    if (!created) {
        delete this;
        return FALSE;
    }
    return TRUE;
}

CFrameWnd* CView::GetParentFrame() const
{
    // The walk ends after the first window without WS_CHILD, so a frame that merely owns a
    // top-level window is not taken for the parent.
    for (CWnd* w = GetParent(); w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr)
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, void*) { Invalidate(TRUE); }

void CView::OnDraw(CDC*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnCmdMsg(UINT id, int code)
{
    if (CCmdTarget::OnCmdMsg(id, code))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code);
}

BOOL CView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return OnCommandMessage(wParam, lParam);
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc)
        OnDraw(dc);
    EndPaint(&ps);
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

int CView::OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message)
{
    const int answer = CWnd::OnMouseActivate(topLevel, hitTest, message);
    // A click that is to be swallowed leaves the active view unchanged.
    if (answer == MA_NOACTIVATEANDEAT || answer == MA_ACTIVATEANDEAT)
        return answer;
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return answer;
}

void CView::PostNcDestroy()
{
    if (m_pDeleteWatch)
        *m_pDeleteWatch = true;
    delete this;
}
