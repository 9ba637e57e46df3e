#pragma once
#include <functional>
#include <string>

#include "platform/BackKey.h"
#include "platform/Component.h"

namespace platform {

struct Sprite;

// The desktop's interstitial on the screen: a dimmed backdrop that takes every press, the
// advert's picture fitted to the canvas and a close button at its corner. It lives on a
// surviving object drawn over the scene.
class HouseAdView : public Component {
 public:
  // Builds the view in the current engine; null when there is none.
  static HouseAdView* Create(const Sprite* pCreative, const Sprite* pClose, std::function<void()> pOnClose,
                             std::function<void()> pOnGone);

  void OnDestroy() override;

 private:
  void Build(const Sprite* pCreative, const Sprite* pClose);

  std::function<void()> mOnClose;
  std::function<void()> mOnGone;
  BackKey::Handler mBack;
};

}  // namespace platform
