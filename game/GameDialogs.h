#pragma once

#include "platform/base/WinTypes.h"

class Chess;

// The question before a command replaces the game. The game's dialogs stand
// at GameDialogOrigin with GameDialogParent as parent (game/GameFrame.h) and
// run through RunGameDialog (game/DocumentDialogs.h).

// Before a load replaces the game: while connected to a server, asks
// "Interrupt Connection?" (Yes and No) and disconnects on Yes. TRUE when the
// document is not connected (any more), so the load may go on.
BOOL AskToInterruptConnection(Chess& document);
// The start of a command that replaces the game: the question above, then
// the document's interruption rule for commandId. TRUE when the command goes
// on now.
BOOL BeginGameReplacingCommand(Chess& document, UINT commandId);
