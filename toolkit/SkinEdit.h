#pragma once

#include "platform/app/Edit.h"
#include "platform/base/Color.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CFont.h"
#include "toolkit/JpegImage.h"

// Sent to a skinned edit's parent: wParam the edit's id, lParam 0 for Enter
// and 1 for the cancel key (virtual-key code 3).
constexpr UINT WM_SKINEDIT_DONE = 4000;

// The borderless one-line field of the skinned windows, in the colours and
// size of its layout line. Enter and the cancel key go to the parent as
// WM_SKINEDIT_DONE instead of being typed; Alt with either, and a double
// click, go to it as WM_COMMAND with the edit's id and lParam 0 (1 for the
// cancel key), which a skinned dialog takes as a command from code. Its
// owner deletes it.
class CSkinEdit : public CEdit {
public:
    CSkinEdit();
    ~CSkinEdit() override;

    // line: NAME readonly id left top right bottom R G B (text) R G B
    // (background). The rectangle is in the parent's client coordinates.
    BOOL CreateFromLine(CWnd* parent, CJpegImage* parentFace, const char* line);

    const CBrush* CtlColor(CDC* dc, UINT ctlColor) override;

    const CString& GetName() const { return m_name; }
    const CRect& GetRect() const { return m_rect; }
    COLORREF GetTextColour() const { return m_textColour; }
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    // Tenths of a point: 0.6 point per pixel of the field's height.
    int GetFontTenths() const { return (m_rect.bottom - m_rect.top) * 6; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);

    CRect m_rect;
    CJpegImage* m_parentFace = nullptr;  // kept for the owner; the field paints its own ground
    CFont m_font;
    CBrush m_brush;
    COLORREF m_backgroundColour = 0;
    COLORREF m_textColour = 0;
    CString m_name;
};
