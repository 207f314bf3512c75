// Saved games as the document stores and replays them.

#include "game/BoardSlot.h"
#include "game/SavedGameText.h"

#include "engine/PositionHistory.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/game/GameCommandFixture.h"
#include "tests/game/MoveListSupport.h"

namespace {

using boardtext::Fen;
using boardtext::FromFen;

// Games travel in two directions here: SaveGame turns the move list into slot text, and OnLoadGame
// turns slot text back into a board, a move list and a history. The helpers reach the slots
// directly through the registry, so each direction can be tested without the other. Dialog results
// are queued before the command that opens the dialog.
class SavedGamesTest : public GameCommandTest {
protected:
    // Returns the slot's raw bytes, title line included; a slot that holds nothing gives an empty
    // string.
    std::string Slot(int slot)
    {
        const std::vector<BYTE> value = ReadSlotValue(Registry(), "game", slot);
        return std::string(value.begin(), value.end());
    }
    // The text a save of today writes for a game of moves from start.
    static std::string Expected(const char* title, Color engine, const Board& start, const std::vector<std::string>& moves)
    {
        // This uses the same writer as the document, so a match shows that title, colour, start
        // and moves were passed on correctly, not that the format is right.
        return WriteSavedGame(title, engine, Today(), start, moves);
    }
    void Load(int slot)
    {
        // Slot n answers with button 2001 + n, so slot 2 gives 2003.
        m_frame->Answer(2001 + slot);
        m_doc->OnLoadGame();
    }
    // Reads the whole list, including entries after the current one that were taken back.
    std::vector<std::string> ListTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_log->GetCount(); ++i)
            texts.emplace_back(m_log->GetEntry(i).GetText());
        return texts;
    }
};

TEST_F(SavedGamesTest, SavedGameHoldsTheWholeMoveListFromItsStart)
{
    const std::vector<std::string> game = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"};
    movelist::Play(m_doc->m_board, *m_log, game);
    m_doc->m_engineColor = Black;
    ASSERT_TRUE(m_doc->SaveGame(0, "T"));
    const SavedGameDate today = Today();
    char date[16];
    std::snprintf(date, sizeof date, "%d.%02d.%02d", today.year, today.month, today.day);
    EXPECT_EQ(Slot(0), std::string("T\n[Event \"?\"]\n[Site \"?\"]\n[Date \"") + date +
                           "\"]\n[Round \"nil\"]\n[White \"?\"]\n[Black \"Kovrin 1.2a\"]\n[Result \"*\"]\n\n"
                           "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6\n");

    // Two moves taken back: the list's later entries still belong to the game.
    for (int i = 0; i < 2; ++i) {
        // The move has to be read before StepBack, which changes the current entry.
        m_doc->m_board.UndoMove(m_log->Current().GetMove());
        m_log->StepBack();
    }
    ASSERT_TRUE(m_doc->SaveGame(1, "T"));
    EXPECT_EQ(Slot(1), Slot(0));
    EXPECT_TRUE(m_frame->m_messages.empty());
    // The refused slot must stay empty and add exactly one message.
    EXPECT_FALSE(m_doc->SaveGame(6, "T"));
    EXPECT_EQ(Slot(6), "");
    EXPECT_EQ(m_frame->m_messages, std::vector<std::string>{"Error saving file!"});
}

TEST_F(SavedGamesTest, LoadedGameIsReplayedIntoTheListAndTheHistory)
{
    const std::vector<std::string> game = {"e4", "e5", "Nf3", "Nc6", "Bc4", "Nf6", "O-O", "Be7", "d4", "exd4"};
    Board start = boardtext::Initial();
    // The expected end position is played on a separate board and list, so the document's own list
    // is still untouched when Load runs.
    Board end = start;
    CLogView scratch;
    movelist::Play(end, scratch, game);
    WriteSlotValue(Registry(), "game", 2, Expected("castles", Black, start, game));

    // A bare two-king board and a cleared flag make the load's effect visible: without a FEN tag
    // the replay must begin from the initial position.
    m_doc->m_board = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    m_doc->m_bHumanToMove = FALSE;
    Load(2);
    EXPECT_EQ(Fen(m_doc->m_board), Fen(end));
    EXPECT_EQ(m_doc->m_board.HashCode(), end.HashCode());
    EXPECT_EQ(ListTexts(), game);
    // Ten half-moves give index 10 and ten history entries, although eleven positions have
    // occurred.
    EXPECT_EQ(m_log->GetCurrentIndex(), 10);
    EXPECT_EQ(m_doc->m_pHistory->GetCount(), 10);
    EXPECT_EQ(m_doc->m_pHistory->RepetitionCount(m_doc->m_board), 1);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_EQ(m_doc->m_engineColor, Black);
    EXPECT_EQ(m_doc->m_pendingCommand, 1046u);

    // Take-back and replay work on the loaded game.
    const std::string beforeLast = [&] {
        // Works on a copy, and before OnTakeBack, while the current entry is still the last move.
        Board b = end;
        b.UndoMove(m_log->Current().GetMove());
        return Fen(b);
    }();
    ASSERT_TRUE(m_doc->OnTakeBack());
    EXPECT_EQ(Fen(m_doc->m_board), beforeLast);
    EXPECT_EQ(m_log->GetCurrentIndex(), 9);
    EXPECT_EQ(m_doc->m_pHistory->GetCount(), 9);
    m_doc->OnForward();
    EXPECT_EQ(Fen(m_doc->m_board), Fen(end));
    EXPECT_EQ(m_doc->m_board.HashCode(), end.HashCode());
    EXPECT_EQ(m_log->GetCurrentIndex(), 10);
    EXPECT_EQ(m_doc->m_pHistory->GetCount(), 10);
    // Ten take-backs reach the start, so the eleventh must return false.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(m_doc->OnTakeBack()) << i;
    EXPECT_EQ(Fen(m_doc->m_board), Fen(start));
    EXPECT_FALSE(m_doc->OnTakeBack());
    for (int i = 0; i < 10; ++i)
        m_doc->OnForward();
    EXPECT_EQ(Fen(m_doc->m_board), Fen(end));

    // Saved again, it gives the same text.
    ASSERT_TRUE(m_doc->SaveGame(3, "castles"));
    EXPECT_EQ(Slot(3), Expected("castles", Black, start, game));
}

