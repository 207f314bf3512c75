#pragma once

#include "game/GameFrame.h"
#include "net/NetReceivers.h"
#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

#include <vector>

class CMessage;
class CNetSocket;

// The base of every dialog that talks to the server while it is open. From
// its construction to its destruction it is the connection's registered
// dialog: every incoming message reaches OnNetMessage (the document gets
// none meanwhile, and registers itself again afterwards), player lists
// refill the document's list, and a connection that breaks ends the dialog
// with IDNET_BROKEN after the box "Connection was broken".
//
// The dialog reaches the connection only through the document's field
// (m_ppSocket), read afresh each time: a box or a dialog opened by a
// handler runs the loop, and the connection may be gone when it returns.
class CNetDialog : public CSkinDialog {
public:
    // Registers with the connection in *socketAddress when there is one.
    CNetDialog(const char* layoutName, CNetSocket** socketAddress, std::vector<CString>* players, CPoint* position,
               CWnd* parent);
    // Without pointers and without registering.
    CNetDialog(const char* layoutName, CPoint* position, CWnd* parent);
    ~CNetDialog() override;

    // A player list refills the document's list, without this player's own
    // line; every other kind is the derived dialogs' to handle (after
    // calling this).
    virtual void OnNetMessage(CMessage* msg);
    // Handles ID_CONNECTION_BROKEN in the dialog's window and returns when
    // it is done.
    void NotifyConnectionBroken();
    // The skinned error box with text, at the game's dialog position.
    void ShowMessage(const char* text);

    // The connection, or null when there is none (any more).
    CNetSocket* GetSocket() const { return m_ppSocket ? *m_ppSocket : nullptr; }
    // Sends a message of kind from the own name to receiver, without payload.
    void SendPlain(int kind, const char* receiver);
    // What the connection hands messages to while this dialog is registered.
    CNetDialogReceiver* GetReceiver() { return &m_receiver; }

    CString m_strOwnName;
    std::vector<CString>* m_pPlayers = nullptr;
    CNetSocket** m_ppSocket = nullptr;

protected:
    // Makes this dialog the connection's registered one; keepDocument leaves
    // the document registered beside it.
    void Register(BOOL keepDocument);
    // Gives the registration back to previous (null: none) when this
    // dialog holds it.
    void Unregister(CNetDialogReceiver* previous = nullptr);
    // ID_CONNECTION_BROKEN: the connection goes, the box, IDNET_BROKEN.
    virtual void OnConnectionBroken();
    // Ends the dialog once: later calls (a message that arrives after the
    // answer, before the dialog goes) change nothing.
    void Finish(int result);
    BOOL IsFinished() const { return m_bFinished; }

private:
    class Receiver : public CNetDialogReceiver {
    public:
        explicit Receiver(CNetDialog& owner) : m_owner(owner) {}
        void OnNetMessage(CMessage* msg) override;
        void NotifyConnectionBroken() override;

    private:
        CNetDialog& m_owner;
    };

    void BindCommands();

    Receiver m_receiver{*this};
    BOOL m_bFinished = FALSE;
};
