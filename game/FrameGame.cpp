/*
 * Passes the main window's requests on to the game document and the board view. Attach must run
 * before any call that reaches the document, because that pointer is used without a test, whereas
 * the board pointer is tested each time. CanTakeBack alone depends on neither and asks the global
 * move list.
 */
#include "game/FrameGame.h"

#include "game/Chess.h"
#include "game/Display.h"
#include "game/LogView.h"

BOOL ChessFrameGame::IsNetworkGame()
{
    return m_document->IsNetworkGame();
}

BOOL ChessFrameGame::InterruptSearch(UINT command)
{
    return m_document->InterruptSearchFor(command);
}

int ChessFrameGame::GetGameMode()
{
    return m_document->m_gameMode;
}

void ChessFrameGame::SetGameMode(int mode)
{
    m_document->SetGameMode(mode);
}

// Sets just the flag that Display::OnLButtonDown checks before a piece may be picked up; nothing
// is repainted here.
void ChessFrameGame::SetHumanToMove(BOOL humanToMove)
{
    m_document->m_bHumanToMove = humanToMove;
}

void ChessFrameGame::SetBoardTurned(BOOL turned)
{
    if (m_board)
        m_board->SetTurned(turned);
}

void ChessFrameGame::OnNew()
{
    m_document->OnNew();
}

void ChessFrameGame::UpdateViews()
{
    m_document->UpdateViews();
}

void ChessFrameGame::OnComputerPlaysSide()
{
    m_document->OnComputerPlaysSide();
}

void ChessFrameGame::OnNetwork()
{
    m_document->OnNetwork();
}

void ChessFrameGame::OnLoadBoard()
{
    m_document->OnLoadBoard();
}

void ChessFrameGame::OnSaveBoard()
{
    m_document->OnSaveBoard();
}

void ChessFrameGame::OnLoadBoardFile()
{
    m_document->OnLoadBoardFile();
}

BOOL ChessFrameGame::OnTakeBack()
{
    return m_document->OnTakeBack();
}

BOOL ChessFrameGame::CanTakeBack()
{
    // No move list, or one standing at index 0, means there is nothing to take back.
    return g_pLogView && g_pLogView->GetCurrentIndex() > 0;
}

void ChessFrameGame::OnForward()
{
    m_document->OnForward();
}

void ChessFrameGame::OnGo()
{
    m_document->OnGo();
}

void ChessFrameGame::OnHint()
{
    m_document->OnHint();
}

void ChessFrameGame::OnRotateBoard()
{
    m_document->OnRotateBoard();
}

void ChessFrameGame::OnPreferences()
{
    m_document->OnPreferences();
}

void ChessFrameGame::ReloadVisualFx()
{
    // The board object can exist without a window, so both are checked before loading and
    // redrawing. RDW_UPDATENOW makes the new settings visible before this returns.
    if (!m_board || !m_board->IsWindow())
        return;
    m_board->LoadVisualFx(TRUE);
    m_board->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
