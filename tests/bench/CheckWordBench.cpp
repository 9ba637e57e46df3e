// The checking tool's whole check (every playable idiom against the dictionary) in the frame
// it runs in, with the dictionary's index and with the plain first-match scan beside it.
//   check_word_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "board/WordData.h"
#include "board/WordData_AllWords.h"
#include "platform/Engine.h"
#include "support/TestGame.h"

namespace {

// The longest frame of a visit to the tool: the one in which its routine checks the list, 1 s
// after the scene starts.
void BM_CheckFrame(benchmark::State& pState) {
  TestGame game({.mLanguage = pState.range(0) ? "ChineseSimplified" : "ChineseTraditional"});
  game.Step();
  double worst = 0;
  for (auto _ : pState) {
    game.mLog.Clear();
    game.GetEngine().LoadScene("CheckWord");
    double longest = 0;
    for (int frame = 0; frame < 90; ++frame) {
      auto start = std::chrono::steady_clock::now();
      game.Step();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!game.mLog.Contains("恭喜，没有任何问题!")) pState.SkipWithError("the check did not pass");
    pState.SetIterationTime(longest / 1000.0);
    worst = std::max(worst, longest);
  }
  pState.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CheckFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Every playable idiom looked up in the dictionary: the index, then a first-match scan.
void BM_WholeCheckIndexed(benchmark::State& pState) {
  TestGame game({.mLanguage = "ChineseSimplified"});
  for (auto _ : pState) {
    int found = 0;
    for (const auto& word : WordData::mWordList) found += WordData_AllWords::IsHave(word);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_WholeCheckIndexed)->Unit(benchmark::kMillisecond);

void BM_WholeCheckLinear(benchmark::State& pState) {
  TestGame game({.mLanguage = "ChineseSimplified"});
  for (auto _ : pState) {
    int found = 0;
    for (const auto& word : WordData::mWordList) {
      const auto& all = WordData_AllWords::mWordList;
      found += std::find(all.begin(), all.end(), word) != all.end();
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_WholeCheckLinear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
