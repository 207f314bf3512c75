#pragma once

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/SearchStatistics.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"

class CDC;
class CPieceSprite;
struct CCreateContext;

// The board view: the document's board drawn flat (2D, an 8 x 8 grid) or in
// perspective (3D, pieces growing towards the viewer), each from White's
// side or turned, from the skin modules' pictures. All drawing is composed
// off screen and copied to the window in one step. The user drags pieces
// here; a legal drop becomes the document's queued move and ID_USER_MOVE.
//
// Screen row r and column c count 1 to 8 from the top left; unturned the
// square at (r, c) is (r - 1) * 8 + (c - 1), turned (8 - r) * 8 + (8 - c).
class Display : public CView {
public:
    Display();
    ~Display() override;

    // The layout's "display" line (the text after the keyword) at the face
    // origin: x, y, scale and a name.
    BOOL CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin);

    // Centre of a square in window coordinates; the square under a point, or
    // Square::Invalid.
    void SquareToPoint(Square square, CPoint& point) const;
    void PointToSquare(Square& square, CPoint point) const;

    // Draws the part rect (window coordinates) of the board onto dc.
    void Render(CDC* dc, const CRect& rect);
    // The sprite of a piece; null for an empty or invalid piece.
    CPieceSprite* GetPieceSprite(Piece piece);

    // Loads the three skin modules (names inside the folder "skin").
    void LoadSkins(const char* board, const char* plain, const char* volume);
    // Reads the visual-effect settings; rebuild re-scales the sprites when
    // the stretch mode changed.
    void LoadVisualFx(BOOL rebuild);

    void ToggleView();
    BOOL Is2DView() const;
    void SetTurned(BOOL turned);
    BOOL IsTurned() const;

    // Marks and hints.
    void HighlightMove(const Move& move);  // the computer's move or a hint; repaints
    void ClearHighlights();                // every mark, without repainting
    void ShowHint();                       // the document's hint move, when the hint option is on

    // Notification hooks of the document; they show nothing.
    void OnSideChanged(Color side);
    void OnMoveShown(const Move& move, int index);
    void OnMoveCleared();
    void OnBoardReset();
    void OnBoardChanged();
    void ShowStatus(const SearchStatistics& statistics);

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
};
