#pragma once

#include "game/NetDialog.h"

// One line of text to send privately to one player. SEND ends the dialog
// with its id (2001), keeping the text; CLOSECANCEL and Escape end it with
// IDCANCEL. While it is open the document keeps receiving every message, so
// a move that arrives is applied at once; a network dialog open beneath it
// (it can be opened from the chat window while an offer waits) keeps
// receiving its messages too, and gets the registration back afterwards.
class CSendMessageDlg : public CNetDialog {
public:
    static constexpr int ID_SEND = 2001;

    CSendMessageDlg(CNetSocket** socketAddress, std::vector<CString>* players, CPoint* position, CWnd* parent);
    ~CSendMessageDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    void OnNetMessage(CMessage* msg) override;

    CString m_strText;

protected:
    void OnConnectionBroken() override;

private:
    CNetDialogReceiver* m_pBeneath = nullptr;
};
