// The search-limit dialogs driven as a player drives them: pages, presets,
// the secondary control, and what reaches the caller's records.

#include "game/SearchDlg.h"
#include "game/SecondarySearchDlg.h"
#include "tests/game/DialogTestSupport.h"

#include <cstring>

namespace {

using namespace dialogtest;
using T = TimeControlType;

// The corners of the nested dialogs' faces, from their layouts' face lines.
const CPoint PRESETS_FACE(228, 125);
const CPoint SECONDARY_FACE(180, 140);

class SearchDlgTest : public DialogTest {
protected:
    // Runs the dialog on records made from the two controls; answers its result.
    int Run(const TimeControl& primary, const TimeControl& secondary,
            std::function<void(Scripted<CSearchDlg>&)> script)
    {
        m_primary = SearchSettings(primary, 0);
        m_secondary = SearchSettings(secondary, 1);
        Scripted<CSearchDlg> dialog(std::move(script), &m_main, &m_origin, &m_primary, &m_secondary);
        return dialog.DoModal();
    }
    TimeControl Primary() const
    {
        TimeControl tc;
        m_primary.GetTimeControl(tc, 0);
        return tc;
    }
    TimeControl Secondary() const
    {
        TimeControl tc;
        m_secondary.GetTimeControl(tc, 1);
        return tc;
    }
    // A click on a button of a nested dialog, given by its layout place.
    void ClickNested(CPoint face, int x, int y) { ClickAt(m_origin + face, x + 20, y + 10); }

