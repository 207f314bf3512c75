#include "net/SavedPassword.h"
#include "platform/store/Registry.h"
#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>

namespace {

class SavedPasswordTest : public TempConfigHome {
protected:
    std::string SettingsText() const { return ReadFile(Home() + "/Tolvane/Chess 2.5/settings.txt"); }
};

TEST_F(SavedPasswordTest, PasswordsAreKeptPerAccountAndNeverInClear)
{
    CRegistry reg;
    ASSERT_EQ(reg.Open("Software\\Tolvane\\Chess 2.5"), 0);
    const CString cyrillic("\xc8\xe2\xe0\xed"); // a Windows-1251 name
    StorePassword(reg, "Al", "first-secret");
    StorePassword(reg, cyrillic, "second-secret");
    reg.SetString("passOld", "legacy-secret"); // saved in clear by an older version

    EXPECT_EQ(ReadPassword(reg, "Al"), CString("first-secret"));
    EXPECT_EQ(ReadPassword(reg, cyrillic), CString("second-secret"));
    EXPECT_EQ(ReadPassword(reg, "Nobody"), CString(""));
    EXPECT_EQ(ReadPassword(reg, "Old"), CString("legacy-secret"));

    // The value is the one named "pass" and the player name.
    CString raw;
    reg.GetString("passAl", &raw, "");
    EXPECT_FALSE(raw.IsEmpty());
    EXPECT_NE(raw, CString("first-secret"));

    // Storing the old password again protects it.
    StorePassword(reg, "Old", ReadPassword(reg, "Old"));
    const std::string text = SettingsText();
    for (const char* secret : {"first-secret", "second-secret", "legacy-secret"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(ReadPassword(reg, "Old"), CString("legacy-secret"));
}

} // namespace
