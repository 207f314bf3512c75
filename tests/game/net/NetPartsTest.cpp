// The small parts of the network side: reading the server's player list,
// and retiring what a running handler may still use.

#include "game/NetRetire.h"
#include "game/PlayerListText.h"
#include "net/NetSocket.h"
#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerListText, LinesAreReadWholeWithoutTheOwnLine)
{
    const std::string longName(80, 'n');
    struct {
        std::string text;
        const char* own;
        std::vector<CString> lines;
    } const cases[] = {
        {"Al(0) 1\nBob(2) 0\n", "Al", {"Bob(2) 0"}},
        // A line without "(" has an empty name: kept, unless the own name is empty.
        {"nameless\nBob(2) 0\n", "Al", {"nameless", "Bob(2) 0"}},
        {"nameless\nBob(2) 0\n", "", {"Bob(2) 0"}},
        // Empty lines are skipped; a missing last line feed is fine.
        {"\n\nBob(2) 0", "Al", {"Bob(2) 0"}},
        // A long name is one player, not several.
        {longName + "(1) 1\nAl(0) 1\n", "Al", {CString(longName + "(1) 1")}},
        // The name is the text before the last "(".
        {"Al (x)(3) 1\n", "Al (x)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPlayerLines(c.text, c.own), c.lines) << c.text;
    EXPECT_EQ(PlayerLineName("Max (the) best(2) 0"), CString("Max (the) best"));
    EXPECT_EQ(PlayerLineName("plain"), CString());
}

TEST(NetRetire, WhatAHandlerRetiresIsDeletedOnlyAfterTheOutermostHandler)
{
    EventLoop& loop = EventLoop::ForThisThread();
    int deleted = 0;
    {
        CNetHandlerScope outer;
        {
            CNetHandlerScope inner;
            RetireAfterHandlers([&] { ++deleted; });
            loop.RunOnce(0); // a box inside the handler runs the loop
            EXPECT_EQ(deleted, 0);
        }
        loop.RunOnce(0);
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(CNetHandlerScope::Depth(), 1);
    }
    // Then once the loop's dispatch is over.
    EXPECT_EQ(deleted, 0);
    loop.RunOnce(0);
    EXPECT_EQ(deleted, 1);
    loop.RunOnce(0);
    EXPECT_EQ(deleted, 1);
}

TEST(NetRetire, ARetiredConnectionIsUnhookedAtOnce)
{
    auto* socket = new CNetSocket(nullptr);
    CNetSocket* field = socket;
    {
        CNetHandlerScope scope;
        RetireConnection(field);
        EXPECT_EQ(field, nullptr);
        EXPECT_EQ(socket->m_pDialog, nullptr);
        EXPECT_EQ(socket->m_pDocument, nullptr);
        EXPECT_FALSE(socket->IsOpen());
        RetireConnection(field); // nothing more to do
    }
    EventLoop::ForThisThread().RunOnce(0); // deleted here; ASan tells otherwise
}

} // namespace
