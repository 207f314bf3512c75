/*
 * Builds an edit field from one layout line, colours it from its own font and brush, and passes
 * Enter, the cancel key and double clicks to the parent. CreateFromLine reads the settings and
 * makes the drawing objects before the window, since CtlColor hands them out. The notices are
 * synchronous, so the parent has acted before a handler continues.
 */
#include "toolkit/SkinEdit.h"

#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

namespace {

constexpr UINT KEY_CANCEL = 3;

} // namespace

CSkinEdit::CSkinEdit() = default;

CSkinEdit::~CSkinEdit() = default;

BOOL CSkinEdit::CreateFromLine(CWnd* parent, CJpegImage* parentFace, const char* line)
{
    CLayoutReader in(line ? line : "");
    m_name = in.ReadWord();
    const int readOnly = in.ReadInt();
    const UINT id = static_cast<UINT>(in.ReadInt());
    m_rect.left = in.ReadInt();
    m_rect.top = in.ReadInt();
    m_rect.right = in.ReadInt();
    m_rect.bottom = in.ReadInt();
    m_parentFace = parentFace;
    m_textColour = in.ReadColourModulo();
    m_backgroundColour = in.ReadColourModulo();
    // Needs m_rect already read: a field from top 10 to bottom 30 gives 20 * 6 = 120 tenths, a 12
    // point font.
    m_font.CreatePointFont(GetFontTenths(), "Times New Roman");
    m_brush.CreateSolidBrush(m_backgroundColour);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (readOnly)
        style |= ES_READONLY;
    if (!Create(style, m_rect, parent, id))
        return FALSE;
    SetFont(&m_font, FALSE);
    return TRUE;
}

const CBrush* CSkinEdit::CtlColor(CDC* dc, UINT)
{
    if (dc) {
        dc->SelectObject(&m_font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    // The caller gets a pointer to a member, valid only as long as this object.
    return &m_brush;
}

BOOL CSkinEdit::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinEdit::OnLButtonDblClk(UINT flags, CPoint point)
{
    SendToParent(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    CEdit::OnLButtonDblClk(flags, point);
}

void CSkinEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_RETURN) {
        SendToParent(WM_SKINEDIT_DONE, static_cast<WPARAM>(GetDlgCtrlID()), 0);
        // A list box parent destroys this window during the send, so the key must not go on to
        // CEdit.
        return;
    }
    if (key == KEY_CANCEL) {
        SendToParent(WM_SKINEDIT_DONE, static_cast<WPARAM>(GetDlgCtrlID()), 1);
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void CSkinEdit::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_RETURN)
        SendToParent(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    else if (key == KEY_CANCEL)
        SendToParent(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 1);
    CEdit::OnSysKeyDown(key, repeat, flags);
}

void CSkinEdit::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, wParam, lParam);
}
