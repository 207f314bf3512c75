/*
 * Builds owner-drawn buttons from layout lines and paints them from two pictures, pressed and
 * resting. Both creators parse the line, load the pictures and only then make the window, whose
 * size comes from those pictures. The mode set at creation tells DrawItem which pair to use, and
 * the check state decides which of the two is shown.
 */
#include "server/window/SkinButton.h"

#include "platform/app/ControlTypes.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

namespace srv {

BOOL CSkinButton::CreateJpegButton(const char* line, CWnd* parent, CPoint* origin)
{
    CLayoutReader in(line ? line : "");
    m_bitmapMode = FALSE;
    m_checkState = -1;
    CString word = in.ReadWord();
    // An optional kind word shifts the name by one: "check SOUND 12 40 60" gives kind check, state
    // 0, name SOUND, id 12 at 40, 60; without "check" the state stays -1.
    if (word == "check" || word == "radio" || word == "left" || word == "right" || word == "type") {
        m_kind = word;
        m_checkState = 0;
        word = in.ReadWord();
    }
    m_name = word;
    m_id = in.ReadInt();
    const int x = in.ReadInt();
    const int y = in.ReadInt();

    // Both are loaded, so that each missing one is reported.
    BOOL loaded = m_pictures[0].LoadFromResource(m_name + "_");
    // The load stands left of &&; the other way round a first failure would skip it.
    loaded = m_pictures[1].LoadFromResource(m_name) && loaded;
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
    m_checkState = -1;
    CString word = in.ReadWord();
    // Only these two words are kinds here; "left", "right" or "type" is taken as the button's
    // name.
    if (word == "check" || word == "radio") {
        m_kind = word;
        m_checkState = 0;
        word = in.ReadWord();
    }
    m_name = word;
    m_id = in.ReadInt();
    const int x = in.ReadInt();
    const int y = in.ReadInt();
    const UINT id = static_cast<UINT>(m_id);
    // The id serves both as control id and as first bitmap: 200 loads 200 for pressed and 201 for
    // resting.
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
    // A two-state button ignores the mouse being held down; its look follows m_checkState, so
    // whoever changes that must also have it redrawn.
    const bool pressed = m_checkState == -1 ? (item->itemState & ODS_SELECTED) != 0 : m_checkState != 0;
    const CRect& r = item->rcItem;
    if (m_bitmapMode) {
        CDC memory;
        memory.CreateCompatibleDC(item->hDC);
        CBitmap* old = memory.SelectObject(&m_bitmaps[pressed ? 0 : 1]);
        item->hDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
        // The former bitmap goes back before the memory context ends, so the member bitmap is not
        // left selected in it.
        memory.SelectObject(old);
        return;
    }
    m_pictures[pressed ? 0 : 1].DrawAt(item->hDC, r, SRCCOPY);
}

BOOL CSkinButton::ResetRadio()
{
    // Other kinds are left untouched, so a caller may try this on any button.
    if (m_kind != "radio")
        return FALSE;
    m_checkState = 0;
    return TRUE;
}

BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done; erasing before DrawItem paints the whole rectangle
    // would only flicker.
    return TRUE;
}

void CSkinButton::OnMouseMove(UINT, CPoint) {}

} // namespace srv
