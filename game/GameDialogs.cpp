#include "game/GameDialogs.h"

#include "game/Chess.h"
#include "game/GameFrame.h"
#include "platform/app/MessageBox.h"

CPoint GameFaceOrigin()
{
    const GameFrame* frame = GetGameFrame();
    return frame ? frame->GetFaceOrigin() : CPoint(0, 0);
}

CWnd* GameDialogParent()
{
    GameFrame* frame = GetGameFrame();
    return frame ? frame->GetWindow() : nullptr;
}

BOOL AskToInterruptConnection(Chess& document)
{
    if (!document.m_pConnection)
        return TRUE;
    if (AfxMessageBox("Interrupt Connection?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        document.Disconnect();
    return document.m_pConnection == nullptr;
}

BOOL BeginGameReplacingCommand(Chess& document, UINT commandId)
{
    if (!AskToInterruptConnection(document))
        return FALSE;
    return !document.InterruptSearchFor(commandId);
}
