#pragma once

#include "engine/Array.h"
#include "engine/Board.h"
#include "engine/Log.h"
#include "engine/SearchStatistics.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"

class CDC;
struct CCreateContext;

// The move list of the main window and the game's record of moves for
// take-back and replay. Every applied move is appended as a LogEntry; the
// current index counts the entries that are played, so take-back steps it
// back and replay forward over the same entries, and a new move after a
// take-back discards the entries beyond it.
class CLogView : public CView {
public:
    CLogView();
    ~CLogView() override;

    // The layout's "log" line: left, top, right, bottom and the digit font's
    // name, at the face origin.
    BOOL CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin);

    // The record. Only move and text are used of AddMove's arguments.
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

    void OnDraw(CDC* dc) override;

protected:
    Array<LogEntry> m_entries;
    int m_currentIndex = 0;
};

// The move list of the main window, set by its layout loader.
extern CLogView* g_pLogView;
