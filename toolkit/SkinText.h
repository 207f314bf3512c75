#pragma once

#include "platform/ui/Wnd.h"
#include "toolkit/JpegImage.h"

// A text element of a layout's "text" line: characters drawn as fixed-size
// cells cut from one picture strip, right-aligned. Its owner deletes it.
class CSkinText : public CWnd {
public:
    CSkinText() = default;
    ~CSkinText() override = default;

    // line: NAME left top right bottom STRIP CHARSET W H. CHARSET lists the
    // strip's cells in order; a blank goes in front of it as cell 0. The
    // window is one cell high, with control id 100.
    BOOL CreateFromLine(CWnd* parent, const char* line);
    // Keeps a non-empty text and draws it at once on the window, from the
    // last character leftward; the width left over on the left is blank.
    void SetText(const CString& text);
    const CString& GetText() const { return m_text; }
    const CString& GetName() const { return m_name; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void DrawCell(CDC* dc, int cell, int left, int top);

    CString m_text;
    CString m_charset;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    CJpegImage m_strip;
    CString m_name;
};
