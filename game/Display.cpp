#include "game/Display.h"

// Placeholder bodies until the board view is built: it keeps its two
// flags and draws nothing.
namespace {
BOOL g_turned = FALSE;
BOOL g_2d = FALSE;
}

Display::Display() = default;
Display::~Display() = default;

BOOL Display::CreateFromLayout(CWnd* /*parent*/, CCreateContext* /*context*/, const char* /*line*/, CPoint /*origin*/)
{
    return FALSE;
}

void Display::SquareToPoint(Square /*square*/, CPoint& point) const { point = CPoint(0, 0); }
void Display::PointToSquare(Square& square, CPoint /*point*/) const { square = Square::Invalid; }
void Display::Render(CDC* /*dc*/, const CRect& /*rect*/) {}
CPieceSprite* Display::GetPieceSprite(Piece /*piece*/) { return nullptr; }
void Display::LoadSkins(const char* /*board*/, const char* /*plain*/, const char* /*volume*/) {}
void Display::LoadVisualFx(BOOL /*rebuild*/) {}
void Display::ToggleView() { g_2d = !g_2d; }
BOOL Display::Is2DView() const { return g_2d; }
void Display::SetTurned(BOOL turned) { g_turned = turned; }
BOOL Display::IsTurned() const { return g_turned; }
void Display::HighlightMove(const Move& /*move*/) {}
void Display::ClearHighlights() {}
void Display::ShowHint() {}
void Display::OnSideChanged(Color /*side*/) {}
void Display::OnMoveShown(const Move& /*move*/, int /*index*/) {}
void Display::OnMoveCleared() {}
void Display::OnBoardReset() {}
void Display::OnBoardChanged() {}
void Display::ShowStatus(const SearchStatistics& /*statistics*/) {}
void Display::OnInitialUpdate() { CView::OnInitialUpdate(); }
void Display::OnDraw(CDC* /*dc*/) {}
