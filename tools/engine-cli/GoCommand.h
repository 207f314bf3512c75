#pragma once

// engine-cli go "<board text>" <control> [--random]
//   control: --ply N | --time S | --game MINUTES --used SECONDS --moves PLAYED
//          | --tournament MOVES MINUTES --used SECONDS --moves PLAYED
// Searches the position as the game would (the clock is the system's, the
// search timer runs from the pump) and prints the lines "bestmove <SAN>",
// "value <v>", "depth <d>", "nodes <n>" and "nps <n>". A node is a move made
// and searched. "Randomize Moves" is off unless --random is given. args
// ends with a null pointer. Returns the exit status.
int RunGo(char** args);

// engine-cli bench: a fixed set of positions searched to a fixed depth with
// "Randomize Moves" off; prints "nodes <total>", which changes only when
// the search does, and "nps <n>".
int RunBench(char** args);
