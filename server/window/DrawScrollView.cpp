/*
 * Shows one page of a text log and keeps a sibling slider in step with it. AddLine stores the
 * cleaned line, ScrollToEnd moves the slider and RedrawNow forces a paint, in which OnPaint takes
 * the first line to show from the slider's m_pos. CreateFromLine supplies the rectangle, colours,
 * slider and page size; before it has run, AddLine merely collects lines.
 */
#include "server/window/DrawScrollView.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

#include <algorithm>
#include <string>

CDrawScrollView::CDrawScrollView()
{
    m_font.CreatePointFont(40, "MS Sans Serif");
}

CDrawScrollView::~CDrawScrollView()
{
    if (m_pScrollBar && m_pScrollBar->m_hWnd)
        m_pScrollBar->DestroyWindow();
}

void CDrawScrollView::OnDestroy()
{
    // The bar is a sibling: its window goes with this one, while the parent
    // that is destroying both still knows the object.
    if (m_pScrollBar && m_pScrollBar->m_hWnd)
        m_pScrollBar->DestroyWindow();
    CView::OnDestroy();
}

BOOL CDrawScrollView::CreateFromLine(const char* line, CWnd* parent, srv::CJpegImage* parentFace)
{
    CLayoutReader in(line ? line : "");
    m_rect.left = in.ReadInt();
    m_rect.top = in.ReadInt();
    m_rect.right = in.ReadInt();
    m_rect.bottom = in.ReadInt();
    m_backgroundColour = in.ReadColourModulo();
    m_textColour = in.ReadColourModulo();
    const CString thumb = in.ReadWord();
    CRect bar;
    bar.left = in.ReadInt();
    bar.top = in.ReadInt();
    bar.right = in.ReadInt();
    bar.bottom = in.ReadInt();
    m_pScrollBar = std::make_unique<srv::CSkinScrollBar>();

    const BOOL created = Create("ScrollView", WS_CHILD | WS_VISIBLE, m_rect, parent, 100);
    if (!created)
        return created;
    if (!m_pScrollBar->Create(parentFace, bar, thumb, parent, this))
        m_pScrollBar.reset();
    if (m_pScrollBar)
        m_pScrollBar->m_max = 0;

    if (CDC* dc = GetDC()) {
        CFont* old = dc->SelectObject(&m_font);
        const int h = dc->GetTextExtent("aaa").cy;
        dc->SelectObject(old);
        ReleaseDC(dc);
        // One row fewer than fits: a height of 200 with text 13 high gives 15 - 1 = 14 lines, and
        // OnPaint divides by 14 + 1 to get the spacing of 13 back.
        m_linesPerPage = h > 0 ? m_rect.Height() / h - 1 : 0;
    }
    return created;
}

CString CDrawScrollView::Shown(const CString& text)
{
    std::string shown = text.Str();
    // The cast keeps Windows-1251 letters, negative where char is signed, from being blanked. Zero
    // bytes become blanks too, so c_str() below cannot cut the text short.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return CString(shown.c_str());
}

void CDrawScrollView::AddLine(const CString& text)
{
    m_lines.push_back(Shown(text));
    if (m_lines.size() > MAX_LINES)
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(m_lines.size() - MAX_LINES));
    ScrollToEnd();
    RedrawNow();
}

void CDrawScrollView::ScrollToEnd()
{
    if (!m_pScrollBar)
        return;
    const CRect before = m_pScrollBar->GetThumbRect();
    m_pScrollBar->m_max = std::max(0, static_cast<int>(m_lines.size()) - m_linesPerPage);
    m_pScrollBar->SetPos(m_pScrollBar->m_max);
    // A position that was already in range leaves the thumb where it was,
    // which after a shorter list is no longer its place.
    m_pScrollBar->PlaceThumb();
    if (m_pScrollBar->m_hWnd && !(m_pScrollBar->GetThumbRect() == before))
        m_pScrollBar->Invalidate(FALSE);
}

void CDrawScrollView::RedrawNow()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Empty because OnPaint is overridden here and does the painting without calling this.
void CDrawScrollView::OnDraw(CDC*)
{
}

void CDrawScrollView::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    CDC memory;
    CBitmap bitmap;
    if (dc && w > 0 && h > 0 && memory.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, w, h)) {
        CBitmap* oldBitmap = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, w, h, m_backgroundColour);
        CFont* oldFont = memory.SelectObject(&m_font);
        memory.SetTextColor(m_textColour);
        const int spacing = h / (m_linesPerPage + 1);
        if (m_linesPerPage > 0) {
            const int first = m_pScrollBar ? m_pScrollBar->m_pos : 0;
            for (int i = 0; i < m_linesPerPage; ++i) {
                // Widened so that adding i cannot overflow an int. Rows before the first line stay
                // blank, and the first row past the end stops the loop.
                const long long index = static_cast<long long>(first) + i;
                if (index < 0)
                    continue;
                if (index >= static_cast<long long>(m_lines.size()))
                    break;
                memory.TextOut(0, i * spacing, m_lines[static_cast<std::size_t>(index)]);
            }
        }
        dc->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
        // The old font and bitmap go back in before the locals are destroyed, since GDI does not
        // delete an object still selected into a device context.
        memory.SelectObject(oldFont);
        memory.SelectObject(oldBitmap);
    }
    EndPaint(&ps);
}

BOOL CDrawScrollView::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased: OnPaint copies a fully filled bitmap over the view, and a
    // separate erase would only flicker.
    return TRUE;
}

// The arguments are not needed, as OnPaint reads the position from the bar itself.
void CDrawScrollView::OnVScroll(UINT, UINT, CWnd*)
{
    RedrawNow();
}
