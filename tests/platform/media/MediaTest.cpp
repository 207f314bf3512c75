/*
 * Tests the worker thread, blocking wave playback, the music player and the sound thread with
 * tones computed in memory. Tests that need to hear a tone skip themselves when there is no audio
 * driver; the refusal, message-order and id tests run without one. What another thread records is
 * read under a mutex, or after the block that owns the thread has closed. The containers and
 * callback targets are therefore declared before the object that uses them, so that they outlive
 * it.
 */
#include "platform/media/Audio.h"
#include "platform/media/MusicPlayer.h"
#include "platform/media/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The low byte goes first, as WAVE files require: Put32 of 22050 (0x5622) appends 22 56 00 00 in
// hex.
void Put16(std::vector<std::uint8_t>& v, unsigned x) { v.push_back(x & 0xFF); v.push_back((x >> 8) & 0xFF); }
void Put32(std::vector<std::uint8_t>& v, unsigned x) { Put16(v, x & 0xFFFF); Put16(v, x >> 16); }

// A mono 16-bit WAVE file image holding a short sine tone.
std::vector<std::uint8_t> Tone(double seconds, double hz)
{
    const unsigned rate = 22050;
    // The cast drops a fraction of a sample: 0.15 s gives 3307 samples, so 6614 data bytes and a
    // file of 6658 bytes.
    const unsigned samples = static_cast<unsigned>(rate * seconds);
    std::vector<std::uint8_t> v;
    for (char c : std::string("RIFF")) v.push_back(c);
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus two bytes a
    // sample.
    Put32(v, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) v.push_back(c);
    Put32(v, 16);
    // Format 1 is plain PCM; the second 1 is the channel count. With one 16-bit channel a frame is
    // 2 bytes, hence the byte rate of rate * 2 below.
    Put16(v, 1);
    Put16(v, 1);
    Put32(v, rate);
    Put32(v, rate * 2);
    Put16(v, 2);
    Put16(v, 16);
    for (char c : std::string("data")) v.push_back(c);
    Put32(v, samples * 2);
    // The value passes through int because converting a negative double straight to unsigned is
    // undefined. The mask then keeps the two's complement low word: -8000 is stored as 0xE0C0.
    for (unsigned i = 0; i < samples; ++i)
        Put16(v, static_cast<unsigned>(static_cast<int>(8000 * std::sin(i * hz * 6.2831853 / rate))) & 0xFFFF);
    return v;
}

} // namespace

TEST(WorkerThread, MessagesArriveInOrderAndQuitEndsTheProcedure)
{
    std::vector<WPARAM> seen;
    {
        plat::WorkerThread t;
        ASSERT_TRUE(t.Start([&](plat::WorkerThread& self) {
            for (;;) {
                plat::ThreadMessage m;
                // The queue is drained before the thread waits, and after waking it is looked at
                // again rather than assuming that a message is there.
                if (!self.PeekMessage(m)) {
                    self.WaitMessage();
                    continue;
                }
                if (m.message == plat::WorkerThread::kQuit) return 1;
                seen.push_back(m.wParam);
            }
        }));
        // Values start at 1, so the entry at index i must be i + 1; a lost, doubled or swapped
        // message shows up as a mismatch.
        for (WPARAM i = 1; i <= 50; ++i) t.PostThreadMessage(100, i, 0);
    } // joins after the quit message
    ASSERT_EQ(seen.size(), 50u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i + 1);
}

