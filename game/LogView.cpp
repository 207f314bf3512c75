/*
 * Keeps the game's move record and paints it as a scrolling list with its own small scroll bar.
 * AddMove cuts the record at the current index, appends the new move and scrolls to the end, while
 * StepBack and StepForward change the index alone, so a move taken back can still be replayed. The
 * mouse and timer handlers turn a held arrow, a click on the track or a dragged thumb into a
 * position for ChangePosition, which updates m_scroll and shifts the thumb's rectangle. OnDraw
 * starts at the first visible entry that m_scroll worked out.
 */
#include "game/LogView.h"

#include "game/Chess.h"
#include "game/Display.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/PieceSprite.h"
#include "platform/gfx/CDC.h"
#include "toolkit/JpegImage.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <string>

CLogView* g_pLogView = nullptr;

CLogView::CLogView() : m_entries(100)
{
    // The thumb: the bitmap's size at the top of the track.
    if (m_thumbBitmap.LoadBitmap(THUMB_BITMAP)) {
        const CSize size = m_thumbBitmap.GetBitmapDimension();
        m_thumb = CRect(m_track.TopLeft(), size);
    } else {
        m_thumb = CRect(m_track.left, m_track.top, m_track.left, m_track.top);
    }
    // The track is 157 pixels high (14 to 171), so a thumb of 17 would leave positions 0 to 140.
    // Without the bitmap the thumb has no height and the maximum is the full 157.
    m_scroll.Reset(m_track.Height() - m_thumb.Height());
}

CLogView::~CLogView()
{
    // The pointer may already name another view, which must stay registered.
    if (g_pLogView == this)
        g_pLogView = nullptr;
}

BOOL CLogView::CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin)
{
    std::istringstream in(line ? line : "");
    CRect rect;
    std::string font;
    in >> rect.left >> rect.top >> rect.right >> rect.bottom >> font;
    // The stream fails when one of the four numbers or the font name is missing, and no window is
    // made then.
    if (!in)
        return FALSE;
    m_font.Load(font.c_str());
    rect.OffsetRect(origin);
    // One pixel of spacing is added to the font's height. The floor of 1 keeps the line height
    // usable as a divisor.
    m_lineHeight = std::max(1, m_font.GetHeight() + 1);
    m_layoutHeight = rect.Height();
    return Create("log", WS_CHILD | WS_VISIBLE, rect, parent, IDC_LOG_VIEW, context);
}

int CLogView::VisibleLines() const
{
    // Before the window exists the layout's height stands in for the client height, so the scroll
    // range can be worked out that early.
    int height = m_layoutHeight;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        height = client.Height();
    }
    return CLogScroll::VisibleLines(height, m_lineHeight);
}

void CLogView::UpdateScrollRange()
{
    m_scroll.UpdateRange(GetCount(), VisibleLines());
}

void CLogView::AddMove(const Board& /*board*/, const MoveWithUndo& move, const char* text,
                       const SearchStatistics* /*statistics*/, BOOL /*write*/)
{
    // A move after a take-back replaces the entries that were taken back.
    m_entries.SetSize(static_cast<std::uint32_t>(m_currentIndex));
    m_entries.Add(LogEntry(move, text));
    m_currentIndex = static_cast<int>(m_entries.GetSize());
    // The newest move in view.
    m_thumb.OffsetRect(0, m_scroll.ScrollToEnd(GetCount(), VisibleLines()));
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

const LogEntry& CLogView::GetEntry(int i) const
{
    assert(i >= 0 && i < GetCount());
    return m_entries[static_cast<std::uint32_t>(i)];
}

int CLogView::GetCount() const
{
    return static_cast<int>(m_entries.GetSize());
}

const LogEntry& CLogView::Current() const
{
    assert(m_currentIndex >= 1 && "current()");
    return m_entries[static_cast<std::uint32_t>(m_currentIndex - 1)];
}

BOOL CLogView::StepBack()
{
    if (m_currentIndex <= 0)
        return FALSE;
    --m_currentIndex;
    return TRUE;
}

BOOL CLogView::StepForward()
{
    if (m_currentIndex >= GetCount())
        return FALSE;
    ++m_currentIndex;
    return TRUE;
}

void CLogView::Clear()
{
    m_entries.SetSize(0);
    m_currentIndex = 0;
}

BOOL CLogView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw covers every pixel
}

