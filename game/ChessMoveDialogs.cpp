/*
 * Opens the moves dialog on the board view's window, or on the general dialog parent without one.
 */
#include "game/Chess.h"

#include "game/Display.h"
#include "game/DocumentDialogs.h"
#include "game/GameDialogs.h"
#include "game/NetDialog.h"
#include "game/GameMovesDlg.h"
#include "game/LogView.h"

void Chess::OnShowMoves()
{
    CGameMovesDlg dialog(m_pDisplay && m_pDisplay->m_hWnd ? m_pDisplay : GameDialogParent(), g_pLogView);
    RunGameDialog(dialog);
}
