// Speed of the board: generating a board, reading the word lists at start-up, and the indexed
// look-ups beside the linear scans they replace (measured in the same run, same draws).
//   board_bench 2>/dev/null           all of them (keyword hits write error lines)
//   board_bench --benchmark_filter=Generate
// Board generation reports the median, 99th percentile and worst single board in counters
// (milliseconds), next to Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "board/Block.h"
#include "board/InitState.h"
#include "board/Manager.h"
#include "board/WordData.h"
#include "board/WordData_AllWords.h"
#include "board/WordFilter.h"
#include "board/lists/WordLists.h"
#include "frame/GameDefine.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/sdl/HeadlessBackend.h"
#include "play/TargetManager.h"
#include "services/ABManager.h"
#include "toolkit/ZebCanvas.h"

namespace {

using Clock = std::chrono::steady_clock;

// A board controller on its own in a headless engine, with the word lists read: nothing else
// of the game runs between boards.
class Game {
 public:
  explicit Game(const std::string& pLanguage = "ChineseSimplified") : mBackend(1080, 1920) {
    ResetProcessState();
    RegisterGameComponents();
    platform::Screen::SetSize(1080, 1920);
    platform::Application::SetSystemLanguage(pLanguage);
    GameDefine::SetLauguage();
    ZebCanvas::Init();
    GameDefine::InitPhoneType();
    WordData::Init();
    mEngine = std::make_unique<platform::Engine>(platform::EngineConfig{IDIOM_HUNT_ASSETS, &mBackend});
    ABManager::Create();  // the cells' template comes through it
    platform::Object* canvas = mEngine->CreateObject("WordCanvas");
    platform::Object* board = mEngine->CreateObject("Manager", canvas);
    mEngine->CreateObject("Board", board);
    mEngine->CreateObject("SelectedArea", board);
    mEngine->CreateObject("TargetManager", board);
    mManager = board->AddComponent<Manager>();
  }
  Manager* GetManager() const { return mManager; }
  // Removes the board's cells and forgets its targets, as a fresh scene would have them.
  void ClearBoard(int pSide) {
    for (auto& column : mManager->mBlocks) {
      for (Block* b : column) b->GetObject()->Destroy();
    }
    mManager->mBlocks.clear();
    mEngine->Step(1.0f / 60.0f);
    mManager->mTargetManager->ResetData();
    Manager::kMaxX = Manager::kMaxY = pSide;
    mManager->InitSize();
  }

 private:
  platform::HeadlessBackend mBackend;
  std::unique_ptr<platform::Engine> mEngine;
  Manager* mManager = nullptr;
};

double Percentile(std::vector<double> pSamples, double pP) {
  std::sort(pSamples.begin(), pSamples.end());
  size_t i = static_cast<size_t>(pP * static_cast<double>(pSamples.size() - 1) + 0.5);
  return pSamples[std::min(i, pSamples.size() - 1)];
}

// InitState::Init with its draw of material, its cells, its arrangements and its fill.
void BM_GenerateBoard(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Game game;
  std::vector<double> millis;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    game.ClearBoard(side);
    platform::Random::Seed(seed++);
    const auto start = Clock::now();
    InitState::Init(game.GetManager());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    millis.push_back(seconds * 1000.0);
  }
  state.counters["median_ms"] = Percentile(millis, 0.5);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
  state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
}
BENCHMARK(BM_GenerateBoard)->Arg(6)->Arg(7)->Arg(8)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The draw of material alone (no cells).
void BM_DrawMaterial(benchmark::State& state) {
  Game game;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    platform::Random::Seed(seed++);
    InitState::InitWord();
    benchmark::DoNotOptimize(InitState::mAllWord.data());
  }
}
BENCHMARK(BM_DrawMaterial)->Unit(benchmark::kMicrosecond);

