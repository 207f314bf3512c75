/*
 * Pulls pictures out of a media file through FFmpeg and decodes the sound along the way. Open
 * fills a fresh State and installs it only when the required steps have worked; SetSoundSink has
 * to follow it, since a new State has no sink. NextPicture then drives the decoding: it asks the
 * video decoder for a frame, reads a packet when there is none, and passes sound packets through
 * DrainSound and DeliverSound to the sink on the caller's thread. One frame and one packet are
 * reused throughout.
 */
#include "platform/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Damaged data makes the libraries complain at length; the player handles
// every failure itself, so only fatal messages are kept.
void QuietLibrariesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// The library's free functions take the pointer's address and null it; here that touches only the
// deleter's own parameter.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResamplerFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;

// A decoder for stream index of format, or null.
CodecPtr OpenDecoder(AVFormatContext* format, int index)
{
    const AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return nullptr;
    // One thread: decoding stays on the calling thread, and no frames are held back for parallel
    // work.
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    return context;
}

// Checked on each frame, as damaged data can change these values midway. The limits also bound the
// buffer that DeliverSound sizes from them.
bool UsableSoundFrame(const AVFrame* f)
{
    return f->nb_samples > 0 && f->nb_samples <= (1 << 20) && f->sample_rate > 0 && f->sample_rate <= 384000 &&
           f->ch_layout.nb_channels > 0 && f->ch_layout.nb_channels <= 16 &&
           av_get_sample_fmt_name(static_cast<AVSampleFormat>(f->format)) != nullptr;
}

} // namespace

struct VideoDecoder::State {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    CodecPtr video;
    CodecPtr sound;
    int videoIndex = -1;
    int soundIndex = -1;
    int width = 0;
    int height = 0;
    double frameDuration = 1.0 / 25;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    bool inputDone = false;
    bool videoDone = false;

    // Sound conversion, made for the input's layout, rate and sample format.
    PcmFormat pcm;
    SoundSink sink;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    AVChannelLayout resamplerLayout{};
    int resamplerRate = 0;
    int resamplerFormat = -1;
    std::vector<std::int16_t> converted;

    ~State() { av_channel_layout_uninit(&resamplerLayout); }

    bool ScalePicture(const AVFrame* f, Surface& picture);
    void DeliverSound(const AVFrame* f);
    void DrainSound();
    void Feed(AVCodecContext* codec, const AVPacket* packet);
};

bool VideoDecoder::State::ScalePicture(const AVFrame* f, Surface& picture)
{
    // The frame's own size can differ from the one found by Open, so it is checked again. The
    // output stays width x height, and the scaler makes up the difference.
    if (f->width <= 0 || f->height <= 0 || f->width > MAX_SIZE || f->height > MAX_SIZE || !f->data[0] ||
        !av_pix_fmt_desc_get(static_cast<AVPixelFormat>(f->format)))
        return false;
    // sws_getCachedContext returns the old context when the parameters match, else frees it and
    // makes a new one. So release() gives up ownership first: with get(), a returned old context
    // would be freed by reset() while still needed.
    scaler.reset(sws_getCachedContext(scaler.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                      width, height, AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler)
        return false;
    // A borrowed surface is replaced by an owned one even when its size fits, so the picture is
    // not written into pixels that belong to someone else.
    if (picture.Width() != width || picture.Height() != height || !picture.OwnsPixels())
        picture.Create(width, height);
    // BGR0 bytes are the little-endian 0x00RRGGBB of the surface.
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(picture.Pixels()), nullptr, nullptr, nullptr};
    int dstStride[4] = {picture.Pitch() * 4, 0, 0, 0};
    return sws_scale(scaler.get(), f->data, f->linesize, 0, f->height, dst, dstStride) > 0;
}

