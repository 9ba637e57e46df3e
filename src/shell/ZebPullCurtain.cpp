#include "shell/ZebPullCurtain.h"

#include <algorithm>

#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"

bool ZebPullCurtain::Create(bool pIsChangeBlack, GameEventDelegate pDelegate, bool pIsRemove,
                            const std::string& pLoadSceneName) {
  platform::Engine* engine = platform::Engine::Current();
  // The scene is read now (and kept by the resources' cache for the load itself), so a scene
  // that cannot be had never leaves a closed curtain over a scene that can no longer be used.
  if (!pLoadSceneName.empty() && !platform::Resources::LoadScene(pLoadSceneName)) {
    platform::Log::Error("scene not found: " + pLoadSceneName + "; staying in " + engine->GetSceneName());
    return false;
  }
  auto prefab = platform::Resources::LoadTemplate("ZebPullCurtain");
  platform::Object* canvas = engine->FindObject("Canvas");
  if (!prefab || !canvas) {
    platform::Log::Error("ZebPullCurtain: template or \"Canvas\" missing");
    // The cover is just decoration: without it the scene change still happens, at once and with no
    // fade.
    if (!pLoadSceneName.empty()) engine->LoadScene(pLoadSceneName);
    return true;
  }
  platform::Object* copy = prefab->Instantiate(canvas);
  copy->SetLocalScale(GameDefine::kScaleOne);
  copy->SetLocalPosition({0, 0, 0});
  ZebPullCurtain* curtain = copy->GetComponent<ZebPullCurtain>();
  if (!curtain) curtain = copy->AddComponent<ZebPullCurtain>();
  // OnStart and OnUpdate read these fields, so they must be set before the component's first
  // start.
  curtain->mIsRemove = pIsRemove;
  curtain->mDelegate = std::move(pDelegate);
  curtain->mLoadSceneName = pLoadSceneName;
  curtain->mIsChangeBlack = pIsChangeBlack;
  return true;
}

void ZebPullCurtain::OnStart() {
  // While the cover closes over a screen on its way out, back waits: that screen must not act.
  // The cover that opens on a new scene leaves the key to the scene.
  if (mIsChangeBlack) mBack = platform::BackKey::Handler("curtain", [] { return true; });
  mBkImage = GetComponent<platform::Image>();
  if (mBkImage) mBkImage->SetAlpha(mIsChangeBlack ? 0.0f : 1.0f);
}

void ZebPullCurtain::OnUpdate() {
  if (!mBkImage) return;
  float a = mBkImage->GetAlpha();
  // The fade follows the clock, so a phone that draws few frames a second closes it as soon as
  // a quick one; never less than a frame's step, and at most kMaxStepSeconds a frame, so a long
  // stall still shows it moving.
  float d = std::clamp(platform::Time::GetUnscaledDeltaTime(), GameDefine::kZebDeltaTime, kMaxStepSeconds);
  bool over = false;
  if (mIsChangeBlack) {
    float next = a + d;
    if (next >= 1.0f) over = true;
    else mBkImage->SetAlpha(next);
  } else {
    float next = a - 2.0f * d;
    if (next <= 0.0f) over = true;
    else mBkImage->SetAlpha(next);
  }
  if (!over) return;
  // The next scene's resources may still be on their way (a browser downloads them behind the
  // menu): the closed curtain shows the tap was taken, and the scene loads once they are in.
  // Nothing changes on screen meanwhile, so the game may sleep until they arrive.
  const bool waiting = mIsChangeBlack && !mLoadSceneName.empty() && !platform::Resources::SceneFilesArrived();
  SetWaiting(waiting);
  if (waiting) {
    mBkImage->SetAlpha(1.0f);
    return;
  }
  mBkImage = nullptr;
  PullCurtainOver();
}

void ZebPullCurtain::OnDestroy() { SetWaiting(false); }

void ZebPullCurtain::SetWaiting(bool pWaiting) {
  if (mWaiting == pWaiting) return;
  mWaiting = pWaiting;
  if (platform::Engine* engine = platform::Engine::Current()) engine->SetScreenCovered(pWaiting);
}

void ZebPullCurtain::PullCurtainOver() {
  if (mDelegate) mDelegate();
  if (mIsRemove) GetObject()->Destroy();
  if (!mLoadSceneName.empty()) platform::Engine::Current()->LoadScene(mLoadSceneName);
}
