#pragma once

#include "platform/ui/Wnd.h"
#include "toolkit/JpegImage.h"

// A progress bar of a layout's "progress NAME id x y" line: the picture
// NAME_ ("full") over the part of the width that the position covers and
// NAME ("empty") over the rest. Its owner deletes it.
class CSkinProgress : public CWnd {
public:
    CSkinProgress() = default;
    ~CSkinProgress() override = default;

    // line: NAME id x y. The bar takes the size of NAME; FALSE (no window)
    // when NAME is missing. A missing NAME_ leaves the full picture empty.
    BOOL CreateFromLine(CWnd* parent, const char* line);
    // Keeps both and redraws at once. A range of 0 or less shows the bar empty.
    void SetPos(int pos, int range);
    int GetPos() const { return m_pos; }
    int GetRange() const { return m_range; }
    const CString& GetName() const { return m_name; }

protected:
    void OnPaint() override;

private:
    CString m_name;
    CJpegImage m_empty;
    CJpegImage m_full;
    int m_pos = 0;
    int m_range = 0;
};