void VideoDecoder::State::DeliverSound(const AVFrame* f)
{
    if (!sink || !UsableSoundFrame(f))
        return;
    // The output settings are not compared here, which is why SetSoundSink drops the resampler. A
    // failure below leaves it null, so the next frame tries again.
    if (!resampler || av_channel_layout_compare(&resamplerLayout, &f->ch_layout) != 0 ||
        resamplerRate != f->sample_rate || resamplerFormat != f->format) {
        resampler.reset();
        av_channel_layout_uninit(&resamplerLayout);
        resamplerFormat = -1;
        if (av_channel_layout_copy(&resamplerLayout, &f->ch_layout) < 0)
            return;
        AVChannelLayout out{};
        av_channel_layout_default(&out, pcm.channels);
        SwrContext* s = nullptr;
        const int made = swr_alloc_set_opts2(&s, &out, AV_SAMPLE_FMT_S16, pcm.rate, &resamplerLayout,
                                             static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        if (made < 0 || !s || swr_init(s) < 0) {
            swr_free(&s);
            return;
        }
        resampler.reset(s);
        resamplerRate = f->sample_rate;
        resamplerFormat = f->format;
    }
    // An upper bound, which also counts samples the resampler still holds from earlier calls.
    const int capacity = swr_get_out_samples(resampler.get(), f->nb_samples);
    if (capacity <= 0)
        return;
    // Capacity counts frames, the vector single samples: 2048 frames in stereo need 4096 entries.
    converted.resize(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(pcm.channels));
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(converted.data());
    // Can give fewer frames than capacity, so the sink gets the returned count and not the
    // vector's size. Input held back here comes out with a later frame.
    const int frames = swr_convert(resampler.get(), &out, capacity, const_cast<const std::uint8_t**>(f->extended_data),
                                   f->nb_samples);
    if (frames > 0)
        sink(converted.data(), static_cast<std::size_t>(frames));
}

void VideoDecoder::State::DrainSound()
{
    if (!sound)
        return;
    // Taking out the waiting frames leaves the decoder ready for its next packet. The shared frame
    // is free here, because NextPicture only gets this far when the video decoder had no picture
    // to give.
    while (avcodec_receive_frame(sound.get(), frame.get()) == 0) {
        DeliverSound(frame.get());
        av_frame_unref(frame.get());
    }
}

void VideoDecoder::State::Feed(AVCodecContext* codec, const AVPacket* p)
{
    // A packet the decoder refuses is damaged: it is dropped.
    (void)avcodec_send_packet(codec, p);
}

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path)
{
    QuietLibrariesOnce();
    // The previous file is closed before anything can fail, so after a false return IsOpen is
    // false too.
    m_state.reset();
    auto s = std::make_unique<State>();
    if (!s->frame || !s->packet)
        return false;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0)
        return false;
    // From here on the State owns the file and closes it on each early return.
    s->format.reset(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return false;
    s->videoIndex = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->videoIndex < 0)
        return false;
    s->video = OpenDecoder(raw, s->videoIndex);
    if (!s->video)
        return false;
    s->width = s->video->width;
    s->height = s->video->height;
    if (s->width <= 0 || s->height <= 0 || s->width > MAX_SIZE || s->height > MAX_SIZE)
        return false;
    const AVRational rate = av_guess_frame_rate(raw, raw->streams[s->videoIndex], nullptr);
    // The duration is the inverse of the rate: 30000/1001 gives about 0.0334 s. A rate of 240
    // would give 1/240 and is held at 1/120; one picture in two seconds is held at 1.
    if (rate.num > 0 && rate.den > 0)
        s->frameDuration = std::clamp(static_cast<double>(rate.den) / rate.num, 1.0 / 120, 1.0);

    // Passing the video index prefers a sound stream that belongs with that video. Sound is
    // optional: without a stream or a working decoder the file still opens, and HasSound is false.
    s->soundIndex = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, s->videoIndex, nullptr, 0);
    if (s->soundIndex >= 0) {
        s->sound = OpenDecoder(raw, s->soundIndex);
        if (!s->sound)
            s->soundIndex = -1;
    }
    m_state = std::move(s);
    return true;
}

bool VideoDecoder::IsOpen() const { return m_state != nullptr; }
int VideoDecoder::Width() const { return m_state ? m_state->width : 0; }
int VideoDecoder::Height() const { return m_state ? m_state->height : 0; }
double VideoDecoder::FrameDuration() const { return m_state ? m_state->frameDuration : 1.0 / 25; }
bool VideoDecoder::HasSound() const { return m_state && m_state->sound; }

void VideoDecoder::SetSoundSink(PcmFormat format, SoundSink sink)
{
    if (!m_state)
        return;
    m_state->pcm.rate = std::clamp(format.rate, 1000, 384000);
    m_state->pcm.channels = std::clamp(format.channels, 1, 8);
    m_state->sink = std::move(sink);
    // The old resampler was built for the previous rate and channel count; the next sound frame
    // builds one for the new format.
    m_state->resampler.reset();
}

VideoDecoder::Result VideoDecoder::NextPicture(Surface& picture)
{
    if (!m_state)
        return Result::End;
    State& s = *m_state;
    while (!s.videoDone) {
        // Decoded pictures are taken before more input is read, since one packet may yield none or
        // several. EAGAIN means that the decoder is ready for another packet.
        const int got = avcodec_receive_frame(s.video.get(), s.frame.get());
        if (got == 0) {
            const bool shown = s.ScalePicture(s.frame.get(), picture);
            av_frame_unref(s.frame.get());
            if (shown)
                return Result::Picture;
            continue; // a picture that cannot be shown is skipped
        }
        if (got != AVERROR(EAGAIN)) {
            // Drained after the end of the input, or broken beyond use.
            s.videoDone = true;
            break;
        }
        // A decoder that still asks for input after the end would otherwise keep this loop turning
        // forever.
        if (s.inputDone) {
            s.videoDone = true;
            break;
        }
        if (av_read_frame(s.format.get(), s.packet.get()) < 0) {
            // The end of the file, or a read error: what was read plays out.
            s.inputDone = true;
            // A null packet starts draining: the decoder gives out the pictures it was holding
            // back, then reports the end, which sets videoDone above.
            s.Feed(s.video.get(), nullptr);
            if (s.sound) {
                s.Feed(s.sound.get(), nullptr);
                s.DrainSound();
            }
            continue;
        }
        if (s.packet->stream_index == s.videoIndex) {
            s.Feed(s.video.get(), s.packet.get());
        } else if (s.packet->stream_index == s.soundIndex && s.sound) {
            s.Feed(s.sound.get(), s.packet.get());
            s.DrainSound();
        }
        // Packets of other streams get here too; their data must be released before the packet is
        // reused.
        av_packet_unref(s.packet.get());
    }
    return Result::End;
}

} // namespace plat
