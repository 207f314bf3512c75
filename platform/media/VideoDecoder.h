#pragma once

#include "platform/gfx/Surface.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {

// Sound as the sound device takes it: signed 16-bit samples of all channels
// interleaved, at rate frames a second.
struct PcmFormat {
    int rate = 44100;
    int channels = 2;
};

// Reads a video file of any format and codec the system's media libraries
// decode, one picture at a time, at whatever pace the caller asks. The
// sound met on the way is converted and handed to the sound sink. Damaged
// data never does more than end the video early: a picture that does not
// decode is skipped, and reading stops at the first read error.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The largest picture accepted, in each direction.
    static constexpr int MAX_SIZE = 4096;

    // False when the file cannot be read, holds no video stream, its
    // decoder cannot start or its picture size is unusable.
    bool Open(const std::string& path);
    bool IsOpen() const;

    int Width() const;
    int Height() const;
    // Seconds each picture stays up, from the stream's frame rate (1/25
    // when it has none), kept between 1/120 and 1.
    double FrameDuration() const;
    bool HasSound() const;

    using SoundSink = std::function<void(const std::int16_t* samples, std::size_t frames)>;
    // Sound decoded from now on goes to sink in format; without a sink it is skipped.
    void SetSoundSink(PcmFormat format, SoundSink sink);

    enum class Result {
        Picture, // the next picture is in the surface
        End,     // no picture is left
    };
    // Decodes up to the next picture and writes it, scaled to Width x Height,
    // into picture (made that size when it is not), 0x00RRGGBB pixels.
    Result NextPicture(Surface& picture);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace plat
