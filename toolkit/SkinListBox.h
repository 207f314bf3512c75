#pragma once

#include "platform/app/ListBox.h"
#include "platform/base/Color.h"
#include "platform/gfx/CFont.h"
#include "toolkit/JpegImage.h"

#include <memory>

class CSkinEdit;
class CSkinScrollBar;

// The owner-drawn list of the skinned windows, with a skinned scroll bar
// beside it whose thumb selects a row, and an in-place editor over a row.
//
// Row texts end in two characters that are never shown: two blanks for a
// plain row, or a last '0' that draws the row in the flagged colour.
class CSkinListBox : public CListBox {
public:
    CSkinListBox();
    ~CSkinListBox() override;

    // line: left top right bottom, then the colours background, text,
    // flagged text and selection (R G B each), the thumb picture's name and
    // the scroll bar's left top right bottom. The list starts with the rows
    // "String0  " .. "String9  ".
    BOOL CreateFromLine(const char* line, CWnd* parent, CJpegImage* parentFace);

    // Opens the editor (empty) over the selected row, row 0 when none is.
    void BeginEdit();
    // Closes the editor; unless cancel, its text plus two blanks replaces
    // the row the edit began on.
    void EndEdit(BOOL cancel);
    BOOL IsEditing() const { return m_editor != nullptr; }
    CSkinEdit* GetEditor() const { return m_editor.get(); }
    CSkinScrollBar* GetScrollBar() const { return m_scrollBar.get(); }
    // The scroll bar's range made to cover every row.
    void UpdateScrollRange();

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    COLORREF GetSelectionColour() const { return m_selectionColour; }
    COLORREF GetFlaggedColour() const { return m_flaggedColour; }
    COLORREF GetTextColour() const { return m_textColour; }
    const CString& GetEditTemplate() const { return m_editTemplate; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    // The colour of a row's text and the part of it that is shown.
    COLORREF RowColour(const CString& text) const;
    static CString Shown(const CString& text);

    CFont m_font;               // not created: rows draw in the context's font
    COLORREF m_backgroundColour = 0;
    COLORREF m_selectionColour = 0;
    COLORREF m_flaggedColour = 0;
    COLORREF m_textColour = 0;
    std::unique_ptr<CSkinScrollBar> m_scrollBar;
    CString m_editTemplate;     // an edit line with the row's top and bottom still to fill
    std::unique_ptr<CSkinEdit> m_editor;
    int m_editRow = -1;
};
