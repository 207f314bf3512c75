/*
 * Pins down how the engine's Array grows, shrinks and copies, and that LogEntry owns its text,
 * alone and as an Array element. Array's constructor takes a count and a flag: with 1 the count is
 * the starting size, with 0 it only reserves room. Capacities are compared as exact numbers, so a
 * changed growth rule fails here even when the contents stay right.
 */
#include "engine/Array.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(Array, GrowthSequence)
{
    Array<int> lazy(0, 1);
    EXPECT_EQ(lazy.GetCapacity(), 0u);
    EXPECT_EQ(lazy.GetData(), nullptr);
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 40; ++i) {
        lazy.Add(i);
        if (capacities.empty() || capacities.back() != lazy.GetCapacity())
            capacities.push_back(lazy.GetCapacity());
    }
    // Each growth adds 10 plus a tenth of the old capacity, rounded down: 0 to 10, 10 + 10 + 1 =
    // 21, 21 + 10 + 2 = 33, 33 + 10 + 3 = 46.
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{10, 21, 33, 46}));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(lazy[i], i);

    Array<int> small(0, 0);
    EXPECT_EQ(small.GetCapacity(), 10u);
    small.Add(5);
    EXPECT_EQ(small.GetSize(), 1u);
    EXPECT_EQ(small.GetCapacity(), 10u);
    for (int i = 0; i < 10; ++i)
        small.Add(i);
    EXPECT_EQ(small.GetCapacity(), 21u);

    Array<int> reserved(100, 0);
    std::vector<std::uint32_t> seq{reserved.GetCapacity()};
    for (int i = 0; i < 192; ++i) {
        reserved.Add(i);
        if (seq.back() != reserved.GetCapacity())
            seq.push_back(reserved.GetCapacity());
    }
    // The same rule from 100: 100 + 10 + 10 = 120, then 120 + 10 + 12 = 142. The last capacity,
    // 192, holds the 192 elements exactly.
    EXPECT_EQ(seq, (std::vector<std::uint32_t>{100, 120, 142, 166, 192}));
    for (int i = 0; i < 192; ++i)
        ASSERT_EQ(reserved[i], i);
}

TEST(Array, ShrinkingKeepsTheStorage)
{
    Array<int> a(0, 1);
    for (int i = 0; i < 10; ++i)
        a.Add(i);
    const int* storage = a.GetData();
    a.SetSize(0);
    EXPECT_EQ(a.GetCapacity(), 10u);
    for (int i = 0; i < 10; ++i)
        a.Add(100 + i);
    // The same pointer shows that refilling up to the old capacity allocated nothing.
    EXPECT_EQ(a.GetData(), storage);
    EXPECT_EQ(a[9], 109);
    // Filled construction.
    Array<int> filled(5, 1);
    EXPECT_EQ(filled.GetSize(), 5u);
    EXPECT_EQ(filled[4], 0);
}

TEST(Array, CopiesAreDeep)
{
    Array<int> a(0, 1);
    for (int i = 0; i < 12; ++i)
        a.Add(i);
    Array<int> b = a;
    b[0] = 99;
    EXPECT_EQ(a[0], 0);
    EXPECT_NE(a.GetData(), b.GetData());
    Array<int> c(0, 1);
    c = a;
    EXPECT_EQ(c.GetSize(), 12u);
    EXPECT_EQ(c[11], 11);
    // Self-assignment must not give up the elements before they are copied.
    c = c;
    EXPECT_EQ(c[11], 11);
    Array<int> empty(0, 1);
    c = empty;
    EXPECT_EQ(c.GetSize(), 0u);
}

TEST(Array, AddingAnElementOfTheArrayItselfSurvivesTheGrowth)
{
    Array<std::string> a(0, 1);
    // Forty characters exceed the usual inline buffer of std::string, so a reference left dangling
    // by the growth would read freed memory.
    for (int i = 0; i < 10; ++i)
        a.Add(std::string(40, static_cast<char>('a' + i)));
    ASSERT_EQ(a.GetSize(), a.GetCapacity()); // the next Add reallocates
    a.Add(a[3]);
    ASSERT_EQ(a.GetSize(), 11u);
    EXPECT_EQ(a[10], std::string(40, 'd'));
    EXPECT_EQ(a[3], std::string(40, 'd'));
}

TEST(LogEntry, OwnsACopyOfItsText)
{
    char text[] = "e4";
    LogEntry entry(MoveWithUndo(), text);
    text[0] = 'd';
    EXPECT_STREQ(entry.GetText(), "e4");

    LogEntry copy(entry);
    EXPECT_STREQ(copy.GetText(), "e4");
    EXPECT_NE(copy.GetText(), entry.GetText());

    LogEntry& self = entry;
    entry = self;
    EXPECT_STREQ(entry.GetText(), "e4");

    LogEntry other(MoveWithUndo(), "Nf3");
    other = entry;
    EXPECT_STREQ(other.GetText(), "e4");

    // Entries without text copy as entries without text.
    LogEntry none;
    EXPECT_EQ(none.GetText(), nullptr);
    LogEntry noneCopy(none);
    EXPECT_EQ(noneCopy.GetText(), nullptr);
    other = none;
    EXPECT_EQ(other.GetText(), nullptr);

    // In an engine array.
    Array<LogEntry> log(0, 1);
    // 25 entries pass the capacities 10 and 21, so earlier entries have to survive being carried
    // over to new storage.
    for (int i = 0; i < 25; ++i)
        log.Add(entry);
    EXPECT_STREQ(log[24].GetText(), "e4");
}
