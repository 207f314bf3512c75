#pragma once

#include "game/MoveListWnd.h"
#include "toolkit/ScrollThumb.h"
#include "toolkit/SkinDialog.h"

// The history dialog on the layout "history": the game's moves in a list
// beside a scroll thumb that scrolls it.
class CHistoryDlg : public CSkinDialog {
public:
    // position: the main window's face origin.
    CHistoryDlg(CPoint* position, CWnd* parent);
    // The same on another layout.
    CHistoryDlg(const char* layoutName, CPoint* position, CWnd* parent);
    ~CHistoryDlg() override;

    BOOL OnInitDialog() override;

    CScrollThumb& GetThumb() { return m_thumb; }
    CMoveListWnd& GetMoveList() { return m_moveList; }

private:
    CScrollThumb m_thumb;
    CMoveListWnd m_moveList;
};
