#include "platform/gfx/CDC.h"
#include "platform/gfx/JpegEncoder.h"
#include "platform/res/Resources.h"
#include "toolkit/JpegImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A picture with detail, so the decoder has real work: wood-like rings
// plus noise of the given amplitude. Colour (3) or grey (1) channels.
std::vector<std::uint8_t> MakeJpeg(int w, int h, int channels, unsigned seed, int noise = 24)
{
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * channels);
    unsigned r = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            r = r * 1103515245u + 12345u;
            const double ring = std::sin(std::hypot(x - w / 2.0, y - h / 3.0) / 5.0);
            const int v = static_cast<int>(128 + 80 * ring) + static_cast<int>((r >> 16) % (noise + 1)) - noise / 2;
            std::uint8_t* p = raw.data() + (static_cast<std::size_t>(y) * w + x) * channels;
            for (int c = 0; c < channels; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(v + c * 20, 0, 255));
        }
    std::vector<std::uint8_t> out;
    plat::EncodeJpeg(raw.data(), w, h, w * channels, channels, 90, out);
    return out;
}

// Embeds a picture under type "jpeg".
void Embed(const char* name, std::vector<std::uint8_t> bytes)
{
    struct Held {
        std::vector<std::uint8_t> bytes;
        plat::EmbeddedResource entry;
    };
    static std::vector<std::unique_ptr<Held>> held;
    auto h = std::make_unique<Held>();
    h->bytes = std::move(bytes);
    h->entry = {"JPEG", name, h->bytes.data(), h->bytes.size()};
    plat::RegisterEmbeddedResources(&h->entry, 1);
    held.push_back(std::move(h));
}

void SetUpPictures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Embed("FACE800", MakeJpeg(800, 600, 3, 1, 6));
    Embed("NOISY800", MakeJpeg(800, 600, 3, 1, 24));
    Embed("BOARD1024", MakeJpeg(1024, 768, 3, 2));
    Embed("PIECE", MakeJpeg(64, 96, 3, 3));
    Embed("PIECE_M", MakeJpeg(64, 96, 1, 4));
    Embed("REFL", MakeJpeg(64, 96, 3, 5));
    Embed("REFL_M", MakeJpeg(64, 96, 1, 6));
    Embed("SHADOW_M", MakeJpeg(96, 48, 1, 7));
}

// A face-like picture (about the size of the real ones at quality 90) and a
// noisy one that is about three times larger.
void BM_DecodeJpeg800x600(benchmark::State& state)
{
    SetUpPictures();
    const char* name = state.range(0) ? "noisy800" : "face800";
    CJpegImage img;
    for (auto _ : state) {
        img.LoadFromResource(name);
        benchmark::DoNotOptimize(img.GetPixels());
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    state.counters["jpeg_bytes"] = static_cast<double>(plat::FindProgramResource("jpeg", name)->size());
}
BENCHMARK(BM_DecodeJpeg800x600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AlphaBlendSprite(benchmark::State& state)
{
    SetUpPictures();
    const bool stretch = state.range(0) != 0;
    CJpegImage sprite;
    sprite.LoadWithAlpha("piece", "piece_m", 255);
    plat::Surface screen(1024, 768);
    CDC dc(screen, CPoint(), screen.Bounds());
    const CRect dest = stretch ? CRect(100, 100, 100 + 80, 100 + 120) : CRect(100, 100, 164, 196);
    for (auto _ : state) {
        sprite.AlphaDraw(&dc, dest, CRect(0, 0, 64, 96), 255);
        benchmark::ClobberMemory();
    }
    state.SetLabel(stretch ? "64x96 stretched to 80x120" : "64x96 1:1");
}
BENCHMARK(BM_AlphaBlendSprite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole 1024x768 board frame as the board view composes it: the board
// picture, then for 32 pieces a reflection and a shadow clipped to the board
// outline, then the piece; all into a window context whose visible area is
// the frame less a covering popup.
void BM_FullBoardFrame(benchmark::State& state)
{
    SetUpPictures();
    CJpegImage board;
    board.LoadFromResource("board1024");
    CJpegImage piece;
    piece.LoadWithAlpha("piece", "piece_m", 255);
    CJpegImage reflection;
    reflection.LoadWithAlpha("refl", "refl_m", 100);
    CJpegImage shadow;
    shadow.LoadMask("shadow_m", 110, nullptr, TRUE);

    plat::Surface screen(1024, 768);
    CRgn visible;
    visible.CreateRectRgn(0, 0, 1024, 768);
    CRgn popup;
    popup.CreateRectRgn(700, 20, 1000, 200);
    visible.CombineRgn(&visible, &popup, RGN_DIFF);
    CDC dc(screen, CPoint(), visible);
    const CPoint outline[] = {{212, 120}, {812, 120}, {980, 720}, {44, 720}, {212, 120}};
    CRgn boardRgn;
    boardRgn.CreatePolygonRgn(outline, 5, ALTERNATE);

    std::vector<CPoint> squares;
    for (int i = 0; i < 32; ++i) {
        const int row = i / 8 + (i >= 16 ? 4 : 0);
        squares.emplace_back(240 + (i % 8) * 70 + row * 4, 150 + row * 70);
    }
    for (auto _ : state) {
        board.DrawWhole(&dc, SRCCOPY);
        for (const CPoint& p : squares) {
            dc.SelectClipRgn(&boardRgn);
            reflection.AlphaDrawFull(&dc, CRect(p.x - 32, p.y - 20, p.x + 32, p.y + 76), 255);
            shadow.AlphaDrawFull(&dc, CRect(p.x - 16, p.y - 24, p.x + 80, p.y + 24), 255);
            dc.SelectClipRgn(nullptr);
            piece.AlphaDrawFull(&dc, CRect(p.x - 32, p.y - 76, p.x + 32, p.y + 20), 255);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond);

} // namespace
