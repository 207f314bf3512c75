#pragma once

// The deepest ply the search reaches; per-ply tables (killers, the path of
// made moves, the best line) have this many entries.
constexpr int MAX_PLY = 20;
