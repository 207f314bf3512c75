#include "game/Chess.h"

#include "engine/BoardText.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "game/BoardSlot.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/GameCommands.h"
#include "game/DocumentDialogs.h"
#include "game/GameDialogs.h"
#include "game/NetDialog.h"
#include "game/LogView.h"
#include "game/SavedGameText.h"
#include "game/SlotDlg.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* GAME_PREFIX = "game";

} // namespace

BOOL Chess::SaveGame(int slot, const CString& title)
{
    // Every move of the list, those beyond the replay position too; the
    // start is what the board was before the moves that are played.
    std::vector<std::string> moves;
    Board start = m_board;
    if (g_pLogView) {
        for (int i = 0; i < g_pLogView->GetCount(); ++i) {
            const char* text = g_pLogView->GetEntry(i).GetText();
            moves.emplace_back(text ? text : "");
        }
        for (int i = g_pLogView->GetCurrentIndex() - 1; i >= 0; --i)
            start.UndoMove(g_pLogView->GetEntry(i).GetMove());
    }
    const std::string text = WriteSavedGame(title, m_engineColor, Today(), start, moves);
    if (slot < 0 || slot >= SLOT_COUNT || text.size() > SLOT_VALUE_LIMIT ||
        !WriteSlotValue(GetAppRegistry(), GAME_PREFIX, slot, text)) {
        ShowMessage("Error saving file!");
        return FALSE;
    }
    return TRUE;
}

void Chess::OnSaveGame()
{
    if (InterruptSearchFor(ID_SAVE_GAME))
        return;
    CPoint origin = GameDialogOrigin();
    CSlotDlg dialog("save", &origin, GameDialogParent(), GAME_PREFIX, this);
    RunGameDialog(dialog);
}

void Chess::OnLoadGame()
{
    if (InterruptSearchFor(ID_LOAD_GAME))
        return;
    ClearHint();
    CPoint origin = GameDialogOrigin();
    CSlotDlg dialog("load", &origin, GameDialogParent(), GAME_PREFIX, nullptr);
    const int result = RunGameDialog(dialog);
    if (result < static_cast<int>(IDC_SLOT_FIRST) || result > static_cast<int>(IDC_SLOT_LAST))
        return;
    const std::vector<BYTE> value = ReadSlotValue(GetAppRegistry(), GAME_PREFIX, result - IDC_SLOT_FIRST);
    if (value.empty())
        return;

    const SavedGameReading reading = ReadSavedGame(SlotContentOf(value));
    Board start;
    start.Reset();
    if (!reading.fen.empty()) {
        std::istringstream fen(reading.fen);
        fen >> start;
        if (fen.fail()) {
            ShowMessage("Bad format in file!");
            return;
        }
    }

    // A fresh game on the start position (an empty move list and position
    // history, the time controls from the start), then the moves replayed
    // into the list and the history, so that take-back and replay work on
    // the loaded game.
    m_board = start;
    ResetGame();
    if (g_pLogView)
        g_pLogView->Clear();
    for (const std::string& token : reading.tokens) {
        const Move move = SanToMove(m_board, m_board.SideToMove(), token.c_str());
        if (move.IsNull() || !IsLegalMove(m_board, move.StartSquare(), move.DestSquare())) {
            char text[64];
            std::snprintf(text, sizeof text, "Illegal or invalid move: %s", token.c_str());
            ShowMessage(text);
            // The moves before it stay on the board and start the game.
            if (g_pLogView)
                g_pLogView->Clear();
            while (m_pHistory && m_pHistory->GetCount() > 0)
                m_pHistory->RemoveLast();
            break;
        }
        const MoveWithUndo played(m_board, move);
        // The list holds the move's own text, whatever the token added to it.
        char san[SAN_BUFFER_SIZE];
        MoveToSan(m_board, played, san);
        if (g_pLogView)
            g_pLogView->AddMove(m_board, played, san, nullptr, FALSE);
        m_board.MakeMove(played);
        if (m_pHistory)
            m_pHistory->Add(m_board, played);
    }

    m_queuedMove = MoveWithUndo();
    m_ponderMove.MakeNull();
    m_lastMoveText[0] = 0;
    m_bHumanToMove = TRUE;
    m_pendingCommand = ID_NO_COMMAND;
    m_engineColor = Black;
    m_statistics.Clear();
    if (g_pClock) {
        g_pClock->Reset();
        g_pClock->StartSide(m_board.SideToMove());
    }
    UpdateViews();
    ShowTurnIndicator(PLAYER_LOCAL);
    ShowMoveCount();
}