void CLogView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    // The list is composed in memory and copied to the screen in one step at the end, so the
    // separate layers never flicker.
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);

    // The part of the face under the view.
    if (GameFrame* frame = GetGameFrame()) {
        // Taking the face origin off turns the view's place in the frame into a place in the face
        // picture: a view at x 300 over a face at x 200 reads from x 100.
        CRect source = GetRectInParent();
        source.OffsetRect(-frame->GetFaceOrigin().x, -frame->GetFaceOrigin().y);
        // Drawing reads the picture only.
        const_cast<CJpegImage&>(frame->GetFace()).Draw(&memory, client, source, SRCCOPY);
    }

    Chess* document = dynamic_cast<Chess*>(GetDocument());
    if (!document)
        document = GetChessDocument();
    Display* board = document ? document->m_pDisplay : nullptr;
    // The piece's square leaves out the pixel of spacing that the line height includes.
    const int box = m_lineHeight - 1;
    for (int i = m_scroll.GetFirstVisible(); i < GetCount(); ++i) {
        // With lines of 16 pixels and entry 4 first, entry 6 starts at 16 * 2 + 5 = 37.
        const int y = m_lineHeight * (i - m_scroll.GetFirstVisible()) + CLogScroll::TOP_MARGIN;
        if (y >= client.bottom)
            break;
        const MoveWithUndo& move = GetEntry(i).GetMove();
        const CRect pieceBox(20, y, 20 + box, y + box);
        // Without a display or a sprite the picture is left out, and the move's text is still
        // drawn in its usual column.
        if (CPieceSprite* sprite = board ? board->GetPieceSprite(move.MovedPiece()) : nullptr)
            sprite->Draw2D(&memory, pieceBox, FALSE);
        m_font.DrawText(pieceBox.right + 5, y, CString(move.Image()), &memory);
    }

    if (m_thumbBitmap.GetSafeHandle() && !m_thumb.IsRectEmpty()) {
        CDC thumb;
        if (thumb.CreateCompatibleDC(dc)) {
            CBitmap* previous = thumb.SelectObject(&m_thumbBitmap);
            const CSize size = m_thumbBitmap.GetBitmapDimension();
            memory.StretchBlt(m_thumb.left, m_thumb.top, m_thumb.Width(), m_thumb.Height(), &thumb, 0, 0, size.cx,
                              size.cy, SRCCOPY);
            thumb.SelectObject(previous);
        }
    }

    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected into a device context, so the old one goes
    // back before the local bitmap is destroyed.
    memory.SelectObject(old);
}

void CLogView::ChangePosition(int p)
{
    const int moved = m_scroll.MoveThumb(p, GetCount(), VisibleLines());
    if (moved == 0)
        return;
    // The shift is the distance left after clamping, not the one asked for.
    m_thumb.OffsetRect(0, moved);
    Invalidate(TRUE);
    UpdateWindow();
}

void CLogView::OnLButtonDown(UINT, CPoint point)
{
    if (m_thumb.PtInRect(point)) {
        // The position takes the pointer's place on the track; the thumb
        // itself stays where it is until it is dragged.
        m_scroll.SetThumbPosition(point.y - m_track.top);
        m_mouseMode = MOUSE_THUMB;
    } else if (m_upArrow.PtInRect(point)) {
        m_mouseMode = MOUSE_UP_ARROW;
        SetTimer(ARROW_TIMER, ARROW_PERIOD_MS);
    } else if (m_downArrow.PtInRect(point)) {
        m_mouseMode = MOUSE_DOWN_ARROW;
        SetTimer(ARROW_TIMER, ARROW_PERIOD_MS);
    } else if (m_track.PtInRect(point)) {
        m_mouseMode = MOUSE_TRACK;
    } else {
        return;
    }
    // Capture keeps the move and release messages coming when the pointer leaves the view during a
    // drag. A press outside the scroll bar has returned above without it.
    SetCapture();
}

void CLogView::OnMouseMove(UINT, CPoint point)
{
    if (m_mouseMode == MOUSE_THUMB)
        ChangePosition(point.y - m_track.top);
}

void CLogView::OnTimer(UINT_PTR id)
{
    // Any timer of the view steps a held arrow by the thumb's height.
    (void)id;
    if (m_mouseMode == MOUSE_UP_ARROW)
        ChangePosition(m_scroll.GetThumbPosition() - m_thumb.Height());
    else if (m_mouseMode == MOUSE_DOWN_ARROW)
        ChangePosition(m_scroll.GetThumbPosition() + m_thumb.Height());
}

void CLogView::OnLButtonUp(UINT, CPoint point)
{
    switch (m_mouseMode) {
    case MOUSE_UP_ARROW:
        // Releasing an arrow makes one step of its own, so a click shorter than the timer's 100 ms
        // still scrolls.
        ChangePosition(m_scroll.GetThumbPosition() - m_thumb.Height());
        break;
    case MOUSE_DOWN_ARROW:
        ChangePosition(m_scroll.GetThumbPosition() + m_thumb.Height());
        break;
    case MOUSE_TRACK:
        ChangePosition(point.y - m_track.top + m_thumb.Height() / 2);
        break;
    default:
        break;
    }
    KillTimer(ARROW_TIMER);
    m_mouseMode = MOUSE_NONE;
    ReleaseCapture();
}
