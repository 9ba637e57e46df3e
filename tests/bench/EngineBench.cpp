// Speed and memory of the engine and the game's start-up, headless at 1080 x 1920.
//   engine_bench                      all of them
//   engine_bench --benchmark_filter=Frame
// Frame times are reported as the median (and 90th percentile) of single frames in the
// counters, next to Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/sdl/HeadlessBackend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

fs::path TempDir(const std::string& pPrefix) {
  std::random_device device;
  fs::path dir = fs::temp_directory_path() / (pPrefix + "-" + std::to_string(device()));
  fs::create_directories(dir);
  return dir;
}

// Takes every drawing call and draws nothing: what is left of a frame is the engine's own work.
class NullRenderer : public platform::Renderer {
 public:
  platform::TextureId LoadTexture(const std::string&, int& pWidth, int& pHeight) override {
    pWidth = pHeight = 64;
    return ++mTextures;
  }
  void BeginFrame(const platform::Color&) override {}
  void DrawTexture(platform::TextureId, const platform::ScreenQuad&, const platform::Color&) override { ++mCalls; }
  void DrawText(const std::string&, float, const platform::Color&, const platform::ScreenQuad&,
                platform::TextAlign) override {
    ++mCalls;
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  long mCalls = 0;

 private:
  int mTextures = 0;
};

class NullBackend : public platform::Backend {
 public:
  platform::Renderer& GetRenderer() override { return mRenderer; }
  platform::AudioDevice& GetAudio() override { return mAudio; }
  bool PumpEvents() override { return true; }
  float NextFrameSeconds() override { return platform::HeadlessBackend::kFrameSeconds; }
  void Present() override {}
  bool IsHeadless() const override { return true; }

 private:
  NullRenderer mRenderer;
  platform::RecordingAudioDevice mAudio{false};
};

// A busy level screen: a background, 250 images (cells, slots, icons) with a character each
// on top, 100 of them animated by endless tweens.
template <class BackendType>
class BusyScreen {
 public:
  static constexpr int kImages = 250;
  static constexpr int kTexts = 250;
  static constexpr int kTweens = 100;

  BusyScreen() : mEngine(platform::EngineConfig{IDIOM_HUNT_ASSETS, &mBackend}) {
    static const char* const kSprites[] = {"UI_Cell", "UI_Slot", "UI_Heart", "UI_Icon_Star", "UI_BtnGold",
                                           "UI_Capsule", "UI_Dot", "UI_Ring"};
    static const char* const kCharacters[] = {"一", "帆", "风", "顺", "画", "龙", "点", "睛", "守", "株",
                                              "待", "兔", "亡", "羊", "补", "牢", "对", "牛", "弹", "琴"};
    platform::Object* canvas = mEngine.CreateObject("Canvas");
    canvas->SetSize({337.5f, 600});
    canvas->AddComponent<platform::Image>()->SetSprite(platform::Resources::LoadSprite("GameRes/Sprite/BG_Game"));
    canvas->GetComponent<platform::Image>()->SetRaycastTarget(false);
    int tweens = 0;
    for (int i = 0; i < kImages; ++i) {
      int column = i % 14, row = i / 14;
      platform::Object* cell = mEngine.CreateObject("Cell" + std::to_string(i), canvas);
      cell->SetLocalPosition({-156.0f + column * 24.0f, 270.0f - row * 30.0f, 0});
      cell->SetSize({22, 22});
      auto* image = cell->AddComponent<platform::Image>();
      image->SetSprite(platform::Resources::LoadSprite(std::string("GameRes/Sprite/") + kSprites[i % 8]));
      platform::Object* label = mEngine.CreateObject("Label", cell);
      label->SetSize({22, 22});
      auto* text = label->AddComponent<platform::Text>();
      text->SetText(i % 50 == 0 ? "第" + std::to_string(i) + "关" : kCharacters[i % 20]);
      text->SetFontSize(16);
      if (tweens < kTweens && i % 5 == 0) {
        platform::Tween::Scale(cell, {1.2f, 1.2f, 1}, 0.5f + 0.01f * i).SetLoops(-1);
        platform::Tween::MoveLocalY(label, 4.0f, 0.7f).SetLoops(-1);
        tweens += 2;
      }
    }
    // Warm up: textures, rendered texts.
    for (int i = 0; i < 5; ++i) Frame(true);
  }

  void Frame(bool pDraw) {
    mEngine.Step(platform::HeadlessBackend::kFrameSeconds);
    if (pDraw) mEngine.Draw();
  }

