#pragma once

#include "platform/app/View.h"
#include "platform/base/CString.h"
#include "platform/base/Color.h"
#include "platform/gfx/CFont.h"
#include "server/window/SkinScrollBar.h"

#include <memory>
#include <vector>

namespace srv {
class CJpegImage;
}

// The server window's text log: the newest lines of a growing list in a
// fixed colour scheme, with the server's slider beside it for looking back.
// Draws everything itself, off-screen; made with new, deletes itself with
// its window.
class CDrawScrollView : public CView {
public:
    // The oldest lines go once the log holds this many: a server that runs
    // for weeks must not grow without end.
    static constexpr std::size_t MAX_LINES = 10000;

    CDrawScrollView();
    ~CDrawScrollView() override;

    // line: left top right bottom, background R G B, text R G B, the thumb
    // picture's name, the bar's left top right bottom (parent coordinates).
    BOOL CreateFromLine(const char* line, CWnd* parent, srv::CJpegImage* parentFace);

    // Appends a line (control bytes shown as blanks, so that one line stays
    // one row) and shows the last page.
    void AddLine(const CString& text);

    const std::vector<CString>& GetLines() const { return m_lines; }
    int GetLinesPerPage() const { return m_linesPerPage; }
    srv::CSkinScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }

protected:
    void OnDraw(CDC* dc) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void RedrawNow();
    // The bar's range made to cover the lines, and the last page shown: the
    // position moves to the new maximum, the thumb to its place for it, and
    // the bar shows it at once when it moved.
    void ScrollToEnd();
    // The text with its control bytes as blanks.
    static CString Shown(const CString& text);

    CFont m_font;
    COLORREF m_backgroundColour = 0;
    COLORREF m_textColour = 0;
    std::unique_ptr<srv::CSkinScrollBar> m_pScrollBar;
    // Oldest first; the server view replaces them wholesale.
    std::vector<CString> m_lines;
    int m_linesPerPage = 0;
    CRect m_rect;
};
