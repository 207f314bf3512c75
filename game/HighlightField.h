#pragma once

#include "engine/Square.h"
#include "game/HighlightSet.h"
#include "game/SquareMark.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <functional>
#include <vector>

class BoardSkin;
class CDC;
class CWnd;
class Display;

// The board view's highlight overlay: the marks on squares (the picked-up
// piece, the square under the dragged piece, legal destinations, the
// computer's move, the hint), the user's five highlight options that decide
// which marks exist, and the highlight pictures: one square-sized 2D set and
// 64 cells of the 3D board by screen position. The overlay is drawn between
// the board picture and the pieces, fades its marks in the 2D view with
// fading on, and says which areas its marks cover so that drag and fade
// steps redraw only those. All rectangles are board-picture coordinates.
class CHighlightField {
public:
    // Control ids of the option boxes in the layout "highlight".
    static constexpr UINT ID_STATUS_BOX = 2001;
    static constexpr UINT ID_ALLMOVES_BOX = 2002;
    static constexpr UINT ID_STATISTIC_BOX = 2003;
    static constexpr UINT ID_HINT_BOX = 2004;
    static constexpr UINT ID_FADE_BOX = 2005;

    explicit CHighlightField(Display* owner);
    virtual ~CHighlightField();

    // Adds a mark or moves an existing drop-target mark, as the options allow.
    void Add(Square square, int kind);
    void RemoveAll();
    void RemoveItem(int index);
    // Draws every mark for the off-screen picture area onto dc and advances
    // the fading; marks that faded out are removed.
    void Update(CDC* dc, const CRect& area);
    // Forgets what was drawn (after a full repaint).
    void ResetRects();
    // rect := rect united with the area of the changing marks (every mark but
    // the first, the picked square's, and what the last Update drew).
    void GetDirtyRect(CRect& rect) const;
    // rect := the area fading may change (every mark but picked-square marks,
    // and what the last Update drew); empty when there is none.
    void GetActiveRect(CRect& rect) const;
    // The last mark's square with three marks or more, else Square::Invalid.
    Square GetLastSquare() const;

    // "BOARD" lines 4 to 69: the 2D set from the line-4 pictures and each
    // cell from the line-5 pictures under its mask at its place.
    void LoadFromStream(BoardSkin& skin);

    void LoadOptions();
    void SaveOptions();
    // The dialog "highlight" at the face origin; OK stores the boxes' states.
    void DoOptionsDialog(CWnd* parent);

    int GetOption(HighlightOption option) const;
    void SetOption(HighlightOption option, int value);
    // Marks fade: the fade option is on and the view shows 2D.
    BOOL IsFading() const;

    const std::vector<CSquareMark>& GetMarks() const { return m_marks; }
    const CRect& GetDirty() const { return m_dirty; }
    Display* GetOwner() const { return m_owner; }
    CHighlightSet& GetCell(int index) { return m_cells[static_cast<std::size_t>(index)]; }
    CHighlightSet& Get2DSet() { return m_set2d; }
    // The cell of screen row r and column c (1 to 8 from the top left): the
    // bottom-left cell is 0, the top-right one 63.
    static int CellIndex(int r, int c) { return (8 - r) * 8 + (c - 1); }

    // The milliseconds of the fades: timeGetTime, or a test's own clock.
    static DWORD Now();
    static void SetTimeSource(std::function<DWORD()> source);

private:
    std::vector<CSquareMark> m_marks;
    CRect m_dirty;
    std::array<int, HIGHLIGHT_OPTION_COUNT> m_options{}; // by HighlightOption
    std::array<CHighlightSet, 64> m_cells;
    CHighlightSet m_set2d;
    Display* m_owner;
};
