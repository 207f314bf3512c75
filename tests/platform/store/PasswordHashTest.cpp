/*
 * Checks the stored form of a password and the worker that computes it on other threads. The first
 * two tests take the plain functions: a hashed field is recognised by its exact shape, and a field
 * of another shape is compared as clear text. The worker tests hand jobs to threads whose answers
 * are posted to an EventLoop, so callbacks run only while the test turns that loop with RunOnce.
 */
#include "platform/store/PasswordHash.h"

#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using plat::CheckPassword;
using plat::HashPassword;
using plat::IsPasswordHash;

TEST(PasswordHash, HashIsSaltedChecksAndHoldsNoSeparators)
{
    const std::string a = HashPassword("secret");
    const std::string b = HashPassword("secret");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(a.rfind("$A2$2$19456$", 0), 0u) << a;
    EXPECT_NE(a, b); // per-hash salt
    // Account lines such as "a=1=p\r\n" split at "=" and end at CR LF, so a field kept in one must
    // hold none of these.
    EXPECT_EQ(a.find_first_of("=\r\n"), std::string::npos);
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_TRUE(CheckPassword("secret", a));
    EXPECT_TRUE(CheckPassword("secret", b));
    EXPECT_FALSE(CheckPassword("Secret", a));
    EXPECT_FALSE(CheckPassword("", a));
    EXPECT_TRUE(CheckPassword("", HashPassword("")));
}

TEST(PasswordHash, FieldsThatDoNotParseStrictlyAreClearPasswords)
{
    const std::string good = HashPassword("pw");
    const std::string tail = good.substr(good.find('$', 12)); // "$<salt>$<hash>"
    const std::vector<std::string> notHashes = {
        "", "pw", "$A2$", "$argon2id$v=19$m=19456,t=2,p=1$abc$def",
        "$A2$2$19456" + tail + "$",          // extra field
        "$A2$2$19456" + tail + "=",          // padding
        "$A2$02$19456" + tail,               // leading zero
        "$A2$99$19456" + tail,               // too many passes
        "$A2$2$99999999" + tail,             // too much memory
        "$A2$2$4" + tail,                    // too little memory
        good.substr(0, good.size() - 1),     // short hash
        "$A2$2$19456$" + std::string(22, '*') + tail.substr(23),
    };
    for (const auto& f : notHashes) {
        EXPECT_FALSE(IsPasswordHash(f)) << f;
    }
    // A clear field compares as it stands.
    EXPECT_TRUE(CheckPassword("pw", "pw"));
    // The clear comparison trims nothing, and a mere prefix does not pass either.
    EXPECT_FALSE(CheckPassword("pw", "pw "));
    EXPECT_FALSE(CheckPassword("p", "pw"));
    EXPECT_TRUE(CheckPassword("", ""));
}

TEST(PasswordWorker, ResultsComeBackOnTheLoopThreadInOrder)
{
    // Declared before the worker so that it is destroyed after it: the posting lambda keeps a
    // reference to the loop.
    EventLoop loop;
    plat::PasswordWorker worker([&loop](std::function<void()> f) { loop.Post(std::move(f)); });
    std::vector<std::string> order;
    std::string field;
    const auto self = std::this_thread::get_id();
    worker.Hash("pw", [&](std::string f) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        field = f;
        order.push_back("hash");
        worker.Check("pw", field, [&](bool ok) { order.push_back(ok ? "ok" : "bad"); });
        worker.Check("nope", field, [&](bool ok) { order.push_back(ok ? "ok" : "bad"); });
    });
    // One hash and the two checks queued from its callback make three entries; leaving earlier
    // would let callbacks outlive the locals they capture.
    while (order.size() < 3)
        loop.RunOnce(-1);
    EXPECT_EQ(order, (std::vector<std::string>{"hash", "ok", "bad"}));
    EXPECT_TRUE(IsPasswordHash(field));
}

TEST(PasswordWorker, APoolAnswersEveryJobOnTheLoopThreadAndKeepsIdleWorkForLast)
{
    EventLoop loop;
    plat::PasswordWorker pool([&loop](std::function<void()> f) { loop.Post(std::move(f)); }, 4);
    EXPECT_EQ(pool.GetThreadCount(), 4u);
    const auto self = std::this_thread::get_id();
    // Sized up front because hashes may finish in a different order; each callback fills the slot
    // of its own i, captured by value.
    std::vector<std::string> fields(8);
    int hashed = 0;
    std::vector<std::string> order;
    for (int i = 0; i < 8; ++i)
        pool.Hash("pw" + std::to_string(i), [&, i](std::string f) {
            EXPECT_EQ(std::this_thread::get_id(), self);
            fields[static_cast<std::size_t>(i)] = f;
            // Needs no lock, since the callbacks run on the loop's thread.
            ++hashed;
            order.push_back("hash");
        });
    pool.HashWhenIdle("idle", [&](std::string) { order.push_back("idle"); });
    while (order.size() < 9)
        loop.RunOnce(-1);
    EXPECT_EQ(hashed, 8);
    // The idle job is taken after the last regular one; with four threads at
    // most three of those may still be running then.
    const auto idleAt = std::find(order.begin(), order.end(), "idle") - order.begin();
    // Eight hashes less three still running leaves at least five entries before "idle".
    EXPECT_GE(idleAt, 5);

    int checked = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string& f = fields[static_cast<std::size_t>(i)];
        // Sixteen expected answers add 1 each; a single unexpected one adds 100, overshooting 16
        // and ending the wait with a failure.
        pool.Check("pw" + std::to_string(i), f, [&](bool ok) { checked += ok ? 1 : 100; });
        pool.Check("wrong", f, [&](bool ok) { checked += ok ? 100 : 1; });
    }
    while (checked < 16)
        loop.RunOnce(-1);
    EXPECT_EQ(checked, 16);
}

TEST(PasswordWorker, ThreadsForCoresIsOneToTheLimit)
{
    const unsigned n = plat::PasswordWorker::ThreadsForCores(8);
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 8u);
    EXPECT_EQ(plat::PasswordWorker::ThreadsForCores(1), 1u);
    // A limit of zero still yields one thread.
    EXPECT_EQ(plat::PasswordWorker::ThreadsForCores(0), 1u);
}
