#pragma once

#include "platform/base/WinTypes.h"
#include "platform/media/WorkerThread.h"

#include <cstdint>
#include <functional>
#include <span>

namespace plat {

// Thread message asking the sound thread to play a WAVE; wParam is its id.
constexpr UINT TM_PLAYWAVE = 100;

// The program's sound thread: TM_PLAYWAVE requests are played one after the
// other, each to its end, on a worker thread of their own, so the user
// interface never waits for a sound. A request whose id has no WAVE, or
// whose data does not decode, is skipped; with no audio device every request
// is skipped and nothing is shown. Destroying the object ends the thread
// after the sound being played.
class SoundThread {
public:
    // The bytes of the WAVE with an id; empty when there is none. Called on the sound thread.
    using WaveLookup = std::function<std::span<const std::uint8_t>(UINT waveId)>;
    // Called on the sound thread after each request (tests and diagnostics).
    using PlayedHook = std::function<void(UINT waveId, bool played)>;

    explicit SoundThread(WaveLookup lookup, PlayedHook played = nullptr);
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    bool Start();
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Any thread: queues TM_PLAYWAVE with the id.
    bool PlaySoundAsync(UINT waveId);
    WorkerThread& Thread() { return m_thread; }

private:
    int Run(WorkerThread& self);

    WaveLookup m_lookup;
    PlayedHook m_played;
    WorkerThread m_thread;
};

} // namespace plat
