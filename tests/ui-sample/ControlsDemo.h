#pragma once

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/Edit.h"
#include "platform/app/ListBox.h"
#include "platform/app/Static.h"

#include <memory>
#include <vector>

// The framework's part of the sample: a dialog with every standard control
// (edits plain, password and read-only, a list, labels, push buttons and an
// owner-drawn one) and buttons that open the message box, the file choosers
// and the folder chooser. Every step is written to the standard output.
class ControlsDemo : public CDialog {
public:
    static constexpr UINT ID_NAME = 3000;
    static constexpr UINT ID_PASSWORD = 3001;
    static constexpr UINT ID_FIXED = 3002;
    static constexpr UINT ID_LIST = 3003;
    static constexpr UINT ID_MESSAGE = 3010;
    static constexpr UINT ID_OPEN = 3011;
    static constexpr UINT ID_SAVE = 3012;
    static constexpr UINT ID_FOLDER = 3013;
    static constexpr UINT ID_OWNER = 3014;

    explicit ControlsDemo(CWnd* parent);
    BOOL OnInitDialog() override;
    const CString& Name() const { return m_typed; }

private:
    // An owner-drawn button: dark green, bright while pressed.
    class GreenButton : public CButton {
    public:
        void DrawItem(DRAWITEMSTRUCT* item) override;
    };

    CStatic m_nameLabel, m_passwordLabel, m_fixedLabel;
    CEdit m_name, m_password, m_fixed;
    CListBox m_list;
    CButton m_message, m_open, m_save, m_folder, m_ok, m_cancel;
    GreenButton m_owner;
    CString m_typed;
};
