/*
 * Sets up a text element from its layout line: the picture strip, the character set and a child
 * window one cell high.
 */
#include "server/window/SkinText.h"

#include "toolkit/LayoutReader.h"

namespace srv {

BOOL CSkinText::CreateFromLine(CWnd* parent, const char* line)
{
    CLayoutReader in(line ? line : "");
    m_name = in.ReadWord();
    const int left = in.ReadInt();
    const int top = in.ReadInt();
    const int right = in.ReadInt();
    (void)in.ReadInt(); // the bottom follows from the cell height
    const CString strip = in.ReadWord();
    const CString charset = in.ReadWord();
    m_cellWidth = in.ReadInt();
    m_cellHeight = in.ReadInt();
    m_strip.LoadFromResource(strip);
    // The added space comes first, so the line's own characters start at index 1: "ABC" becomes "
    // ABC".
    m_charset = CString(" ") + charset;
    return Create("", WS_CHILD | WS_VISIBLE, CRect(left, top, right, top + m_cellHeight), parent, 100, CS_PARENTDC);
}

BOOL CSkinText::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

} // namespace srv
