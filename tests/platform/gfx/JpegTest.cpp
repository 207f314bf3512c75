/*
 * Checks the JPEG encoder and decoder against each other in memory, first with a four-component
 * picture and then with damaged files. The damaged inputs are made from a valid encoded file, and
 * apart from a few calls that must fail, the decoder only has to survive them within the output
 * buffer.
 */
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
    std::vector<std::uint8_t> out(16 * 16 * 3);
    // A row of 16 pixels in three channels needs 48 bytes, so 16 is refused.
    EXPECT_FALSE(plat::DecodeJpeg(file.data(), file.size(), plat::JpegLayout::Bgr, out.data(), 16)); // stride too small
    // Truncated and scribbled files must not crash; whatever they give stays in the buffer.
    for (std::size_t cut = 4; cut < file.size(); cut += 7)
        plat::DecodeJpeg(file.data(), cut, plat::JpegLayout::Bgr, out.data(), 48);
    // A fixed seed makes the C library repeat the same damage on each run, so a failure can be
    // reproduced.
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bad = file;
        for (int k = 0; k < 4; ++k)
            bad[static_cast<std::size_t>(std::rand()) % bad.size()] = static_cast<std::uint8_t>(std::rand());
        // Damage can change the size in the header. The buffer holds only 16x16 pixels at a stride
        // of 48, so a larger claimed picture must not be decoded into it.
        if (plat::ReadJpegInfo(bad.data(), bad.size(), info) && info.width <= 16 && info.height <= 16)
            plat::DecodeJpeg(bad.data(), bad.size(), plat::JpegLayout::Bgr, out.data(), 48);
    }
}
