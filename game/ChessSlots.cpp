#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "game/Options.h"

// Placeholder bodies until these commands are built.
void Chess::OnLoadBoard() {}
void Chess::OnSaveBoard() {}
void Chess::SaveBoardToSlot(int, const CString&) {}
void Chess::OnLoadBoardFile() {}
void Chess::OnSaveBoardFile() {}
