#pragma once

class CMessage;

// What the server connection hands its incoming messages to: the network
// dialog that is open and the document. Each may delete the connection
// from inside any of these calls; the connection then stops at once.

class CNetDialogReceiver {
public:
    // Every incoming message while the dialog is registered.
    virtual void OnNetMessage(CMessage* msg) = 0;
    // The server closed the connection (or it failed) while registered;
    // returns once the dialog has handled it.
    virtual void NotifyConnectionBroken() = 0;

protected:
    ~CNetDialogReceiver() = default;
};

class CNetDocumentReceiver {
public:
    virtual void OnNetMessage(CMessage* msg) = 0;
    // The connection closed while no dialog was registered; deletes it.
    virtual void Disconnect() = 0;

protected:
    ~CNetDocumentReceiver() = default;
};
