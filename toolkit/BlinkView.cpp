/*
 * Create loads all frames up front and makes a window that stays hidden until Start. From then on
 * the timer advances m_current and redraws, and OnDraw paints whichever frame is current. Stop
 * only ends the timer and hides the window, so a later Start carries on from the same frame.
 */
#include "toolkit/BlinkView.h"

#include "platform/gfx/CDC.h"
#include "platform/res/Resources.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SystemMessage.h"

BOOL CBlinkView::Create(const char* txtName, CPoint* origin, CWnd* parent)
{
    m_frames.clear();
    m_current = 0;
    const auto bytes = plat::FindProgramResource("TXT", txtName ? txtName : "");
    int x = 0, y = 0;
    if (bytes) {
        CLayoutReader in(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        (void)in.ReadWord();
        x = in.ReadInt();
        y = in.ReadInt();
        // An empty word marks the end of the list. A picture is kept in the list whether or not it
        // loaded, so it still takes its turn.
        for (CString name = in.ReadWord(); !name.IsEmpty(); name = in.ReadWord()) {
            auto frame = std::make_unique<CJpegImage>();
            frame->LoadFromResource(name);
            m_frames.push_back(std::move(frame));
        }
    } else {
        CString text;
        text.Format("can't find resources: %s", txtName ? txtName : "");
        ShowSystemMessage(text);
    }
    if (origin) {
        x += origin->x;
        y += origin->y;
    }
    // Without a usable first picture the window is still created, with size zero.
    CSize size(0, 0);
    if (!m_frames.empty() && !m_frames.front()->IsEmpty())
        size = m_frames.front()->GetSize();
    return CWnd::Create("BlinkView", WS_CHILD, CRect(x, y, x + size.cx, y + size.cy), parent, CONTROL_ID);
}

void CBlinkView::Start()
{
    if (m_frames.empty())
        return;
    SetTimer(TIMER_ID, PERIOD_MS);
    ShowWindow(SW_SHOW);
}

void CBlinkView::Stop()
{
    KillTimer(TIMER_ID);
    ShowWindow(SW_HIDE);
}

void CBlinkView::OnDraw(CDC* dc)
{
    if (m_current < GetFrameCount())
        m_frames[static_cast<std::size_t>(m_current)]->DrawWhole(dc, SRCCOPY);
}

void CBlinkView::OnTimer(UINT_PTR id)
{
    if (id != TIMER_ID) {
        CWnd::OnTimer(id);
        return;
    }
    if (m_frames.empty())
        return;
    // Wraps after the last frame: with three frames the order is 0, 1, 2, 0.
    if (++m_current >= GetFrameCount())
        m_current = 0;
    RedrawNow();
}
