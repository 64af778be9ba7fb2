// Load and save of the 84-record level list file: in memory (the codec alone)
// and through the file system (LevelFile, with the flush and rename of a save).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelListCodec.h"

namespace {

using namespace orchard::game;

std::filesystem::path scratchFile() {
    std::random_device seed;
    return std::filesystem::temp_directory_path() / ("orchard-bench-levels-" + std::to_string(seed()) + ".dat");
}

void BM_EncodeLevelList(benchmark::State& state) {
    const LevelList records = buildDefaultLevels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeLevelList(records));
    }
}
BENCHMARK(BM_EncodeLevelList);

void BM_DecodeLevelList(benchmark::State& state) {
    const std::string bytes = encodeLevelList(buildDefaultLevels());
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeLevelList(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLevelList);

// The same file through the object graph, the way every other stream is read.
void BM_DecodeLevelListThroughGraph(benchmark::State& state) {
    const std::string bytes = encodeLevelList(buildDefaultLevels());
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeLevelListGraph(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLevelListThroughGraph);

void BM_LoadLevelFile(benchmark::State& state) {
    LevelFile file;
    file.path = scratchFile().string();
    file.records = buildDefaultLevels();
    file.save();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.load());
    }
    std::filesystem::remove(file.path);
}
BENCHMARK(BM_LoadLevelFile);

void BM_SaveLevelFile(benchmark::State& state) {
    LevelFile file;
    file.path = scratchFile().string();
    file.records = buildDefaultLevels();
    for (auto _ : state) {
        file.save();
    }
    std::filesystem::remove(file.path);
}
BENCHMARK(BM_SaveLevelFile)->Unit(benchmark::kMicrosecond);

}  // namespace
