#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CFont;

// A list of text rows of one fixed height, each drawn by the virtual DrawItem
// (owner-drawn lists override it and MeasureItem, which gives the row height
// once, when the window is made). A click selects a row (LBN_SELCHANGE to the
// parent with LBS_NOTIFY), a double click also sends LBN_DBLCLK; the arrows,
// Page Up/Down, Home and End move the selection and scroll.
// Setting the selection scrolls the row into view. Indices start at 0;
// LB_ERR (-1) answers a bad index.
class CListBox : public CWnd {
public:
    CListBox();
    ~CListBox() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    int AddString(const char* text);                 // answers the new row's index
    int InsertString(int index, const char* text);   // index -1 appends
    int DeleteString(UINT index);                    // answers the rows left
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetText(int index, CString& text) const;     // answers the length
    int GetTextLen(int index) const;
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);
    int FindStringExact(int startAfter, const char* text) const;  // ASCII case ignored

    int GetCurSel() const { return m_sel; }
    int SetCurSel(int index);                        // -1 clears; answers LB_ERR for a bad index
    int GetTopIndex() const { return m_top; }
    int SetTopIndex(int index);
    int GetItemHeight(int index = 0) const;
    int SetItemHeight(int index, UINT height);
    int GetItemRect(int index, CRect* rect) const;   // client coordinates; may lie outside
    // The row under a client point; outside is TRUE below the last row or outside the list.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;
    int VisibleRows() const;

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

protected:
    int OnCreate() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;
    void OnSetFocus(CWnd* oldFocus) override;
    void OnKillFocus(CWnd* newFocus) override;

private:
    struct Item {
        CString text;
        LPARAM data = 0;
    };
    void SelectByUser(int index);
    void Notify(int code);
    void ClampTop();

    std::vector<Item> m_items;
    CFont* m_pFont = nullptr;
    int m_sel = -1;
    int m_top = 0;
    int m_itemHeight = 16;
};
