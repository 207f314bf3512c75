#include "game/PreferencesDlg.h"
#include "game/SearchDlg.h"
#include "game/SkinsDlg.h"
#include "tests/game/DocumentFixture.h"

#include <typeinfo>

// The document's settings commands open the program's own dialogs at the
// face origin, run through the main window.
TEST_F(DocumentTest, SettingsCommandsOpenTheProgramsDialogs)
{
    struct Case {
        UINT command;
        const std::type_info& dialog;
    };
    const Case cases[] = {
        {ID_SEARCH_LIMITS, typeid(CSearchDlg)},
        {ID_PREFERENCES, typeid(CPreferencesDlg)},
        {ID_SKINS, typeid(CSkinsDlg)},
    };
    for (const Case& c : cases) {
        const std::type_info* opened = nullptr;
        m_frame.answer = [&](CDialog& dialog) {
            opened = &typeid(dialog);
            return IDCANCEL;
        };
        Send(c.command);
        ASSERT_NE(opened, nullptr) << c.command;
        EXPECT_EQ(*opened, c.dialog) << c.command;
    }
}
