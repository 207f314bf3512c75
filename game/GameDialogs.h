#pragma once

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CWnd;
class Chess;

// How the document's commands open their dialogs and questions.

// The main window's face origin, (0, 0) without a main window.
CPoint GameFaceOrigin();
// The window that parents the game's dialogs; null without a main window.
CWnd* GameDialogParent();

// Before a load replaces the game: while connected to a server, asks
// "Interrupt Connection?" (Yes and No) and disconnects on Yes. TRUE when the
// document is not connected (any more), so the load may go on.
BOOL AskToInterruptConnection(Chess& document);
// The start of a command that replaces the game: the question above, then
// the document's interruption rule for commandId. TRUE when the command goes
// on now.
BOOL BeginGameReplacingCommand(Chess& document, UINT commandId);
