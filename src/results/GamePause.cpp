/*
 * Puts three buttons over the paused level and sends each press to ClickButton with the button's
 * number. The back key is routed there as number 1, so both ways of continuing share one path.
 * Continuing lifts the pause and destroys this screen, while the other two choices hand over to
 * the curtain with the scene to load.
 */
#include "results/GamePause.h"

#include <string>

#include "frame/GameDefine.h"
#include "frame/LevelControl.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "services/ABManager.h"
#include "services/GameRes.h"
#include "services/SoundManager.h"
#include "shell/ZebPullCurtain.h"
#include "toolkit/AddPart.h"
#include "toolkit/ZebActionUI.h"

using platform::Object;

namespace {
// Captions keep their picture's shape at this height; the English ones differ in width.
constexpr float kCaptionHeight = 36.0f;
constexpr float kCaptionMaxWidth = 170.0f;
}  // namespace

void GamePause::Create(LevelControl* pLevel) {
  Object* screen = GameRes::GetInstance()->CreateObject(
      "Prefab_GamePause", GameDefine::GetPrefabPath("Prefab_GamePause"), {0, 0, 0}, 1.0f, true,
      pLevel ? pLevel->GetLevelCanvas() : nullptr);
  if (screen) AddPart(*screen, std::make_unique<GamePause>(pLevel));
}

void GamePause::OnStart() {
  // Back continues, as the first button does.
  mBack = platform::BackKey::Handler("pause", [this] {
    ClickButton(1);
    return true;
  });
  // One number ties the parts together: button "2" reports id 2 and takes its caption from the
  // picture of P_Word02 for the current language. A missing part skips only its own button or
  // caption.
  for (int n = 1; n <= 3; ++n) {
    Object* button = GetObject()->Find(std::to_string(n));
    if (!button) continue;
    if (auto* action = button->GetComponent<ZebActionUI>()) {
      action->InitButton([this](int pID) { ClickButton(pID); }, n, true);
    }
    Object* caption = button->Find("Image");
    auto* image = caption ? caption->GetComponent<platform::Image>() : nullptr;
    if (!image) continue;
    std::string name = GameDefine::GetPicNameByName("P_Word0" + std::to_string(n));
    const platform::Sprite* sprite = ABManager::GetInstance()->Load<platform::Sprite>(name, GameDefine::GetSpritePath(name));
    image->SetSprite(sprite);
    image->FitSizeToSprite(kCaptionMaxWidth, kCaptionHeight);
  }
}

void GamePause::ClickButton(int pID) {
  SoundManager::GetIntance()->PlaySound(SoundType::Button01_Sound, false, 1.0f);
  if (pID == 1) {
    // Only continuing lifts the pause here; restart and menu leave the level paused and this
    // screen in place while the curtain works.
    if (mLevel) mLevel->SetGameIsPause(false);
    GetObject()->Destroy();
  } else if (pID == 2) {
    ZebPullCurtain::Create(true, nullptr, false, "GameLayer");
  } else if (pID == 3) {
    ZebPullCurtain::Create(true, nullptr, false, "Menu");
  }
}
