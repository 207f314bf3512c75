// A time control as the search-limit dialogs edit it: the page and typed
// texts, and back to a control with the dialogs' own limits.

#include "game/SearchDlg.h"
#include "game/SearchSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using T = TimeControlType;

// Each row turns a control into a record and checks the page index and both texts. The 99s sit in
// the value the type does not use, so they must not show up: Ply with 7 and 99 gives "7" and an
// empty second text.
TEST(SearchSettings, RecordFromControl)
{
    struct Case {
        T type;
        int value1, value2;
        int secondary;
        int radio;
        const char* text1;
        const char* text2;
    };
    const Case cases[] = {
        {T::Ply, 7, 99, 0, 0, "7", ""},
        {T::Time, 60, 99, 0, 1, "60", ""},
        {T::Game, 99, 45, 0, 2, "45", ""}, // a game shows its minutes, value2
        {T::Tournament, 40, 120, 0, 3, "40", "120"},
        {T::None, 5, 6, 0, 4, "", ""},
        // The secondary pages: none, game, moves in minutes.
        {T::Ply, 7, 0, 1, 0, "7", ""},
        {T::Time, 60, 0, 1, 0, "60", ""},
        {T::Game, 0, 30, 1, 1, "30", ""},
        {T::Tournament, 20, 60, 1, 2, "20", "60"},
        {T::None, 0, 0, 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        const SearchSettings s(TimeControl(c.type, c.value1, c.value2), c.secondary);
        // Type and secondary flag together name the row, since the same type appears once for each
        // dialog with a different expected page: Game is page 2 as primary and 1 as secondary.
        const std::string what = std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.secondary);
        EXPECT_EQ(s.radio, c.radio) << what;
        EXPECT_STREQ(s.text1, c.text1) << what;
        EXPECT_STREQ(s.text2, c.text2) << what;
    }
}

// The copies are unchecked, so both texts must fit the record's fields with their terminating
// null.
SearchSettings Record(int radio, const char* text1, const char* text2 = "")
{
    SearchSettings s;
    s.radio = radio;
    std::strcpy(s.text1, text1);
    std::strcpy(s.text2, text2);
    return s;
}

// The same page number means different types in the two dialogs: radio 2 is Game for the primary
// and Tournament for the secondary. Negative numbers do not all go the same way: -1 on the time
// page gives the upper limit 1000, while -5 on the game page gives the lower limit 10.
TEST(SearchSettings, ControlFromRecordWithTheDialogsLimits)
{
    struct Case {
        int radio;
        const char* text1;
        const char* text2;
        int secondary;
        T type;
        int value1, value2; // the values the type uses
    };
    const Case cases[] = {
        {0, "5", "", 0, T::Ply, 5, 0},
        {0, "0", "", 0, T::Ply, 2, 0},
        {0, "25", "", 0, T::Ply, 20, 0},
        {0, "-3", "", 0, T::Ply, 20, 0}, // unsigned comparison: a negative count is too large
        {0, "abc", "", 0, T::Ply, 2, 0}, // no number reads as 0
        {0, "12x", "", 0, T::Ply, 12, 0},
        {0, "99999999999999", "", 0, T::Ply, 20, 0},
        {1, "0", "", 0, T::Time, 1, 0},
        {1, "5000", "", 0, T::Time, 1000, 0},
        {1, "-1", "", 0, T::Time, 1000, 0},
        {1, "1000", "", 0, T::Time, 1000, 0},
        {2, "0", "", 0, T::Game, 0, 10},
        {2, "-5", "", 0, T::Game, 0, 10},
        {2, "600", "", 0, T::Game, 0, 500},
        {2, "45", "", 0, T::Game, 0, 45},
        {3, "0", "0", 0, T::Tournament, 10, 10},
        {3, "300", "900", 0, T::Tournament, 200, 500},
        {3, "40", "120", 0, T::Tournament, 40, 120},
        {4, "7", "8", 0, T::None, 0, 0},
        // Secondary pages 0, 1, 2 are none, game and moves in minutes.
        {0, "7", "", 1, T::None, 0, 0},
        {1, "30", "", 1, T::Game, 0, 30},
        {2, "20", "600", 1, T::Tournament, 20, 500},
    };
    for (const Case& c : cases) {
        // Starts as a Ply control with zeros, which no row expects, so a call that left it
        // untouched would fail on the type or the value.
        TimeControl tc(T::Ply, 0, 0);
        // Unusable text is no failure: "abc" still returns true and yields a control of 2 plies.
        EXPECT_TRUE(Record(c.radio, c.text1, c.text2).GetTimeControl(tc, c.secondary));
        const std::string what = std::to_string(c.radio) + " \"" + c.text1 + "\" \"" + c.text2 + "\" " +
                                 std::to_string(c.secondary);
        EXPECT_EQ(tc.GetType(), c.type) << what;
        const auto [v1, v2] = tc.GetValues();
        // Only values the type uses are compared; a None row checks the type alone.
        if (c.type == T::Ply || c.type == T::Time || c.type == T::Tournament) {
            EXPECT_EQ(v1, c.value1) << what;
        }
        if (c.type == T::Game || c.type == T::Tournament) {
            EXPECT_EQ(v2, c.value2) << what;
        }
    }
}

