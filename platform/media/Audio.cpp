/*
 * Opens the mixer on first use and plays wave images from memory, blocking the caller until the
 * sound ends.
 */
#include "platform/media/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace plat {
namespace {

// A failed Open also counts as done, so it is not retried and the program stays silent.
std::once_flag g_openOnce;
bool g_open = false;

void Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silent\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silent\n", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(4);
    g_open = true;
}

} // namespace

bool AudioAvailable()
{
    std::call_once(g_openOnce, Open);
    return g_open;
}

bool PlayWaveSync(const std::uint8_t* data, std::size_t size)
{
    // SDL takes the size as an int, hence the upper limit.
    if (!data || size == 0 || size > 0x7fffffff || !AudioAvailable())
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw)
        return false;
    // The 1 hands rw to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk)
        return false;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // The chunk must outlive its playback, so wait before freeing it.
        while (Mix_Playing(channel))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Mix_FreeChunk(chunk);
    return channel >= 0;
}

} // namespace plat
