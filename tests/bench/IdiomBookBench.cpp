// The idiom book with every dictionary idiom in it: opening the panel to its first drawn frame,
// and one keystroke in its search field to the next drawn frame.
//   idiom_book_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/IdiomPinyin.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Utf.h"
#include "records/IdiomBook.h"
#include "shell/IdiomBookUI.h"
#include "support/TestGame.h"

namespace {

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& pState, std::vector<double>& pSamples) {
  std::sort(pSamples.begin(), pSamples.end());
  pState.counters["median_ms"] = pSamples[pSamples.size() / 2];
  pState.counters["p99_ms"] = pSamples[std::min(pSamples.size() - 1, pSamples.size() * 99 / 100)];
}

// The menu of a game whose book holds all 9,864 idioms (memory only: the store's writes are not
// what is measured).
double FillBook(TestGame& pGame) {
  pGame.Step(2);
  // The reading index is built on its first use, once per process.
  auto start = Clock::now();
  IdiomPinyin::Count();
  const double build = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  for (int i = 0; i < IdiomPinyin::Count(); ++i)
    platform::Prefs::AddFoundWord(platform::Utf::ToUtf8(IdiomPinyin::At(i).mSimplified), 1, 1000LL * i);
  return build;
}

void BM_OpenFullBook(benchmark::State& pState) {
  TestGame game;
  platform::Prefs::Close();
  const double build = FillBook(game);
  platform::Object* canvas = game.Find("Canvas");
  std::vector<double> samples;
  for (auto _ : pState) {
    auto start = Clock::now();
    IdiomBookUI::Open(canvas);
    game.Step();
    game.GetEngine().Draw();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    pState.PauseTiming();
    IdiomBookUI::GetInstance()->GetObject()->Destroy();
    game.Step();
    pState.ResumeTiming();
  }
  Report(pState, samples);
  pState.counters["index_build_ms"] = build;
}
BENCHMARK(BM_OpenFullBook)->Unit(benchmark::kMillisecond)->Iterations(200);

// The book's model alone: the found words read into the book and shown unfiltered.
void BM_BookEntries(benchmark::State& pState) {
  TestGame game;
  platform::Prefs::Close();
  FillBook(game);
  for (auto _ : pState) {
    auto entries = IdiomBook::Entries();
    benchmark::DoNotOptimize(IdiomBook::Filter(entries, "", IdiomBook::Order::kNewest));
  }
}
BENCHMARK(BM_BookEntries)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& pState) {
  TestGame game;
  platform::Prefs::Close();
  FillBook(game);
  IdiomBookUI* book = IdiomBookUI::Open(game.Find("Canvas"));
  game.Step();
  game.TapObject(game.Find("Canvas/Prefab_IdiomBook(Clone)/Board/Search"));
  // Each keystroke adds a letter to "yxyy" or takes one away, so the list changes every time.
  const std::string keys = "yxyy";
  std::vector<double> samples;
  size_t typed = 0;
  bool adding = true;
  for (auto _ : pState) {
    if (adding) {
      platform::Input::QueueText(std::string(1, keys[typed]));
    } else {
      platform::Input::QueueKey(platform::KeyCode::kBackspace, true);
    }
    auto start = Clock::now();
    game.Step();
    game.GetEngine().Draw();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    pState.PauseTiming();
    if (!adding) {
      platform::Input::QueueKey(platform::KeyCode::kBackspace, false);
      game.Step();
    }
    typed += adding ? 1 : -1;
    if (typed == keys.size()) adding = false;
    if (typed == 0) adding = true;
    pState.ResumeTiming();
  }
  benchmark::DoNotOptimize(book->GetShown().size());
  Report(pState, samples);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
