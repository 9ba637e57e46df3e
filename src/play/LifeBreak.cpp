/*
 * Plays a two-picture effect and then destroys its own object. Create attaches the component and
 * hands it the board, OnStart sizes the pictures and starts Show02, Show02 swaps them and starts
 * Fade, and the completion of the fade's tween calls FadeOver.
 */
#include "play/LifeBreak.h"

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"

using platform::Object;

LifeBreak* LifeBreak::Create(const platform::Vector3& pPoint, Manager* pManager) {
  Object* parent = pManager ? pManager->GetObject() : nullptr;
  Object* effect = GameRes::GetInstance()->CreateObject("Prefab_LifeBreak", GameDefine::GetPrefabPath("Prefab_LifeBreak"),
                                                        pPoint, 1.0f, true, parent);
  if (!effect) return nullptr;
  LifeBreak* heart = effect->AddComponent<LifeBreak>();
  heart->mManager = pManager;
  return heart;
}

void LifeBreak::OnStart() {
  mObj01 = GetObject()->Find("1");
  mObj02 = GetObject()->Find("2");
  if (!mObj01 || !mObj02) return;
  if (mManager) {
    // Both pictures take 0.6 of a cell: on cells of 100 by 100 units they are 60 by 60.
    platform::Vector2 size{0.6f * mManager->mSizeDelta.x, 0.6f * mManager->mSizeDelta.y};
    mObj01->SetSize(size);
    mObj02->SetSize(size);
  }
  mObj02->SetActive(false);
  StartRoutine(Show02());
}

// The tween's completion captures this, so the tween must not outlive the component.
void LifeBreak::OnDestroy() { mTween.Kill(); }

platform::Routine LifeBreak::Show02() {
  co_await platform::WaitForSeconds(0.1f);
  SoundManager::GetIntance()->PlaySound(SoundType::WrongWord01_Sound, false, 1.0f);
  co_await platform::WaitForSeconds(0.25f);
  mObj01->SetActive(false);
  mObj02->SetActive(true);
  StartRoutine(Fade());
}

platform::Routine LifeBreak::Fade() {
  co_await platform::WaitForSeconds(0.5f);
  mTween = platform::Tween::Fade(mObj02->GetComponent<platform::Image>(), 0.0f, 0.5f).OnComplete([this] { FadeOver(); });
}

void LifeBreak::FadeOver() {
  // The handle is emptied first, so OnDestroy does not act on the tween that has just completed.
  mTween = {};
  GetObject()->Destroy();
}
