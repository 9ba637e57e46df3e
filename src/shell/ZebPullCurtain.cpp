#include "shell/ZebPullCurtain.h"

#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Template.h"

void ZebPullCurtain::Create(bool pIsChangeBlack, GameEventDelegate pDelegate, bool pIsRemove,
                            const std::string& pLoadSceneName) {
  platform::Engine* engine = platform::Engine::Current();
  auto prefab = platform::Resources::LoadTemplate("ZebPullCurtain");
  platform::Object* canvas = engine->FindObject("Canvas");
  if (!prefab || !canvas) {
    platform::Log::Error("ZebPullCurtain: template or \"Canvas\" missing");
    if (!pLoadSceneName.empty()) engine->LoadScene(pLoadSceneName);
    return;
  }
  platform::Object* copy = prefab->Instantiate(canvas);
  copy->SetLocalScale(GameDefine::kScaleOne);
  copy->SetLocalPosition({0, 0, 0});
  ZebPullCurtain* curtain = copy->GetComponent<ZebPullCurtain>();
  if (!curtain) curtain = copy->AddComponent<ZebPullCurtain>();
  curtain->mIsRemove = pIsRemove;
  curtain->mDelegate = std::move(pDelegate);
  curtain->mLoadSceneName = pLoadSceneName;
  curtain->mIsChangeBlack = pIsChangeBlack;
}

void ZebPullCurtain::OnStart() {
  mBkImage = GetComponent<platform::Image>();
  if (mBkImage) mBkImage->SetAlpha(mIsChangeBlack ? 0.0f : 1.0f);
}

void ZebPullCurtain::OnUpdate() {
  if (!mBkImage) return;
  float a = mBkImage->GetAlpha();
  float d = GameDefine::kZebDeltaTime;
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
  mBkImage = nullptr;
  PullCurtainOver();
}

void ZebPullCurtain::PullCurtainOver() {
  if (mDelegate) mDelegate();
  if (mIsRemove) GetObject()->Destroy();
  if (!mLoadSceneName.empty()) platform::Engine::Current()->LoadScene(mLoadSceneName);
}
