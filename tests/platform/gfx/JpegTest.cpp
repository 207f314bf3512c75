#include "platform/gfx/JpegDecoder.h"
#include "platform/gfx/JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Jpeg, FourComponentPicturesDecodeAsColourAndAlpha)
{
    // One pixel colour (200, 100, 50) with alpha 128, over a 8x8 picture.
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 100;
        rgba[i + 2] = 50;
        rgba[i + 3] = 128;
    }
    std::vector<std::uint8_t> file;
    // The 32 is the row stride in bytes, 8 pixels of 4 components.
    ASSERT_TRUE(plat::EncodeJpeg(rgba.data(), 8, 8, 32, 4, 100, file));
    plat::JpegInfo info;
    ASSERT_TRUE(plat::ReadJpegInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.components, 4);
    std::vector<std::uint8_t> out(8 * 8 * 4);
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), plat::JpegLayout::Rgba, out.data(), 32));
    const int expected[] = {200, 100, 50, 128};
    // Index 4 * 9 is the pixel at (1, 1). JPEG is lossy, so even a flat picture gets a tolerance
    // of 2.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(out[4 * 9 + c], expected[c], 2) << c;
    // The three-channel layout refuses them.
    EXPECT_FALSE(plat::DecodeJpeg(file.data(), file.size(), plat::JpegLayout::Bgr, out.data(), 32));
}

TEST(Jpeg, DamagedInputFailsCleanly)
{
    std::vector<std::uint8_t> grey(16 * 16, 77);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(plat::EncodeJpeg(grey.data(), 16, 16, 16, 1, 90, file));
    plat::JpegInfo info;
    EXPECT_FALSE(plat::ReadJpegInfo(file.data(), 3, info));
    EXPECT_FALSE(plat::ReadJpegInfo(nullptr, 100, info));
    // The picture's rows, then a guard zone that no decode may touch.
    constexpr std::size_t PICTURE = 16 * 16 * 3;
    constexpr std::size_t GUARD = 4096;
    constexpr std::uint8_t MARK = 0xA5;
    std::vector<std::uint8_t> out(PICTURE + GUARD, MARK);
    auto guardIntact = [&] {
        for (std::size_t i = PICTURE; i < out.size(); ++i)
            if (out[i] != MARK)
                return false;
        return true;
    };
    EXPECT_FALSE(plat::DecodeJpeg(file.data(), file.size(), plat::JpegLayout::Bgr, out.data(), 16)); // stride too small
    EXPECT_TRUE(guardIntact());
    // The whole file decodes to its grey.
    ASSERT_TRUE(plat::DecodeJpeg(file.data(), file.size(), plat::JpegLayout::Bgr, out.data(), 48));
    for (std::size_t i = 0; i < PICTURE; ++i)
        ASSERT_NEAR(out[i], 77, 2) << i;
    EXPECT_TRUE(guardIntact());
    // Truncated and scribbled files: no crash, and whatever they give stays
    // in the picture's rows. A file cut inside its headers never decodes.
    for (std::size_t cut = 4; cut < file.size(); cut += 7) {
        const bool decoded = plat::DecodeJpeg(file.data(), cut, plat::JpegLayout::Bgr, out.data(), 48);
        if (cut < 20) {
            EXPECT_FALSE(decoded) << cut;
        }
        EXPECT_TRUE(guardIntact()) << "cut at " << cut;
    }
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bad = file;
        for (int k = 0; k < 4; ++k)
            bad[static_cast<std::size_t>(std::rand()) % bad.size()] = static_cast<std::uint8_t>(std::rand());
        if (plat::ReadJpegInfo(bad.data(), bad.size(), info) && info.width <= 16 && info.height <= 16)
            plat::DecodeJpeg(bad.data(), bad.size(), plat::JpegLayout::Bgr, out.data(), 48);
        EXPECT_TRUE(guardIntact()) << "round " << round;
    }
}
