#pragma once

#include "platform/ui/Wnd.h"
#include "server/window/JpegImage.h"

namespace srv {

// A text element of a layout's "text" line: one cell high, its picture
// strip loaded, and never given a text, so it stays blank. Its owner
// deletes it.
class CSkinText : public CWnd {
public:
    CSkinText() = default;
    ~CSkinText() override = default;

    // line: NAME left top right bottom STRIP CHARSET W H; control id 100.
    BOOL CreateFromLine(CWnd* parent, const char* line);
    const CString& GetName() const { return m_name; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    CString m_text;
    CString m_charset;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    CJpegImage m_strip;
    CString m_name;
};

} // namespace srv
