#pragma once

// Small integer helpers used throughout the engine.
constexpr int Sign(int x) { return (x > 0) - (x < 0); }
constexpr int Abs(int x) { return x < 0 ? -x : x; }
constexpr int Max(int a, int b) { return a > b ? a : b; }
