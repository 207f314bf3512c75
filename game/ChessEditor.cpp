#include "game/Chess.h"

// Placeholder bodies until these commands are built.
void Chess::OnPositionEditor() {}
