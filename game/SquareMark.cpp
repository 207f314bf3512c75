/*
 * Places, draws and fades one highlight mark. The owner field supplies the view, the pictures, the
 * perspective cells and the fading switch, so a mark without an owner draws nothing. Refresh
 * starts or revives a fade, and DrawToDC draws with the current alpha first and then works out the
 * one for the next draw.
 */
#include "game/SquareMark.h"

#include "game/Display.h"
#include "game/HighlightField.h"

#include <algorithm>
#include <cstdint>

namespace {

// Indexed by HighlightKind, so the rows must keep the enum's order.
constexpr HighlightKindInfo KINDS[HIGHLIGHT_KIND_COUNT] = {
    {HIGHLIGHT_OPTION_STATUS, 3, 255},   {HIGHLIGHT_OPTION_STATUS, 2, 255}, {HIGHLIGHT_OPTION_STATUS, 1, 255},
    {HIGHLIGHT_OPTION_ALLMOVES, 2, 128}, {HIGHLIGHT_OPTION_NONE, 2, 255},   {HIGHLIGHT_OPTION_HINT, 2, 128},
};

} // namespace

const HighlightKindInfo* GetHighlightKindInfo(int kind)
{
    return kind >= 0 && kind < HIGHLIGHT_KIND_COUNT ? &KINDS[kind] : nullptr;
}

CSquareMark::CSquareMark() = default;
CSquareMark::~CSquareMark() = default;

void CSquareMark::Init(Square square, int kind, CHighlightField* owner)
{
    m_owner = owner;
    m_square = square;
    m_kind = kind;
    m_alpha = 255;
    m_fading = false;
    m_fadeStart = 0;
}

void CSquareMark::StartFade()
{
    m_fadeStart = CHighlightField::Now();
    m_fading = true;
}

BOOL CSquareMark::Refresh(Square square)
{
    if (m_kind == HIGHLIGHT_PICKED)
        return FALSE;
    if (m_owner && m_owner->IsFading()) {
        if (m_square != square) {
            // A fade already running keeps its start time; restarting it on each call would hold
            // the mark near full alpha.
            if (!m_fading)
                StartFade();
            return FALSE;
        }
        m_alpha = 255;
        m_fading = false;
        return TRUE;
    }
    return m_kind == HIGHLIGHT_LEGAL || m_kind == HIGHLIGHT_ILLEGAL;
}

void CSquareMark::GetRect(CRect& rect) const
{
    rect.SetRectEmpty();
    const Display* view = m_owner ? m_owner->GetOwner() : nullptr;
    if (!view || !m_square.OnBoard())
        return;
    int r = 0;
    int c = 0;
    view->SquareToScreen(m_square, r, c);
    if (view->Is2DView()) {
        const CRect& board = view->Get2DRect();
        // Rows and columns count from 1 and the cell size stays fractional until the final cast,
        // so neighbouring squares share an edge without gaps. A board 400 wide at left 10 puts
        // column 3 at 110 to 160.
        const double w = board.Width() / 8.0;
        const double h = board.Height() / 8.0;
        rect = CRect(static_cast<int>(board.left + (c - 1) * w), static_cast<int>(board.top + (r - 1) * h),
                     static_cast<int>(board.left + c * w), static_cast<int>(board.top + r * h));
    } else {
        m_owner->GetCell(CHighlightField::CellIndex(r, c)).GetRect(rect);
    }
}

BOOL CSquareMark::DrawToDC(CDC* dc, const CRect& area, CRect& rect)
{
    rect.SetRectEmpty();
    const HighlightKindInfo* info = GetHighlightKindInfo(m_kind);
    const Display* view = m_owner ? m_owner->GetOwner() : nullptr;
    if (!info || !view || !m_square.OnBoard())
        return FALSE;
    // The kind's strength scaled by the fade: 128 at alpha 127 gives 63.
    const int alpha = info->strength * m_alpha / 255;
    int r = 0;
    int c = 0;
    view->SquareToScreen(m_square, r, c);
    if (view->Is2DView()) {
        const CRect& board = view->Get2DRect();
        CHighlightSet& set = m_owner->Get2DSet();
        set.SetPos(static_cast<int>((c - 1) * board.Width() / 8.0 + board.left),
                   static_cast<int>((r - 1) * board.Height() / 8.0 + board.top));
        set.Draw(dc, area.left, area.top, rect, info->picture, alpha);
    } else {
        m_owner->GetCell(CHighlightField::CellIndex(r, c)).Draw(dc, area.left, area.top, rect, info->picture, alpha);
    }
    m_rect = rect;
    if (!m_fading || !m_owner->IsFading())
        return FALSE;
    // The time source wraps at 2^32: the unsigned difference is the time
    // since the fade began; the alpha is worked out signed and then bounded.
    const std::uint32_t elapsed = static_cast<std::uint32_t>(CHighlightField::Now() - m_fadeStart);
    // At 500 ms this is 255 - 127 = 128; at 965 ms it is 255 - 246 = 9, which ends the mark. Past
    // 1000 ms it goes below zero.
    const std::int64_t next = 255 - static_cast<std::int64_t>(elapsed) * 255 / FADE_MS;
    if (next < MIN_ALPHA)
        return TRUE;
    m_alpha = static_cast<int>(std::min<std::int64_t>(next, 255));
    return FALSE;
}
