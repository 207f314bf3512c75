#pragma once

#include "game/FrameDialogs.h"
#include "game/FrameGame.h"
#include "game/FrameLayout.h"
#include "game/GameFrame.h"
#include "platform/app/FrameWnd.h"
#include "toolkit/FileList.h"
#include "toolkit/JpegImage.h"

#include <algorithm>
#include <memory>
#include <vector>

class CBlinkView;
class CDigitsView;
class CFiguresView;
class CPlayerInfoView;
class CSkinButton;
class CSkinText;
class CView;
class Display;
namespace plat {
class MusicPlayer;
}

// The main window: a borderless popup over the whole desktop, painted
// near-black, with the face picture centred on it and every control and
// view on the face. Its content comes from the layout "BUTTONS": image
// buttons, the board view, the clocks, the move list, the captured pieces,
// the turn animation and the move counter; the window refuses to open
// unless each of the six views is there exactly once. The turn indicator
// goes on the face after the layout.
//
// Commands of the buttons and accelerators go to the board view, then the
// document, then this window (the handlers below), then the application. The
// window also plays the background music, shows the splash pictures and
// offers the game's services (GameFrame) to the document, views and dialogs.
class CMainFrame : public CFrameWnd, public GameFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Places the window over the whole desktop with the face centred, then
    // makes it and its layout; FALSE when the face or the layout is missing
    // or refused (the frame is gone then, when its window had been made).
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_VISIBLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr, const CRect& rect = CRect(),
                   bool* windowMade = nullptr) override;
    // The face's rectangle, centred on the desktop.
    static CRect PlaceFace(CSize desktop, CSize face);
    // The layout loader.
    BOOL OnCreateClient(CCreateContext* context) override;

    BOOL OnCmdMsg(UINT id, int code) override;

    // GameFrame.
    void ShowMessage(const char* text) override;
    BOOL IsNetworkGameBlocked() override;
    void ShowTurnIndicator(Color colour, int kind) override;
    void HideTurnIndicator() override;
    void SetBlink(BOOL on) override;
    void SetInfoText(const char* text) override;
    void ShowButton(UINT id, BOOL show) override;
    int RunModal(CDialog& dialog) override;
    CWnd* GetWindow() override { return this; }
    using CWnd::GetWindow;
    const CJpegImage& GetFace() const override { return m_face; }
    CRect GetFaceRect() const override { return m_faceRect; }

    // The board view's status texts are not shown.
    void SetStatusText(const char* /*text*/) {}
    // Shows the JPEG file of the working folder centred on the face for
    // three seconds, handling no messages meanwhile; FALSE (at once) when
    // there is no such picture.
    BOOL ShowSplash(const char* file);
    // Opens an internet-shortcut file of the working folder (its http or
    // https address only); FALSE when there is no such file.
    BOOL OpenUrlFile(const char* file);
    // Every layout button glows on hover when "visualfx/butfade" says so.
    void ApplyButtonFade();

    // Music: random tracks of the music folder while "MP3 Music" is on.
    void InitMusic();
    void ReloadMusic(const char* folder);
    void PlayRandomTrack();
    void StopMusic();
    // The track that played has stopped (at its end or by StopMusic).
    void OnMusicStopped();

    // Ends the program as OK_EXIT does, without asking (SIGTERM, SIGINT).
    void RequestEnd() { m_bEndRequested = TRUE; }

    // Command handlers of the window.
    void OnChooseGame();     // NEW_GAME 2010
    void OnLoadGame();       // LOAD_GAME 2008
    void OnSaveGame();       // SAVE_GAME 2012
    void OnExit();           // EXIT 2000, and closing the window
    void OnUndoMove();       // UNDO_MOVE 2046
    void OnRedoMove();       // REDO_MOVE 2047
    void OnShowHint();       // SHOW_HINT 2004
    void OnSoundFx();        // SOUND_FX 2053
    void OnVisualFx();       // VISUAL_FX 2060
    void OnRotateBoard();    // ROTATE_BOARD 2029
    void OnWebsite();        // QTR 2100
    void OnPreferences();    // 2051, which the document takes first
    void OnHelp();           // 2031
    void OnHistory();        // 2006
    void OnCredits();        // 2044
    void OnRules();          // 2056
    void OnFaceVideo();      // 2057
    void OnProblems();       // 2080
    void OnServer();         // 2058
    void OnNetwork();        // 2014

    // Parts, for the game and for tests.
    const std::vector<std::unique_ptr<CSkinButton>>& GetButtons() const { return m_buttons; }
    CSkinButton* FindButton(UINT id) const;
    Display* GetDisplay() const { return m_pDisplay; }
    CView* GetBoardView() const;
    CPlayerInfoView* GetPlayerInfo() const { return m_pPlayerInfo; }
    CBlinkView* GetBlink() const { return m_pBlink; }
    CDigitsView* GetInfo() const { return m_pInfo; }
    const CFileList& GetMusicList() const { return m_musicList; }
    plat::MusicPlayer* GetMusicPlayer() const { return m_music.get(); }
    // Tracks started since the window opened, and tracks of the list that
    // would not open or play.
    int GetTracksStarted() const { return m_tracksStarted; }
    int GetTracksRefused() const { return static_cast<int>(std::count(m_trackFailed.begin(), m_trackFailed.end(), true)); }
    // The game the buttons act on; null without a document.
    FrameGame* GetGame();
    void SetDialogs(std::unique_ptr<FrameDialogs> dialogs) { m_dialogs = std::move(dialogs); }

    // The face picture read before the window exists, and the layout.
    static constexpr const char* FACE_NAME = "face2d";
    static constexpr const char* LAYOUT_NAME = "BUTTONS";
    // The strip along the top of the window by which it is dragged.
    static constexpr int DRAG_STRIP_WIDTH = 662;
    static constexpr int DRAG_STRIP_HEIGHT = 41;
    // Near-black around the face.
    static constexpr COLORREF BACKGROUND = RGB(1, 7, 9);

    // Posted by the exit confirmation: the window goes from the message loop.
    static constexpr UINT WM_ENDPROGRAM = WM_USER + 101;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

    // The views of the lines display, clock, log and figs, attached to the
    // document through context; the element's view or null. Tests put
    // stand-ins in place.
    virtual CView* CreateDocumentView(const FrameLayoutEntry& entry, CCreateContext* context);

    // The layout read by OnCreateClient.
    CString m_layoutName = LAYOUT_NAME;

