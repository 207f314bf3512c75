#pragma once

#include "engine/Square.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CHighlightField;

// Mark kinds and what each needs: the option that allows it (none for the
// computer's move), the highlight picture it shows and the alpha it is drawn
// with before fading.
enum HighlightKind {
    HIGHLIGHT_PICKED = 0,  // square of the picked-up piece
    HIGHLIGHT_LEGAL = 1,   // legal drop square under the dragged piece
    HIGHLIGHT_ILLEGAL = 2, // illegal drop square (and the piece's own square at pick-up)
    HIGHLIGHT_TARGET = 3,  // legal destination of the picked-up piece
    HIGHLIGHT_MOVE = 4,    // the computer's move, from- and to-square
    HIGHLIGHT_HINT = 5,    // the hint move
    HIGHLIGHT_KIND_COUNT = 6,
};

enum HighlightOption {
    HIGHLIGHT_OPTION_NONE = -1, // always shown
    HIGHLIGHT_OPTION_STATUS = 0,
    HIGHLIGHT_OPTION_ALLMOVES = 1,
    HIGHLIGHT_OPTION_STATISTIC = 2,
    HIGHLIGHT_OPTION_HINT = 3,
    HIGHLIGHT_OPTION_FADE = 4,
    HIGHLIGHT_OPTION_COUNT = 5,
};

struct HighlightKindInfo {
    HighlightOption option;
    int picture;  // 1 to 3
    int strength; // alpha before fading
};
// Kinds outside 0 to 5 have none.
const HighlightKindInfo* GetHighlightKindInfo(int kind);

// One mark of the highlight overlay: a kind on a square. In the 2D view with
// fading on a mark can fade out over a second, in steps of the redraws that
// draw it, and is removed at the first redraw that finds its alpha below 10.
class CSquareMark {
public:
    // The fade lasts this long; a mark goes once its alpha falls below MIN_ALPHA.
    static constexpr int FADE_MS = 1000;
    static constexpr int MIN_ALPHA = 10;

    CSquareMark();
    virtual ~CSquareMark();

    void Init(Square square, int kind, CHighlightField* owner);
    // Where the mark stands, in board-picture coordinates.
    void GetRect(CRect& rect) const;
    // Draws the mark for the off-screen picture area (its top-left corner is
    // the drawing's origin); rect := the rectangle drawn. TRUE when the mark
    // has faded out: the caller removes it and touches it no more.
    BOOL DrawToDC(CDC* dc, const CRect& area, CRect& rect);
    void ClearRect() { m_rect.SetRectEmpty(); }
    void StartFade();
    // May this mark become the new drop-target mark on square? With fading,
    // a mark left behind starts to fade and one returned to is revived.
    BOOL Refresh(Square square);

    int GetKind() const { return m_kind; }
    Square GetSquare() const { return m_square; }
    int GetAlpha() const { return m_alpha; }
    bool IsFading() const { return m_fading; }
    const CRect& GetDrawnRect() const { return m_rect; }

private:
    CHighlightField* m_owner = nullptr;
    DWORD m_fadeStart = 0; // time source milliseconds, wrapping
    bool m_fading = false;
    int m_alpha = 255;
    int m_kind = 0;
    Square m_square;
    CRect m_rect;
};
