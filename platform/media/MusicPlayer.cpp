/*
 * Plays one music file through the mixer's single music channel and reports its end through the
 * poster. The finish hook carries no context, so a global weak reference names the player to
 * notify. The hook only posts; the playing flag and the stop handler are touched later, in the
 * posted function.
 */
#include "platform/media/MusicPlayer.h"

#include "platform/media/Audio.h"

#include <SDL_mixer.h>

#include <mutex>

namespace plat {

// Shared rather than held in the player, so that the hook can keep it alive while posting.
struct MusicPlayer::State {
    Poster post;
    std::function<void()> onStopped;
    Mix_Music* music = nullptr;
    bool playing = false;
};

namespace {

// The mixer has one music channel and one finish hook for the whole program;
// the player that last started a track owns it.
std::mutex g_hookMutex;
std::weak_ptr<MusicPlayer::State> g_owner;

void OnMusicFinished()
{
    std::shared_ptr<MusicPlayer::State> state;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        state = g_owner.lock();
    }
    if (!state || !state->post)
        return;
    // A weak reference, so a notification still queued when the player is destroyed does nothing.
    std::weak_ptr<MusicPlayer::State> weak = state;
    state->post([weak] {
        if (auto s = weak.lock()) {
            s->playing = false;
            if (s->onStopped)
                s->onStopped();
        }
    });
}

} // namespace

MusicPlayer::MusicPlayer(Poster postToUi) : m_state(std::make_shared<State>())
{
    m_state->post = std::move(postToUi);
}

MusicPlayer::~MusicPlayer()
{
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        if (g_owner.lock() == m_state)
            g_owner.reset();
    }
    Close();
}

void MusicPlayer::SetStopHandler(std::function<void()> onStopped) { m_state->onStopped = std::move(onStopped); }

bool MusicPlayer::Open(const std::string& path)
{
    // The old track goes first, so a failed Open leaves the player without one.
    Close();
    if (!AudioAvailable())
        return false;
    m_state->music = Mix_LoadMUS(path.c_str());
    return m_state->music != nullptr;
}

void MusicPlayer::Close()
{
    if (!m_state->music)
        return;
    if (m_state->playing) {
        // Halting runs the finish hook; detach first so that closing is silent.
        {
            std::lock_guard<std::mutex> lock(g_hookMutex);
            if (g_owner.lock() == m_state)
                g_owner.reset();
        }
        // Called with the mutex released: the hook locks it too, and it is not recursive.
        Mix_HaltMusic();
        m_state->playing = false;
    }
    Mix_FreeMusic(m_state->music);
    m_state->music = nullptr;
}

bool MusicPlayer::Play()
{
    if (!m_state->music)
        return false;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        // Set before playback starts, so that even a very short track finds its owner when it
        // ends.
        g_owner = m_state;
    }
    Mix_HookMusicFinished(OnMusicFinished);
    if (Mix_PlayMusic(m_state->music, 1) != 0)
        return false;
    m_state->playing = true;
    return true;
}

void MusicPlayer::Stop()
{
    // The playing flag is left alone here; IsPlaying can stay true until the posted function has
    // run.
    if (m_state->music && m_state->playing)
        Mix_HaltMusic(); // the finish hook reports the stop
}

bool MusicPlayer::IsPlaying() const { return m_state->playing; }

} // namespace plat
