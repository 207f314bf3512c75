#pragma once

#include "platform/ui/Wnd.h"
#include "server/window/JpegImage.h"

namespace srv {

// The server's vertical slider, drawn over its part of the parent's face
// picture with a picture for its thumb. Dragging the thumb sends the target
// WM_VSCROLL (SB_THUMBTRACK in the low word, the position in the high word,
// the bar's handle in lParam) at once; the position is worked out from where
// the thumb moves to and kept to minimum ... maximum. The owner can move the
// thumb with SetPos. Its owner deletes it.
class CSkinScrollBar : public CWnd {
public:
    CSkinScrollBar() = default;
    ~CSkinScrollBar() override = default;

    // rect is the bar in parent client coordinates, and also the part of
    // parentFace drawn behind the thumb; the thumb starts at the top, centred.
    BOOL Create(CJpegImage* parentFace, const CRect& rect, const char* thumbName, CWnd* parent, CWnd* target);
    using CWnd::Create;

    // Moves the thumb to pos without repainting the bar; a pos equal to the
    // kept one (after bringing that into range) changes nothing.
    void SetPos(int pos);
    // The thumb to its place for the kept position (the top when the range
    // is empty), without repainting.
    void PlaceThumb();
    const CRect& GetThumbRect() const { return m_thumbRect; }

    // Set by the owners directly.
    int m_min = 0;
    int m_max = 10;
    int m_pos = 0;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    int Travel() const { return m_barRect.Height() - m_thumbRect.Height(); }

    CJpegImage* m_parentFace = nullptr;
    CJpegImage m_thumb;
    CRect m_barRect;
    CRect m_thumbRect;
    CPoint m_lastPoint;
    BOOL m_dragging = FALSE;
    CWnd* m_target = nullptr;
};

} // namespace srv
