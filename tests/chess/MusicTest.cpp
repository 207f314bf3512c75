#include "tests/chess/FrameTestSupport.h"

#include "game/ChessApp.h"
#include "game/Options.h"
#include "platform/media/Audio.h"
#include "platform/media/MusicPlayer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

// A short track: the first bytes of a shipped one (a run of whole MPEG
// frames plays on its own), about 0.35 s per 4000 bytes.
void WriteTrack(const std::filesystem::path& path, std::size_t bytes)
{
    const char* root = std::getenv("CHESS_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/resources/music/evening.mp3", std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    ASSERT_EQ(static_cast<std::size_t>(in.gcount()), bytes);
    std::ofstream(path, std::ios::binary) << data;
}

// The main window plays the music of its options' folder.
class MusicTest : public FrameFixture<TestFrame> {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        if (!plat::AudioAvailable())
            GTEST_SKIP() << "no audio driver";
        m_options = std::make_unique<Options>(GetAppRegistry());
        m_options->m_flags[PREF_MP3_MUSIC] = 1;
        g_pOptions = m_options.get();
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        g_pOptions = nullptr;
        m_options.reset();
    }
    // Runs the loop until done() or for at most limit seconds.
    void RunUntil(const std::function<bool()>& done, double limit = 10)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done() && std::chrono::steady_clock::now() < end) {
            PumpPending();
            usleep(5000);
        }
    }

    std::unique_ptr<Options> m_options;
};

// A folder typed without its trailing separator still holds the music; at
// the end of each track another one starts, until "MP3 Music" is switched
// off, after which the stop that follows starts nothing.
TEST_F(MusicTest, ANextTrackFollowsUntilTheMusicIsSwitchedOff)
{
    std::filesystem::create_directories("tunes/inner");
    WriteTrack("tunes/one.mp3", 3000);
    WriteTrack("tunes/inner/two.MP3", 3000);
    m_options->m_folder = "tunes";
    Open();
    EXPECT_EQ(m_frame->GetMusicList().GetCount(), 2);
    EXPECT_EQ(m_frame->GetTracksStarted(), 1);
    RunUntil([&] { return m_frame->GetTracksStarted() >= 3; });
    EXPECT_GE(m_frame->GetTracksStarted(), 3);

    m_options->m_flags[PREF_MP3_MUSIC] = 0;
    m_frame->StopMusic();
    const int started = m_frame->GetTracksStarted();
    RunUntil([&] { return false; }, 0.5);
    EXPECT_EQ(m_frame->GetTracksStarted(), started);
    EXPECT_FALSE(m_frame->GetMusicPlayer()->IsPlaying());
}

TEST_F(MusicTest, FilesThatDoNotPlayAreTriedOnceThenTheMusicStops)
{
    std::filesystem::create_directories("broken");
    for (const char* name : {"broken/a.mp3", "broken/b.mp3", "broken/c.mp3"})
        std::ofstream(name) << "not music at all";
    m_options->m_folder = "broken\\";
    Open();
    EXPECT_EQ(m_frame->GetTracksStarted(), 0);
    EXPECT_EQ(m_frame->GetTracksRefused(), 3);
    m_frame->PlayRandomTrack();
    EXPECT_EQ(m_frame->GetTracksRefused(), 3);
    EXPECT_FALSE(m_frame->GetMusicPlayer()->IsPlaying());

    // Another folder is a fresh start.
    std::filesystem::create_directories("good");
    WriteTrack("good/one.mp3", 40000);
    m_frame->ReloadMusic("good/");
    EXPECT_EQ(m_frame->GetTracksStarted(), 1);
    EXPECT_TRUE(m_frame->GetMusicPlayer()->IsPlaying());
}

TEST_F(MusicTest, WithTheMusicOffNothingPlays)
{
    std::filesystem::create_directories("tunes");
    WriteTrack("tunes/one.mp3", 3000);
    m_options->m_folder = "tunes/";
    m_options->m_flags[PREF_MP3_MUSIC] = 0;
    Open();
    EXPECT_EQ(m_frame->GetTracksStarted(), 0);
    m_frame->OnMusicStopped();
    EXPECT_EQ(m_frame->GetTracksStarted(), 0);
}

// The sound-effects dialog closed with the music box off stops the music
// for good.
TEST_F(MusicTest, TheSoundEffectsDialogSwitchesTheMusicOff)
{
    std::filesystem::create_directories("tunes");
    WriteTrack("tunes/one.mp3", 40000);
    m_options->m_folder = "tunes/";
    Open();
    ASSERT_TRUE(m_frame->GetMusicPlayer()->IsPlaying());
    m_frame->Dialogs().m_soundFx = SoundFxAnswer{IDOK, 1, -1, 0, "tunes/"};
    m_frame->OnSoundFx();
    RunUntil([&] { return !m_frame->GetMusicPlayer()->IsPlaying(); });
    EXPECT_FALSE(m_frame->GetMusicPlayer()->IsPlaying());
    EXPECT_EQ(m_options->m_flags[PREF_MP3_MUSIC], 0);
    EXPECT_EQ(m_frame->GetTracksStarted(), 1);

    m_frame->Dialogs().m_soundFx = SoundFxAnswer{IDOK, 1, -1, 1, "tunes/"};
    m_frame->OnSoundFx();
    EXPECT_EQ(m_frame->GetTracksStarted(), 2);
    EXPECT_TRUE(m_frame->GetMusicPlayer()->IsPlaying());
}

} // namespace
