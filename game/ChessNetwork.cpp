#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "game/Options.h"

// Placeholder bodies until these commands are built.
void Chess::OnNetwork() {}
void Chess::Disconnect() {}
void Chess::OnNetMessage(CMessage*) {}
void Chess::OnOffer() {}
void Chess::ChallengePlayer(const CString&) {}
void Chess::StartNetGame(Color) {}
void Chess::ReportResult(int) {}
void Chess::OnGiveUp() {}
void Chess::OnSendMessage() {}
void Chess::OnSendMessage(const CString&) {}
void Chess::OnRemind() {}
