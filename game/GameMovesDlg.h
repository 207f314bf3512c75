#pragma once

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/TextBox.h"
#include "platform/base/CString.h"
#include "platform/gfx/CFont.h"

class CLogView;

// The "Game Moves" dialog: the moves of the game as numbered pairs, one a
// line, in a read-only text that scrolls and can be selected and copied,
// and an "Ok" button. Its size is given in dialog units of its font, "MS
// Sans Serif" at 8 points; it opens centred on its parent.
class CGameMovesDlg : public CDialog {
public:
    static constexpr UINT IDC_MOVES_TEXT = 105;

    CGameMovesDlg(CWnd* parent, CLogView* moveList);
    ~CGameMovesDlg() override;

    int DoModal() override;
    BOOL OnInitDialog() override;
    // save FALSE: the text into the text control; TRUE: back.
    void DoDataExchange(BOOL save);

    CString m_text;

private:
    // Dialog units to pixels: four horizontal units are the font's average
    // character width, eight vertical ones its height.
    CRect Units(int x, int y, int cx, int cy) const;

    CLogView* m_pLogView;
    CFont m_font;
    int m_baseX = 6;
    int m_baseY = 13;
    CButton m_ok;
    CTextBox m_moves;
};
