#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat {

// Background music from a file (MP3, or anything the mixer reads), one track
// at a time. When a track stops, at its end or by Stop(), the stop handler
// runs on the UI thread through the poster given at construction (the audio
// callback never calls into the program directly). Without an audio device
// nothing plays and no notification comes.
class MusicPlayer {
public:
    using Poster = std::function<void(std::function<void()>)>;

    explicit MusicPlayer(Poster postToUi);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void SetStopHandler(std::function<void()> onStopped);

    bool Open(const std::string& path);
    void Close();
    bool Play();
    void Stop();
    bool IsPlaying() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace plat
