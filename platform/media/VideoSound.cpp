/*
 * Adds a video's sound to the mixer's output. Queue appends samples to a buffer, MixIn takes them
 * off on the audio thread, and the state's mutex guards the buffer between the two. Start must
 * come first: it reads the device's format, which Format reports and in which Queue expects its
 * samples. Since a later Start on another object takes the hook over, Stop removes it only if this
 * object still owns it.
 */
#include "platform/media/VideoSound.h"

#include "platform/media/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace plat {

struct VideoSound::State {
    mutable std::mutex mutex;
    std::deque<std::int16_t> queue; // interleaved samples
    PcmFormat format;
    bool started = false;
};

namespace {

// The mixer has one post-mix hook for the whole program; the sound that was
// started last owns it. Its callback runs on the audio thread with the
// device locked, and setting the hook takes the same lock.
std::mutex g_ownerMutex;
VideoSound::State* g_owner = nullptr;

void MixIn(void* udata, Uint8* stream, int length)
{
    auto* state = static_cast<VideoSound::State*>(udata);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    std::lock_guard<std::mutex> lock(state->mutex);
    // When the queue runs short, the rest of the stream keeps the mixer's own output.
    const std::size_t n = std::min(count, state->queue.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Summed as int and then clipped: 30000 + 10000 gives 32767 instead of wrapping to a
        // negative sample.
        const int sum = out[i] + state->queue[i];
        out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
    state->queue.erase(state->queue.begin(), state->queue.begin() + static_cast<std::ptrdiff_t>(n));
}

} // namespace

VideoSound::VideoSound() : m_state(std::make_shared<State>()) {}

VideoSound::~VideoSound() { Stop(); }

bool VideoSound::Start()
{
    if (m_state->started)
        return true;
    if (!AudioAvailable())
        return false;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // MixIn adds 16-bit samples in native byte order, so a device in another format is refused.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1 || channels > 8 ||
        rate <= 0)
        return false;
    m_state->format = PcmFormat{rate, channels};
    {
        std::lock_guard<std::mutex> lock(g_ownerMutex);
        g_owner = m_state.get();
        Mix_SetPostMix(MixIn, m_state.get());
    }
    m_state->started = true;
    return true;
}

void VideoSound::Stop()
{
    if (!m_state->started)
        return;
    {
        std::lock_guard<std::mutex> lock(g_ownerMutex);
        if (g_owner == m_state.get()) {
            // Once this returns the callback no longer runs with our state.
            Mix_SetPostMix(nullptr, nullptr);
            g_owner = nullptr;
        }
    }
    m_state->started = false;
    // Taken only after the hook call. The callback locks this mutex while the device is locked, so
    // holding it around Mix_SetPostMix could deadlock.
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->queue.clear();
}

bool VideoSound::IsStarted() const { return m_state->started; }

PcmFormat VideoSound::Format() const { return m_state->format; }

void VideoSound::Queue(const std::int16_t* samples, std::size_t frames)
{
    if (!m_state->started || !samples)
        return;
    const std::size_t channels = static_cast<std::size_t>(m_state->format.channels);
    const std::size_t limit =
        static_cast<std::size_t>(MAX_QUEUED_SECONDS * m_state->format.rate) * channels;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const std::size_t room = limit > m_state->queue.size() ? limit - m_state->queue.size() : 0;
    // Whole frames only, or the channels would be shifted from then on: with room for 5 samples in
    // stereo, 4 are taken. What does not fit is dropped.
    const std::size_t n = std::min(frames * channels, room - room % channels);
    m_state->queue.insert(m_state->queue.end(), samples, samples + n);
}

double VideoSound::QueuedSeconds() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const double perSecond = static_cast<double>(m_state->format.rate) * m_state->format.channels;
    return perSecond > 0 ? static_cast<double>(m_state->queue.size()) / perSecond : 0.0;
}

} // namespace plat
