#include "game/FiguresView.h"

CFiguresView::CFiguresView() = default;
CFiguresView::~CFiguresView() = default;

BOOL CFiguresView::CreateFromLine(CWnd* /*parent*/, CCreateContext* /*context*/, const char* /*line*/)
{
    return FALSE;
}

void CFiguresView::OnDraw(CDC* /*dc*/) {}
