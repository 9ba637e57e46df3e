/*
 * Shows an advert picture over the scene, with a close button and the back key bound to the same
 * callback. Create puts the view on a fresh surviving object, stores the callbacks and then builds
 * the children. Closing only calls mOnClose: the view does not destroy itself, so removing it is
 * left to that callback. Whatever destroys it, OnDestroy gives up the back key and reports through
 * mOnGone.
 */
#include "platform/desktop/HouseAdView.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace platform {

namespace {
constexpr Color kBackdrop{0.06f, 0.09f, 0.08f, 0.82f};
constexpr float kMargin = 12.0f;  // canvas units kept free around the picture
constexpr float kCloseSize = 40.0f;
}  // namespace

HouseAdView* HouseAdView::Create(const Sprite* pCreative, const Sprite* pClose, std::function<void()> pOnClose,
                                 std::function<void()> pOnGone) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Object* root = engine->CreateObject("HouseAd");
  engine->DontDestroyOnLoad(root);
  root->SetAsLastSibling();
  auto* view = root->AddComponent<HouseAdView>();
  view->mOnClose = std::move(pOnClose);
  view->mOnGone = std::move(pOnGone);
  view->Build(pCreative, pClose);
  return view;
}

// pCreative must not be null, because its size is read; pClose may be, and the button is then a
// plain tinted square.
void HouseAdView::Build(const Sprite* pCreative, const Sprite* pClose) {
  Object* root = GetObject();
  float width = Screen::CanvasWidth();
  float height = Screen::kCanvasHeight;
  root->SetSize({width + 4, height + 4});
  auto* backdrop = root->AddComponent<Image>();
  backdrop->SetColor(kBackdrop.WithAlpha(0));

  // The picture keeps its shape and fills as much of the canvas as the margins allow.
  float pictureW = pCreative->mWidth / 4.0f;
  float pictureH = pCreative->mHeight / 4.0f;
  float scale = std::min((width - 2 * kMargin) / pictureW, (height - 2 * kMargin - 20) / pictureH);
  Object* card = root->CreateChild("Creative");
  // With 300 by 500 units free, an 800 by 400 picture starts as 200 by 100, gets scale min(1.5, 5)
  // = 1.5 and ends at 300 by 150.
  card->SetSize({pictureW * scale, pictureH * scale});
  card->AddComponent<Image>()->SetSprite(pCreative);

  Object* close = card->CreateChild("CloseButton");
  close->SetSize({kCloseSize, kCloseSize});
  // The centre lies 24 units in from the card's top and right edges, so the 40-unit button stays 4
  // units inside.
  close->SetLocalPosition({card->GetSize().x / 2 - kCloseSize * 0.6f, card->GetSize().y / 2 - kCloseSize * 0.6f, 0});
  auto* closeImage = close->AddComponent<Image>();
  closeImage->SetSprite(pClose);
  if (!pClose) closeImage->SetColor({0.12f, 0.16f, 0.15f, 0.6f});
  close->AddComponent<Button>()->AddListener([this] {
    if (mOnClose) mOnClose();
  });
  // Back closes it as its button does.
  mBack = BackKey::Handler("advert", [this] {
    if (mOnClose) mOnClose();
    return true;
  });

  // In on real time: the game under the advert may be paused.
  Tween::Fade(backdrop, kBackdrop.a, 0.2f).SetRealTime();
  card->SetLocalScale({0.86f, 0.86f, 1});
  Sequence::Create(card)
      .Append(Tween::Scale(card, {1.03f, 1.03f, 1}, 0.16f).SetEase(Ease::kLinear))
      .Append(Tween::Scale(card, {1, 1, 1}, 0.08f).SetEase(Ease::kLinear))
      .SetRealTime();
}

void HouseAdView::OnDestroy() {
  mBack.Release();
  // Moved into a local and called last, so nothing in the view is touched once the listener runs.
  auto gone = std::move(mOnGone);
  mOnClose = nullptr;
  if (gone) gone();
}

}  // namespace platform
