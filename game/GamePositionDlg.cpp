#include "game/GamePositionDlg.h"

#include "engine/BoardText.h"
#include "game/BoardSlot.h"
#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/SetupBoardView.h"
#include "toolkit/SkinButton.h"

#include <sstream>

namespace {

// The palette's pieces in the order of its buttons.
constexpr PieceType PALETTE[6] = {King, Queen, Bishop, Knight, Rook, Pawn};

int PalettePlace(PieceType type)
{
    for (int place = 0; place < 6; ++place)
        if (PALETTE[place] == type)
            return place;
    return -1;
}

} // namespace

void PutPositionInPlay(Chess& document, const Board& position)
{
    // The board first, with its side to move and its hash code, so that the
    // new game's clock, its engine colour and the book follow it.
    document.m_board = position;
    document.ClearHint();
    document.ResetGame();
    document.UpdateViews();
}

CGamePositionDlg::CGamePositionDlg(Chess* document, Display* boardView, CPoint* position, CWnd* parent)
    : CSkinDialog("gameposition", position, parent, FALSE, 1), m_pBoardView(boardView), m_pDocument(document)
{
    if (m_pDocument)
        m_board = m_pDocument->m_board;
    else
        m_board.Reset();
}

CGamePositionDlg::~CGamePositionDlg() = default;

BOOL CGamePositionDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    UpdatePieceButtons();
    return TRUE;
}

void CGamePositionDlg::OnDestroy()
{
    // The view goes with its window, after this one's.
    m_pEditorView = nullptr;
    CSkinDialog::OnDestroy();
}

void CGamePositionDlg::CreateView(const char* rest)
{
    auto* view = new CSetupBoardView;
    if (!view->Create(rest, &m_board, m_pBoardView, this)) {
        if (view->m_hWnd)
            view->DestroyWindow();   // deletes itself
        else
            delete view;
        return;
    }
    m_pEditorView = view;
}

void CGamePositionDlg::EditedBoardChanged()
{
    UpdatePieceButtons();
    if (m_pEditorView)
        m_pEditorView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CGamePositionDlg::OnButton(const CString&, UINT id)
{
    switch (id) {
    case IDC_EDITOR_INITPOS:
        m_board.Reset();
        EditedBoardChanged();
        return TRUE;
    case IDC_EDITOR_CURRGAME:
        if (m_pDocument)
            m_board = m_pDocument->m_board;
        EditedBoardChanged();
        return TRUE;
    case IDC_EDITOR_CLEARALL:
        m_board.MakeEmpty();
        EditedBoardChanged();
        return TRUE;
    case IDC_EDITOR_SAVE: {
        Board playable;
        if (!ValidatePosition(m_board.SideToMove()) || !GetPlayablePosition(m_board.SideToMove(), playable) ||
            !m_pDocument)
            return TRUE;
        PutPositionInPlay(*m_pDocument, playable);
        // The new game's side to move, at this computer.
        if (GameFrame* frame = GetGameFrame())
            frame->ShowTurnIndicator(playable.SideToMove(), PLAYER_LOCAL);
        SetSaveOpensSlotDialog(GetAppRegistry(), FALSE);
        m_pDocument->OnSaveBoardFile();
        return TRUE;
    }
    case IDC_EDITOR_LOAD:
        if (!m_pDocument)
            return TRUE;
        SetSaveOpensSlotDialog(GetAppRegistry(), FALSE);
        m_pDocument->OnLoadBoardFile();
        m_board = m_pDocument->m_board;
        EditedBoardChanged();
        return TRUE;
    case IDC_EDITOR_START:
        // A refused position keeps the editor open; a valid one ends it.
        return !ValidatePosition(GetStartSide());
    case IDC_EDITOR_QUICSAVE:
        return !ValidatePosition(m_board.SideToMove());
    default:
        return FALSE;
    }
}

void CGamePositionDlg::OnBoardClick(int column, int row)
{
    if (column < 0 || column > 7 || row < 0 || row > 7)
        return;
    const int checked = GetCheckedId();
    const Square square(row * 8 + column);
    if (checked == static_cast<int>(IDC_EDITOR_ERASER))
        m_board[square] = Piece::EmptyPiece;
    else if (checked >= static_cast<int>(IDC_EDITOR_BLACK_KING) && checked < static_cast<int>(IDC_EDITOR_BLACK_KING) + 6)
        m_board[square] = Piece(PALETTE[checked - IDC_EDITOR_BLACK_KING], Black);
    else if (checked >= static_cast<int>(IDC_EDITOR_WHITE_KING) && checked < static_cast<int>(IDC_EDITOR_WHITE_KING) + 6)
        m_board[square] = Piece(PALETTE[checked - IDC_EDITOR_WHITE_KING], White);
    else
        return;
    UpdatePieceButtons();
}

void CGamePositionDlg::UpdatePieceButtons()
{
    for (PieceType type : {Pawn, Knight, Bishop, Rook, Queen, King})
        for (Color colour : {Black, White}) {
            const Piece piece(type, colour);
            int count = 0;
            for (int n = 0; n < 64; ++n) {
                if (m_board[Square(n)] != piece)
                    continue;
                if (count == LIMITS[type])
                    m_board[Square(n)] = Piece::EmptyPiece;
                else
                    ++count;
            }
            const UINT id = IDC_EDITOR_BLACK_KING + 10 * static_cast<UINT>(colour) + static_cast<UINT>(PalettePlace(type));
            CSkinButton* button = FindButton(nullptr, id);
            if (!button)
                continue;
            // Each change redraws the button at once: only real changes are made.
            const int marked = count == LIMITS[type] ? 1 : 0;
            if (marked == 1 && button->m_marked != 1)
                button->SetMarked();
            else if (marked == 0 && button->m_marked == 1)
                button->ClearMarked();
        }
}

CGamePositionDlg::Refusal CGamePositionDlg::Check(Color sideToMove, Board* out) const
{
    for (Color colour : {Black, White}) {
        int kings = 0;
        for (int n = 0; n < 64; ++n)
            kings += m_board[Square(n)] == Piece(King, colour);
        if (kings != 1)
            return Refusal::Kings;
    }
    // The board reader's own rules decide the rest: pawns off the first
    // and last ranks, the side not to move not in check, castling rights
    // only with king and rook at home. The edited board has no en-passant
    // square (a stale one could come with the current game).
    Board edited = m_board;
    edited.SetSideToMove(sideToMove);
    edited.SetEnPassantSquare(Black, Square::Invalid);
    edited.SetEnPassantSquare(White, Square::Invalid);
    std::stringstream text;
    text << edited;
    Board playable;
    text >> playable;
    if (text.fail())
        return Refusal::Illegal;
    if (out)
        *out = playable;
    return Refusal::None;
}

BOOL CGamePositionDlg::ValidatePosition(Color sideToMove)
{
    switch (Check(sideToMove, nullptr)) {
    case Refusal::Kings: ShowMessage("Not enough kings"); return FALSE;
    case Refusal::Illegal: ShowMessage("Illegal position!"); return FALSE;
    default: return TRUE;
    }
}

BOOL CGamePositionDlg::GetPlayablePosition(Color sideToMove, Board& out) const
{
    return Check(sideToMove, &out) == Refusal::None;
}

Color CGamePositionDlg::GetStartSide() const
{
    return GetCheck(IDC_EDITOR_BLACK_FIRST) == 1 ? Black : White;
}
