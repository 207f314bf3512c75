#include "game/GameDialogs.h"

#include "game/Chess.h"
#include "game/NetRetire.h"
#include "platform/app/MessageBox.h"

BOOL AskToInterruptConnection(Chess& document)
{
    if (!document.m_pConnection)
        return TRUE;
    // The connection may close while the question stands: it is retired,
    // not deleted, until this handler is over.
    CNetHandlerScope scope;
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
