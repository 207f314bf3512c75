#pragma once

#include "engine/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDialog;
class CJpegImage;
class CWnd;

// What the document, the views and the dialogs ask of the main window. The
// main window (CMainFrame) is the one implementation in the program; tests
// put a small stand-in in its place.
class GameFrame {
public:
    virtual ~GameFrame() = default;

    // The fading game message at the face origin; returns when it has faded.
    virtual void ShowMessage(const char* text) = 0;
    // TRUE, after "Disable in network game", while connected to a server.
    virtual BOOL IsNetworkGameBlocked() = 0;
    // The turn indicator: colour to move and its PlayerKind (0 engine,
    // 1 player at this computer, 2 network player).
    virtual void ShowTurnIndicator(Color colour, int kind) = 0;
    virtual void HideTurnIndicator() = 0;
    // Nonzero starts the turn animation, zero stops it.
    virtual void SetBlink(BOOL on) = 0;
    // The move counter's text.
    virtual void SetInfoText(const char* text) = 0;
    // Shows or hides the layout button with this id (SHOW_HINT 2004,
    // ACCEPT 2040, ANOTHER 2041).
    virtual void ShowButton(UINT id, BOOL show) = 0;

    // Runs a modal dialog of the game; the main window's answer is the
    // dialog's own DoModal. Tests answer for the user here.
    virtual int RunModal(CDialog& dialog);

    // The window that parents the views and dialogs.
    virtual CWnd* GetWindow() = 0;
    // The face picture and its rectangle in the window's client coordinates;
    // the rectangle's top-left corner is the face origin.
    virtual const CJpegImage& GetFace() const = 0;
    virtual CRect GetFaceRect() const = 0;
    CPoint GetFaceOrigin() const { return GetFaceRect().TopLeft(); }
};

// The main window's services, null while there is no main window.
GameFrame* GetGameFrame();
void SetGameFrame(GameFrame* frame);

// Where the game's dialogs open: the main window's face origin, with the
// main window as parent ((0, 0) and none without a main window). They run
// through RunGameDialog (game/DocumentDialogs.h).
CPoint GameDialogOrigin();
CWnd* GameDialogParent();
