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

}  // namespace
