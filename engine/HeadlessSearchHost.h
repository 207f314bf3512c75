#pragma once

#include "engine/SearchHost.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// A search host without windows, for the command-line tools and the tests:
// a message queue of its own, the search timers driven from the pump, and
// either the system clock or a fake one that moves on by pumping, so that
// timed searches run the same on every machine.
class HeadlessSearchHost : public SearchHost {
public:
    // From now on the clock is fake: it reads `start` and moves one second
    // on every pumpsPerSecond-th pumped message.
    void UseFakeClock(std::time_t start, int pumpsPerSecond);

    // Messages for the pump, taken first in, first out, before any timer.
    void PostCommand(std::function<void()> command);
    void PostDestroy();
    void PostSystemClose();

    void SetUsedSeconds(Color side, int seconds) { m_used[side] = seconds; }
    void SetRandomizeMoves(bool on) { m_randomize = on; }
    void SetPositionHistory(const PositionHistory* history) { m_history = history; }
    void RefuseTimers(bool refuse) { m_refuseTimers = refuse; }

    // What the search did.
    long Pumps() const { return m_pumps; }
    int ClockTicks() const { return m_ticks; }
    // The pump count at each clock tick.
    const std::vector<long>& TickPumps() const { return m_tickPumps; }
    int ClosesPosted() const { return m_closes; }
    // Every quit posted, with the number of searches running at that moment.
    struct PostedQuit {
        int code;
        int runningSearches;
    };
    const std::vector<PostedQuit>& QuitsPosted() const { return m_quits; }
    int WaitingMessages() const { return static_cast<int>(m_queue.size()); }
    const std::vector<std::uintptr_t>& TimerIdsSet() const { return m_timerIdsSet; }
    int RunningTimers() const { return static_cast<int>(m_timers.size()); }
    const std::vector<std::string>& MessageBoxes() const { return m_boxes; }
    const std::vector<int>& SoundsPlayed() const { return m_sounds; }

    Pumped PumpMessage(int& quitCode) override;
    void PostCloseToMainWindow() override { ++m_closes; }
    // Queues the quit too, so that a search running further out takes it.
    void PostQuit(int exitCode) override;
    bool SetTimer(void* window, std::uintptr_t id, unsigned milliseconds, TimerProc proc) override;
    void KillTimer(void* window, std::uintptr_t id) override;
    void ShowMessageBox(void* /*window*/, const char* text) override { m_boxes.emplace_back(text); }
    std::time_t Now() override;
    void OnClockTick() override;
    int GetUsedSeconds(Color side) override { return m_used[side]; }
    bool GetRandomizeMoves() override { return m_randomize; }
    const PositionHistory* GetPositionHistory() override { return m_history; }
    void PlaySoundAsync(int waveId) override { m_sounds.push_back(waveId); }

private:
    struct Message {
        Pumped kind;
        int code;
        std::function<void()> command;
    };
    struct Timer {
        void* window;
        std::uintptr_t id;
        std::int64_t period; // milliseconds
        std::int64_t due;    // on the clock of NowMilliseconds
        TimerProc proc;
    };
    std::int64_t NowMilliseconds() const;

    std::deque<Message> m_queue;
    std::vector<Timer> m_timers;
    bool m_fakeClock = false;
    std::time_t m_fakeStart = 0;
    int m_pumpsPerSecond = 1;
    long m_pumps = 0;
    long m_fakePumps = 0; // pumps since the fake clock started
    int m_ticks = 0;
    std::vector<long> m_tickPumps;
    int m_closes = 0;
    std::vector<PostedQuit> m_quits;
    std::vector<std::uintptr_t> m_timerIdsSet;
    std::vector<std::string> m_boxes;
    std::vector<int> m_sounds;
    int m_used[2] = {0, 0};
    bool m_randomize = false;
    bool m_refuseTimers = false;
    const PositionHistory* m_history = nullptr;
};