    SearchSettings m_primary;
    SearchSettings m_secondary;
};

CString EditText(const CSkinDialog& d, const char* name)
{
    CString text = "<no edit>";
    d.GetEditText(name, text);
    return text;
}

TEST_F(SearchDlgTest, OpensOnThePageOfTheStoredControl)
{
    struct Case {
        TimeControl control;
        const char* layout;
        UINT radio;
        const char* ply;
        const char* minutes;
    };
    const Case cases[] = {
        {{T::Ply, 4, 0}, "SEARCH1", 2000, "4", "<no edit>"},
        {{T::Time, 30, 0}, "SEARCH2", 2001, "30", "<no edit>"},
        {{T::Game, 0, 45}, "SEARCH3", 2002, "45", "<no edit>"},
        {{T::Tournament, 40, 120}, "SEARCH4", 2003, "40", "120"},
        // A stored "None" primary has no page of its own: the first one.
        {{T::None, 0, 0}, "SEARCH1", 2000, "", "<no edit>"},
    };
    for (const Case& c : cases) {
        const int result = Run(c.control, TimeControl(T::None, 0, 0), [&](Scripted<CSearchDlg>& d) {
            EXPECT_EQ(d.GetLayoutName(), c.layout);
            EXPECT_EQ(d.GetCheckedId(), static_cast<int>(c.radio)) << c.layout;
            EXPECT_EQ(EditText(d, "PLY"), c.ply) << c.layout;
            EXPECT_EQ(EditText(d, "MINUTES"), c.minutes) << c.layout;
            Click(d, "SCANCEL");
        });
        EXPECT_EQ(result, IDCANCEL) << c.layout;
        EXPECT_EQ(m_primary.radio, SearchSettings(c.control, 0).radio) << "SCANCEL keeps the record";
    }
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(SearchDlgTest, PresetsThenSokGiveTheirControls)
{
    struct Case {
        int y; // the preset button's place in "aipresets"
        T type;
        int value;
    };
    const Case cases[] = {{62, T::Ply, 1}, {104, T::Ply, 3}, {146, T::Time, 100}, {188, T::Game, 100}};
    for (const Case& c : cases) {
        const int result = Run(TimeControl(T::Tournament, 40, 120), TimeControl(T::None, 0, 0),
                               [&](Scripted<CSearchDlg>& d) {
                                   Click(d, "PRESETS");
                                   ClickNested(PRESETS_FACE, 50, c.y);
                                   // The page of the preset is shown; its SOK stands where every page has it.
                                   ClickAt(m_origin, 255 + 20, 500 + 10);
                               });
        EXPECT_EQ(result, IDOK) << c.y;
        const TimeControl tc = Primary();
        EXPECT_EQ(tc.GetType(), c.type) << c.y;
        EXPECT_EQ(c.type == T::Game ? tc.GetValues().second : tc.GetValues().first, c.value) << c.y;
    }
}

TEST_F(SearchDlgTest, PresetsCancelledChangeNothing)
{
    const int result = Run(TimeControl(T::Time, 30, 0), TimeControl(T::None, 0, 0), [&](Scripted<CSearchDlg>& d) {
        Click(d, "PRESETS");
        ClickNested(PRESETS_FACE, 100, 262); // AICANCEL
        ClickAt(m_origin, 255 + 20, 500 + 10);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Primary().GetType(), T::Time);
    EXPECT_EQ(Primary().GetValues().first, 30);
}

TEST_F(SearchDlgTest, TypedNumbersAreLimitedWhenTurnedIntoControls)
{
    struct Case {
        const char* radio; // page chosen before typing, null for the one it opens on
        const char* typed;
        T type;
        int value;
    };
    const Case cases[] = {
        {nullptr, "25", T::Ply, 20},
        {nullptr, "0", T::Ply, 2},
        {"RADIO_BUTT_2", "5000", T::Time, 1000},
        {"RADIO_BUTT_2", "0", T::Time, 1},
        {"RADIO_BUTT_3", "0", T::Game, 10},
    };
    for (const Case& c : cases) {
        const int result = Run(TimeControl(T::Ply, 3, 0), TimeControl(T::None, 0, 0), [&](Scripted<CSearchDlg>& d) {
            if (c.radio)
                Click(d, c.radio);
            // Into the edit PLY of the page, then over its one digit.
            ClickAt(m_origin, 490, 340);
            plat::InjectKeyPress(VK_END);
            plat::InjectKeyPress(VK_BACK);
            plat::InjectText(c.typed);
            ClickAt(m_origin, 255 + 20, 500 + 10);
        });
        EXPECT_EQ(result, IDOK) << c.typed;
        EXPECT_STREQ(m_primary.text1, c.typed);
        const TimeControl tc = Primary();
        EXPECT_EQ(tc.GetType(), c.type) << c.typed;
        EXPECT_EQ(c.type == T::Game ? tc.GetValues().second : tc.GetValues().first, c.value) << c.typed;
    }
}

TEST_F(SearchDlgTest, SokWithNoRadioCheckedKeepsTheStoredChoice)
{
    const int result = Run(TimeControl(T::Tournament, 40, 120), TimeControl(T::None, 0, 0),
                           [&](Scripted<CSearchDlg>& d) {
                               // A page whose radio has no picture checks nothing.
                               d.SetCheck(2003, 0);
                               Click(d, "SOK");
                           });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_primary.radio, 3);
    EXPECT_EQ(Primary().GetType(), T::Tournament);
}

TEST_F(SearchDlgTest, RadiosChangeThePageAndRefillItFromTheRecord)
{
    const int result = Run(TimeControl(T::Ply, 3, 0), TimeControl(T::None, 0, 0), [&](Scripted<CSearchDlg>& d) {
        Click(d, "RADIO_BUTT_3");
        ClickAt(m_origin, 490, 340);
        plat::InjectText("9");  // typed, then lost with the page change
        ClickAt(m_origin, 250 + 20, 190 + 10); // RADIO_BUTT_2
        ClickAt(m_origin, 255 + 20, 500 + 10);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_primary.radio, 1);
    EXPECT_STREQ(m_primary.text1, "3");
    EXPECT_EQ(Primary().GetType(), T::Time);
}

TEST_F(SearchDlgTest, SecondaryDialogWritesItsRecordOnItsOk)
{
    const int result = Run(TimeControl(T::Tournament, 40, 120), TimeControl(T::Game, 0, 30),
                           [&](Scripted<CSearchDlg>& d) {
                               Click(d, "SECONDARY");
                               // Opens on page 2 (game); page 3 is moves in minutes.
                               ClickNested(SECONDARY_FACE, 90, 134);
                               ClickNested(SECONDARY_FACE, 85, 252); // SECONDARY_OK
                               Click(d, "SCANCEL");
                           });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_secondary.radio, 2);
    EXPECT_EQ(Secondary().GetType(), T::Tournament);
    EXPECT_EQ(Secondary().GetValues(), std::make_pair(30, 10));
}

TEST_F(SearchDlgTest, SecondaryDialogOpensOnItsPage)
{
    struct Case {
        TimeControl control;
        const char* layout;
        int radio;
    };
    const Case cases[] = {
        {{T::None, 0, 0}, "SECONDARY1", 2000},
        {{T::Time, 60, 0}, "SECONDARY1", 2000}, // a second control of seconds shows as none
        {{T::Game, 0, 30}, "SECONDARY2", 2001},
        {{T::Tournament, 20, 60}, "SECONDARY3", 2002},
    };
    for (const Case& c : cases) {
        SearchSettings record(c.control, 1);
        Scripted<CSecondarySearchDlg> dialog(
            [&](Scripted<CSecondarySearchDlg>& d) {
                EXPECT_EQ(d.GetLayoutName(), c.layout);
                EXPECT_EQ(d.GetCheckedId(), c.radio);
                Click(d, "SECONDARY_CANCEL");
            },
            &m_main, &m_origin, &record);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

} // namespace
