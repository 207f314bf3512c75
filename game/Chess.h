#pragma once

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/SearchStatistics.h"
#include "engine/TimeControl.h"
#include "net/NetReceivers.h"
#include "platform/app/Document.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class Book;
class CChatDlg;
class CHintList;
class CMessage;
class CNetSocket;
class Display;
class GameSearchHost;
class Options;
class PositionHistory;
class Search;

// The game document: the position, the engine objects, the game mode and
// the move cycle. Every game command of the main window, its accelerators
// and its views ends here; moves from the user, the engine and the network
// are applied here, and the clocks, the move list, the position history, the
// turn indicator and the sounds are kept in step with the board.
//
// The search runs synchronously on the UI thread and pumps one message per
// move it tries, so commands can arrive while it runs. A command marked as
// interrupting records its id, stops the search and posts itself again
// (InterruptSearch); the others run at once, nested inside the search.
//
// The members are the views' and dialogs' to read (and, for the picked
// square and the queued move, the board view's to write).
class Chess : public CDocument, public CNetDocumentReceiver {
public:
    Chess();
    ~Chess() override;

    // Engine and the move cycle.
    BOOL IsLegalMove(const Board& board, Square from, Square to);
    // The caller has placed the move in the queued move. statistics may be
    // null (a user move, a replayed move, a network move).
    void ApplyMove(const MoveWithUndo& move, const SearchStatistics* statistics, BOOL addToList);
    // A fresh game on the board in place: a new history, an empty move list,
    // the time controls from the start and the clock started on the board's
    // side to move. Callers that change the board (loads, the editor) put the
    // new board and side to move in place first, then call this.
    void ResetGame();
    BOOL InterruptSearch();
    // The start of every interrupting handler: stores commandId as the
    // pending command and applies InterruptSearch. TRUE when a search was
    // stopped; the handler then returns at once, and the command runs again
    // once the search has returned.
    BOOL InterruptSearchFor(UINT commandId);
    BOOL IsNetworkGame();
    void ShowMessage(const char* text);
    Color GetSideToMove() const { return m_board.SideToMove(); }
    void UpdateViews();
    void SetEngineColor(Color colour) { m_engineColor = colour; }
    void ShowMoveCount();
    void ComputerMove(const Board& board, const SideTime& sideTime, BOOL background, SearchStatistics& statistics,
                      DetailedMove& out);
    void ClearHint();
    void GetHintMove(Move& out);

    // Time controls, take-back, replay and game end.
    void InitTimeControls();
    void SetClockForSide(Color side);
    void UpdateTimeControl();
    int CheckGameEnd();        // 1 the side to move is mated, 2 stalemated, 0 otherwise

    // Whether the side to move has a legal move on board.
    static BOOL HasLegalMove(const Board& board);

    // Command handlers (ids in game/GameCommands.h).
    void OnLoadBoard();        // 1024
    void OnLoadBoardFile();    // direct calls only
    void OnSaveBoard();        // 1025
    void OnLoadGame();         // 1026
    void OnSaveGame();         // 1027
    void OnExit();             // 1028, does nothing
    BOOL OnTakeBack();         // 1030
    void OnForward();          // 1031
    void OnHint();             // 1032
    void OnRotateBoard();      // 1034
    void OnShowMoves();        // 1035
    void OnNew();              // 1036
    void OnResumeClock();      // 1038
    void OnResetClock();       // 1039
    void OnComputerPlaysSide(); // 1042
    void OnUserMove();         // 1043
    void OnThinkWhenIdle();    // 1044
    void OnLoseOnTime();       // 1047
    void OnSaveBoardFile();    // 1049, direct calls only
    void OnSendMessage();      // 1050
    void OnSendMessage(const CString& playerName);
    void OnGiveUp();           // 1051
    void OnRemind();           // 1052
    void OnPositionEditor();   // 1053
    void OnAcceptHint();       // 2040
    void OnAnotherHint();      // 2041
    void OnSearchLimits();     // 2042
    void OnNetwork();          // 2043
    void OnGo();               // 2045
    void OnChangeSide();       // 2048
    void On2D3DView();         // 2050
    void OnPreferences();      // 2051
    void OnPause();            // 2052
    void OnSkins();            // 2054

    // Board slots and files, saved games. TRUE when the slot was written.
    BOOL SaveBoardToSlot(int slot, const CString& title);
    BOOL SaveGame(int slot, const CString& title);

    // Network game.
    void OnNetMessage(CMessage* msg) override;
    void Disconnect() override;
    void OnOffer();
    void ChallengePlayer(const CString& name);
    void StartNetGame(Color ownColour);
    void ReportResult(int scoreChange);
    // The game mode as the new-game choice sets it: the mode that the
    // network mode replaces is kept for a login that comes to nothing.
    void SetGameMode(int mode);

    // Members, in the order the game describes them.
    std::unique_ptr<CHintList> m_pHintList;  // the hint list of the hint currently offered
    CChatDlg* m_pChatDlg = nullptr;          // the modeless chat window while connected; owned
    std::vector<CString> m_playerLines;      // latest player list, without the own entry
    CNetSocket* m_pConnection = nullptr;     // set exactly while connected; owned
    CString m_ownName;                       // login name of this player
    CString m_opponentName;                  // network opponent; empty when none
    int m_gameMode = 0;                      // GAME_MODE_ENGINE, _TWO_PLAYERS, _NETWORK
    Board m_board;                           // the game position
    Display* m_pDisplay = nullptr;           // the board view, set by its first update
    std::unique_ptr<Search> m_pSearch;       // the engine's search
    SearchStatistics m_statistics;           // result of the engine's last move search
    SideTime m_sideTimes[2];                 // by Color: Black 0, White 1
    Square m_pickedSquare;                   // written by the board view
    MoveWithUndo m_queuedMove;               // the move about to be applied
    DetailedMove m_ponderMove;               // best move of the latest background search
    char m_lastMoveText[12] = {};            // SAN of the last applied move
    BOOL m_bSearching = FALSE;               // a search runs inside ComputerMove
    BOOL m_bHumanToMove = TRUE;              // the board view lets the user drag only then
    UINT m_pendingCommand = 1046;            // re-posted by an interrupted search
    Color m_engineColor = Black;             // engine's (or network opponent's) colour
    std::unique_ptr<Book> m_pBook;           // the opening books
    BOOL m_bNetGameOn = FALSE;               // a network game runs: from StartNetGame to its result
    // The game mode that a login left without success returns to.
    int m_gameModeBeforeNetwork = 0;

    // Shared with the rest of the program through application-wide links:
    // the options (g_pOptions) and the game's position history, replaced by
    // a fresh one at every ResetGame.
    std::unique_ptr<Options> m_pOptions;
    std::unique_ptr<PositionHistory> m_pHistory;

private:
    void RegisterCommands();
    // Posts WM_COMMAND with id to the board view, or to the main window
    // while there is no board view window.
    void PostToBoardView(UINT id);
    // Posts WM_COMMAND with id to the main window (else the board view).
    void PostToMainWindow(UINT id);
    // SHOW_HINT visible and ANOTHER and ACCEPT hidden, or the other way round.
    void ShowHintButtons(BOOL hintOffered);
    void ShowTurnIndicator(int playerKind);

    // What the engine's search asks of the game; installed while the
    // document lives.
    std::unique_ptr<GameSearchHost> m_pSearchHost;
};

// The document, while one exists.
Chess* GetChessDocument();

// The hint currently published (null when none).
extern Move g_hintMove;
