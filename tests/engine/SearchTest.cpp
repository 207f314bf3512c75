/*
 * Checks the record of a search's results and the table of three slots that running searches
 * share. The slot tests take and return slots by hand through a probe instead of running a search.
 * The table belongs to the class, not to an object, so it lasts from one test to the next, and
 * each slot test must end with a count of 0 or the next one starts wrong.
 */
#include "engine/Search.h"
#include "engine/SearchStatistics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reaches the slot table the way a starting search does.
class SlotProbe : public Search {
public:
    using Search::GiveSlotBack;
    using Search::TakeSlot;
    int Slot() const { return index; }
    void SetControl(const TimeControl& tc) { time_control = tc; }
};

} // namespace

TEST(SearchStatistics, ClearMakesAFreshRecord)
{
    SearchStatistics stats;
    EXPECT_EQ(stats.state, SearchState::Normal);
    stats.state = SearchState::GivesMate;
    stats.value = 9999;
    // An early and a late entry are set, so a Clear that stopped partway through the line would
    // show.
    stats.best_line[0] = Move(Square(52), Square(36), Invalid);
    stats.best_line[19] = Move(Square(12), Square(28), Invalid);
    stats.elapsed = 4;
    stats.depth = 3;
    stats.depth_reached = 4;
    stats.moves_generated = 1000;
    stats.evaluations = 500;
    SearchStatistics copy = stats; // a value: the board view keeps copies
    stats.Clear();
    EXPECT_EQ(stats.state, SearchState::Normal);
    EXPECT_EQ(stats.value, 0);
    for (const Move& m : stats.best_line)
        EXPECT_TRUE(m.IsNull());
    EXPECT_EQ(stats.elapsed, 0);
    EXPECT_EQ(stats.depth, 0);
    EXPECT_EQ(stats.depth_reached, 0);
    EXPECT_EQ(stats.moves_generated, 0u);
    EXPECT_EQ(stats.evaluations, 0u);
    EXPECT_EQ(copy.value, 9999);
    EXPECT_EQ(copy.best_line[19], Move(Square(12), Square(28), Invalid));
}

TEST(Search, AFourthSearchAtOnceIsRefused)
{
    SlotProbe a, b, c, d;
    ASSERT_EQ(Search::GetSearchCount(), 0);
    EXPECT_TRUE(a.TakeSlot());
    EXPECT_TRUE(b.TakeSlot());
    EXPECT_TRUE(c.TakeSlot());
    EXPECT_EQ(a.Slot(), 0);
    EXPECT_EQ(c.Slot(), 2);
    EXPECT_EQ(Search::GetSearch(1), &b); // how the timer finds its search

    // A refusal must leave no trace: the index stays -1 and the count stays 3.
    EXPECT_FALSE(d.TakeSlot());
    EXPECT_EQ(d.Slot(), -1);
    EXPECT_EQ(Search::GetSearchCount(), 3);
    EXPECT_EQ(Search::GetSearch(3), nullptr);

    // A search already running cannot start again.
    EXPECT_FALSE(c.TakeSlot());

    c.GiveSlotBack();
    EXPECT_EQ(Search::GetSearch(2), nullptr);
    EXPECT_TRUE(d.TakeSlot());
    EXPECT_EQ(d.Slot(), 2);
    d.GiveSlotBack();
    b.GiveSlotBack();
    a.GiveSlotBack();
    EXPECT_EQ(Search::GetSearchCount(), 0);
}

TEST(Search, StopAndTheTimedControls)
{
    SlotProbe search;
    EXPECT_FALSE(search.IsAborted());
    search.Stop();
    EXPECT_TRUE(search.IsAborted());
    EXPECT_FALSE(search.IsTimed()); // the default control is 2 plies
    const TimeControlType timed[] = {TimeControlType::Time, TimeControlType::Game, TimeControlType::Tournament,
                                     TimeControlType::None};
    // None counts as timed too, although it sets no limit.
    for (TimeControlType type : timed) {
        search.SetControl(TimeControl(type, 5, 10));
        EXPECT_TRUE(search.IsTimed()) << static_cast<int>(type);
    }
}

TEST(Search, DestroyingARunningSearchFreesItsSlot)
{
    {
        // No GiveSlotBack follows, so only the destructor can free the slot.
        auto search = std::make_unique<SlotProbe>();
        ASSERT_TRUE(search->TakeSlot());
    }
    EXPECT_EQ(Search::GetSearchCount(), 0);
}

TEST(Search, ASearchEndingOutOfTurnLeavesAHoleReclaimedLater)
{
    SlotProbe inner;
    {
        auto outer = std::make_unique<SlotProbe>();
        ASSERT_TRUE(outer->TakeSlot());
        ASSERT_TRUE(inner.TakeSlot());
    } // the outer search is destroyed while the nested one still runs
    EXPECT_EQ(Search::GetSearch(0), nullptr);
    EXPECT_EQ(Search::GetSearch(1), &inner);
    // One search is left, yet the count is 2: it reaches up to the highest slot in use, hole
    // included. When slot 1 is given back, the empty slot 0 below it goes too, and the count drops
    // straight from 2 to 0.
    EXPECT_EQ(Search::GetSearchCount(), 2);
    inner.GiveSlotBack();
    EXPECT_EQ(Search::GetSearchCount(), 0);
}