TEST_F(SavedGamesTest, GamesFromSetUpPositionsKeepTheirStart)
{
    const struct {
        const char* fen;
        std::vector<std::string> moves;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", {"e5", "Nf3", "Nc6", "Bb5"}},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"O-O-O", "Kf7", "Rh7"}},
    };
    for (const auto& c : cases) {
        m_doc->m_board = FromFen(c.fen);
        // SaveGame writes the whole list, so the first case's moves would otherwise end up in the
        // second case's slot.
        m_log->Clear();
        movelist::Play(m_doc->m_board, *m_log, c.moves);
        const std::string end = Fen(m_doc->m_board);
        m_doc->m_engineColor = White;
        ASSERT_TRUE(m_doc->SaveGame(4, "set up"));
        EXPECT_NE(Slot(4).find(std::string("[SetUp \"1\"]\n[FEN \"") + c.fen + "\"]\n"), std::string::npos) << Slot(4);
        EXPECT_NE(Slot(4).find("[White \"Kovrin 1.2a\"]"), std::string::npos);

        // With the initial position on the board, only the slot's FEN tag can lead the replay to
        // the right end.
        m_doc->m_board = boardtext::Initial();
        m_log->Clear();
        Load(4);
        EXPECT_EQ(Fen(m_doc->m_board), end) << c.fen;
        EXPECT_EQ(ListTexts(), c.moves) << c.fen;
        // Taking the list back leads to the start.
        Board back = m_doc->m_board;
        // Undo runs from the newest entry to the oldest. The full text comparison also covers the
        // side to move, castling rights and en passant square.
        for (int i = m_log->GetCount() - 1; i >= 0; --i)
            back.UndoMove(m_log->GetEntry(i).GetMove());
        EXPECT_EQ(Fen(back), c.fen);
    }
}

TEST_F(SavedGamesTest, IllegalMoveStopsTheReplayWithAnEmptyList)
{
    WriteSlotValue(Registry(), "game", 0, "bad\n[Event \"?\"]\n\n1. e4 e5 2. Qz9 Nc6\n");
    Load(0);
    EXPECT_EQ(m_frame->m_messages, std::vector<std::string>{"Illegal or invalid move: Qz9"});
    // The moves before the bad one stay on the board, hence e6 as en passant square, while the
    // list and history end up empty. Nc6 is never played.
    EXPECT_EQ(Fen(m_doc->m_board), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 1");
    EXPECT_EQ(m_log->GetCount(), 0);
    EXPECT_EQ(m_doc->m_pHistory->GetCount(), 0);

    // A FEN tag the board reader refuses loads nothing.
    const std::string before = Fen(m_doc->m_board);
    // The movetext holds a playable e4, so a replay that ignored the refused tag would change the
    // board.
    WriteSlotValue(Registry(), "game", 1, "bad\n[FEN \"8/8/8/8/8/8/8/8 x - - 0 1\"]\n\n1. e4\n");
    Load(1);
    EXPECT_EQ(Fen(m_doc->m_board), before);

    // An empty slot and the dialog's other buttons load nothing either.
    for (int result : {2006, 2007, 2008, IDCANCEL}) {
        // 2006 is 2001 + 5, a slot this test never wrote.
        m_frame->Answer(result);
        m_doc->OnLoadGame();
        EXPECT_EQ(Fen(m_doc->m_board), before) << result;
    }
    // Two calls of Load and four passes of the loop make six dialogs.
    EXPECT_EQ(m_frame->m_dialogs, std::vector<std::string>(6, "load"));
}

} // namespace