TEST(Audio, SoundsPlayOneAfterTheOtherToTheEnd)
{
    if (!plat::AudioAvailable()) GTEST_SKIP() << "no audio driver";
    auto a = Tone(0.15, 440), b = Tone(0.10, 660);
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
    std::vector<bool> ok;
    {
        plat::WorkerThread t;
        t.Start([&](plat::WorkerThread& self) {
            for (;;) {
                plat::ThreadMessage m;
                if (!self.PeekMessage(m)) { self.WaitMessage(); continue; }
                if (m.message == plat::WorkerThread::kQuit) return 1;
                // wParam chooses the tone: 1 is the 150 ms one, anything else the 100 ms one.
                const auto& wave = m.wParam == 1 ? a : b;
                auto start = Clock::now();
                // The result is stored before the span, so once two spans are confirmed below,
                // ok[0] and ok[1] are there to index.
                ok.push_back(plat::PlayWaveSync(wave.data(), wave.size()));
                spans.emplace_back(start, Clock::now());
            }
        });
        t.PostThreadMessage(100, 1, 0);
        t.PostThreadMessage(100, 2, 0);
    }
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(ok[0] && ok[1]);
    EXPECT_LE(spans[0].second, spans[1].first); // no overlap
    // Each play lasts about as long as its sound: it returns at the sound's
    // end, not when the sound has merely started. (A lower bound only: a busy
    // machine makes a play longer, never shorter.)
    using std::chrono::milliseconds;
    // Both bounds are 80 percent of the tone's length, which leaves room for coarse timing at the
    // edges.
    EXPECT_GE(spans[0].second - spans[0].first, milliseconds(120)); // a 150 ms tone
    EXPECT_GE(spans[1].second - spans[1].first, milliseconds(80));  // a 100 ms tone
}

TEST(Audio, GarbageIsRefusedQuietly)
{
    // At 100 bytes the junk is longer than the 44-byte header Tone writes, so it has to be refused
    // for its content and not for being short.
    std::vector<std::uint8_t> junk(100, 0x5A);
    EXPECT_FALSE(plat::PlayWaveSync(junk.data(), junk.size()));
    EXPECT_FALSE(plat::PlayWaveSync(nullptr, 0));
}

TEST(MusicPlayer, EndOfTrackIsReportedOnTheUiSide)
{
    if (!plat::AudioAvailable()) GTEST_SKIP() << "no audio driver";
    auto path = std::filesystem::temp_directory_path() / "chess-music-test.wav";
    {
        auto wave = Tone(0.2, 330);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the player opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
    }
    std::mutex mu;
    std::condition_variable cv;
    std::deque<std::function<void()>> ui;
    // The poster only queues the function. Nothing runs until the test calls it, which lets the
    // test play the part of the user-interface thread.
    plat::MusicPlayer player([&](std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mu);
        ui.push_back(std::move(fn));
        cv.notify_one();
    });
    int stops = 0;
    player.SetStopHandler([&] { ++stops; });
    ASSERT_TRUE(player.Open(path.string()));
    ASSERT_TRUE(player.Play());
    std::unique_lock<std::mutex> lock(mu);
    // The predicate is checked before waiting, so a track that ended before the lock was taken is
    // not missed.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !ui.empty(); }));
    auto fn = std::move(ui.front());
    ui.pop_front();
    // Unlocked before the call: should the function post again, the poster would lock mu, which
    // this thread would still be holding.
    lock.unlock();
    fn();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Open("/nonexistent/track.mp3"));
    std::filesystem::remove(path);
}

#include "platform/app/UiPoster.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

namespace {

// The end of a track reaches the program's own message loop: the stop
// handler runs on the user-interface thread while GetMessage waits.
TEST(MusicPlayer, EndOfTrackArrivesThroughTheUiLoop)
{
    if (!plat::AudioAvailable()) GTEST_SKIP() << "no audio driver";
    auto path = std::filesystem::temp_directory_path() / "chess-music-loop-test.wav";
    {
        auto wave = Tone(0.15, 440);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), wave.size());
    }
    const auto uiThread = std::this_thread::get_id();
    bool onUiThread = false;
    int stops = 0;
    plat::MusicPlayer player(plat::UiPoster());
    player.SetStopHandler([&] {
        ++stops;
        onUiThread = std::this_thread::get_id() == uiThread;
        // The quit code tells who ended the loop: 0 from the stop handler, 1 from the guard's
        // timer.
        PostQuitMessage(0);
    });
    ASSERT_TRUE(player.Open(path.string()));
    ASSERT_TRUE(player.Play());
    // A window's timer ends the loop should the notification never come.
    class Guard : public CWnd {
    public:
        void OnTimer(UINT_PTR) override { PostQuitMessage(1); }
    } guard;
    ASSERT_TRUE(guard.Create("guard", WS_POPUP, CRect(0, 0, 1, 1), nullptr));
    // Twenty seconds against a 0.15 s tone, so the timer wins only if the notification is really
    // lost.
    guard.SetTimer(1, 20000);
    EXPECT_EQ(plat::RunMessageLoop(), 0);
    guard.DestroyWindow();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(onUiThread);
    std::filesystem::remove(path);
}

} // namespace

