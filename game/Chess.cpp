#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "engine/Search.h"
#include "game/ChatDlg.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/Display.h"
#include "game/DocumentDialogs.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/GameSearchHost.h"
#include "game/HintList.h"
#include "game/LogView.h"
#include "game/Options.h"
#include "game/PromotionDialog.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageLoop.h"

#include <cstring>

Move g_hintMove;

namespace {
Chess* g_document = nullptr;

CWnd* LiveWindow(CWnd* wnd) { return wnd && wnd->IsWindow() ? wnd : nullptr; }
} // namespace

Chess* GetChessDocument()
{
    return g_document;
}

Chess::Chess()
{
    // The main window's layout loader sets it once the clock view exists.
    g_pClock = nullptr;
    m_pOptions = std::make_unique<Options>(GetAppRegistry());
    g_pOptions = m_pOptions.get();
    m_pHistory = std::make_unique<PositionHistory>();
    m_pBook = std::make_unique<Book>();
    m_pSearch = std::make_unique<Search>();
    g_document = this;
    m_pSearchHost = std::make_unique<GameSearchHost>(*this);
    SetSearchHost(m_pSearchHost.get());
    RegisterCommands();
    InitTimeControls(); // the side times only: there is no clock view yet
}

Chess::~Chess()
{
    if (m_bSearching)
        m_pSearch->Stop();
    if (&GetSearchHost() == m_pSearchHost.get())
        SetSearchHost(nullptr);
    m_pHintList.reset();
    if (g_pOptions == m_pOptions.get())
        g_pOptions = nullptr;
    m_pOptions.reset(); // saves the preferences
    m_pHistory.reset();
    m_pBook.reset();
    m_pSearch.reset();
    Disconnect();
    if (g_document == this)
        g_document = nullptr;
}

// The document's command table. Handlers marked as interrupting in the
// game's rules begin with InterruptSearchFor; the table itself only binds.
void Chess::RegisterCommands()
{
    OnCommandId(ID_LOAD_BOARD, [this] { OnLoadBoard(); });
    // The board-file loader's binding of the same id: never routed, since
    // the first entry takes the command.
    OnCommandId(ID_LOAD_BOARD, [this] { OnLoadBoardFile(); });
    OnCommandId(ID_SAVE_BOARD, [this] { OnSaveBoard(); });
    OnCommandId(ID_LOAD_GAME, [this] { OnLoadGame(); });
    OnCommandId(ID_SAVE_GAME, [this] { OnSaveGame(); });
    OnCommandId(ID_DOC_EXIT, [this] { OnExit(); });
    OnCommandId(ID_TAKE_BACK, [this] { OnTakeBack(); });
    OnCommandId(ID_FORWARD, [this] { OnForward(); });
    OnCommandId(ID_HINT, [this] { OnHint(); });
    OnCommandId(ID_ROTATE, [this] { OnRotateBoard(); });
    OnCommandId(ID_SHOW_MOVES, [this] { OnShowMoves(); });
    OnCommandId(ID_NEW, [this] { OnNew(); });
    OnCommandId(ID_RESUME_CLOCK, [this] { OnResumeClock(); });
    OnCommandId(ID_RESET_CLOCK, [this] { OnResetClock(); });
    OnCommandId(ID_COMPUTER_PLAYS_SIDE, [this] { OnComputerPlaysSide(); });
    OnCommandId(ID_USER_MOVE, [this] { OnUserMove(); });
    OnCommandId(ID_THINK_WHEN_IDLE, [this] { OnThinkWhenIdle(); });
    OnCommandId(ID_LOSE_ON_TIME, [this] { OnLoseOnTime(); });
    OnCommandId(ID_SAVE_BOARD_FILE, [this] { OnSaveBoardFile(); });
    OnCommandId(ID_SEND_MESSAGE, [this] { OnSendMessage(); });
    OnCommandId(ID_GIVE_UP, [this] { OnGiveUp(); });
    OnCommandId(ID_REMIND, [this] { OnRemind(); });
    OnCommandId(ID_POSITION_EDITOR, [this] { OnPositionEditor(); });
    OnCommandId(ID_ACCEPT_HINT, [this] { OnAcceptHint(); });
    OnCommandId(ID_ANOTHER_HINT, [this] { OnAnotherHint(); });
    OnCommandId(ID_SEARCH_LIMITS, [this] { OnSearchLimits(); });
    OnCommandId(ID_NETWORK, [this] { OnNetwork(); });
    OnCommandId(ID_GO, [this] { OnGo(); });
    OnCommandId(ID_CHANGE_SIDE, [this] { OnChangeSide(); });
    OnCommandId(ID_2D_3D_VIEW, [this] { On2D3DView(); });
    OnCommandId(ID_PREFERENCES, [this] { OnPreferences(); });
    OnCommandId(ID_PAUSE, [this] { OnPause(); });
    OnCommandId(ID_SKINS, [this] { OnSkins(); });
}

