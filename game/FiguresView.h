#pragma once

#include "engine/Piece.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"

#include <vector>

class Board;
class CDC;
class CJpegImage;
struct CCreateContext;

// The strips of captured pieces below the board: the pieces missing from
// the document's board compared with a full set, as small 2D pictures,
// White's losses in strip A and Black's in strip B. Each box is as high and
// wide as strip A is high; Black's losses run rightwards from strip B's left
// end, White's leftwards from strip A's right end, pawns first, kings last.
// A promoted pawn counts as missing while the piece it became shows nothing.
class CFiguresView : public CView {
public:
    // One missing piece and where it is drawn (window coordinates).
    struct Figure {
        Piece piece;
        CRect box;
    };

    CFiguresView();
    ~CFiguresView() override;

    // The layout's "figs" line: strip A (x1 y1 x2 y2) and strip B (x3 y3 x4
    // y4) in face-picture coordinates.
    BOOL CreateFromLine(CWnd* parent, CCreateContext* context, const char* line);

    // The missing pieces of board in drawing order, with strip A and B
    // relative to the window.
    static std::vector<Figure> Layout(const Board& board, const CRect& stripA, const CRect& stripB);

    void OnDraw(CDC* dc) override;

    const CRect& GetBounds() const { return m_bounds; }
    const CRect& GetStripA() const { return m_stripA; }
    const CRect& GetStripB() const { return m_stripB; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    const CJpegImage* m_face = nullptr;
    CRect m_bounds; // face-picture coordinates
    CRect m_stripA; // window coordinates
    CRect m_stripB;
};
