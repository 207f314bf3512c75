#pragma once

#include "engine/Board.h"
#include "toolkit/SkinDialog.h"

class CSetupBoardView;
class Chess;
class Display;

// Buttons of the layout "gameposition".
constexpr UINT IDC_EDITOR_INITPOS = 2000;
constexpr UINT IDC_EDITOR_CURRGAME = 2001;
constexpr UINT IDC_EDITOR_CLEARALL = 2002;
constexpr UINT IDC_EDITOR_START = 2004;
constexpr UINT IDC_EDITOR_LOAD = 2005;
constexpr UINT IDC_EDITOR_SAVE = 2006;
constexpr UINT IDC_EDITOR_ERASER = 2008;
constexpr UINT IDC_EDITOR_BLACK_KING = 2010;  // B1E-B6E: king, queen, bishop, knight, rook, pawn
constexpr UINT IDC_EDITOR_WHITE_KING = 2020;  // W1E-W6E
constexpr UINT IDC_EDITOR_CLOSE = 2030;
constexpr UINT IDC_EDITOR_QUICLOAD = 2031;
constexpr UINT IDC_EDITOR_QUICSAVE = 2032;
constexpr UINT IDC_EDITOR_BLACK_FIRST = 2037;  // BW

// The position editor: a copy of the game's board set up piece by piece
// with a palette of radio buttons (the eraser and the twelve pieces) on a
// small board, then played (START, with BW choosing Black to move), stored
// in a board file (SAVE) or slot (QUICSAVE), or replaced from one (LOAD,
// QUICLOAD). A colour holds at most 8 pawns, 2 knights, 2 bishops, 2 rooks,
// a queen and a king; the palette button of a piece at its limit is marked
// and takes no clicks. A position is played or stored only when each side
// has its king, no pawn stands on the first or last rank and the side not
// to move is not in check; otherwise the editor says why and stays open.
class CGamePositionDlg : public CSkinDialog {
public:
    // document: its board is copied, and SAVE and LOAD go through it.
    // boardView: its pieces' pictures draw the editor's board (may be null).
    CGamePositionDlg(Chess* document, Display* boardView, CPoint* position, CWnd* parent);
    ~CGamePositionDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    void CreateView(const char* rest) override;

    // A click on the editor's board: column 0 the a-file, row 0 the eighth
    // rank.
    void OnBoardClick(int column, int row);
    // Takes pieces beyond their limits off the board and marks the palette.
    void UpdatePieceButtons();
    // Whether the edited position can be played with that side to move;
    // when not, shows why.
    BOOL ValidatePosition(Color sideToMove);
    // The edited position as a game starts from it: that side to move,
    // castling rights only where king and rook stand at home, no en-passant
    // square. FALSE, showing nothing, for a position ValidatePosition refuses.
    BOOL GetPlayablePosition(Color sideToMove, Board& out) const;
    // START's side to move: Black when BW is checked.
    Color GetStartSide() const;

    Board& GetEditedBoard() { return m_board; }
    const Board& GetEditedBoard() const { return m_board; }
    CSetupBoardView* GetEditorView() const { return m_pEditorView; }
    CJpegImage& GetFacePicture() { return m_face; }

    static constexpr int LIMITS[7] = {0, 8, 2, 2, 2, 1, 1};  // by piece type

protected:
    void OnDestroy() override;

private:
    enum class Refusal { None, Kings, Illegal };
    Refusal Check(Color sideToMove, Board* out) const;
    void EditedBoardChanged();

    Display* m_pBoardView;
    CSetupBoardView* m_pEditorView = nullptr;  // deletes itself with its window
    Board m_board;
    Chess* m_pDocument;
};

// A new game on a position from the editor (a playable one).
void PutPositionInPlay(Chess& document, const Board& position);
