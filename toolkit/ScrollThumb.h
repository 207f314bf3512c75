#pragma once

#include "platform/gfx/CBitmap.h"
#include "platform/ui/Wnd.h"

// A thumb (bitmap 145) that slides up and down a track inside its window,
// drawn over the face picture of its parent skinned dialog. While it is
// dragged it repaints its linked window at once, and that window reads the
// thumb's place with GetPos. Its owner deletes it.
class CScrollThumb : public CWnd {
public:
    // Bitmap resource of the thumb.
    static constexpr UINT THUMB_BITMAP = 145;

    CScrollThumb();
    ~CScrollThumb() override = default;

    // A child window at rect in parent with control id 100; the thumb starts
    // at the top and the track is the whole height of rect.
    BOOL Create(const CRect& rect, CWnd* parent);
    using CWnd::Create;

    void SetLinkedView(CWnd* window) { m_linked = window; }
    // Where the thumb stands on its track: 0 at the top, 1 at the bottom;
    // 0 when the track is no longer than the thumb.
    double GetPos() const;

    const CRect& GetThumbRect() const { return m_thumbRect; }
    int GetTrackTop() const { return m_trackTop; }
    int GetTrackBottom() const { return m_trackBottom; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    // The parent's face behind area (client coordinates).
    void DrawFace(CDC* dc, const CRect& area) const;
    void DrawThumb(CDC* dc) const;

    CWnd* m_linked = nullptr;
    CBitmap m_thumb;
    CRect m_thumbRect;
    CPoint m_lastPoint;
    BOOL m_dragging = FALSE;
    int m_trackTop = 0;
    int m_trackBottom = 0;
};