void Chess::PostToMainWindow(UINT id)
{
    CWnd* target = GetGameFrame() ? LiveWindow(GetGameFrame()->GetWindow()) : nullptr;
    if (!target)
        target = LiveWindow(m_pDisplay);
    if (target)
        target->PostMessage(WM_COMMAND, id, 0);
}

void Chess::PostToBoardView(UINT id)
{
    CWnd* target = LiveWindow(m_pDisplay);
    if (!target && GetGameFrame())
        target = LiveWindow(GetGameFrame()->GetWindow());
    if (target)
        target->PostMessage(WM_COMMAND, id, 0);
}

void Chess::ShowHintButtons(BOOL hintOffered)
{
    if (GameFrame* frame = GetGameFrame()) {
        frame->ShowButton(ID_SHOW_HINT, !hintOffered);
        frame->ShowButton(ID_ANOTHER_HINT, hintOffered);
        frame->ShowButton(ID_ACCEPT_HINT, hintOffered);
    }
}

void Chess::ShowTurnIndicator(int playerKind)
{
    if (GameFrame* frame = GetGameFrame())
        frame->ShowTurnIndicator(m_board.SideToMove(), playerKind);
}

BOOL Chess::InterruptSearch()
{
    // A hint ranking counts as a search too: a command run inside it could
    // change the position or the hint list it is filling.
    if (!m_bSearching && Search::GetSearchCount() == 0)
        return FALSE;
    for (int slot = 0; slot < MAX_SEARCHES; ++slot)
        if (Search* search = Search::GetSearch(slot))
            search->Stop();
    m_bSearching = FALSE;
    PostToMainWindow(m_pendingCommand);
    return TRUE;
}

BOOL Chess::InterruptSearchFor(UINT commandId)
{
    m_pendingCommand = commandId;
    return InterruptSearch();
}

BOOL Chess::IsNetworkGame()
{
    if (!m_pConnection)
        return FALSE;
    ShowMessage("Disable in network game");
    return TRUE;
}

void Chess::ShowMessage(const char* text)
{
    if (GameFrame* frame = GetGameFrame())
        frame->ShowMessage(text);
}

void Chess::UpdateViews() { UpdateAllViews(nullptr); }

void Chess::ResetGame()
{
    m_pHistory = std::make_unique<PositionHistory>();
    if (g_pLogView)
        g_pLogView->Clear();
    m_queuedMove = MoveWithUndo();
    m_ponderMove = DetailedMove();
    m_lastMoveText[0] = '\0';
    m_bHumanToMove = TRUE;
    m_pendingCommand = ID_NO_COMMAND;
    InitTimeControls();
    if (g_pClock) {
        g_pClock->Reset();
        // The side to move of the board in place, so that no side keeps the
        // start time of an earlier game.
        g_pClock->StartSide(m_board.SideToMove());
    }
    m_engineColor = m_board.OppositeSide();
    m_statistics.Clear();
    ShowMoveCount();
}

void Chess::OnNew()
{
    if (InterruptSearchFor(ID_NEW))
        return;
    m_board.Reset();
    ClearHint();
    UpdateViews();
    ResetGame(); // the clock starts on White, the side to move
    ShowTurnIndicator(PLAYER_LOCAL);
}

// The move lists of the two tests below live in buffers of their own: both
// run on the UI thread only, never inside each other, and a list of
// MAX_MOVES moves built and torn down on every call would cost more than the
// test itself.
namespace {
Move g_legalityMoves[MAX_MOVES];
} // namespace

