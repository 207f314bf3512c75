/*
 * Checks how a time limit stores its type and two values, how it is put into words, and how a
 * side's clock record builds on it. The first tests make a bare control and compare its type,
 * value pair and text, where the type decides which of the values the text shows. The SideTime
 * tests treat it as a control that also carries a period number, a period start and leftover
 * seconds, and check that swapping the control leaves those three alone. Each test builds its own
 * objects, so their order does not matter.
 */
#include "engine/TimeControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TimeControl, DefaultIsTwoPlies)
{
    TimeControl tc;
    EXPECT_EQ(tc.GetType(), TimeControlType::Ply);
    EXPECT_EQ(tc.GetValues(), std::make_pair(2, 0));
    EXPECT_EQ(tc.Image(), "2 ply");
}

TEST(TimeControl, ImagesByType)
{
    struct Case {
        TimeControlType type;
        int value1, value2;
        const char* text;
    };
    // The 99s sit in the value the text must leave out: Ply with 7 and 99 reads "7 ply", yet
    // GetValues still returns both. The lowest int is written as a subtraction because 2147483648
    // alone does not fit an int.
    const Case cases[] = {
        {TimeControlType::Ply, 7, 99, "7 ply"},
        {TimeControlType::Time, 60, 99, "60 seconds/move"},
        // A game control shows its minutes, which are value2.
        {TimeControlType::Game, 0, 30, "game in 30 minutes"},
        {TimeControlType::Tournament, 40, 120, "40 moves/120 minutes"},
        {TimeControlType::Tournament, -2147483647 - 1, -2147483647 - 1,
         "-2147483648 moves/-2147483648 minutes"},
        {TimeControlType::None, 1, 2, "no limit"},
    };
    for (const Case& c : cases) {
        TimeControl tc(c.type, c.value1, c.value2);
        EXPECT_EQ(tc.Image(), c.text) << c.text;
        EXPECT_EQ(tc.GetValues(), std::make_pair(c.value1, c.value2)) << c.text;
    }
}

TEST(TimeControl, EachImageIsATextOfItsOwn)
{
    const std::string first = TimeControl(TimeControlType::Ply, 3, 0).Image();
    const std::string second = TimeControl(TimeControlType::Time, 5, 0).Image();
    EXPECT_EQ(first, "3 ply");
    EXPECT_EQ(second, "5 seconds/move");
}

TEST(TimeControl, SetTypeKeepsValues)
{
    TimeControl tc(TimeControlType::Tournament, 40, 120);
    // Only the type changes, so the text now takes its minutes from the second value, 120, and the
    // 40 stays stored but unseen.
    tc.SetType(TimeControlType::Game);
    EXPECT_EQ(tc.GetType(), TimeControlType::Game);
    EXPECT_EQ(tc.GetValues(), std::make_pair(40, 120));
    EXPECT_EQ(tc.Image(), "game in 120 minutes");
}

TEST(SideTime, StartsAtTheFirstPeriod)
{
    SideTime byDefault;
    EXPECT_EQ(byDefault.GetType(), TimeControlType::Ply);
    EXPECT_EQ(byDefault.GetValues(), std::make_pair(2, 0));

    SideTime tournament(TimeControlType::Tournament, 40, 120);
    EXPECT_EQ(tournament.GetType(), TimeControlType::Tournament);
    EXPECT_EQ(tournament.GetValues(), std::make_pair(40, 120));

    for (const SideTime* st : {&byDefault, &tournament}) {
        EXPECT_EQ(st->GetPeriod(), 0);
        EXPECT_EQ(st->GetPeriodStart(), 0);
        EXPECT_EQ(st->GetCarriedSeconds(), 0);
    }
}

TEST(SideTime, NewPeriodReplacesOnlyTheControl)
{
    // What the game does when a side finishes the moves of its first period:
    // carry the time left, count the period, switch to the secondary control.
    SideTime st(TimeControlType::Tournament, 40, 120);
    st.SetCarriedSeconds(95);
    st.SetPeriod(1);
    st.SetPeriodStart(41);
    // Set last on purpose: a control change that reset the period or the carried seconds would
    // wipe the values stored just above.
    st.SetTimeControl(TimeControl(TimeControlType::Game, 0, 30));

    const TimeControl& control = st; // a SideTime reads as its control
    EXPECT_EQ(control.GetType(), TimeControlType::Game);
    EXPECT_EQ(control.GetValues(), std::make_pair(0, 30));
    EXPECT_EQ(control.Image(), "game in 30 minutes");
    EXPECT_EQ(st.GetPeriod(), 1);
    EXPECT_EQ(st.GetPeriodStart(), 41);
    EXPECT_EQ(st.GetCarriedSeconds(), 95);

    // Copies are independent values.
    SideTime copy = st;
    copy.SetCarriedSeconds(0);
    copy.SetTimeControl(TimeControl());
    EXPECT_EQ(st.GetCarriedSeconds(), 95);
    EXPECT_EQ(st.GetType(), TimeControlType::Game);
}

} // namespace
