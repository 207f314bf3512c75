#pragma once

#include "platform/media/VideoDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

// The sound of a playing video, mixed into the program's one sound device on
// top of whatever else plays there (the music, the game's sounds). The
// caller queues decoded sound in Format(); the device takes it from the
// queue as it plays. Only the most recently started one is heard.
class VideoSound {
public:
    VideoSound();
    ~VideoSound();
    VideoSound(const VideoSound&) = delete;
    VideoSound& operator=(const VideoSound&) = delete;

    // Joins the device; false (and silence) without a device whose samples
    // are signed 16-bit.
    bool Start();
    // Leaves the device; what is still queued is dropped.
    void Stop();
    bool IsStarted() const;

    PcmFormat Format() const;
    // At most MAX_QUEUED_SECONDS are kept; sound beyond that is dropped.
    void Queue(const std::int16_t* samples, std::size_t frames);
    double QueuedSeconds() const;

    static constexpr double MAX_QUEUED_SECONDS = 10.0;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace plat
