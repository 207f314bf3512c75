/*
 * Supplies the window, slider, scrolling arithmetic and flicker-free painting on which the chat
 * views build. A derived view calls CreateFromReader once, then draws through DrawOffscreen using
 * ScrollRatio and ComputeChatScroll. No scroll position is stored here: a slider message merely
 * forces a repaint, which asks the slider again.
 */
#include "game/ChatTextView.h"

#include "game/ChatDlg.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SkinScrollBar.h"

// Rows that all fit give zeros. For 20 rows of 16 pixels in a height of 100 at ratio 0.5, total is
// 320, offset 110, first 6 and y -110 + 96 = -14, so row 6 starts 14 pixels above the top edge.
ChatScroll ComputeChatScroll(int rows, int lineHeight, int height, float ratio)
{
    ChatScroll s;
    const int total = rows * lineHeight;
    if (lineHeight <= 0 || total <= height)
        return s;
    s.offset = static_cast<float>(total - height) * ratio;
    s.first = static_cast<int>(s.offset / static_cast<float>(lineHeight));
    s.y = static_cast<int>(static_cast<float>(height - total) * ratio + static_cast<float>(s.first * lineHeight));
    return s;
}

CChatTextView::CChatTextView() = default;

CChatTextView::~CChatTextView()
{
    // Covers a view deleted without its window being destroyed; the handle test skips a slider
    // whose window has already gone.
    if (m_pScrollBar && m_pScrollBar->m_hWnd)
        m_pScrollBar->DestroyWindow();
}

void CChatTextView::OnDestroy()
{
    // The slider is a sibling in the chat window: it goes with this view.
    if (m_pScrollBar && m_pScrollBar->m_hWnd)
        m_pScrollBar->DestroyWindow();
    CView::OnDestroy();
}

BOOL CChatTextView::CreateFromReader(CLayoutReader& in, CChatDlg* parent, UINT id)
{
    m_pParent = parent;
    m_rcWindow.left = in.ReadInt();
    m_rcWindow.top = in.ReadInt();
    m_rcWindow.right = in.ReadInt();
    m_rcWindow.bottom = in.ReadInt();
    m_crText = in.ReadColourModulo();
    m_crBack = in.ReadColourModulo();
    if (!Create("chatplayers", WS_CHILD | WS_VISIBLE, m_rcWindow, parent, id))
        return FALSE;
    const CString thumb = in.ReadWord();
    CRect bar;
    bar.left = in.ReadInt();
    bar.top = in.ReadInt();
    bar.right = in.ReadInt();
    bar.bottom = in.ReadInt();
    m_pScrollBar = std::make_unique<CSkinScrollBar>();
    // A slider that cannot be made is not fatal: ScrollRatio then answers 0 and the view stays at
    // its top rows.
    if (!m_pScrollBar->Create(parent->GetFacePicture(), bar, thumb, parent, this))
        m_pScrollBar.reset();
    return TRUE;
}

void CChatTextView::DrawOffscreen(CDC* dc, const std::function<void(CDC& memory, int width, int height)>& draw)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CDC memory;
    CBitmap bitmap;
    if (!dc || w <= 0 || h <= 0 || !memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, w, h))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, w, h, m_crBack);
    memory.SetTextColor(m_crText);
    memory.SetBkColor(m_crBack);
    draw(memory, w, h);
    dc->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    // The bitmap must be deselected before it is destroyed, since GDI does not delete a bitmap
    // still selected into a context.
    memory.SelectObject(old);
}

float CChatTextView::ScrollRatio() const
{
    return m_pScrollBar ? m_pScrollBar->GetPosRatio() : 0.0f;
}

void CChatTextView::RedrawNow()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CChatTextView::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it, WM_PAINT would keep coming.
    CDC* dc = BeginPaint(&ps);
    if (dc)
        OnDraw(dc);
    EndPaint(&ps);
}

BOOL CChatTextView::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased; DrawOffscreen fills it in the bitmap, so no blank
    // frame shows between.
    return TRUE;
}

int CChatTextView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATEANDEAT;
}

void CChatTextView::OnVScroll(UINT, UINT, CWnd*)
{
    RedrawNow();
}
