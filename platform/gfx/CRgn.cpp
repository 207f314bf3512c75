#include "platform/gfx/CRgn.h"

#include <algorithm>
#include <cmath>

namespace {

// Merges two span lists: a boundary is kept where the result of op over
// (inside a, inside b) changes.
template <class Op>
void CombineSpans(const std::vector<int>* a, const std::vector<int>* b, Op op, std::vector<int>& out)
{
    out.clear();
    static const std::vector<int> none;
    const std::vector<int>& sa = a ? *a : none;
    const std::vector<int>& sb = b ? *b : none;
    std::size_t ia = 0;
    std::size_t ib = 0;
    bool inA = false;
    bool inB = false;
    bool inside = false;
    while (ia < sa.size() || ib < sb.size()) {
        int x;
        if (ib >= sb.size() || (ia < sa.size() && sa[ia] <= sb[ib]))
            x = sa[ia];
        else
            x = sb[ib];
        while (ia < sa.size() && sa[ia] == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < sb.size() && sb[ib] == x) {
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

// The band of regions covering row interval starting at y, or null.
const std::vector<int>* SpansAt(const std::vector<CRgn::Band>& bands, std::size_t& cursor, int y)
{
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor].xs;
    return nullptr;
}

} // namespace

void CRgn::AppendBand(int top, int bottom, std::vector<int>&& xs)
{
    if (xs.empty() || top >= bottom)
        return;
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().xs == xs) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back(Band{top, bottom, std::move(xs)});
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    m_bands.clear();
    m_created = true;
    // The original platform normalises a reversed rectangle.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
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
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    std::vector<int> xs;
    std::vector<int> row;
    for (int y = minY; y < maxY; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const CPoint& p = points[i];
            const CPoint& q = points[(i + 1) % count];
            if (p.y == q.y)
                continue;
            const bool down = q.y > p.y;
            const double y0 = down ? p.y : q.y;
            const double y1 = down ? q.y : p.y;
            if (sy < y0 || sy >= y1)
                continue;
            const double x = p.x + (sy - p.y) * static_cast<double>(q.x - p.x) / (q.y - p.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        row.clear();
        int winding = 0;
        double spanStart = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            const bool wasInside = fillMode == ALTERNATE ? (i % 2 == 1) : winding != 0;
            winding += crossings[i].dir;
            const bool isInside = fillMode == ALTERNATE ? (i % 2 == 0) : winding != 0;
            if (!wasInside && isInside) {
                spanStart = crossings[i].x;
            } else if (wasInside && !isInside) {
                // Pixel column c is inside when its centre c + 0.5 is.
                const int c0 = static_cast<int>(std::ceil(spanStart - 0.5));
                const int c1 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
                if (c0 >= c1)
                    continue;
                if (!row.empty() && row.back() >= c0)
                    row.back() = std::max(row.back(), c1);
                else {
                    row.push_back(c0);
                    row.push_back(c1);
                }
            }
        }
        xs = row;
        AppendBand(y, y + 1, std::move(xs));
    }
    return TRUE;
}

BOOL CRgn::DeleteObject()
{
    const bool was = m_created;
    m_bands.clear();
    m_created = false;
    return was ? TRUE : FALSE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || !a->m_created || (mode != RGN_COPY && (!b || !b->m_created)))
        return RGN_ERROR;
    if (mode == RGN_COPY) {
        if (a != this)
            m_bands = a->m_bands;
        m_created = true;
        return Kind();
    }
    auto op = [mode](bool inA, bool inB) {
        switch (mode) {
        case RGN_AND: return inA && inB;
        case RGN_OR: return inA || inB;
        case RGN_XOR: return inA != inB;
        default: return inA && !inB; // RGN_DIFF
        }
    };
    if (mode < RGN_AND || mode > RGN_DIFF)
        return RGN_ERROR;
    std::vector<int> ys;
    for (const CRgn* r : {a, b})
        for (const Band& band : r->m_bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    const std::vector<Band> bandsA = a->m_bands; // either operand may be this
    const std::vector<Band> bandsB = b->m_bands;
    m_bands.clear();
    m_created = true;
    std::size_t ca = 0;
    std::size_t cb = 0;
    std::vector<int> xs;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<int>* sa = SpansAt(bandsA, ca, ys[i]);
        const std::vector<int>* sb = SpansAt(bandsB, cb, ys[i]);
        if (!sa && !sb)
            continue;
        CombineSpans(sa, sb, op, xs);
        AppendBand(ys[i], ys[i + 1], std::vector<int>(xs));
    }
    return Kind();
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_created)
        return RGN_ERROR;
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
        for (int& x : band.xs)
            x += dx;
    }
    return Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    for (const Band& band : m_bands) {
        if (y < band.top)
            return FALSE;
        if (y >= band.bottom)
            continue;
        for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
            if (x >= band.xs[i] && x < band.xs[i + 1])
                return TRUE;
        return FALSE;
    }
    return FALSE;
}

BOOL CRgn::RectInRegion(const CRect* rect) const
{
    if (!rect)
        return FALSE;
    bool any = false;
    ForEachRect(*rect, [&](const CRect&) { any = true; });
    return any ? TRUE : FALSE;
}

int CRgn::GetRgnBox(CRect* box) const
{
    CRect r;
    if (!m_bands.empty()) {
        r.top = m_bands.front().top;
        r.bottom = m_bands.back().bottom;
        r.left = m_bands.front().xs.front();
        r.right = m_bands.front().xs.back();
        for (const Band& band : m_bands) {
            r.left = std::min(r.left, band.xs.front());
            r.right = std::max(r.right, band.xs.back());
        }
    }
    if (box)
        *box = r;
    return Kind();
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (!other)
        return FALSE;
    if (m_bands.size() != other->m_bands.size())
        return FALSE;
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        const Band& p = m_bands[i];
        const Band& q = other->m_bands[i];
        if (p.top != q.top || p.bottom != q.bottom || p.xs != q.xs)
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
    if (m_bands.size() == 1 && m_bands[0].xs.size() == 2)
        return SIMPLEREGION;
    return COMPLEXREGION;
}
