#pragma once

// The game's debug trace: one line on the standard output per call, only
// when the environment variable CHESS_TRACE is set. End-to-end runs and
// benchmarks read it to know what the program has just done.
void GameTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
