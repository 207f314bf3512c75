/*
 * Keeps one file-wide pointer to the main window's services and answers origin and parent from it,
 * with fallbacks while it is null.
 */
#include "game/GameFrame.h"

#include "platform/app/Dialog.h"

namespace {
GameFrame* g_frame = nullptr;
}

int GameFrame::RunModal(CDialog& dialog)
{
    return static_cast<int>(dialog.DoModal());
}

GameFrame* GetGameFrame()
{
    return g_frame;
}

void SetGameFrame(GameFrame* frame)
{
    g_frame = frame;
}

CPoint GameDialogOrigin()
{
    return g_frame ? g_frame->GetFaceOrigin() : CPoint(0, 0);
}

CWnd* GameDialogParent()
{
    return g_frame ? g_frame->GetWindow() : nullptr;
}
