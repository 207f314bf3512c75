/*
 * Stores a set of pixels as horizontal bands sorted from top to bottom, where each band points at
 * its own run of x boundaries in one shared array. Boundaries come in pairs, left edge included
 * and right edge excluded, and rows without pixels have no band. The rectangle, polygon and
 * combine builders clear the old storage and then add rows downwards through AppendBand, which
 * joins matching neighbours. That keeps one form for a given shape, and the point lookup, the
 * bounding box, the comparison and the region kind all depend on that order and form.
 */
#include "platform/gfx/CRgn.h"

#include <algorithm>
#include <cmath>

namespace {

// Merges two span lists: a boundary is kept where the result of op over
// (inside a, inside b) changes.
template <class Op>
void CombineSpans(const int* sa, std::size_t na, const int* sb, std::size_t nb, Op op, std::vector<int>& out)
{
    // Walks both sorted boundary lists from left to right, flipping an inside flag at each
    // boundary. Intersecting {0, 10} with {5, 15} visits 0, 5, 10 and 15 and writes {5, 10}. The
    // op must give false for (false, false), otherwise the last span would stay open and the
    // output would have an odd count.
    out.clear();
    std::size_t ia = 0;
    std::size_t ib = 0;
    bool inA = false;
    bool inB = false;
    bool inside = false;
    while (ia < na || ib < nb) {
        const int x = (ib >= nb || (ia < na && sa[ia] <= sb[ib])) ? sa[ia] : sb[ib];
        // Every boundary at x is consumed from both lists before op is evaluated. The union of {0,
        // 5} and {5, 9} therefore becomes {0, 9}, with no seam at 5.
        while (ia < na && sa[ia] == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < nb && sb[ib] == x) {
            inB = !inB;
            ++ib;
        }
        const bool now = op(inA, inB);
        if (now != inside) {
            out.push_back(x);
            inside = now;
        }
    }
}

// The band covering row y, found by walking forward from cursor, or null.
const CRgn::Band* BandAt(const std::vector<CRgn::Band>& bands, std::size_t& cursor, int y)
{
    // The cursor never moves back, so successive calls on one cursor must pass ascending y values.
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor];
    return nullptr;
}

constexpr int COORD_LIMIT = 1 << 16;

// The first pixel column whose centre lies at or right of x, kept in range.
int ColumnOf(double x)
{
    // A span edge exactly on a centre includes that pixel: 2.5 gives column 2, while 2.6 gives 3.
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined.
    const double c = std::ceil(x - 0.5);
    return static_cast<int>(std::clamp(c, -1.0 * (1 << 30), 1.0 * (1 << 30)));
}

} // namespace

std::size_t CRgn::FirstBandBelow(int y) const
{
    // Binary search for the first band whose bottom is greater than y. The row may still lie in
    // the gap above that band, so the caller has to check its top; the band count is returned when
    // y is below everything.
    return static_cast<std::size_t>(
        std::upper_bound(m_bands.begin(), m_bands.end(), y, [](int v, const Band& b) { return v < b.bottom; }) -
        m_bands.begin());
}