BOOL Chess::HasLegalMove(const Board& board)
{
    Move* moves = g_legalityMoves;
    MoveGenerator generator(board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    for (int i = 0; i < count; ++i)
        if (LeavesKingSafe(board, moves[i]))
            return TRUE;
    return FALSE;
}

BOOL Chess::IsLegalMove(const Board& board, Square from, Square to)
{
    if (!from.OnBoard() || !to.OnBoard() || board[from].IsEmpty())
        return FALSE;
    // Room for every move of any position. A promotion is tried as the
    // generator's first move for the two squares, the queen's, never with
    // no promotion piece.
    Move* moves = g_legalityMoves;
    MoveGenerator generator(board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    for (int i = 0; i < count; ++i)
        if (moves[i].StartSquare() == from && moves[i].DestSquare() == to)
            return LeavesKingSafe(board, moves[i]) ? TRUE : FALSE;
    return FALSE;
}

void Chess::ApplyMove(const MoveWithUndo& move, const SearchStatistics* statistics, BOOL addToList)
{
    // The move is usually the queued move itself: keep a copy.
    const MoveWithUndo played = move;
    if (!played.IsNull()) {
        MoveToSan(m_board, played, m_lastMoveText);
        if (addToList && g_pLogView)
            g_pLogView->AddMove(m_board, played, m_lastMoveText, statistics, TRUE);
        m_board.MakeMove(played);
        m_pHistory->Add(m_board, played);
        UpdateViews();
        if (CWnd* view = LiveWindow(m_pDisplay))
            view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_bHumanToMove = !m_bHumanToMove;
    }
    if (!statistics) {
        UpdateTimeControl();
        return;
    }
    if (m_pDisplay)
        m_pDisplay->ShowStatus(*statistics);
    // At a game end the clock stops first, so that it stands while the
    // message shows.
    const char* end = nullptr;
    switch (statistics->state) {
    case SearchState::Mated:
    case SearchState::GivesMate:
        end = "Checkmate!";
        break;
    case SearchState::Stalemate:
        end = "Stalemate!";
        break;
    case SearchState::Draw:
        end = "Draw!";
        break;
    default:
        break;
    }
    if (end) {
        if (g_pClock)
            g_pClock->Stop();
        ShowMessage(end);
        return;
    }
    UpdateTimeControl();
    if (m_board.NotInCheck() == 0)
        ShowMessage("Check!");
}

void Chess::OnUserMove()
{
    ClearHint();
    const Square from = m_queuedMove.StartSquare();
    const Square to = m_queuedMove.DestSquare();
    // Only a legal move of the player to move reaches the board; a queued
    // move that the position no longer allows is dropped.
    if (!m_bHumanToMove || !IsLegalMove(m_board, from, to))
        return;
    const Color side = m_board.SideToMove();
    int promotion = Invalid;
    if (m_board[from].Type() == Pawn && to.Rank(side) == 8)
        promotion = AskPromotionPiece(side);
    m_queuedMove = MoveWithUndo(m_board, from, to, promotion);
    ApplyMove(m_queuedMove, nullptr, TRUE);
    m_queuedMove.SayMove(g_pOptions && g_pOptions->m_flags[PREF_BEEP_AFTER_MOVE],
                         g_pOptions && g_pOptions->GetSpeech());

    switch (m_gameMode) {
    case GAME_MODE_ENGINE:
        PostToBoardView(ID_GO);
        break;
    case GAME_MODE_TWO_PLAYERS:
        CheckGameEnd();
        m_bHumanToMove = TRUE;
        break;
    case GAME_MODE_NETWORK:
        if (m_pConnection) {
            BYTE record[MOVE_RECORD_SIZE];
            m_queuedMove.WriteRecord(record);
            CMessage message;
            message.Set(MSGKIND_MOVE, m_ownName, m_opponentName, record, MOVE_RECORD_SIZE);
            m_pConnection->SendMsg(message);
            m_bHumanToMove = FALSE;
            if (GameFrame* frame = GetGameFrame())
                frame->SetBlink(TRUE);
            const int end = CheckGameEnd();
            if (end == 1)
                ReportResult(2);
            else if (end == 2)
                ReportResult(1);
        }
        break;
    default:
        break;
    }
    ShowTurnIndicator(m_gameMode);
    ShowMoveCount();
}

void Chess::ShowMoveCount()
{
    GameFrame* frame = GetGameFrame();
    if (!frame)
        return;
    if (!g_pLogView || g_pLogView->GetCurrentIndex() == 0) {
        frame->SetInfoText("");
        return;
    }
    CString text;
    text.Format("%i %s", g_pLogView->GetCurrentIndex(), g_pLogView->Current().GetMove().Image().c_str());
    frame->SetInfoText(text);
}

void Chess::OnExit() {}

void Chess::OnRotateBoard()
{
    if (m_pDisplay)
        m_pDisplay->SetTurned(!m_pDisplay->IsTurned());
    UpdateViews();
}

void Chess::On2D3DView()
{
    if (m_pDisplay)
        m_pDisplay->ToggleView();
    // The chat window stands over the top of the board: hidden in the flat
    // view, shown in the perspective one.
    if (m_pChatDlg && m_pChatDlg->IsWindow() && m_pDisplay)
        m_pChatDlg->ShowWindow(m_pDisplay->Is2DView() ? SW_HIDE : SW_SHOW);
    UpdateViews();
}

void Chess::OnPreferences()
{
    int flags[PREF_COUNT];
    m_pOptions->GetPreferences(flags);
    // Any nonzero result stores the copy back: the dialog clears "Can
    // Resign" even when cancelled.
    if (RunPreferencesDialog(flags) != 0)
        m_pOptions->SetPreferences(flags);
}

void Chess::OnSkins()
{
    CString names[3];
    if (RunSkinsDialog(names) != IDOK)
        return;
    {
        CWaitCursor wait;
        if (m_pDisplay)
            m_pDisplay->LoadSkins(names[0], names[1], names[2]);
    }
    UpdateViews();
}