#include "platform/media/SoundThread.h"

namespace {

// Requests play in order, one after the other, and unknown ids are skipped.
TEST(SoundThread, RequestsPlayInOrderWithoutOverlap)
{
    if (!plat::AudioAvailable()) GTEST_SKIP() << "no audio driver";
    const auto low = Tone(0.12, 330), high = Tone(0.08, 880);
    using Clock = std::chrono::steady_clock;
    std::mutex mu;
    std::vector<std::pair<UINT, bool>> done;
    std::vector<Clock::time_point> lookedUp, finished;
    {
        // The first callback returns a view and not a copy, so low and high are declared outside
        // and outlive the sound thread. An empty span means an unknown id, which the second
        // callback still reports, with played false.
        plat::SoundThread sound(
            [&](UINT id) -> std::span<const std::uint8_t> {
                std::lock_guard<std::mutex> lock(mu);
                lookedUp.push_back(Clock::now());
                if (id == 1) return {low.data(), low.size()};
                if (id == 2) return {high.data(), high.size()};
                return {};
            },
            [&](UINT id, bool played) {
                std::lock_guard<std::mutex> lock(mu);
                done.emplace_back(id, played);
                finished.push_back(Clock::now());
            });
        ASSERT_TRUE(sound.Start());
        EXPECT_TRUE(sound.PlaySoundAsync(1));
        EXPECT_TRUE(sound.PlaySoundAsync(99));
        EXPECT_TRUE(sound.PlaySoundAsync(2));
        // Wait for all three through the hook rather than the clock.
        for (int i = 0; i < 2000; ++i) {
            {
                // The lock has its own block so that it is released before the sleep; the
                // callbacks need mu to make progress. The loop gives up after 2000 rounds of 5 ms,
                // about 10 seconds, and the size check then fails.
                std::lock_guard<std::mutex> lock(mu);
                if (done.size() == 3) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[0], std::make_pair(UINT(1), true));
    EXPECT_EQ(done[1], std::make_pair(UINT(99), false));
    EXPECT_EQ(done[2], std::make_pair(UINT(2), true));
    // Each sound starts only after the one before it has finished.
    EXPECT_LE(finished[0], lookedUp[1]);
    EXPECT_LE(finished[1], lookedUp[2]);
}

TEST(SoundThread, RequestsBeforeStartAreRefused)
{
    plat::SoundThread sound([](UINT) { return std::span<const std::uint8_t>(); });
    EXPECT_FALSE(sound.PlaySoundAsync(1));
}

} // namespace

namespace {

// Only the low 16 bits of a request name the WAVE.
TEST(SoundThread, TheRequestsLowWordIsTheWaveId)
{
    std::mutex mu;
    std::condition_variable cv;
    std::vector<UINT> asked;
    {
        plat::SoundThread sound(
            [&](UINT id) {
                std::lock_guard<std::mutex> lock(mu);
                asked.push_back(id);
                cv.notify_one();
                return std::span<const std::uint8_t>();
            });
        ASSERT_TRUE(sound.Start());
        // 0x10000 | 997 is 66533; cut to its low word it must reach the lookup as 997.
        EXPECT_TRUE(sound.PlaySoundAsync(0x10000 | 997));
        EXPECT_TRUE(sound.PlaySoundAsync(800));
        // Declared after sound, so it is destroyed first and gives up mu before the sound thread
        // is taken down; a lookup still running could otherwise never finish.
        std::unique_lock<std::mutex> lock(mu);
        cv.wait(lock, [&] { return asked.size() == 2; });
    }
    EXPECT_EQ(asked, (std::vector<UINT>{997, 800}));
}

} // namespace