void CRgn::AppendBand(int top, int bottom, const std::vector<int>& xs)
{
    // Bands must arrive in ascending, non-overlapping order, since nothing is sorted here. An
    // empty row list simply leaves a gap.
    if (xs.empty() || top >= bottom)
        return;
    // Rows 0-1 and 1-2 that both hold {3, 8} end up as one band 0-2, without storing the
    // boundaries again.
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().count == xs.size() &&
        std::equal(xs.begin(), xs.end(), m_xs.begin() + m_bands.back().first)) {
        m_bands.back().bottom = bottom;
        return;
    }
    // The band records the current size of m_xs as its start, so it has to be pushed before the
    // boundaries are inserted.
    m_bands.push_back(Band{top, bottom, static_cast<std::uint32_t>(m_xs.size()), static_cast<std::uint32_t>(xs.size())});
    m_xs.insert(m_xs.end(), xs.begin(), xs.end());
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    m_bands.clear();
    m_xs.clear();
    m_created = true;
    // A reversed rectangle is normalised: its edges are swapped.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // A rectangle of zero width or height still counts as created, but has no bands and reports
    // NULLREGION.
    if (left < right && top < bottom)
        AppendBand(top, bottom, std::vector<int>{left, right});
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect& rect)
{
    return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    m_bands.clear();
    m_xs.clear();
    // Invalid arguments leave the region emptied and not created, whatever it held before.
    m_created = false;
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING))
        return FALSE;
    m_created = true;
    int minY = points[0].y;
    int maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // Outlines come from skin files: rows far beyond any surface are not
    // scanned, so a wild coordinate cannot make the scan run for ever.
    minY = std::max(minY, -COORD_LIMIT);
    maxY = std::min(maxY, COORD_LIMIT);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    std::vector<int> row;
    for (int y = minY; y < maxY; ++y) {
        // Each pixel row is sampled at its centre line.
        const double sy = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const CPoint& p = points[i];
            // The modulo closes the outline from the last point back to the first.
            const CPoint& q = points[(i + 1) % count];
            if (p.y == q.y)
                continue;
            const bool down = q.y > p.y;
            const double y0 = down ? p.y : q.y;
            const double y1 = down ? q.y : p.y;
            // Vertices have integer coordinates and sy ends in .5, so a scan line never passes
            // through a vertex and a corner shared by two edges cannot be counted twice.
            if (sy < y0 || sy >= y1)
                continue;
            const double dx = static_cast<double>(q.x) - p.x;
            const double dy = static_cast<double>(q.y) - p.y;
            const double x = p.x + (sy - p.y) * dx / dy;
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        row.clear();
        int winding = 0;
        double spanStart = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            // For nested squares drawn in the same direction, with crossings at 0, 2, 6 and 8,
            // ALTERNATE yields 0-2 and 6-8, leaving a hole. WINDING counts 1, 2, 1, 0 and yields
            // 0-8.
            const bool wasInside = fillMode == ALTERNATE ? (i % 2 == 1) : winding != 0;
            winding += crossings[i].dir;
            const bool isInside = fillMode == ALTERNATE ? (i % 2 == 0) : winding != 0;
            if (!wasInside && isInside) {
                spanStart = crossings[i].x;
            } else if (wasInside && !isInside) {
                // Pixel column c is inside when its centre c + 0.5 is.
                const int c0 = ColumnOf(spanStart);
                const int c1 = ColumnOf(crossings[i].x);
                // A sliver covering no pixel centre is dropped: 2.6 to 3.4 maps to column 3 at
                // both ends.
                if (c0 >= c1)
                    continue;
                // Spans that touch after rounding are joined, which keeps the boundaries strictly
                // increasing.
                if (!row.empty() && row.back() >= c0)
                    row.back() = std::max(row.back(), c1);
                else {
                    row.push_back(c0);
                    row.push_back(c1);
                }
            }
        }
        AppendBand(y, y + 1, row);
    }
    return TRUE;
}

