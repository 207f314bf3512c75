#pragma once

#include "engine/Array.h"
#include "engine/Board.h"
#include "engine/Log.h"
#include "engine/SearchStatistics.h"
#include "game/LogScroll.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"
#include "platform/gfx/CBitmap.h"
#include "toolkit/DigitFont.h"

class CDC;
struct CCreateContext;

// The move list of the main window and the game's record of moves for
// take-back and replay. Every applied move is appended as a LogEntry; the
// current index counts the entries that are played, so take-back steps it
// back and replay forward over the same entries, and a new move after a
// take-back discards the entries beyond it.
//
// The view shows every entry, played or not, one per line from the first
// visible one: the moved piece's small 2D picture and the move's coordinate
// text in the layout's digit font, over the main window's face. A small
// scroll bar (arrows, track and a thumb drawn from bitmap 145) sits at
// x 128 to 140; a window narrower than that shows and takes none of it, and
// the list then scrolls only to keep the last move in view.
class CLogView : public CView {
public:
    // Repeats a held arrow.
    static constexpr UINT_PTR ARROW_TIMER = 1000;
    static constexpr UINT ARROW_PERIOD_MS = 100;
    static constexpr UINT THUMB_BITMAP = 145;

    // What the left button holds.
    enum MouseMode {
        MOUSE_NONE = 0,
        MOUSE_DOWN_ARROW = 1,
        MOUSE_UP_ARROW = 2,
        MOUSE_TRACK = 3,
        MOUSE_THUMB = 4,
    };

    CLogView();
    ~CLogView() override;

    // The layout's "log" line: left, top, right, bottom and the digit font's
    // name, at the face origin.
    BOOL CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin);

    // The record. Only move and text are used of AddMove's arguments; the
    // list then scrolls to its end and repaints at once.
    void AddMove(const Board& board, const MoveWithUndo& move, const char* text, const SearchStatistics* statistics,
                 BOOL write);
    const LogEntry& GetEntry(int i) const;
    int GetCount() const;
    int GetCurrentIndex() const { return m_currentIndex; }
    // The entry just before the current index; the index must be at least 1.
    const LogEntry& Current() const;
    BOOL StepBack();
    BOOL StepForward();
    void Clear();
    // Text lines of the document; the list shows moves only.
    void FlushLine(const char* /*text*/) {}
    void FlushLine() {}
    void WriteLine() {}

    // Lines of the list in the view; the scroll range and first visible
    // entry for the thumb's position.
    void UpdateScrollRange();

    void OnDraw(CDC* dc) override;

    // State for tests.
    const CLogScroll& GetScroll() const { return m_scroll; }
    const CRect& GetThumbRect() const { return m_thumb; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetMouseMode() const { return m_mouseMode; }
    static CRect UpArrowRect() { return CRect(128, 1, 140, 13); }
    static CRect DownArrowRect() { return CRect(128, 171, 140, 183); }
    static CRect TrackRect() { return CRect(128, 14, 138, 171); }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    Array<LogEntry> m_entries;
    int m_currentIndex = 0;

private:
    // Moves the thumb to p (kept on the track); repaints when it moved.
    void ChangePosition(int p);
    int VisibleLines() const;

    CRect m_upArrow = UpArrowRect();
    CRect m_downArrow = DownArrowRect();
    CRect m_track = TrackRect();
    CRect m_thumb;
    CBitmap m_thumbBitmap;
    CLogScroll m_scroll;
    int m_lineHeight = 1;
    int m_mouseMode = MOUSE_NONE;
    CDigitFont m_font;
    int m_layoutHeight = 0; // the view's height before it has a window
};

// The move list of the main window, set by its layout loader.
extern CLogView* g_pLogView;
