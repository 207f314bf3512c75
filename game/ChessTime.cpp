#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "game/Options.h"

// Placeholder bodies until these commands are built.
void Chess::InitTimeControls() {}
void Chess::SetClockForSide(Color) {}
void Chess::UpdateTimeControl() {}
int Chess::CheckGameEnd() { return 0; }
void Chess::OnSearchLimits() {}
void Chess::OnPause() {}
void Chess::OnResumeClock() {}
void Chess::OnResetClock() {}
void Chess::OnChangeSide() {}
void Chess::OnLoseOnTime() {}
BOOL Chess::OnTakeBack() { return FALSE; }
void Chess::OnForward() {}
