/*
 * Times two toolkit operations with Google Benchmark: parsing a generated dialog layout and
 * drawing a clock line in a digit font. Each benchmark prepares its input in memory before the
 * timed loop, so building the text and encoding the images stay out of the figures. The font's
 * images and glyph table are registered as embedded resources first, because the font is then
 * loaded by name.
 */
#include "platform/gfx/CDC.h"
#include "platform/gfx/JpegEncoder.h"
#include "platform/gfx/Surface.h"
#include "platform/res/Resources.h"
#include "toolkit/DigitFont.h"
#include "toolkit/Layout.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A dialog layout of n element lines of the usual kinds.
std::string MakeLayout(int n)
{
    std::string text = "face FACE 10 20\r\n";
    for (int i = 0; i < n; ++i) {
        // The kinds take turns: n = 10 gives three jbut, three edit, two static and two slashed
        // lines.
        switch (i % 4) {
        case 0: text += "jbut radio NAME" + std::to_string(i) + " 2000 10 20\r\n"; break;
        case 1: text += "edit EDIT1 0 2001 375 108 671 129 108 255 0 30 30 30\r\n"; break;
        case 2: text += "static msg 35 3 342 30 45 255 0\r\n"; break;
        default: text += "//jbut OLD 2003 1 2\r\n"; break;
        }
    }
    return text;
}

void BM_LayoutParse(benchmark::State& state)
{
    const std::string text = MakeLayout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new layout each round, so its construction and destruction are timed along with the
        // parse.
        CLayout layout;
        layout.Parse(text);
        benchmark::DoNotOptimize(layout.GetElements().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LayoutParse)->Arg(10)->Arg(100);

// The shipped glyph table over a strip of the shipped size.
void AddFont()
{
    struct Held {
        std::vector<std::uint8_t> bytes;
        plat::EmbeddedResource entry;
    };
    // Static because the registered entries point into these byte vectors, which must stay valid
    // after this function returns.
    static std::vector<Held> held(3);
    std::vector<std::uint8_t> colour(194 * 9 * 3, 200), mask(194 * 9, 255);
    plat::EncodeJpeg(colour.data(), 194, 9, 194 * 3, 3, 90, held[0].bytes);
    plat::EncodeJpeg(mask.data(), 194, 9, 194, 1, 90, held[1].bytes);
    const std::string table = "bdigits bdigits_\r\nA 0\r\nB 10\r\nC 20\r\nD 30\r\nE 40\r\nF 49\r\nG 57\r\nH 67\r\n"
                              "1 76\r\n2 84\r\n3 93\r\n4 102\r\n5 111\r\n6 120\r\n7 128\r\n8 137\r\n9 146\r\n"
                              "0 155\r\n- 164\r\n: 171\r\nO 178\r\n* 186";
    held[2].bytes.assign(table.begin(), table.end());
    held[0].entry = {"JPEG", "BDIGITS", held[0].bytes.data(), held[0].bytes.size()};
    held[1].entry = {"JPEG", "BDIGITS_", held[1].bytes.data(), held[1].bytes.size()};
    held[2].entry = {"TXT", "BDIGITS", held[2].bytes.data(), held[2].bytes.size()};
    for (Held& h : held)
        plat::RegisterEmbeddedResources(&h.entry, 1);
}

void BM_DigitFontClockLine(benchmark::State& state)
{
    AddFont();
    CDigitFont font;
    font.Load("bdigits");
    plat::Surface surface(80, 12);
    CDC dc(surface, CPoint(), surface.Bounds());
    const CString text("01:23:45");
    for (auto _ : state) {
        font.DrawText(0, 0, text, &dc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DigitFontClockLine);

} // namespace
