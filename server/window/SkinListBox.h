#pragma once

#include "platform/app/ListBox.h"
#include "platform/base/Color.h"
#include "platform/gfx/CFont.h"
#include "server/window/JpegImage.h"

#include <memory>

namespace srv {

class CSkinScrollBar;

// The server's owner-drawn list: whole rows in the colours of its layout
// line, with the server's slider beside it whose thumb selects a row. Its
// owner deletes it.
class CSkinListBox : public CListBox {
public:
    CSkinListBox();
    ~CSkinListBox() override;

    // line: left top right bottom, the colours background, text and
    // selection (R G B each), the thumb picture's name and the bar's left
    // top right bottom. The list starts with the rows "String0" .. "String9".
    BOOL CreateFromLine(const char* line, CWnd* parent, CJpegImage* parentFace);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    CSkinScrollBar* GetScrollBar() const { return m_scrollBar.get(); }
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    COLORREF GetSelectionColour() const { return m_selectionColour; }
    COLORREF GetTextColour() const { return m_textColour; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    // The bar's position selects that row.
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    CFont m_font; // MS Sans Serif, 7 points: the rows' measure
    COLORREF m_backgroundColour = 0;
    COLORREF m_selectionColour = 0;
    COLORREF m_textColour = 0;
    std::unique_ptr<CSkinScrollBar> m_scrollBar;
};

} // namespace srv
