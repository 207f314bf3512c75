#pragma once

#include "engine/Move.h"

// One killer move per ply (0 = the root): the last move that caused a
// cut-off there. The table is shared by every search and lives for the
// whole program; it starts out all null.
void ClearKillers();
void SetKiller(const Move& move, int ply);
Move GetKiller(int ply);
// For a search that continues an earlier one: every killer moves one ply
// toward the root (killer[i] := killer[i + 1]); the deepest one stays.
void ShiftKillers();
