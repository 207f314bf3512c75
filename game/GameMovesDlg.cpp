/*
 * Measures the font in the constructor, sizes and centres the window from it in DoModal, then
 * builds the button and the text control in OnInitDialog. Units does the conversion for both
 * steps, so the font must be measured before either runs.
 */
#include "game/GameMovesDlg.h"

#include "game/LogView.h"
#include "game/MovePairs.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/Screen.h"

CGameMovesDlg::CGameMovesDlg(CWnd* parent, CLogView* moveList) : CDialog(parent), m_pLogView(moveList)
{
    m_font.CreatePointFont(80, "MS Sans Serif");
    CDC measure;
    measure.SelectObject(&m_font);
    TEXTMETRIC tm{};
    // A failed or zero measurement keeps the header's 6 by 13, so Units never works with a zero
    // base.
    if (measure.GetTextMetrics(&tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        m_baseX = static_cast<int>(tm.tmAveCharWidth);
        m_baseY = static_cast<int>(tm.tmHeight);
    }
}

CGameMovesDlg::~CGameMovesDlg() = default;

CRect CGameMovesDlg::Units(int x, int y, int cx, int cy) const
{
    // Integer division drops the fraction: with a 6 by 13 base, 127 by 111 units become 190 by 180
    // pixels.
    const int left = x * m_baseX / 4;
    const int top = y * m_baseY / 8;
    return CRect(left, top, left + cx * m_baseX / 4, top + cy * m_baseY / 8);
}

int CGameMovesDlg::DoModal()
{
    const CRect size = Units(0, 0, 127, 111);
    CRect area;
    if (m_pParentWnd && m_pParentWnd->m_hWnd)
        m_pParentWnd->GetWindowRect(&area);
    else
        area = CRect(CPoint(0, 0), plat::Screen::Get().Size());
    const CPoint centre = area.CenterPoint();
    DialogTemplate t;
    t.caption = "Game Moves";
    const int width = size.Width();
    // The units cover only the area under the caption; OnInitDialog shifts the controls down by
    // the caption to match.
    const int height = size.Height() + CAPTION_HEIGHT;
    t.rect = CRect(centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width,
                   centre.y - height / 2 + height);
    InitModalIndirect(t);
    return CDialog::DoModal();
}

BOOL CGameMovesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CPoint below(0, CaptionHeight());
    CRect ok = Units(52, 91, 24, 14);
    ok.OffsetRect(below);
    m_ok.Create("Ok", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, ok, this, IDOK);
    m_ok.SetFont(&m_font);
    CRect moves = Units(10, 11, 108, 71);
    moves.OffsetRect(below);
    m_moves.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_CENTER, moves, this, IDC_MOVES_TEXT);
    m_moves.SetFont(&m_font);
    // Appending keeps text already in m_text in front of the moves.
    if (m_pLogView)
        m_text += GameMovesText(*m_pLogView);
    DoDataExchange(FALSE);
    return TRUE;
}

void CGameMovesDlg::DoDataExchange(BOOL save)
{
    if (save)
        m_moves.GetWindowText(m_text);
    else
        m_moves.SetWindowText(m_text);
}
