#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "game/Options.h"

// Placeholder bodies until these commands are built.
void Chess::OnLoadGame() {}
void Chess::OnSaveGame() {}
void Chess::SaveGame(int, const CString&) {}