 private:
  BackendType mBackend;
  platform::Engine mEngine;
};

// The headless backend's size is the phone's.
class PhoneBackend : public platform::HeadlessBackend {
 public:
  PhoneBackend() : HeadlessBackend(1080, 1920) {}
};

void ReportPercentiles(benchmark::State& pState, std::vector<double>& pMilliseconds) {
  if (pMilliseconds.empty()) return;
  std::sort(pMilliseconds.begin(), pMilliseconds.end());
  pState.counters["median_ms"] = pMilliseconds[pMilliseconds.size() / 2];
  pState.counters["p90_ms"] = pMilliseconds[pMilliseconds.size() * 9 / 10];
}

template <class BackendType>
void TimedFrames(benchmark::State& pState, bool pDraw) {
  BusyScreen<BackendType> screen;
  std::vector<double> times;
  for (auto _ : pState) {
    auto start = Clock::now();
    screen.Frame(pDraw);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  ReportPercentiles(pState, times);
}

// Update and draw of one frame.
void BM_EngineFrame(benchmark::State& pState) { TimedFrames<PhoneBackend>(pState, true); }
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The update alone: input, hooks, routines, tweens.
void BM_EngineUpdate(benchmark::State& pState) { TimedFrames<PhoneBackend>(pState, false); }
BENCHMARK(BM_EngineUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Update and draw with a renderer that draws nothing: the engine's share of a frame (walking
// the tree, placing quads), without the pixel work of the software renderer.
void BM_EngineFrameWithoutPixels(benchmark::State& pState) { TimedFrames<NullBackend>(pState, true); }
BENCHMARK(BM_EngineFrameWithoutPixels)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// From nothing to the menu's first drawn frame, in this process: backend, stores, word
// lists, sounds, the scene.
void BM_StartToFirstMenuFrame(benchmark::State& pState) {
  fs::path data = TempDir("engine-bench-start");
  std::vector<double> times;
  for (auto _ : pState) {
    AppOptions options;
    options.mHeadless = true;
    options.mLanguage = "ChineseSimplified";
    options.mNetwork = "online";
    options.mSeed = 1;
    options.mDataDir = data.string();
    auto start = Clock::now();
    auto app = std::make_unique<GameApp>(options);
    bool ok = app->Start("Menu") && app->StepFrame(true);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!ok) pState.SkipWithError("the game did not start");
    pState.PauseTiming();
    app.reset();
    pState.ResumeTiming();
  }
  ReportPercentiles(pState, times);
  fs::remove_all(data);
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs a program and waits for it; false when it did not exit with 0.
bool RunProgram(const std::string& pProgram, const std::vector<std::string>& pArgs, rusage& pUsage) {
  std::vector<std::string> args = {pProgram};
  args.insert(args.end(), pArgs.begin(), pArgs.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (wait4(pid, &status, 0, &pUsage) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The whole process: exec, start-up, one frame, shutdown.
void BM_ProcessOneFrame(benchmark::State& pState) {
  fs::path data = TempDir("engine-bench-process");
  std::vector<double> times;
  for (auto _ : pState) {
    rusage usage{};
    auto start = Clock::now();
    bool ok = RunProgram(IDIOM_HUNT_BINARY, {"--headless", "--frames", "1", "--data-dir", data.string()}, usage);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!ok) pState.SkipWithError("idiom-hunt failed");
  }
  ReportPercentiles(pState, times);
  fs::remove_all(data);
}
BENCHMARK(BM_ProcessOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Peak resident memory of a ten-second headless run, as /usr/bin/time reports it: the
// spawned process's own maximum would include this process's memory from before its exec.
void BM_ProcessPeakMemory(benchmark::State& pState) {
  fs::path data = TempDir("engine-bench-memory");
  fs::path report = data / "time.txt";
  long peakKb = 0;
  for (auto _ : pState) {
    rusage usage{};
    std::vector<std::string> args = {"-f", "%M", "-o", report.string(), IDIOM_HUNT_BINARY, "--headless", "--frames",
                                     "600", "--data-dir", (data / "store").string()};
    if (!RunProgram("/usr/bin/time", args, usage)) {
      pState.SkipWithError("/usr/bin/time idiom-hunt failed");
      break;
    }
    std::ifstream in(report);
    long kb = 0;
    in >> kb;
    peakKb = std::max(peakKb, kb);
  }
  pState.counters["max_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  fs::remove_all(data);
}
BENCHMARK(BM_ProcessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
