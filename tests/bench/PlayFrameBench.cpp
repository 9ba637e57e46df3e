// One frame of a level in play, headless at 1080 x 1920: the hard board with nine found idioms
// (nine capsules, all 36 slots filled) and both slot bursts running, four of each at a time.
//   play_frame_bench
// Reported as the median (and 90th percentile) of single frames in the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/Manager.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "services/GameRes.h"
#include "support/TestGame.h"
#include "toolkit/ZebCanvas.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Object;
using platform::Vector3;

Manager* Board() { return GameLayer::pInstance->mManager; }

// Drags over a target idiom where it lies on the board; false when it is not there.
bool FindIdiom(TestGame& pGame, const std::u16string& pWord) {
  Manager* board = Board();
  for (int x = 0; x < Manager::kMaxX; ++x) {
    for (int y = 0; y < Manager::kMaxY; ++y) {
      for (const Vector3& d : board->mSelectedArea->mDirectionList) {
        int ex = x + 3 * static_cast<int>(d.x), ey = y + 3 * static_cast<int>(d.y);
        if (!Manager::IsXYLegal(ex, ey)) continue;
        std::u16string run;
        for (int i = 0; i < 4; ++i) run += board->mBlocks[x + i * static_cast<int>(d.x)][y + i * static_cast<int>(d.y)]->mWord;
        if (run != pWord) continue;
        pGame.Drag(board->mBlocks[x][y]->GetObject()->GetLocalPosition(),
                   board->mBlocks[ex][ey]->GetObject()->GetLocalPosition());
        return true;
      }
    }
  }
  return false;
}

int LiveBursts(TestGame& pGame, const std::string& pName) {
  Object* root = pGame.GetEngine().GetSceneRoot();
  int count = 0;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    if (root->GetChild(i)->GetName() == pName && !root->GetChild(i)->IsDestroyed()) ++count;
  }
  return count;
}

void BM_PlayFrame(benchmark::State& pState) {
  TestGame::Config config;
  config.mSeed = 2;
  config.mPlayDifficulty = 3;
  config.mPlayLevel = 5;
  TestGame game(config);
  game.StepSeconds(1.0f);
  TargetManager* targets = Board()->mTargetManager;
  if (!targets->mBoxGroup || targets->mBoxGroup->mBoxList.size() != 36) {
    pState.SkipWithError("the board does not need nine idioms");
    return;
  }
  // Nine idioms found while the level stays in play: one more is needed to win.
  targets->mTargetWordNum += 1;
  int found = 0;
  for (const std::u16string& word : std::vector<std::u16string>(targets->mTargetWordList)) {
    if (found == 9) break;
    if (FindIdiom(game, word)) ++found;
  }
  game.StepSeconds(1.0f);
  if (found != 9 || targets->mFoundWordList.size() != 9) {
    pState.SkipWithError("could not find nine idioms");
    return;
  }

  const char* const kBursts[] = {"Particle_BubbleExplosion", "Particle_TargetHitExplosion"};
  std::vector<Box*>& slots = targets->mBoxGroup->mBoxList;
  size_t next = 0;
  auto keepBurstsRunning = [&] {
    for (const char* burst : kBursts) {
      while (LiveBursts(game, burst) < 4) {
        Vector3 at = ZebCanvas::GetWorldPointByUIPoint(slots[next++ % slots.size()]->GetObject()->GetLocalPosition());
        GameRes::GetInstance()->CreateParticle(burst, {at.x, at.y, 0});
      }
    }
  };
  for (int i = 0; i < 30; ++i) {  // warm up: textures and rendered texts
    keepBurstsRunning();
    game.Step();
    game.GetEngine().Draw();
  }

  std::vector<double> times, updates, draws;
  for (auto _ : pState) {
    keepBurstsRunning();
    auto start = Clock::now();
    game.Step();
    auto updated = Clock::now();
    game.GetEngine().Draw();
    auto end = Clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    updates.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
    draws.push_back(std::chrono::duration<double, std::milli>(end - updated).count());
  }
  auto median = [](std::vector<double>& pValues) {
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
  };
  pState.counters["median_ms"] = median(times);
  pState.counters["p90_ms"] = times[times.size() * 9 / 10];
  pState.counters["update_median_ms"] = median(updates);
  pState.counters["draw_median_ms"] = median(draws);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