private:
    // Creates the element of one entry; TRUE when it is there.
    BOOL CreateElement(const FrameLayoutEntry& entry, CCreateContext* context);
    BOOL CreateButton(const FrameLayoutEntry& entry);
    BOOL CreateText(const FrameLayoutEntry& entry);
    void PlayVideoOrHelp(const char* file);
    static void KeepTwoPlayersMoving(FrameGame& game);
    CDocument* GetFrameDocument() const;
    CPoint FaceOrigin() const { return m_faceRect.TopLeft(); }

    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
    std::vector<std::unique_ptr<CSkinText>> m_texts;
    std::unique_ptr<plat::MusicPlayer> m_music;   // in place of the music window
    CFileList m_musicList;
    std::vector<bool> m_trackFailed;              // by list entry: did not open or play
    int m_tracksStarted = 0;
    CFiguresView* m_pFigures = nullptr;
    CBlinkView* m_pBlink = nullptr;
    CPlayerInfoView* m_pPlayerInfo = nullptr;
    CDigitsView* m_pInfo = nullptr;
    CRect m_faceRect;
    CJpegImage m_face;
    Display* m_pDisplay = nullptr;
    // The board view as the frame's view (a stand-in in tests) and its window,
    // which tells whether it is still there.
    CView* m_pBoardView = nullptr;
    HWND m_hBoardView = nullptr;

    ChessFrameGame m_chessGame;
    std::unique_ptr<FrameDialogs> m_dialogs;
    BOOL m_bEndRequested = FALSE;
};
