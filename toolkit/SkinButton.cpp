/*
 * Makes buttons from layout lines, draws them from pictures and runs their hover glow. A create
 * function reads the words in order, loads the pictures and only then makes the window, because
 * the pictures give its size. Later the owner changes m_checkState and m_marked, and DrawItem
 * chooses the picture from them. With the glow enabled, pointer moves and timer ticks change
 * m_glowLevel instead and paint straight to the window through PaintGlow, which DrawItem then uses
 * as well.
 */
#include "toolkit/SkinButton.h"

#include "platform/app/ControlTypes.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

#include <cstdlib>

CSkinButton::CSkinButton() = default;

CSkinButton::~CSkinButton() = default;

BOOL CSkinButton::CreateJpegButton(const char* line, CWnd* parent, CPoint* origin)
{
    return CreateImageButton(line, parent, origin, FALSE);
}

BOOL CSkinButton::CreateJpegButtonEx(const char* line, CWnd* parent, CPoint* origin)
{
    return CreateImageButton(line, parent, origin, TRUE);
}

CString CSkinButton::ReadKindWord(CLayoutReader& in)
{
    // "check" or "radio" makes a two-state button.
    m_checkState = -1;
    CString word = in.ReadWord();
    if (word == "check" || word == "radio") {
        m_kind = word;
        word = in.ReadWord();
        m_checkState = 0;
    }
    return word;
}

BOOL CSkinButton::CreateImageButton(const char* line, CWnd* parent, CPoint* origin, BOOL withMarked)
{
    CLayoutReader in(line ? line : "");
    m_bitmapMode = FALSE;
    // For "radio left ARROW 7 10 20" the kind ends as "left" with check state 0, the name is
    // ARROW, the id 7 and the position 10, 20.
    CString word = ReadKindWord(in);
    // A navigation word after a kind word becomes the kind; the button keeps
    // its two states.
    if (word == "left" || word == "right" || word == "type") {
        m_kind = word;
        word = in.ReadWord();
    }
    m_name = word;
    m_id = in.ReadInt();
    const int x = in.ReadInt();
    const int y = in.ReadInt();

    // Every picture is loaded, so that each missing one is reported.
    BOOL loaded = m_pictures[0].LoadFromResource(m_name);
    // The load stands to the left of && because the right side is skipped once loaded is FALSE.
    loaded = m_pictures[1].LoadFromResource(m_name + "_") && loaded;
    if (withMarked) {
        loaded = m_pictures[2].LoadFromResource(m_name + "D") && loaded;
        m_marked = 0;
    }
    if (!loaded)
        return FALSE;

    CRect rect(x, y, x + m_pictures[0].GetWidth(), y + m_pictures[1].GetHeight());
    if (origin)
        rect.OffsetRect(origin->x, origin->y);
    return Create(m_name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, static_cast<UINT>(m_id));
}

BOOL CSkinButton::CreateBitmapButton(const char* line, CWnd* parent, CPoint* origin)
{
    CLayoutReader in(line ? line : "");
    m_bitmapMode = TRUE;
    m_name = ReadKindWord(in);
    m_id = in.ReadInt();
    const int x = in.ReadInt();
    const int y = in.ReadInt();
    const UINT id = static_cast<UINT>(m_id);
    if (!m_bitmaps[0].LoadBitmap(id) || !m_bitmaps[1].LoadBitmap(id + 1))
        return FALSE;
    const CSize size = m_bitmaps[0].GetBitmapDimension();
    CRect rect(x, y, x + size.cx, y + size.cy);
    if (origin)
        rect.OffsetRect(origin->x, origin->y);
    return Create(m_name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id);
}

void CSkinButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    // A push button follows the mouse; a two-state button ignores it and shows only its check
    // state.
    const bool pressed = m_checkState == -1 ? (item->itemState & ODS_SELECTED) != 0 : m_checkState != 0;
    int index = pressed ? 0 : 1;
    const CRect& r = item->rcItem;
    if (m_bitmapMode) {
        CDC memory;
        memory.CreateCompatibleDC(item->hDC);
        CBitmap* old = memory.SelectObject(&m_bitmaps[index]);
        item->hDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        return;
    }
    if (m_glowEnabled) {
        PaintGlow();
        return;
    }
    // The mark outranks the pressed and checked states.
    if (m_marked == 1)
        index = 2;
    m_pictures[index].DrawAt(item->hDC, r, SRCCOPY);
}

BOOL CSkinButton::ResetRadio()
{
    if (m_kind != "radio")
        return FALSE;
    m_checkState = 0;
    RedrawNow();
    return TRUE;
}

void CSkinButton::SetMarked()
{
    m_marked = 1;
    m_checkState = 0;
    RedrawNow();
}

void CSkinButton::ClearMarked()
{
    m_marked = 0;
    RedrawNow();
}

void CSkinButton::PaintGlow()
{
    if (!IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    CDC* dc = GetDC();
    if (!dc)
        return;
    // Both layers are put together off screen, so the resting picture never flashes up alone
    // between them.
    CDC memory;
    CBitmap bitmap;
    memory.CreateCompatibleDC(dc);
    bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    m_pictures[1].DrawAt(&memory, client, SRCCOPY);
    if (m_glowLevel > 0)
        m_pictures[0].AlphaDrawFull(&memory, client, m_glowLevel);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // bitmap is declared after memory and so destroyed first; it has to be out of the device
    // context by then, as GDI does not delete a selected bitmap.
    memory.SelectObject(old);
    ReleaseDC(dc);
}

BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done. The pictures cover the button, and erasing first would
    // flicker.
    return TRUE;
}

void CSkinButton::OnMouseMove(UINT, CPoint point)
{
    // Never passed on to the standard button: the glow alone follows the pointer.
    if (!m_glowEnabled)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        // Moves over a fully lit button change nothing, so they cost no repaint.
        const bool wasBelow = m_glowLevel < 255;
        m_glowLevel = 255;
        if (wasBelow)
            PaintGlow();
        if (m_glowTimer) {
            KillTimer(GLOW_TIMER);
            m_glowTimer = FALSE;
        }
        // Without the capture no move would arrive from outside the button, and the branch below
        // would not see the pointer leave.
        SetCapture();
    } else {
        if (GetCapture() == this)
            ReleaseCapture();
        StartGlowFade();
    }
}

void CSkinButton::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_glowEnabled)
        StartGlowFade();
    CButton::OnLButtonUp(flags, point);
}

void CSkinButton::OnTimer(UINT_PTR)
{
    // Worked out in full integers: a level of 10 or less ends the fade instead
    // of wrapping round to a bright flash.
    const int level = m_glowLevel - 5 - std::rand() % 5;
    if (level < 11) {
        m_glowLevel = 0;
        KillTimer(GLOW_TIMER);
        m_glowTimer = FALSE;
    } else {
        m_glowLevel = static_cast<BYTE>(level);
    }
    PaintGlow();
}

void CSkinButton::StartGlowFade()
{
    // Setting a running timer again would restart its period, and steady moves outside the button
    // could hold back the fade.
    if (m_glowTimer)
        return;
    SetTimer(GLOW_TIMER, GLOW_PERIOD_MS);
    m_glowTimer = TRUE;
}

void CSkinButton::RedrawNow()
{
    if (IsWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
