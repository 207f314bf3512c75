// Skin figures: the three texts read and checked, and each part of the
// default skin loaded as the board view loads it (module read, text checked,
// every picture decoded), which the user waits for at start and after the
// skins dialog.

#include "game/BoardSkinText.h"
#include "game/SkinLoader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const SkinFolder& Folder()
{
    static SkinFolder folder(SKIN_MODULE_DIR);
    return folder;
}

void BM_ReadBoardText(benchmark::State& state)
{
    auto module = Folder().Open(DEFAULT_SKIN_MODULE);
    auto bytes = module ? SkinFolder::FindText(*module, SKIN_BOARD) : std::nullopt;
    if (!bytes) {
        state.SkipWithError("no default skin module");
        return;
    }
    for (auto _ : state) {
        BoardSkinText text;
        std::string error;
        benchmark::DoNotOptimize(BoardSkinText::Read(*bytes, text, error));
    }
}
BENCHMARK(BM_ReadBoardText);

template <class Skin, bool (SkinLoader::*Load)(const CString&, Skin&) const>
void BM_LoadPart(benchmark::State& state)
{
    SkinLoader loader(Folder(), nullptr);
    Skin skin;
    for (auto _ : state)
        if (!(loader.*Load)(DEFAULT_SKIN_MODULE, skin)) {
            state.SkipWithError("the default skin did not load");
            break;
        }
}
BENCHMARK_TEMPLATE(BM_LoadPart, BoardSkin, &SkinLoader::LoadBoard)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadPart, PlainSkin, &SkinLoader::LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadPart, VolumeSkin, &SkinLoader::LoadVolume)->Unit(benchmark::kMillisecond);

} // namespace
