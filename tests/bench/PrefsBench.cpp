#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Prefs.h"

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary directory for the length of one benchmark.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) mDir = pattern;
    platform::Prefs::Open(mDir);
  }
  ~TempStore() {
    platform::Prefs::Close();
    std::error_code ec;
    fs::remove_all(mDir, ec);
  }

 private:
  fs::path mDir;
};

// One durable transaction per call: what a level's end or a settings toggle costs.
void BM_SetIntOnDisk(benchmark::State& pState) {
  TempStore store;
  int n = 0;
  for (auto _ : pState) {
    platform::Prefs::SetInt("k" + std::to_string(n % 50), n);
    ++n;
  }
}
BENCHMARK(BM_SetIntOnDisk)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& pState) {
  TempStore store;
  for (int i = 0; i < 50; ++i) platform::Prefs::SetInt("k" + std::to_string(i), i);
  const std::string key = "k17";
  for (auto _ : pState) benchmark::DoNotOptimize(platform::Prefs::GetInt(key));
}
BENCHMARK(BM_GetInt);

// A find in the fullest book a store may hold, every word of it dated after the find (another
// copy's clock far ahead): the find goes in at the book's start.
void BM_FindInAFullBookDatedAhead(benchmark::State& pState) {
  platform::Prefs::Close();  // memory only: the cost of the book, not of the disk
  const long long ahead = 4102444800000;  // 2100
  for (size_t i = 0; i < platform::Prefs::kMaxFoundWords; ++i)
    platform::Prefs::AddFoundWord("w" + std::to_string(i), 1, ahead + static_cast<long long>(i));
  long long now = 1767225600000;
  int n = 0;
  for (auto _ : pState) platform::Prefs::AddFoundWord("found" + std::to_string(n++), 1, now++);
  platform::Prefs::Close();
}
BENCHMARK(BM_FindInAFullBookDatedAhead)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
