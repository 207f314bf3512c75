/*
 * Runs the position editor dialog and acts on the button that closed it: start play from the
 * edited position, load a board, or save the edited one.
 */
#include "game/Chess.h"

#include "game/BoardSlot.h"
#include "game/ChessApp.h"
#include "game/GameCommands.h"
#include "game/DocumentDialogs.h"
#include "game/GameDialogs.h"
#include "game/NetDialog.h"
#include "game/GamePositionDlg.h"

void Chess::OnPositionEditor()
{
    if (!BeginGameReplacingCommand(*this, ID_POSITION_EDITOR))
        return;
    CPoint origin = GameDialogOrigin();
    CGamePositionDlg dialog(this, m_pDisplay, &origin, GameDialogParent());
    const int result = RunGameDialog(dialog);
    Board playable;
    switch (result) {
    case IDC_EDITOR_START: {
        const Color side = dialog.GetStartSide();
        // A refused position ends the command here, before the game in progress has been touched.
        if (!dialog.GetPlayablePosition(side, playable))
            return;
        PutPositionInPlay(*this, playable);
        // The engine takes the side that does not start: with White chosen, it plays Black.
        m_engineColor = OppositeColor(side);
        ShowTurnIndicator(PLAYER_LOCAL);
        SetSaveOpensSlotDialog(GetAppRegistry(), FALSE);
        break;
    }
    case IDC_EDITOR_QUICLOAD:
        SetSaveOpensSlotDialog(GetAppRegistry(), TRUE);
        OnLoadBoard();
        break;
    case IDC_EDITOR_QUICSAVE:
        if (!dialog.GetPlayablePosition(dialog.GetEditedBoard().SideToMove(), playable))
            return;
        SetSaveOpensSlotDialog(GetAppRegistry(), TRUE);
        // OnSaveBoard takes no board argument, so the edited position goes into the game first.
        PutPositionInPlay(*this, playable);
        ShowTurnIndicator(PLAYER_LOCAL);
        OnSaveBoard();
        break;
    default:
        break;   // CLOSE, cancelled
    }
}
