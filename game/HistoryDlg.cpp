/*
 * Builds the move history dialog by placing a move list and the scroll thumb that serves it.
 */
#include "game/HistoryDlg.h"

CHistoryDlg::CHistoryDlg(CPoint* position, CWnd* parent) : CHistoryDlg("history", position, parent) {}

CHistoryDlg::CHistoryDlg(const char* layoutName, CPoint* position, CWnd* parent)
    : CSkinDialog(layoutName, position, parent, FALSE, 1)
{
}

CHistoryDlg::~CHistoryDlg()
{
    // The children go before the members they are.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CHistoryDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The thumb is created first because the list is handed a pointer to it.
    m_thumb.Create(CRect(184, 50, 197, 247), this);
    m_moveList.Create(CRect(44, 49, 178, 244), this, &m_thumb);
    return TRUE;
}