BOOL CRgn::DeleteObject()
{
    const bool was = m_created;
    m_bands.clear();
    m_xs.clear();
    m_created = false;
    return was ? TRUE : FALSE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // RGN_COPY ignores b. Both error returns happen before this region is modified.
    if (!a || !a->m_created || (mode != RGN_COPY && (!b || !b->m_created)))
        return RGN_ERROR;
    if (mode == RGN_COPY) {
        if (a != this) {
            m_bands = a->m_bands;
            m_xs = a->m_xs;
        }
        m_created = true;
        return Kind();
    }
    if (mode < RGN_AND || mode > RGN_DIFF)
        return RGN_ERROR;
    auto op = [mode](bool inA, bool inB) {
        switch (mode) {
        case RGN_AND: return inA && inB;
        case RGN_OR: return inA || inB;
        case RGN_XOR: return inA != inB;
        default: return inA && !inB; // RGN_DIFF
        }
    };
    // Collects every row where either operand changes. Between two neighbouring values both are
    // constant, so one lookup at the strip's top stands for the whole strip: rows 0-10 and 5-15
    // give strips 0-5, 5-10 and 10-15.
    std::vector<int> ys;
    ys.reserve(2 * (a->m_bands.size() + b->m_bands.size()));
    for (const CRgn* r : {a, b})
        for (const Band& band : r->m_bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Either operand may be this: work from copies of the operands' storage.
    const CRgn ca = *a;
    const CRgn cb = *b;
    m_bands.clear();
    m_xs.clear();
    m_created = true;
    std::size_t cursorA = 0;
    std::size_t cursorB = 0;
    std::vector<int> xs;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const Band* ba = BandAt(ca.m_bands, cursorA, ys[i]);
        const Band* bb = BandAt(cb.m_bands, cursorB, ys[i]);
        if (!ba && !bb)
            continue;
        // An operand without a band here takes part as an empty list, so RGN_OR and RGN_DIFF can
        // still keep the other's spans.
        CombineSpans(ba ? ca.m_xs.data() + ba->first : nullptr, ba ? ba->count : 0,
                     bb ? cb.m_xs.data() + bb->first : nullptr, bb ? bb->count : 0, op, xs);
        AppendBand(ys[i], ys[i + 1], xs);
    }
    return Kind();
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_created)
        return RGN_ERROR;
    // A uniform shift preserves band order and spacing, so nothing needs to be rebuilt or merged
    // again.
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
    }
    for (int& x : m_xs)
        x += dx;
    return Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    const std::size_t b = FirstBandBelow(y);
    if (b >= m_bands.size() || m_bands[b].top > y)
        return FALSE;
    const int* xs = m_xs.data() + m_bands[b].first;
    // Boundaries {2, 5} contain columns 2, 3 and 4.
    for (std::uint32_t i = 0; i + 1 < m_bands[b].count; i += 2)
        if (x >= xs[i] && x < xs[i + 1])
            return TRUE;
    return FALSE;
}

BOOL CRgn::RectInRegion(const CRect* rect) const
{
    if (!rect)
        return FALSE;
    bool any = false;
    // One visited rectangle is enough for TRUE; the region need not cover all of rect.
    ForEachRect(*rect, [&](const CRect&) { any = true; });
    return any ? TRUE : FALSE;
}

int CRgn::GetRgnBox(CRect* box) const
{
    CRect r;
    if (!m_bands.empty()) {
        r.top = m_bands.front().top;
        r.bottom = m_bands.back().bottom;
        r.left = m_xs[m_bands.front().first];
        r.right = m_xs[m_bands.front().first + m_bands.front().count - 1];
        // Top and bottom follow from the band order, but the widest extent can occur in any band,
        // so left and right need a full pass.
        for (const Band& band : m_bands) {
            r.left = std::min(r.left, m_xs[band.first]);
            r.right = std::max(r.right, m_xs[band.first + band.count - 1]);
        }
    }
    if (box)
        *box = r;
    return Kind();
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (!other || m_bands.size() != other->m_bands.size())
        return FALSE;
    // Comparing storage is enough because equal shapes are banded alike. The start offsets are
    // used only to find the boundaries and are not compared.
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        const Band& p = m_bands[i];
        const Band& q = other->m_bands[i];
        if (p.top != q.top || p.bottom != q.bottom || p.count != q.count ||
            !std::equal(m_xs.begin() + p.first, m_xs.begin() + p.first + p.count, other->m_xs.begin() + q.first))
            return FALSE;
    }
    return TRUE;
}

int CRgn::Kind() const
{
    if (!m_created)
        return RGN_ERROR;
    if (m_bands.empty())
        return NULLREGION;
    // Relies on AppendBand's merging: a rectangle assembled from many strips is still one band
    // with two boundaries.
    if (m_bands.size() == 1 && m_bands[0].count == 2)
        return SIMPLEREGION;
    return COMPLEXREGION;
}
