#include "platform/media/SoundThread.h"

#include "platform/media/Audio.h"

namespace plat {

SoundThread::SoundThread(WaveLookup lookup, PlayedHook played) : m_lookup(std::move(lookup)), m_played(std::move(played))
{
}

// The worker thread joins in its own destructor, after the quit message; the
// members it uses are declared before it and so still alive then.
SoundThread::~SoundThread() = default;

bool SoundThread::Start()
{
    if (m_thread.IsRunning())
        return true;
    return m_thread.Start([this](WorkerThread& self) { return Run(self); });
}

bool SoundThread::PlaySoundAsync(UINT waveId)
{
    return m_thread.IsRunning() && m_thread.PostThreadMessage(TM_PLAYWAVE, waveId, 0);
}

int SoundThread::Run(WorkerThread& self)
{
    for (;;) {
        ThreadMessage m;
        if (!self.PeekMessage(m)) {
            self.WaitMessage();
            continue;
        }
        if (m.message == WorkerThread::kQuit)
            return 0;
        if (m.message != TM_PLAYWAVE)
            continue;
        const UINT id = static_cast<UINT>(m.wParam);
        const std::span<const std::uint8_t> wave = m_lookup ? m_lookup(id) : std::span<const std::uint8_t>();
        const bool played = !wave.empty() && PlayWaveSync(wave.data(), wave.size());
        if (m_played)
            m_played(id, played);
    }
}

} // namespace plat
