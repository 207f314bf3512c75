#pragma once

#include "platform/base/WinTypes.h"

class Chess;
class Display;

// What the main window asks of the game: the document's commands and state
// that its buttons reach, and the board view's flags. The game's own
// implementation (ChessFrameGame) passes each call to the document and the
// board view; tests stand a spy document in their place.
class FrameGame {
public:
    virtual ~FrameGame() = default;

    // TRUE, after the message "Disable in network game", while connected to
    // a server.
    virtual BOOL IsNetworkGame() = 0;
    // Records command as the one to run again and stops a running search;
    // TRUE when one was running: the command has then been posted again and
    // its handler must do nothing more now.
    virtual BOOL InterruptSearch(UINT command) = 0;

    virtual int GetGameMode() = 0;
    virtual void SetGameMode(int mode) = 0;
    virtual void SetHumanToMove(BOOL humanToMove) = 0;
    // The board seen from Black's side.
    virtual void SetBoardTurned(BOOL turned) = 0;

    // The document's commands.
    virtual void OnNew() = 0;
    virtual void UpdateViews() = 0;
    virtual void OnComputerPlaysSide() = 0;
    virtual void OnNetwork() = 0;
    virtual void OnLoadBoard() = 0;
    virtual void OnSaveBoard() = 0;
    virtual void OnLoadBoardFile() = 0;
    virtual BOOL OnTakeBack() = 0;
    // Whether a move of the move list is there to take back.
    virtual BOOL CanTakeBack() = 0;
    virtual void OnForward() = 0;
    virtual void OnGo() = 0;
    virtual void OnHint() = 0;
    virtual void OnRotateBoard() = 0;
    virtual void OnPreferences() = 0;

    // The board view reads its visual-effect settings again and is redrawn
    // at once.
    virtual void ReloadVisualFx() = 0;
};

// The game document and its board view (which may be missing: the board's
// calls then do nothing).
class ChessFrameGame : public FrameGame {
public:
    void Attach(Chess& document, Display* board)
    {
        m_document = &document;
        m_board = board;
    }

    BOOL IsNetworkGame() override;
    BOOL InterruptSearch(UINT command) override;
    int GetGameMode() override;
    void SetGameMode(int mode) override;
    void SetHumanToMove(BOOL humanToMove) override;
    void SetBoardTurned(BOOL turned) override;
    void OnNew() override;
    void UpdateViews() override;
    void OnComputerPlaysSide() override;
    void OnNetwork() override;
    void OnLoadBoard() override;
    void OnSaveBoard() override;
    void OnLoadBoardFile() override;
    BOOL OnTakeBack() override;
    BOOL CanTakeBack() override;
    void OnForward() override;
    void OnGo() override;
    void OnHint() override;
    void OnRotateBoard() override;
    void OnPreferences() override;
    void ReloadVisualFx() override;

private:
    Chess* m_document = nullptr;
    Display* m_board = nullptr;
};
