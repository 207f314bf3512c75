// Decoding video files: the fixture's pictures and sound, files that are no
// video, and damaged copies of the fixture, which must never do more than
// end the video early.

#include "platform/media/VideoDecoder.h"
#include "tests/platform/media/VideoTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

struct Decoded {
    int pictures = 0;
    std::size_t soundFrames = 0;
};

// Decodes every picture of an open decoder (at most limit).
Decoded DecodeAll(plat::VideoDecoder& decoder, int limit = 100000)
{
    Decoded d;
    decoder.SetSoundSink(plat::PcmFormat{44100, 2}, [&](const std::int16_t*, std::size_t frames) { d.soundFrames += frames; });
    plat::Surface picture;
    while (d.pictures < limit && decoder.NextPicture(picture) == plat::VideoDecoder::Result::Picture) {
        EXPECT_EQ(picture.Width(), decoder.Width());
        EXPECT_EQ(picture.Height(), decoder.Height());
        ++d.pictures;
    }
    return d;
}

class VideoDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("video-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(VideoDecoderTest, TheFixturePlaysItsTenPicturesAndItsSound)
{
    plat::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(videotest::FixturePath()));
    EXPECT_EQ(decoder.Width(), videotest::FIXTURE_WIDTH);
    EXPECT_EQ(decoder.Height(), videotest::FIXTURE_HEIGHT);
    EXPECT_DOUBLE_EQ(decoder.FrameDuration(), 0.1);
    EXPECT_TRUE(decoder.HasSound());

    std::size_t soundFrames = 0;
    decoder.SetSoundSink(plat::PcmFormat{44100, 2}, [&](const std::int16_t* samples, std::size_t frames) {
        ASSERT_NE(samples, nullptr);
        soundFrames += frames;
    });
    plat::Surface picture;
    int pictures = 0;
    while (decoder.NextPicture(picture) == plat::VideoDecoder::Result::Picture) {
        ++pictures;
        // The test pattern is bright bars, not a black picture.
        std::uint32_t brightest = 0;
        for (int x = 0; x < picture.Width(); ++x)
            brightest = std::max(brightest, picture.GetPixel(x, picture.Height() / 2) & 0xFF);
        EXPECT_GT(brightest, 150u) << pictures;
    }
    EXPECT_EQ(pictures, videotest::FIXTURE_PICTURES);
    // One second of sound at 44100 frames a second, give or take the codec's edges.
    EXPECT_GT(soundFrames, 40000u);
    EXPECT_LT(soundFrames, 50000u);
    // Past the end it stays at the end.
    EXPECT_EQ(decoder.NextPicture(picture), plat::VideoDecoder::Result::End);
}

TEST_F(VideoDecoderTest, FilesThatAreNoVideoDoNotOpen)
{
    std::FILE* text = std::fopen(Path("notes.avi").c_str(), "wb");
    std::fputs("face AVIFACE 0 0\r\nthis is no video\r\n", text);
    std::fclose(text);
    std::fclose(std::fopen(Path("empty.avi").c_str(), "wb"));
    for (const std::string& path : {Path("notes.avi"), Path("empty.avi"), Path("missing.avi"), m_dir.string()}) {
        plat::VideoDecoder decoder;
        EXPECT_FALSE(decoder.Open(path)) << path;
        EXPECT_FALSE(decoder.IsOpen());
        plat::Surface picture;
        EXPECT_EQ(decoder.NextPicture(picture), plat::VideoDecoder::Result::End);
    }
}

TEST_F(VideoDecoderTest, TruncatedCopiesEndEarly)
{
    const std::vector<char> whole = videotest::FixtureBytes();
    ASSERT_FALSE(whole.empty());
    for (std::size_t length = 0; length < whole.size(); length += 97) {
        videotest::WriteBytes(Path("cut.mkv"), std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        plat::VideoDecoder decoder;
        if (decoder.Open(Path("cut.mkv"))) {
            EXPECT_LE(DecodeAll(decoder).pictures, videotest::FIXTURE_PICTURES) << length;
        }
    }
}

TEST_F(VideoDecoderTest, DamagedCopiesNeverCrash)
{
    const std::vector<char> whole = videotest::FixtureBytes();
    ASSERT_FALSE(whole.empty());
    std::mt19937 random(16);
    int opened = 0;
    int played = 0;
    const int copies = 300;
    for (int i = 0; i < copies; ++i) {
        std::vector<char> damaged = whole;
        // One to eight bytes replaced; every tenth copy with a whole run of
        // noise, which hits the headers' sizes and counts.
        const int bytes = i % 10 == 9 ? 64 : 1 + static_cast<int>(random() % 8);
        const std::size_t start = random() % damaged.size();
        for (int b = 0; b < bytes; ++b) {
            const std::size_t at = i % 10 == 9 ? (start + static_cast<std::size_t>(b)) % damaged.size()
                                               : random() % damaged.size();
            damaged[at] = static_cast<char>(random());
        }
        videotest::WriteBytes(Path("damaged.mkv"), damaged);
        plat::VideoDecoder decoder;
        if (!decoder.Open(Path("damaged.mkv")))
            continue;
        ++opened;
        ASSERT_GT(decoder.Width(), 0);
        ASSERT_LE(decoder.Width(), plat::VideoDecoder::MAX_SIZE);
        const Decoded d = DecodeAll(decoder, 10000);
        if (d.pictures > 0)
            ++played;
    }
    // Most single-byte damages still leave a playable video.
    std::printf("damaged copies: %d of %d opened, %d showed pictures\n", opened, copies, played);
    EXPECT_GT(played, copies / 2);
}

} // namespace
