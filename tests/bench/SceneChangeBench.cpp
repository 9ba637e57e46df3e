// From choosing a difficulty to the first frame of the new level, the curtain's fade left out:
// the game scene's load, the board's generation, the HUD, and the first frame.
//   scene_change_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "records/GameData.h"
#include "support/TestGame.h"

namespace {

void BM_DifficultyToFirstLevelFrame(benchmark::State& pState) {
  TestGame game;  // the menu, started as a new process would
  game.Step(2);
  auto difficulty = static_cast<GameDifficulty>(pState.range(0));
  std::vector<double> samples;
  for (auto _ : pState) {
    auto start = std::chrono::steady_clock::now();
    GameDefine::kGameDifficulty = difficulty;
    GameData::kCurrentLevel = 1;
    game.GetEngine().LoadSceneNow("GameLayer");
    game.Step();
    game.GetEngine().Draw();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  pState.counters["median_ms"] = samples[samples.size() / 2];
  pState.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_DifficultyToFirstLevelFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