// Start-up reading of the keyword list, the dictionary and the playable list, with checks.
void BM_ReadLists(benchmark::State& state) {
  Game game(state.range(0) == 0 ? "ChineseSimplified" : "ChineseTraditional");
  for (auto _ : state) {
    WordData::Init();
    benchmark::DoNotOptimize(WordData::mWordList.data());
  }
  state.SetLabel(state.range(0) == 0 ? "simplified" : "traditional");
}
BENCHMARK(BM_ReadLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A playable idiom of four characters: the kept candidate list against a fresh filter.
void BM_GetTargetWord_Indexed(benchmark::State& state) {
  Game game;
  platform::Random::Seed(3);
  for (auto _ : state) benchmark::DoNotOptimize(WordData::GetTargetWord(4));
}
BENCHMARK(BM_GetTargetWord_Indexed);

void BM_GetTargetWord_LinearScan(benchmark::State& state) {
  Game game;
  platform::Random::Seed(3);
  std::vector<std::u16string> candidates;
  for (auto _ : state) {
    candidates.clear();
    for (const auto& w : WordData::mWordList) {
      if (w.size() == 4) candidates.push_back(w);
    }
    benchmark::DoNotOptimize(
        candidates[static_cast<size_t>(GameDefine::GetRandNum(0, static_cast<int>(candidates.size())))]);
  }
}
BENCHMARK(BM_GetTargetWord_LinearScan);

// The dictionary test of a released selection: half of the words are idioms of the dictionary.
std::vector<std::u16string> DictionaryQueries() {
  std::vector<std::u16string> queries;
  const auto& list = WordData_AllWords::mWordList;
  for (size_t i = 0; i < 512; ++i) {
    std::u16string w = list[(i * 7919) % list.size()];
    if (i % 2) std::reverse(w.begin(), w.end());  // a run read backwards: almost never an idiom
    queries.push_back(w);
  }
  return queries;
}

void BM_DictionaryTest_Indexed(benchmark::State& state) {
  Game game;
  const auto queries = DictionaryQueries();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(WordData_AllWords::IsHave(queries[i++ % queries.size()]));
}
BENCHMARK(BM_DictionaryTest_Indexed);

void BM_DictionaryTest_LinearScan(benchmark::State& state) {
  Game game;
  const auto queries = DictionaryQueries();
  const auto& list = WordData_AllWords::mWordList;
  size_t i = 0;
  for (auto _ : state) {
    const std::u16string& w = queries[i++ % queries.size()];
    benchmark::DoNotOptimize(std::find(list.begin(), list.end(), w) != list.end());
  }
}
BENCHMARK(BM_DictionaryTest_LinearScan);

// The keyword test on what a draw asks about: a filler character, an idiom, a whole draw of
// 110 characters. The texts are drawn from passing draws, so no keyword is hit (nothing is
// logged) and the scan runs to the end, as it does for almost every test of a draw.
std::u16string FilterText(int pKind) {
  platform::Random::Seed(9);
  InitState::InitWord();
  if (pKind == 0) return InitState::mRandWordList.front();
  if (pKind == 1) return InitState::mWordSnapList.front();
  return InitState::mAllWord;
}

void BM_KeywordTest_Indexed(benchmark::State& state) {
  Game game;
  const std::u16string text = FilterText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(WordFilter::IsWordAble(text));
  state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_KeywordTest_Indexed)->Arg(0)->Arg(1)->Arg(2);

void BM_KeywordTest_LinearScan(benchmark::State& state) {
  Game game;
  const std::u16string text = FilterText(static_cast<int>(state.range(0)));
  const std::vector<std::u16string> keyWords = WordFilter::GetWordList();
  for (auto _ : state) {
    bool able = true;
    for (const auto& k : keyWords) {
      if (WordFilter::IsWordHaveKeyWord(text, k)) {
        able = false;
        break;
      }
    }
    benchmark::DoNotOptimize(able);
  }
  state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_KeywordTest_LinearScan)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
