#pragma once

#include "platform/app/Edit.h"
#include "platform/base/Color.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CFont.h"
#include "server/window/JpegImage.h"

namespace srv {

// The server's one-line field: a borderless edit in the colours and size of
// its layout line, with no keys of its own. Its owner deletes it.
class CSkinEdit : public CEdit {
public:
    CSkinEdit() = default;
    ~CSkinEdit() override = default;

    // line: NAME left top right bottom R G B (text) R G B (background), in
    // the parent's client coordinates.
    BOOL CreateFromLine(CWnd* parent, CJpegImage* parentFace, const char* line, UINT id);

    const CBrush* CtlColor(CDC* dc, UINT ctlColor) override;

    const CString& GetName() const { return m_name; }
    const CRect& GetRect() const { return m_rect; }
    COLORREF GetTextColour() const { return m_textColour; }
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    CRect m_rect;
    CJpegImage* m_parentFace = nullptr; // kept, not drawn
    CFont m_font;
    CBrush m_brush;
    COLORREF m_backgroundColour = 0;
    COLORREF m_textColour = 0;
    CString m_name;
};

} // namespace srv