// Goes from control to texts and back on the primary pages. The values lie within the dialog's
// limits, with Game at its maximum of 500; a Ply of 25 would come back as 20.
TEST(SearchSettings, EveryControlSurvivesTheDialogUnchanged)
{
    const TimeControl controls[] = {{T::Ply, 10, 0}, {T::Time, 100, 0}, {T::Game, 0, 500}, {T::Tournament, 40, 120}};
    for (const TimeControl& c : controls) {
        TimeControl back;
        SearchSettings(c, 0).GetTimeControl(back, 0);
        EXPECT_EQ(back.GetType(), c.GetType());
        // A Game control carries its minutes in the second value, so the first is skipped;
        // Tournament passes through both checks.
        if (c.GetType() != T::Game) {
            EXPECT_EQ(back.GetValues().first, c.GetValues().first);
        }
        if (c.GetType() == T::Game || c.GetType() == T::Tournament) {
            EXPECT_EQ(back.GetValues().second, c.GetValues().second);
        }
    }
}

TEST(SearchSettings, TextsOfTwentyCharactersOrMoreAreNotTaken)
{
    // Nineteen characters and the terminating null take 20 bytes. The longer text is tried on top
    // of the accepted one, which must still be there afterwards.
    SearchSettings s = Record(0, "5");
    SearchSettings::TakeText(s.text1, "1234567890123456789"); // 19: taken
    EXPECT_STREQ(s.text1, "1234567890123456789");
    SearchSettings::TakeText(s.text1, "12345678901234567890"); // 20: kept
    EXPECT_STREQ(s.text1, "1234567890123456789");
}

TEST(SearchSettings, PresetsSetThePageAndTheNumber)
{
    struct Case {
        int result;
        T type;
        int value; // value1, or value2 for a game
    };
    // The preset of 1 ply stays 1 on the way back, although a typed 0 becomes 2.
    const Case cases[] = {{2000, T::Ply, 1}, {2001, T::Ply, 3}, {2002, T::Time, 100}, {2003, T::Game, 100}};
    for (const Case& c : cases) {
        // Starting on the tournament page with "40" means that both the page and the first text
        // must change for a row to pass.
        SearchSettings s = Record(3, "40", "120");
        CSearchDlg::ApplyPreset(c.result, s);
        EXPECT_STREQ(s.text2, "120") << c.result; // only the first text changes
        TimeControl tc;
        s.GetTimeControl(tc, 0);
        EXPECT_EQ(tc.GetType(), c.type) << c.result;
        // The preset's number goes into the first text even for a game, but comes out as the
        // control's second value: 2003 gives "100" and then 100 minutes.
        EXPECT_EQ(c.type == T::Game ? tc.GetValues().second : tc.GetValues().first, c.value) << c.result;
    }
    // Any other result (Escape, a missing layout) changes nothing.
    for (int result : {0, -1, 2004, 1999}) {
        // A fresh record for each result keeps one from hiding another's change; 1999 and 2004 are
        // the nearest neighbours of the valid 2000 to 2003.
        SearchSettings s = Record(3, "40", "120");
        CSearchDlg::ApplyPreset(result, s);
        EXPECT_EQ(s.radio, 3);
        EXPECT_STREQ(s.text1, "40");
    }
}

TEST(SearchSettings, PagesOfTheStoredTypes)
{
    // A stored "None" primary (radio 4) opens the first page, as does anything out of range.
    const int pages[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {7, 0}};
    // Each pair is a stored radio and the page it must open; 4 and -1 are the first values past
    // either end.
    for (const auto& p : pages)
        EXPECT_EQ(CSearchPageDlg::PageOf(p[0], CSearchDlg::PAGE_COUNT), p[1]) << p[0];
}

} // namespace
