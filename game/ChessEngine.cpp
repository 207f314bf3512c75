#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "game/Options.h"

// Placeholder bodies until these commands are built.
void Chess::ComputerMove(const Board&, const SideTime&, BOOL, SearchStatistics&, DetailedMove&) {}
void Chess::ClearHint() {}
void Chess::GetHintMove(Move& out) { out = Move(); }
void Chess::OnGo() {}
void Chess::OnComputerPlaysSide() {}
void Chess::OnThinkWhenIdle() {}
void Chess::OnHint() {}
void Chess::OnAnotherHint() {}
void Chess::OnAcceptHint() {}
