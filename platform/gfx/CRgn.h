#pragma once

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/GdiTypes.h"

#include <cstdint>
#include <vector>

// A region: a set of pixels kept as horizontal bands, each band a sorted list
// of disjoint [x0, x1) spans over the rows [top, bottom). Bands are sorted,
// do not overlap and never hold an empty span list; two touching bands with
// the same spans are merged, so equal pixel sets have equal representations.
// Right and bottom edges are exclusive, as for rectangles. The spans of all
// bands live in one array, so copying a region costs two allocations.
class CRgn {
public:
    struct Band {
        int top = 0;
        int bottom = 0;
        std::uint32_t first = 0; // index of the band's first x in the span array
        std::uint32_t count = 0; // number of xs: x0, x1, x0, x1, ... strictly increasing
    };

    CRgn() = default;

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect& rect);
    // The pixels whose centres lie inside the closed polygon, by the even-odd
    // (ALTERNATE) or non-zero (WINDING) rule.
    BOOL CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    BOOL DeleteObject();
    // Non-null once created; a deleted or never-created region answers null.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }

    // this := a op b (b is unused for RGN_COPY). Either operand may be this.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(CPoint offset) { return OffsetRgn(offset.x, offset.y); }

    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const CRect* rect) const;
    int GetRgnBox(CRect* box) const;
    BOOL EqualRgn(const CRgn* other) const;
    bool IsEmpty() const { return m_bands.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION (RGN_ERROR when not created).
    int Kind() const;

    const std::vector<Band>& Bands() const { return m_bands; }
    const int* Spans(const Band& band) const { return m_xs.data() + band.first; }

    // Calls f(const CRect&) for every rectangle of the region clipped to
    // within, top to bottom, left to right. Allocates nothing.
    template <class F>
    void ForEachRect(const CRect& within, F&& f) const
    {
        if (within.left >= within.right)
            return;
        for (std::size_t b = FirstBandBelow(within.top); b < m_bands.size(); ++b) {
            const Band& band = m_bands[b];
            if (band.top >= within.bottom)
                break;
            const int top = band.top > within.top ? band.top : within.top;
            const int bottom = band.bottom < within.bottom ? band.bottom : within.bottom;
            const int* xs = m_xs.data() + band.first;
            for (std::uint32_t i = 0; i + 1 < band.count; i += 2) {
                if (xs[i] >= within.right)
                    break;
                const int l = xs[i] > within.left ? xs[i] : within.left;
                const int r = xs[i + 1] < within.right ? xs[i + 1] : within.right;
                if (l < r)
                    f(CRect(l, top, r, bottom));
            }
        }
    }

private:
    // The first band whose bottom lies below row y.
    std::size_t FirstBandBelow(int y) const;
    void AppendBand(int top, int bottom, const std::vector<int>& xs);

    std::vector<Band> m_bands;
    std::vector<int> m_xs;
    bool m_created = false;
};
