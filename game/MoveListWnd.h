#pragma once

#include "platform/base/CString.h"
#include "platform/gfx/CFont.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CScrollThumb;

// The history dialog's list of the game's moves, a numbered pair a line, in
// grey Times New Roman over the dialog's face. When there are more lines
// than fit, the scroll thumb's place picks the first line shown: at the
// thumb's end the last lines show.
class CMoveListWnd : public CWnd {
public:
    static constexpr UINT IDC_MOVE_LIST = 101;

    // The lines are those of the move list as it stands now.
    CMoveListWnd();
    ~CMoveListWnd() override;

    // rect in parent's client coordinates; the thumb repaints this window.
    BOOL Create(const CRect& rect, CWnd* parent, CScrollThumb* thumb);
    using CWnd::Create;

    const std::vector<CString>& GetLines() const { return m_lines; }
    // The first line that OnPaint shows.
    int GetFirstLine() const;
    int GetLineHeight() const;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    CScrollThumb* m_pThumb = nullptr;
    std::vector<CString> m_lines;
    CFont m_font;
};
